// What an import skipped or read doubtfully, and the one text that tells the user about it: the
// program shows it in a message box, vum-impedance prints it on standard error.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace format {

struct ImportWarning
{
    std::string File;   // the name the file was read by
    int LineNumber = 0; // 0 when the warning is about the whole file
    std::string Reason; // says what became of the line: "skipped: ...", "read as ..."
};

using ImportWarnings = std::vector<ImportWarning>;

// The warning for a file that cannot be opened or read, with the reason when it is known
// (CannotOpenReason).
ImportWarning CannotOpenWarning(const std::string& fileName, const std::string& reason = {});

// The most warnings the text lists; it counts the others.
constexpr std::size_t MaxWarningsListed = 10;

// "Created 3 blocks from flute.ins." followed by one warning per line ("hole.ins, line 4: ...")
// in line order, file by file, and "... and 2 more warnings." past MaxWarningsListed. Files are
// named without their folder.
// Empty for a clean import: something created and nothing to warn about.
std::string ImportWarningsText(const std::string& fileName, std::size_t created,
                               const ImportWarnings& warnings);

// The same for a file read as a curve: "Read 812 points from measured.csv." and the warnings;
// empty when there is nothing to warn about.
std::string CurveWarningsText(const std::string& fileName, std::size_t points,
                              const ImportWarnings& warnings);

} // namespace format
