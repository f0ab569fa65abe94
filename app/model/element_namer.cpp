// Unique block names for imports that create many blocks at once.
#include "model/element_namer.h"

#include "model/graphic_element.h"

ElementNamer::ElementNamer()
{
    for (const TgraphicElement* element : Elements)
        Names.Take(element->Name.toStdString());
}

QString ElementNamer::Free(const QString& base)
{
    return QString::fromStdString(Names.Free(base.toStdString()));
}

QString ElementNamer::Next(const QString& base)
{
    const QString name = Free(base);
    Take(name);
    return name;
}

void ElementNamer::Take(const QString& name)
{
    Names.Take(name.toStdString());
}
