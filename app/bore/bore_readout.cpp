// The status line's text.
#include "bore/bore_readout.h"

namespace {
// Pixels from a hole's centre that count as pointing at it even where the hole is narrower, so
// that a narrow hole can be found at all.
constexpr double HolePointingSlack = 3;
} // namespace

QString BoreReadout(const BoreProfile& profile, const BoreScale& scale, int x)
{
    const double at = scale.CmAt(x);
    if (at < 0 || at > profile.Length)
        return QString();
    QString text = QString("x = %1 cm").arg(at, 0, 'f', 2);
    if (const std::optional<double> radius = profile.RadiusAt(at))
        text += QString("    r = %1 cm").arg(*radius, 0, 'f', 3);
    if (const BoreSection* hole = profile.HoleAt(at, HolePointingSlack / scale.Along))
        text += QString("    hole %1 at %2 cm: %3, radius %4 cm, chimney %5 cm")
                    .arg(QString::fromStdString(hole->Name))
                    .arg(hole->Start, 0, 'f', 2)
                    .arg(hole->Open ? "open" : "closed")
                    .arg(hole->HoleRadius, 0, 'f', 3)
                    .arg(hole->Height, 0, 'f', 3);
    return text;
}
