// The Window menu: the program's open windows by their titles, each brought to the front when
// chosen. It asks the application for them each time it opens, so that every window is listed,
// whichever part of the program made it.
#pragma once

class QMenu;
class QMenuBar;

// Adds the menu to the bar and answers it.
QMenu* AddWindowMenu(QMenuBar* bar);
