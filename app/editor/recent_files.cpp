// The recent files in QSettings and in their submenu.
#include "editor/recent_files.h"

#include "platform/program_settings.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace {

// Keeps a list of file names, newest first, as a string list in the settings and mirrors it in a
// menu. The settings hold the list between calls: Remember rewrites them and then has Rebuild read
// them back and recreate the items, each of which passes its own file name to Open.
const QString RecentFilesKey = QStringLiteral("recentFiles");
constexpr int RecentFileCount = 8;

} // namespace

RecentFiles::RecentFiles(QMenu* menu, std::function<void(const QString&)> open)
    : QObject(menu), Menu(menu), Open(std::move(open))
{
    Rebuild();
}

void RecentFiles::Remember(const QString& fileName)
{
    QSettings settings = platform::ProgramSettings();
    QStringList files = settings.value(RecentFilesKey).toStringList();
    // Taking out the old entry first makes a file already listed move to the top instead of
    // appearing twice.
    files.removeAll(fileName);
    files.prepend(fileName);
    while (files.size() > RecentFileCount)
        files.removeLast();
    settings.setValue(RecentFilesKey, files);
    Rebuild();
}

void RecentFiles::Rebuild()
{
    Menu->clear();
    const QStringList files = platform::ProgramSettings().value(RecentFilesKey).toStringList();
    for (int i = 0; i < files.size(); ++i) {
        const QString fileName = files[i];
        QAction* item = Menu->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(fileName)));
        connect(item, &QAction::triggered, this, [this, fileName] { Open(fileName); });
    }
    Menu->setEnabled(!files.isEmpty());
}
