// The sentences on a played note.
#include "playing/played_note_text.h"

#include "fingerings/fingering_table_model.h"

#include <QColor>
#include <cmath>
#include <formats/note_names.h>

namespace {

// Builds the text one sentence at a time: the note played, its distance from the fingering's
// target, and its distance from the nearest resonance. The last two are left out when their
// reference is missing or not finite. The small helpers format frequencies and deviations alike in
// each sentence.
QString Hertz(double frequency)
{
    return QString::number(frequency, 'f', 2) + QStringLiteral(" Hz");
}

QString Deviation(double cents)
{
    return QStringLiteral("<b>%1 cents</b>").arg(SignedCents(cents));
}

// On the colour of how far it is off, as the tuning table shows it.
QString TargetDeviation(double cents)
{
    return QStringLiteral("<span style=\"background-color:%1\">&nbsp;%2&nbsp;</span>")
        .arg(CentsColour(cents).name(), Deviation(cents));
}

// An octave is 1200 cents, and a positive result means sharp of the reference: 442 Hz against 440
// Hz gives about 7.85. Both frequencies must be above zero.
double Cents(double frequency, double reference)
{
    return 1200 * std::log2(frequency / reference);
}

} // namespace

QString PlayedNoteText(const PlayOutcome& outcome, const PlayedInstrument& instrument,
                       design::Player player)
{
    const double played = outcome.Sound.Frequency;
    // A frequency that is not finite means no note was found, so it returns before any note name
    // or logarithm is taken from it.
    if (!std::isfinite(played))
        return QStringLiteral("No note: the bore does not sound with this player at this "
                              "blowing pressure.");
    const format::NoteName note = format::NearestNote(played, instrument.A4());
    QString text =
        QStringLiteral("Plays <b>%1</b>, %2 %3 cents.")
            .arg(Hertz(played), QString::fromStdString(note.Name), SignedCents(note.Cents));
    if (const std::optional<double> target = instrument.Target())
        text += QStringLiteral("<br>The fingering's target %1 (%2): %3.")
                    .arg(instrument.TargetName(), Hertz(*target),
                         TargetDeviation(Cents(played, *target)));
    // The jet plays at the minima of |Z|; the reed and the lips share the word for peaks.
    const QString kind =
        player == design::Player::Jet ? QStringLiteral("minimum") : QStringLiteral("peak");
    if (std::isfinite(outcome.NearestResonance))
        text += QStringLiteral("<br>The nearest %1 of |Z| lies at %2: the note is %3 from it.")
                    .arg(kind, Hertz(outcome.NearestResonance),
                         Deviation(Cents(played, outcome.NearestResonance)));
    return text;
}
