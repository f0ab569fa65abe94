// File-open and file-save dialogs with filters written as "|"-separated pairs of description and
// patterns ("Text (*.txt)|*.txt|All|*.*"), replaceable so that tests answer them without a modal
// loop.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace platform {

using FileChooser = std::function<std::optional<QString>(QWidget*, const QString& vclFilter)>;
using SaveFileChooser = std::function<std::optional<QString>(QWidget*, const QString& vclFilter,
                                                             const QString& suggestedPath)>;

// The chosen file's path, or nothing when the user cancelled. The first filter is selected.
std::optional<QString> ChooseFileToOpen(QWidget* owner, const QString& vclFilter);
// Returns the previous chooser; an empty chooser restores the real dialog.
FileChooser SetFileChooser(FileChooser chooser);
// The path to write to, or nothing when the user cancelled. The dialog asks before replacing a
// file and adds the first filter's extension to a name typed without one.
std::optional<QString> ChooseFileToSave(QWidget* owner, const QString& vclFilter,
                                        const QString& suggestedPath);
SaveFileChooser SetSaveFileChooser(SaveFileChooser chooser);
// "Name (*.a)|*.a|All (*.*)|*.*" -> "Name (*.a);;All (*.*)", keeping each entry's patterns.
QString ToQtFilter(const QString& vclFilter);

} // namespace platform
