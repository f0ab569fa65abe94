// The simulator properties dialog.
#pragma once

#include <QDialog>

// Declares a dialog opened through StartDialog and a global pointer to it.
class TForm4 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    void StartDialog(int x, int y);
};

extern TForm4* Form4;
