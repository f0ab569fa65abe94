// The progress window of a running calculation, with its Cancel button.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class TProgressDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TProgressDialog(QWidget* parent = nullptr);

    // Shows the dialog modeless, centred on the screen, then clears CancelRequested. The bar
    // and the label keep what the last report set.
    void Show();
    void CancelBtnClick();
    // Shows a progress text in Label1 within the dialog's width. A text too wide loses the end
    // of what precedes its last parenthesis (the circuit's name), never the count inside it.
    void SetProgressText(const QString& text);

    QLabel* Label1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    // Escape, or any request to close the dialog, presses Cancel.
    void reject() override;
};

extern TProgressDialog* ProgressDialog;
