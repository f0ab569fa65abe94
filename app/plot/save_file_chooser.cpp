// Save dialog through QFileDialog, or the chooser that replaces it in tests.
#include "plot/save_file_chooser.h"

#include <QFileDialog>

namespace {
// The static inside the function is built on first use, so a chooser can be set even while other
// globals are still being initialised.
SaveFileChooser& Chooser()
{
    static SaveFileChooser chooser;
    return chooser;
}
} // namespace

std::optional<QString> ChooseFileToSave(QWidget* owner, const QString& qtFilter,
                                        const QString& defaultSuffix)
{
    // An empty std::function tests false, which leads on to the real dialog.
    if (Chooser())
        return Chooser()(owner, qtFilter, defaultSuffix);
    QFileDialog dialog(owner, QString(), QString(), qtFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

SaveFileChooser SetSaveFileChooser(SaveFileChooser chooser)
{
    // A moved-from function has an unspecified state, so it is assigned anew at once.
    SaveFileChooser previous = std::move(Chooser());
    Chooser() = std::move(chooser);
    return previous;
}
