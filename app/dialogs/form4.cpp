// The simulator properties dialog.
#include "dialogs/form4.h"

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Simulator Properties");
}

void TForm4::StartDialog(int, int) {}
