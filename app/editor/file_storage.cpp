// Circuit files on disk: read as the other readers read files, written through QSaveFile.
#include "editor/file_storage.h"

#include "common/write_whole.h"

#include <QFile>
#include <QSaveFile>
#include <formats/text_input.h>

format::CircuitDocument ReadCircuitFileFrom(const QString& fileName)
{
    // As the readers of the other files read theirs: a regular file of bounded size only, so
    // that a pipe nobody writes cannot freeze the window and /dev/zero cannot fill the memory.
    const std::string name = QFile::encodeName(fileName).toStdString();
    const std::optional<format::OpenedFile> file = format::OpenDiskFile(name);
    if (!file)
        throw format::CircuitFileError(format::CannotOpenReason(name));
    return format::ReadCircuitFile(file->Contents);
}

std::optional<QString> WriteCircuitFileTo(const QString& fileName,
                                          const format::CircuitDocument& document)
{
    std::string text;
    try {
        text = format::WriteCircuitFile(document);
    } catch (const format::CircuitFileError& error) {
        return QString::fromUtf8(error.what());
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // commit() would not tell a failure of the last buffered write (a full disk): it would put
    // the cut file in place of the old one. So the write is flushed, and checked, first.
    if (!WriteWhole(file, text.data(), static_cast<qint64>(text.size())) || !file.flush() ||
        !file.commit())
        return file.errorString();
    return std::nullopt;
}
