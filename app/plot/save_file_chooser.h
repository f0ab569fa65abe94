// The save dialog of the plot's exports, replaceable so that tests answer it without a modal
// loop.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

using SaveFileChooser = std::function<std::optional<QString>(
    QWidget* owner, const QString& qtFilter, const QString& defaultSuffix)>;

// The chosen path (with the suffix added when the name has none), or nothing when cancelled.
std::optional<QString> ChooseFileToSave(QWidget* owner, const QString& qtFilter,
                                        const QString& defaultSuffix);
// Returns the previous chooser; an empty chooser restores the real dialog.
SaveFileChooser SetSaveFileChooser(SaveFileChooser chooser);
