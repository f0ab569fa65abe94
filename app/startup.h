// Start-up and shutdown of the program: the six windows, created hidden in a fixed order.
#pragma once

// Creates TForm1, TForm2, TForm3, TProgressDialog, TForm4 and TForm5, each running its
// creation handler before the next one exists; the element dialog places new blocks on the main
// window's canvas and has it redrawn after every change.
void CreateWindows();
// Stops a running calculation first, then destroys the windows, the main window last.
void DestroyWindows();
// The program: windows, event loop until the main window closes, shutdown.
int RunProgram(int argc, char** argv);
