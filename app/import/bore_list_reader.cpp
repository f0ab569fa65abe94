// Reading a bore list (*.txt) into a chain of cone elements, and the command that imports one.
#include "import/bore_list_reader.h"

#include "editor/form1.h"
#include "formats/bore_list.h"
#include "formats/text_input.h"
#include "import/import_layout.h"
#include "import/import_list.h"
#include "model/element_namer.h"
#include "model/graphic_element.h"
#include "platform/file_chooser.h"
#include "simulation/simulation_context.h"

#include <QFile>

void ReadBoreList(const QString& fileName, ImportList& list)
{
    const std::optional<format::OpenedFile> file =
        format::OpenDiskFile(QFile::encodeName(fileName).toStdString());
    if (!file)
        return;
    ElementNamer names;
    format::ReadBoreList(file->Contents, [&](const format::ConeSegment& cone) {
        const QString name = names.Next("C");
        auto* element = new TgraphicElement(name, 1, 1, "Cone");
        const std::string text = format::ConeAssignmentText(name.toUtf8().toStdString(), cone);
        VUMSetParameter(Simulator, text.c_str());
        Elements.push_back(element);
        list.Append(element);
    });
}

void TForm1::Openborelist1Click()
{
    const std::optional<QString> fileName =
        platform::ChooseFileToOpen(this, "Bore list files (*.txt)|*.txt|Bore list files (*.*)|*.*");
    if (!fileName)
        return;
    ImportList list;
    ReadBoreList(*fileName, list);
    LayoutBoreChain(list, {50, 50}, {0, 50}, nullptr);
    FullRefresh();
}
