// The circuit files opened or saved lately: kept in the program's settings, newest first, and
// listed in a submenu whose items open them.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QMenu;

class RecentFiles : public QObject
{
    Q_OBJECT
public:
    // open: what choosing a listed file does.
    RecentFiles(QMenu* menu, std::function<void(const QString&)> open);
    // Puts the file at the top of the list, which keeps the eight newest.
    void Remember(const QString& fileName);

private:
    void Rebuild();

    QMenu* Menu;
    std::function<void(const QString&)> Open;
};
