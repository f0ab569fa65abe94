// Message boxes with one OK button, or the sink that replaces them in tests.
#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

namespace {
MessageBoxSink& Sink()
{
    static MessageBoxSink sink;
    return sink;
}
} // namespace

void ShowMessage(QWidget* owner, const QString& text, const QString& title)
{
    if (Sink()) {
        Sink()({owner, title, text});
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, owner);
    box.exec();
}

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink)
{
    MessageBoxSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

QWidget* ActiveWindow()
{
    return QApplication::activeWindow();
}

} // namespace platform
