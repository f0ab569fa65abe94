// The About box: title, credits, licence and where to read more.
#include "editor/form5.h"

TForm5* Form5 = nullptr;

TForm5::TForm5(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("About");
}
