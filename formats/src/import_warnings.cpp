// What an import skipped or read doubtfully, and the one text that tells the user about it.
#include <algorithm>
#include <filesystem>
#include <formats/import_warnings.h>
#include <map>
#include <utility>

namespace format {
namespace {

// A path that ends in a separator has no file name part, so "data/" comes back whole rather than
// as an empty text.
std::string WithoutFolder(const std::string& fileName)
{
    const std::string name = std::filesystem::path(fileName).filename().string();
    return name.empty() ? fileName : name;
}

std::string CreatedText(const std::string& fileName, std::size_t created)
{
    const std::string count = created == 0   ? "no blocks"
                              : created == 1 ? "1 block"
                                             : std::to_string(created) + " blocks";
    return "Created " + count + " from " + WithoutFolder(fileName) + ".";
}

// Readers find some faults while reading and others while building, so the warnings are put in
// line order, file by file in the order the files first appear.
ImportWarnings InLineOrder(ImportWarnings warnings)
{
    // The rank of each file is the number of files entered before it. emplace leaves an existing
    // entry alone, so a file keeps the rank of its first warning.
    std::map<std::string, std::size_t> fileOrder;
    for (const ImportWarning& warning : warnings)
        fileOrder.emplace(warning.File, fileOrder.size());
    // The sort must be stable: warnings on the same line of the same file stay in the order they
    // were found. Line number 0 sorts first within its file.
    std::stable_sort(warnings.begin(), warnings.end(),
                     [&](const ImportWarning& a, const ImportWarning& b) {
                         return std::make_pair(fileOrder[a.File], a.LineNumber) <
                                std::make_pair(fileOrder[b.File], b.LineNumber);
                     });
    return warnings;
}

std::string WarningText(const ImportWarning& warning)
{
    std::string text = WithoutFolder(warning.File);
    // Line number 0 marks a warning about the file as a whole, as CannotOpenWarning makes it, so
    // no line is named.
    if (warning.LineNumber > 0)
        text += ", line " + std::to_string(warning.LineNumber);
    return text + ": " + warning.Reason;
}

std::string WarningsText(std::string text, const ImportWarnings& warnings)
{
    const ImportWarnings ordered = InLineOrder(warnings);
    const std::size_t listed = std::min(ordered.size(), MaxWarningsListed);
    for (std::size_t i = 0; i < listed; ++i)
        text += "\n" + WarningText(ordered[i]);
    // With 3 more warnings than MaxWarningsListed, the last line reads "... and 3 more warnings."
    const std::size_t more = warnings.size() - listed;
    if (more > 0)
        text += "\n... and " + std::to_string(more) +
                (more == 1 ? " more warning." : " more warnings.");
    return text;
}

} // namespace

ImportWarning CannotOpenWarning(const std::string& fileName, const std::string& reason)
{
    return {fileName, 0, "cannot be opened or read" + (reason.empty() ? "" : ": " + reason)};
}

std::string ImportWarningsText(const std::string& fileName, std::size_t created,
                               const ImportWarnings& warnings)
{
    // An import that created nothing is reported even without warnings, as "Created no blocks from
    // ...". CurveWarningsText differs: without warnings it stays silent, even for 0 points.
    if (created > 0 && warnings.empty())
        return {};
    return WarningsText(CreatedText(fileName, created), warnings);
}

std::string CurveWarningsText(const std::string& fileName, std::size_t points,
                              const ImportWarnings& warnings)
{
    if (warnings.empty())
        return {};
    return WarningsText("Read " + std::to_string(points) + (points == 1 ? " point" : " points") +
                            " from " + WithoutFolder(fileName) + ".",
                        warnings);
}

} // namespace format
