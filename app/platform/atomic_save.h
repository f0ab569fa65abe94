// Writing a file atomically: the old file stays whole until the new one is complete.
#pragma once

#include <QString>
#include <functional>

class QIODevice;
class QWidget;

namespace platform {

// Hands the file's device to write, which answers whether it wrote everything, then replaces
// the file at path. A failure is shown in a message box owned by owner and leaves the old file
// as it was; answers whether the file was written.
bool SaveAtomically(QWidget* owner, const QString& path,
                    const std::function<bool(QIODevice&)>& write);

} // namespace platform
