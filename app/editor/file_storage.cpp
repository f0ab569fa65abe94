// Circuit files on disk through QFile and QSaveFile.
#include "editor/file_storage.h"

#include <QFile>
#include <QSaveFile>

format::CircuitDocument ReadCircuitFileFrom(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw format::CircuitFileError(file.errorString().toStdString());
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw format::CircuitFileError(file.errorString().toStdString());
    return format::ReadCircuitFile(std::string_view(text.constData(), text.size()));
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
    if (file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.flush() || !file.commit())
        return file.errorString();
    return std::nullopt;
}
