// Atomic file writes through QSaveFile.
#include "platform/atomic_save.h"

#include "platform/message_box.h"

#include <QSaveFile>

namespace platform {

bool SaveAtomically(QWidget* owner, const QString& path,
                    const std::function<bool(QIODevice&)>& write)
{
    QSaveFile file(path);
    QString reason;
    if (!file.open(QIODevice::WriteOnly))
        reason = file.errorString();
    else if (!write(file))
        reason =
            file.errorString().isEmpty() ? "the data could not be written" : file.errorString();
    // commit() would not tell a failure of the last buffered write (a full disk), so the write
    // is flushed, and checked, first.
    else if (!file.flush() || !file.commit())
        reason = file.errorString();
    if (reason.isEmpty())
        return true;
    file.cancelWriting();
    ShowMessage(owner, QString("Could not write \"%1\": %2.").arg(path, reason), "Export failed");
    return false;
}

} // namespace platform
