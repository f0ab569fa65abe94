// The program's settings for the user (QSettings): recent files, window places.
#pragma once

#include <QSettings>

namespace platform {

QSettings ProgramSettings();

} // namespace platform
