// How the readers get a file's contents: from disk, or from memory in tests and fuzzers.
#include "import/format/file_opener.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace format {

std::optional<OpenedFile> OpenDiskFile(const std::string& name)
{
    std::error_code error;
    const std::filesystem::path path(name);
    if (name.empty() || std::filesystem::is_directory(path, error))
        return std::nullopt;
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return std::nullopt;
    OpenedFile file;
    file.Contents.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    if (stream.bad())
        return std::nullopt;
    const std::filesystem::path canonical = std::filesystem::canonical(path, error);
    file.Identity = error ? path.lexically_normal().string() : canonical.string();
    return file;
}

} // namespace format
