// How the readers get a file's contents: from disk, or from memory in tests and fuzzers.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace format {

struct OpenedFile
{
    // Names the same file the same way however it was reached; a branch file whose identity is
    // already being read is not read again.
    std::string Identity;
    std::string Contents;
};

// nullopt when the file cannot be opened or read.
using FileOpener = std::function<std::optional<OpenedFile>(const std::string& name)>;

// Reads the named file from disk, the name passed to the file system unchanged; the identity
// is the file's canonical path.
std::optional<OpenedFile> OpenDiskFile(const std::string& name);

} // namespace format
