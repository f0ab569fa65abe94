// Unique block names for imports that create many blocks at once.
#include "model/element_namer.h"

#include "model/graphic_element.h"

ElementNamer::ElementNamer()
{
    for (const TgraphicElement* element : Elements)
        Names.Take(element->Name.toStdString());
}

QString ElementNamer::Next(const QString& base)
{
    const std::string name = Names.Free(base.toStdString());
    Names.Take(name);
    return QString::fromStdString(name);
}
