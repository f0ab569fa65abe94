// The frame of the fixed dialogs around their parameter rows: window flags and font, the Ok and
// Cancel buttons, and the sizing by the height of the whole window, frame and title bar included.
#pragma once

#include <QPoint>
#include <QString>

class QPushButton;
class QWidget;

// A fixed frame with only a close box, and the dialogs' font.
void MakeFixedDialog(QWidget* window);

// Gives the fixed-size window the outer height height; its width stays.
void SetWindowHeight(QWidget* window, int height);

// A 65 x 25 Ok or Cancel button at place. Enter never presses it: Enter belongs to the row
// editors.
QPushButton* AddDialogButton(QWidget* dialog, const char* name, const QString& caption,
                             QPoint place);

// Moves both buttons to buttonsTop plus one row step per row, shows the dialog in front, and
// makes the window end 30 pixels below the buttons.
void ShowWithButtonsBelowRows(QWidget* dialog, QPushButton* ok, QPushButton* cancel, int buttonsTop,
                              int rows);
