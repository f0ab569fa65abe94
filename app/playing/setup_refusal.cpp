// Refusing a setup that cannot be played.
#include "playing/setup_refusal.h"

#include <design/reed_player.h>

// Tests a reed's blowing pressure first and its flow strength second, and returns the first
// objection as text. Any player other than a reed passes with an empty string.
QString SetupRefusal(const design::PlayingSetup& setup, double characteristicImpedance)
{
    if (setup.Kind != design::Player::Reed)
        return {};
    const design::ReedParameters& reed = setup.Reed;
    if (setup.Performance.Pressure >= reed.ClosingPressure)
        return QStringLiteral("A blowing pressure of %1 Pa shuts the reed, whose closing pressure "
                              "is %2 Pa: blow below the closing pressure.")
            .arg(setup.Performance.Pressure)
            .arg(reed.ClosingPressure);
    const double zeta = design::ReedZeta(reed, characteristicImpedance);
    // Written as a negation so that a zeta that is not a number is refused too; zeta >= 1 would
    // let it through.
    if (!(zeta < 1))
        return QStringLiteral("On this bore the reed lets through too much air for its "
                              "closing pressure (its flow strength zeta is %1, and must be "
                              "below 1): narrow its opening or raise its closing pressure.")
            .arg(zeta, 0, 'f', 2);
    return {};
}
