// Unique block names for imports that create many blocks at once.
#pragma once

#include <QString>
#include <formats/unique_names.h>

// Reads the names of the blocks once. Names taken count as borne; blocks must not be
// renamed or removed while it lives.
class ElementNamer
{
public:
    ElementNamer();

    // The first of base, base1, base2, ... that no block bears and that was not taken; Free
    // leaves it free, Next takes it.
    QString Free(const QString& base);
    QString Next(const QString& base);
    void Take(const QString& name);

private:
    format::UniqueNames Names;
};
