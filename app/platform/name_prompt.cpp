// Name prompt through QInputDialog, or the prompt that replaces it in tests.
#include "platform/name_prompt.h"

#include <QInputDialog>

namespace platform {

namespace {
NamePrompt& Prompt()
{
    static NamePrompt prompt;
    return prompt;
}
} // namespace

std::optional<QString> AskName(QWidget* owner, const QString& label, const QString& suggestion)
{
    if (Prompt())
        return Prompt()(owner, label, suggestion);
    bool accepted = false;
    const QString name =
        QInputDialog::getText(owner, "Kalvori", label, QLineEdit::Normal, suggestion, &accepted);
    if (!accepted)
        return std::nullopt;
    return name;
}

NamePrompt SetNamePrompt(NamePrompt prompt)
{
    NamePrompt previous = std::move(Prompt());
    Prompt() = std::move(prompt);
    return previous;
}

} // namespace platform
