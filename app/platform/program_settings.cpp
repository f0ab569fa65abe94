// The program's settings for the user.
#include "platform/program_settings.h"

namespace platform {

QSettings ProgramSettings()
{
    return QSettings(QStringLiteral("Kalvori"), QStringLiteral("Kalvori"));
}

} // namespace platform
