// Every failure the user must see goes through ShowMessage: a modal box with one OK button,
// replaceable by a sink so that tests read the title, text and owner without a modal loop.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace platform {

struct MessageBoxCall
{
    QWidget* owner;
    QString title;
    QString text;
};

using MessageBoxSink = std::function<void(const MessageBoxCall&)>;

void ShowMessage(QWidget* owner, const QString& text, const QString& title);
// Returns the previous sink; an empty sink restores the real message box.
MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);
// The window that owns boxes "owned by the active window".
QWidget* ActiveWindow();

} // namespace platform
