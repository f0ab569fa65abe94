// The progress window.
#include "simulation/progress_dialog.h"

TProgressDialog* ProgressDialog = nullptr;

TProgressDialog::TProgressDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Progress");
}
