// The progress window of a running calculation, with its Cancel button.
#pragma once

#include <QDialog>

class TProgressDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TProgressDialog(QWidget* parent = nullptr);
};

extern TProgressDialog* ProgressDialog;
