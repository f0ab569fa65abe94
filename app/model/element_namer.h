// Unique block names for imports that create many blocks at once.
#pragma once

#include <QString>
#include <formats/unique_names.h>

// Reads the names of the blocks once. Names handed out count as taken; blocks must not be
// renamed or removed while it lives.
class ElementNamer
{
public:
    ElementNamer();

    // The first of base, base1, base2, ... that no block bears and that was not handed out.
    QString Next(const QString& base);

private:
    format::UniqueNames Names;
};
