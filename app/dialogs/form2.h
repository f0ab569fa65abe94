// The element dialog: creates a block or edits one, its model and its parameters.
#pragma once

#include <QDialog>

class TgraphicElement;

class TForm2 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    void StartDialog(int x, int y, TgraphicElement* element);
    // Told before a block is destroyed, so that the dialog never works on a destroyed block.
    void ElementRemoved(TgraphicElement* element);
};

extern TForm2* Form2;
