// Unique block names for imports that create many blocks at once.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>

// Reads the names of the blocks once; each base then resumes from the last counter it used, so
// that an import of a hundred thousand blocks does not rescan every block for every name. Names
// handed out count as taken; blocks must not be renamed or removed while it lives.
class ElementNamer
{
public:
    ElementNamer();

    // The first of base, base1, base2, ... that no block bears and that was not handed out.
    QString Next(const QString& base);

private:
    QSet<QString> Taken;
    QHash<QString, int> Counters; // per base, the counter of the last name handed out
};
