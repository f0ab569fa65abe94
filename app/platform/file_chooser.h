// File-open dialogs with filters written the original way ("Text (*.txt)|*.txt|All|*.*"),
// replaceable so that tests answer them without a modal loop.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace platform {

using FileChooser = std::function<std::optional<QString>(QWidget*, const QString& vclFilter)>;

// The chosen file's path, or nothing when the user cancelled. The first filter is selected.
std::optional<QString> ChooseFileToOpen(QWidget* owner, const QString& vclFilter);
// Returns the previous chooser; an empty chooser restores the real dialog.
FileChooser SetFileChooser(FileChooser chooser);
// "Name (*.a)|*.a|All (*.*)|*.*" -> "Name (*.a);;All (*.*)", keeping each entry's patterns.
QString ToQtFilter(const QString& vclFilter);

} // namespace platform
