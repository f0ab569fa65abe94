// Question boxes through QMessageBox, or through the sink that replaces them in tests.
#include "platform/question_box.h"

namespace platform {

namespace {
QuestionSink& Sink()
{
    static QuestionSink sink;
    return sink;
}
} // namespace

QMessageBox::StandardButton Ask(QWidget* owner, const QString& text, const QString& title,
                                QMessageBox::StandardButtons answers,
                                QMessageBox::StandardButton defaultAnswer)
{
    if (Sink())
        return Sink()({owner, title, text, answers});
    QMessageBox box(QMessageBox::Question, title, text, answers, owner);
    box.setDefaultButton(defaultAnswer);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QuestionSink SetQuestionSink(QuestionSink sink)
{
    QuestionSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

} // namespace platform
