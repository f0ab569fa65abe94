// File-open dialog through QFileDialog, or through the chooser that replaces it in tests.
#include "platform/file_chooser.h"

#include <QFileDialog>
#include <QStringList>

namespace platform {

namespace {
FileChooser& Chooser()
{
    static FileChooser chooser;
    return chooser;
}
} // namespace

QString ToQtFilter(const QString& vclFilter)
{
    const QStringList parts = vclFilter.split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        // Qt takes the patterns from the parentheses of the description; make them the real ones.
        QString description = parts[i];
        const int open = description.indexOf('(');
        if (open >= 0)
            description = description.left(open).trimmed();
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
    Chooser() = std::move(chooser);
    return previous;
}

} // namespace platform
