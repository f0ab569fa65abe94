// The one message after an import that created nothing or skipped something.
#include "import/import_warnings_message.h"

#include "common/file_text.h"
#include "platform/message_box.h"

#include <QFile>

void ShowImportWarnings(QWidget* owner, const QString& fileName, std::size_t created,
                        const format::ImportWarnings& warnings)
{
    // The readers name files in the local 8-bit encoding they were opened by.
    const std::string text =
        format::ImportWarningsText(QFile::encodeName(fileName).toStdString(), created, warnings);
    if (!text.empty())
        platform::ShowMessage(owner, FromFileText(text), "Import warnings");
}
