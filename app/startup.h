// Start-up and shutdown of the program: the six windows, created hidden in a fixed order.
#pragma once

#include <QStringList>

// Creates TForm1, TForm2, TForm3, TProgressDialog, TForm4 and TForm5, each running its
// creation handler before the next one exists; the element dialog places new blocks on the main
// window's canvas and has it redrawn after every change.
void CreateWindows();
// Stops a running calculation first, then destroys the windows, the main window last.
void DestroyWindows();
// At start: offers to restore the copy of the circuit left by a run that ended abnormally, then
// removes it.
void OfferLeftOverCopy();
// After the windows: the offer of a left-over copy, then the circuit file named by the first
// argument after the program's name, if any.
void StartSession(const QStringList& arguments);
// The program: windows, the circuit file named on the command line, event loop until the main
// window closes, shutdown.
int RunProgram(int argc, char** argv);
