// The element dialog.
#include "dialogs/form2.h"

// Sets only the window title; StartDialog and ElementRemoved accept their calls without acting.
TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Create new element");
}

void TForm2::StartDialog(int, int, TgraphicElement*) {}

void TForm2::ElementRemoved(TgraphicElement*) {}
