// Writing a file atomically: the old one stays whole until the new one is complete; a failure
// is reported in a message box owned by the owner.
#pragma once

#include <QString>
#include <functional>

class QIODevice;
class QWidget;

namespace platform {

// Hands the open file to write, which answers whether it wrote everything; answers whether
// the file was written.
bool WriteFileAtomically(QWidget* owner, const QString& path,
                         const std::function<bool(QIODevice&)>& write);

} // namespace platform
