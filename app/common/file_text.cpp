// Texts of the readers as the program shows them.
#include "common/file_text.h"

#include <QFile>

QString FromFileText(const std::string& text)
{
    return QFile::decodeName(QByteArray::fromStdString(text));
}
