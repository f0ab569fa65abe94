// Sizing a fixed dialog by the height of its whole window, frame and title bar included.
#pragma once

class QWidget;

// Gives the fixed-size window the outer height height; its width stays.
void SetWindowHeight(QWidget* window, int height);
