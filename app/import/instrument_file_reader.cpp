// Reading an instrument file (*.ins) into elements of the circuit.
#include "import/instrument_file_reader.h"

#include "common/simulation_context.h"
#include "import/import_list.h"
#include "model/element_namer.h"
#include "model/graphic_element.h"

#include <QFile>
#include <formats/instrument_file.h>
#include <vector>

namespace {

// Creates the program's blocks for the lines of an instrument file.
class ElementSink : public format::InstrumentSink
{
public:
    // The caller's list is the bottom of the Chains stack, and Chains.back() is the list elements
    // are appended to. It stays there as long as each EndBranch follows its BeginBranch.
    ElementSink(ImportList& list, format::ImportWarnings& warnings)
        : Chains{&list}, Warnings(warnings)
    {
    }

    std::string UniqueName(const std::string& prefix) override
    {
        // This only proposes a name. AddElement takes it once the library has accepted the line's
        // values.
        return Names.Free(QString::fromUtf8(prefix.c_str())).toUtf8().toStdString();
    }

    void AddElement(const format::InstrumentLine& line, const std::string& name,
                    const std::string& model, const std::string& assignments) override
    {
        // The element has to exist before its assignments are sent, because the text addresses it
        // by name, as in "name.termination=Reflecting;".
        auto* element = new TgraphicElement(QString::fromUtf8(name.c_str()), 1, 1,
                                            QString::fromUtf8(model.c_str()));
        // A block whose values the library refuses would keep the prototype's defaults in
        // their place, unnoticed: the line is skipped and told instead.
        if (!assignments.empty() && VUMSetParameter(Simulator, assignments.c_str()) == nullptr) {
            // The library's message is copied into the reason before the delete below, which may
            // itself call the library.
            SkipLine(line, "skipped: the library refuses its values: " +
                               std::string(VUMGetLastErrorMessage()));
            delete element;
            return;
        }
        Names.Take(QString::fromUtf8(name.c_str()));
        Elements.push_back(element);
        Chains.back()->Append(element);
    }

    // The parent holds the nested list through a unique_ptr, so this pointer stays valid when the
    // parent's items are reallocated.
    void BeginBranch() override { Chains.push_back(&Chains.back()->AppendBranch()); }
    void EndBranch() override { Chains.pop_back(); }

    void SkipLine(const format::InstrumentLine& line, const std::string& reason) override
    {
        Warnings.push_back({line.File, line.LineNumber, reason});
    }

private:
    ElementNamer Names;
    std::vector<ImportList*> Chains;
    format::ImportWarnings& Warnings;
};

} // namespace

format::ImportWarnings ReadInstrumentFile(const QString& fileName, ImportList& list)
{
    format::InstrumentReadOptions options;
    options.Names = format::BranchNames::AsWrittenThenBesideIncludingFile;
    const format::InstrumentReading reading = format::ReadInstrument(
        QFile::encodeName(fileName).toStdString(), format::OpenDiskFile, options);
    // The sink appends to this copy, so warnings from reading come before those from building,
    // whatever their line numbers.
    format::ImportWarnings warnings = reading.Warnings;
    ElementSink sink(list, warnings);
    format::BuildInstrument(reading.Lines, sink);
    return warnings;
}
