// Questions with a choice of answers (Save / Discard / Cancel, Yes / No), replaceable by a sink
// so that tests answer them without a modal loop.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace platform {

struct QuestionCall
{
    QWidget* owner;
    QString title;
    QString text;
    QMessageBox::StandardButtons answers;
};

using QuestionSink = std::function<QMessageBox::StandardButton(const QuestionCall&)>;

// The answer chosen; closing the box counts as the escape answer (Cancel, or No).
QMessageBox::StandardButton Ask(QWidget* owner, const QString& text, const QString& title,
                                QMessageBox::StandardButtons answers,
                                QMessageBox::StandardButton defaultAnswer);
// Returns the previous sink; an empty sink restores the real box.
QuestionSink SetQuestionSink(QuestionSink sink);

} // namespace platform
