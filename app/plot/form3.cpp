// The impedance plot window.
#include "plot/form3.h"

// Holds the window pointer, null at start, and sets the window's initial size.
TForm3* Form3 = nullptr;
QString PlotTitle;

TForm3::TForm3(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle("Form3");
    resize(771, 240);
}

void TForm3::ShowImpedance(VUMHandle) {}
