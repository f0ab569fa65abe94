// The fixed dialogs' frame and font, and their sizing by the height of the whole window, frame
// and title bar included.
#pragma once

class QWidget;

// A fixed frame with only a close box, and the dialogs' font.
void MakeFixedDialog(QWidget* window);

// Gives the fixed-size window the outer height height; its width stays.
void SetWindowHeight(QWidget* window, int height);
