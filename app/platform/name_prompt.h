// Asking the user for a name (a kept curve's), replaceable so that tests answer without a modal
// loop.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace platform {

using NamePrompt = std::function<std::optional<QString>(QWidget* owner, const QString& label,
                                                        const QString& suggestion)>;

// The typed name, or nothing when cancelled.
std::optional<QString> AskName(QWidget* owner, const QString& label, const QString& suggestion);
// Returns the previous prompt; an empty prompt restores the real dialog.
NamePrompt SetNamePrompt(NamePrompt prompt);

} // namespace platform
