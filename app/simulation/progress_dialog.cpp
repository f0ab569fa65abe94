// The progress window: a label, a bar from 0 to 100 and Cancel; no close box, stays on top.
#include "simulation/progress_dialog.h"

#include "simulation/calculation.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

// Shows the progress of a calculation and passes on the user's wish to stop it. Show() brings the
// window up and resets CancelRequested; the button, Escape and close requests all end in
// CancelBtnClick(), which sets that flag and hides the window. Nothing here stops the work itself.
TProgressDialog* ProgressDialog = nullptr;

TProgressDialog::TProgressDialog(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("ProgressDialog");
    setWindowTitle("Progress");
    setFixedSize(320, 77);

    Label1 = new QLabel("Calculating impedance...", this);
    Label1->setObjectName("Label1");
    Label1->move(8, 8);
    Label1->adjustSize();
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setGeometry(8, 24, 305, 17);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    CancelBtn = new QPushButton("Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setGeometry(127, 48, 75, 25);
    CancelBtn->setAutoDefault(false);
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

void TProgressDialog::Show()
{
    show();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // Measured after show(), since the frame's size is known only once the window is up.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    raise();
    CancelRequested = false;
}

void TProgressDialog::SetProgressText(const QString& text)
{
    // The label may reach as far from the right edge as it stands from the left one.
    const int room = width() - 2 * Label1->x();
    const QFontMetrics metrics = Label1->fontMetrics();
    QString shown = text;
    if (metrics.horizontalAdvance(text) > room) {
        // Only the part before the last " (" is elided: with the label at x = 8 in a width of 320,
        // head and tail share 304 pixels. Without " (" the tail is empty and the whole text is
        // elided.
        const qsizetype count = text.lastIndexOf(QLatin1String(" ("));
        const QString kept = count < 0 ? QString() : text.mid(count);
        const QString head = count < 0 ? text : text.left(count);
        shown =
            metrics.elidedText(head, Qt::ElideRight, room - metrics.horizontalAdvance(kept)) + kept;
    }
    Label1->setText(shown);
    Label1->adjustSize();
}

void TProgressDialog::CancelBtnClick()
{
    CancelRequested = true;
    hide();
}

void TProgressDialog::reject()
{
    // QDialog's own reject() would hide the window but leave CancelRequested unset.
    CancelBtn->click();
}
