// Unique block names for imports that create many blocks at once.
#include "model/element_namer.h"

#include "model/graphic_element.h"

ElementNamer::ElementNamer()
{
    for (const TgraphicElement* element : Elements)
        Taken.insert(element->Name);
}

QString ElementNamer::Next(const QString& base)
{
    int& counter = Counters[base];
    QString candidate = counter == 0 ? base : base + QString::number(counter);
    while (Taken.contains(candidate))
        candidate = base + QString::number(++counter);
    Taken.insert(candidate);
    return candidate;
}
