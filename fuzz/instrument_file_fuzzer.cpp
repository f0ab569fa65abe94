// Fuzzes the instrument-file reader with its branch files, and the library that receives what it
// reads. An input holds several files separated by lines of only "%%": the first is main.ins,
// the next b1.ins, b2.ins and so on, served from memory.
#include "fuzz_check.h"
#include "small_calculation.h"

#include <cstdint>
#include <formats/instrument_file.h>
#include <formats/library_instrument.h>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vum/vum.h>

namespace {

// Splits the fuzz input into named in-memory files, reads them as an instrument with branch files
// and checks the lines that come back. The same files then go through LibraryInstrument into a new
// simulator, and the result is calculated with one mode and again with two. Both passes use one
// opener that looks names up in the map, so a branch naming a file that is not there exercises the
// not-found path.
std::map<std::string, std::string> SplitFiles(std::string_view data)
{
    std::map<std::string, std::string> files;
    int index = 0;
    std::string current;
    auto close = [&] {
        // The index is raised after each file, so the first is stored as main.ins, the second as
        // b1.ins and the third as b2.ins.
        files[index == 0 ? "main.ins" : "b" + std::to_string(index) + ".ins"] = current;
        current.clear();
        ++index;
    };
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t end = data.find('\n', start);
        // The end is moved past the newline, so lines keep their own line endings. A last line
        // without a newline ends at the data's end, and a final "%%" there counts as content, not
        // as a separator.
        end = end == std::string_view::npos ? data.size() : end + 1;
        const std::string_view line = data.substr(start, end - start);
        if (line == "%%\n" || line == "%%\r\n")
            close();
        else
            current += line;
        start = end;
    }
    // Stores the last file, which no separator ends. Empty input still gives an empty main.ins,
    // which the check that the main file was opened relies on.
    close();
    return files;
}

// The promises of the reader that the builder relies on.
void CheckLines(const std::vector<format::InstrumentLine>& lines, int depth)
{
    // The recursion also enters the empty list of a line without branch lines, one level below
    // that line, hence the + 1.
    FUZZ_CHECK(depth <= format::InstrumentReadOptions{}.MaxBranchDepth + 1,
               "branch files are nested beyond the limit");
    for (const format::InstrumentLine& line : lines) {
        FUZZ_CHECK(line.IsBranch() || format::FindElementKind(line.Code) != nullptr,
                   "a line of an unknown code was kept");
        FUZZ_CHECK(!line.Fields.empty(), "a line has no type code field");
        FUZZ_CHECK(line.IsBranch() || line.BranchLines.empty(), "an element line has branch lines");
        FUZZ_CHECK(line.Branch == format::BranchState::Read || line.BranchLines.empty(),
                   "a branch that was not read has lines");
        CheckLines(line.BranchLines, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::map<std::string, std::string> files =
        SplitFiles(std::string_view(reinterpret_cast<const char*>(data), size));
    const format::FileOpener open =
        [&](const std::string& name) -> std::optional<format::OpenedFile> {
        const auto file = files.find(name);
        if (file == files.end())
            return std::nullopt;
        return format::OpenedFile{file->first, file->second};
    };

    const format::InstrumentReading reading = format::ReadInstrument("main.ins", open);
    FUZZ_CHECK(reading.Opened, "the main file was not opened");
    CheckLines(reading.Lines, 0);

    VUMRootObject();
    const VUMHandle simulator = VUMCreateSimulator("MySimulator", "FrequencyDomain", "MultiModal");
    FUZZ_CHECK(simulator != nullptr, "no simulator");
    LibraryInstrument instrument(simulator);
    try {
        instrument.AddInstrumentFile("main.ins", open);
    } catch (const std::runtime_error& error) {
        FUZZ_CHECK(*error.what() != '\0', "a refusal without a message");
    }
    CheckSmallCalculation(simulator, instrument.MainCircuit(), 1);
    // The second run replaces the mode count set by the first; with two modes the sign of the real
    // part is not checked.
    CheckSmallCalculation(simulator, instrument.MainCircuit(), 2);
    VUMRootDestroy();
    return 0;
}
