// The About box.
#pragma once

#include <QDialog>

// A fixed dialog filled by its constructor, with a shared pointer.
class TForm5 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);
};

extern TForm5* Form5;
