// File-open and file-save dialogs through QFileDialog, or through the choosers that replaces it in
// tests.
#include "platform/file_chooser.h"

#include <QFileDialog>
#include <QStringList>

namespace platform {

namespace {
// Both dialog functions first test a function-local static std::function: if it holds a callable,
// that answers in place of the dialog, otherwise a QFileDialog runs with the filter text
// translated by ToQtFilter. The setters swap these statics and hand back the old value, so a
// caller can put it back afterwards.
FileChooser& Chooser()
{
    static FileChooser chooser;
    return chooser;
}

SaveFileChooser& SaveChooser()
{
    static SaveFileChooser chooser;
    return chooser;
}
} // namespace

QString ToQtFilter(const QString& vclFilter)
{
    const QStringList parts = vclFilter.split('|');
    QStringList filters;
    // Parts are read in pairs of description and patterns, and a last description without patterns
    // is dropped: "A (*.a)|*.a|B" splits into three parts and gives just "A (*.a)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        // Qt takes the patterns from the parentheses of the description; make them the real ones.
        QString description = parts[i];
        const int open = description.indexOf('(');
        if (open >= 0)
            description = description.left(open).trimmed();
        // The two-argument arg() substitutes both places in one pass, so a "%1" inside a
        // description is not expanded again.
        filters << QString("%1 (%2)").arg(description, patterns);
    }
    return filters.join(";;");
}

std::optional<QString> ChooseFileToOpen(QWidget* owner, const QString& vclFilter)
{
    if (Chooser())
        return Chooser()(owner, vclFilter);
    const QString filter = ToQtFilter(vclFilter);
    QString selected = filter.section(";;", 0, 0);
    const QString path =
        QFileDialog::getOpenFileName(owner, QString(), QString(), filter, &selected);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

FileChooser SetFileChooser(FileChooser chooser)
{
    FileChooser previous = std::move(Chooser());
    // A moved-from std::function has an unspecified value, so this assignment must happen before
    // the chooser is tested again.
    Chooser() = std::move(chooser);
    return previous;
}

std::optional<QString> ChooseFileToSave(QWidget* owner, const QString& vclFilter,
                                        const QString& suggestedPath)
{
    if (SaveChooser())
        return SaveChooser()(owner, vclFilter, suggestedPath);
    QFileDialog dialog(owner, QString(), suggestedPath, ToQtFilter(vclFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // "Name (*.ext)|*.ext|..." -> "ext"
    dialog.setDefaultSuffix(vclFilter.section('|', 1, 1).section('.', 1, 1));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

SaveFileChooser SetSaveFileChooser(SaveFileChooser chooser)
{
    SaveFileChooser previous = std::move(SaveChooser());
    SaveChooser() = std::move(chooser);
    return previous;
}

} // namespace platform
