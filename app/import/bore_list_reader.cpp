// Reading a bore list (*.txt) into a chain of cone elements.
#include "import/bore_list_reader.h"

#include "common/simulation_context.h"
#include "import/import_list.h"
#include "model/element_namer.h"
#include "model/graphic_element.h"

#include <QFile>
#include <formats/bore_list.h>
#include <formats/text_input.h>

// Opens a bore list and turns each segment the parser hands over into a cone element, gathering
// problems as warnings for the caller. Each cone's values go to the simulator before the element
// joins Elements and the list.
format::ImportWarnings ReadBoreList(const QString& fileName, ImportList& list)
{
    const std::string name = QFile::encodeName(fileName).toStdString();
    const std::optional<format::OpenedFile> file = format::OpenDiskFile(name);
    if (!file)
        return {format::CannotOpenWarning(name, format::CannotOpenReason(name))};
    format::ImportWarnings warnings;
    ElementNamer names;
    const format::BoreListEnd end = format::ReadBoreList(
        file->Contents,
        [&](const format::ConeSegment& cone) {
            // Inside the lambda this name hides the file's; the warnings still carry the file's.
            const QString name = names.Next("C");
            auto* element = new TgraphicElement(name, 1, 1, "Cone");
            // The assignments address the cone by name, so they must use the same name as the
            // element.
            const std::string text = format::ConeAssignmentText(name.toUtf8().toStdString(), cone);
            VUMSetParameter(Simulator, text.c_str());
            Elements.push_back(element);
            list.Append(element);
        },
        name, &warnings);
    if (end == format::BoreListEnd::Overflow)
        warnings.push_back({name, 0, "reading stopped at a number beyond the range of a double"});
    return warnings;
}
