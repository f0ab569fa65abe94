// The player's controls, their ranges and defaults taken from the design library's.
#include "playing/player_controls.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// How one number is entered: its name, range, precision, step, unit and tool tip.
struct NumberField
{
    // Becomes the box's object name; the label of its row is passed separately.
    const char* Name;
    // In the unit shown in the box, so a length is bounded in mm although the setup holds metres.
    double Low, High;
    int Decimals;
    double Step;
    QString Suffix, Tip;
};

// A spin box for the field, in a row of form under its label.
QDoubleSpinBox* Number(QFormLayout* form, const QString& label, const NumberField& field,
                       double value, QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    form->addRow(label, box);
    box->setObjectName(field.Name);
    box->setRange(field.Low, field.High);
    box->setDecimals(field.Decimals);
    box->setSingleStep(field.Step);
    box->setSuffix(field.Suffix);
    box->setToolTip(field.Tip);
    // Set after the range: a new box spans 0 to 99.99 and would cut a pressure of 4000 to 99.99.
    box->setValue(value);
    // Reports a typed value only once it is entered, so typing 4000 does not pass 400 on to the
    // stiffness on the way.
    box->setKeyboardTracking(false);
    return box;
}

// A page of the stacked parameters: a box of rows of a label and a control.
QFormLayout* Page(QStackedWidget* stack, const QString& title)
{
    auto* page = new QGroupBox(title, stack);
    auto* form = new QFormLayout(page);
    // The order of the calls sets the page's index, which has to match the position of its player
    // in the combo box.
    stack->addWidget(page);
    return form;
}

// What a tuned parameter's 0 reads: it is set from the bore.
const QString Tuned = QStringLiteral("tuned to the bore");

} // namespace

PlayerControls::PlayerControls(QWidget* parent) : QWidget(parent)
{
    // A default setup supplies the starting values, so they follow the library without being
    // repeated here.
    const design::PlayingSetup defaults;
    Player = new QComboBox(this);
    Player->setObjectName("Player");
    // The item data carries the player's enum value, while the item's position picks the parameter
    // page. Adding the items in another order than the pages below would show one player's
    // parameters under another's name.
    Player->addItem(QStringLiteral("Reed (clarinet, saxophone, oboe)"),
                    static_cast<int>(design::Player::Reed));
    Player->addItem(QStringLiteral("Lips (brass)"), static_cast<int>(design::Player::Lips));
    Player->addItem(QStringLiteral("Jet (flute, recorder)"), static_cast<int>(design::Player::Jet));
    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("Player:"), Player);
    Pressure = Number(form, QStringLiteral("Blowing pressure:"),
                      {"Pressure", 1, 20000, 0, 50, QStringLiteral(" Pa"),
                       QStringLiteral("The blowing pressure in the mouth once risen")},
                      design::DefaultPressure(defaults.Kind), this);
    // The note is read from the second half less the release, and its pitch needs two periods
    // of the lowest note read (40 Hz): a quarter of a second at least.
    Seconds = Number(form, QStringLiteral("Length:"),
                     {"Seconds", 0.25, 60, 2, 0.1, QStringLiteral(" s"),
                      QStringLiteral("The length of the sound")},
                     defaults.Performance.Seconds, this);

    Parameters = new QStackedWidget(this);
    QFormLayout* reed = Page(Parameters, QStringLiteral("The reed"));
    ClosingPressure = Number(reed, QStringLiteral("Closing pressure:"),
                             {"ClosingPressure", 100, 50000, 0, 100, QStringLiteral(" Pa"),
                              QStringLiteral("The pressure difference that shuts the reed")},
                             defaults.Reed.ClosingPressure, this);
    ReedOpening = Number(reed, QStringLiteral("Opening at rest:"),
                         {"ReedOpening", 0.02, 3, 3, 0.05, QStringLiteral(" mm"),
                          QStringLiteral("The reed's opening at rest")},
                         1e3 * defaults.Reed.Opening, this);
    // A label, not a box: the stiffness follows from the two values above and is not entered.
    Stiffness = new QLabel(this);
    Stiffness->setObjectName("Stiffness");
    reed->addRow(QStringLiteral("Stiffness:"), Stiffness);

    QFormLayout* lips = Page(Parameters, QStringLiteral("The lips"));
    LipFrequency = Number(lips, QStringLiteral("Lip resonance:"),
                          {"LipFrequency", 0, 3000, 1, 1, QStringLiteral(" Hz"),
                           QStringLiteral("The lips' resonance; at 0 the tuning below sets it")},
                          defaults.Lips.Frequency, this);
    // Qt shows this text in place of the number at the lowest value, which works here because the
    // range starts at 0.
    LipFrequency->setSpecialValueText(Tuned);
    LipTuning = Number(lips, QStringLiteral("Tuning:"),
                       {"LipTuning", 0.3, 2, 2, 0.01, QStringLiteral(" x the peak"),
                        QStringLiteral("The lips' resonance as a multiple of the peak of |Z| "
                                       "they play")},
                       defaults.LipTuning, this);

    QFormLayout* jet = Page(Parameters, QStringLiteral("The jet"));
    JetLength = Number(jet, QStringLiteral("Jet length:"),
                       {"JetLength", 0, 50, 2, 0.1, QStringLiteral(" mm"),
                        QStringLiteral("From the flue to the edge; at 0 the length that makes "
                                       "the jet drive the minimum of |Z| it plays")},
                       1e3 * defaults.Jet.Length, this);
    // As with the lip resonance, the lowest value 0 reads as tuned, so the range must keep
    // starting there.
    JetLength->setSpecialValueText(Tuned);
    JetCutoff = Number(jet, QStringLiteral("Cutoff:"),
                       {"JetCutoff", 0.2, 5, 2, 0.1, QStringLiteral(" x the minimum"),
                        QStringLiteral("The jet follows the flow through a low-pass of this "
                                       "cutoff, a multiple of the minimum of |Z| it plays")},
                       defaults.JetCutoff, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(form);
    layout->addWidget(Parameters);
    layout->addStretch();

    // Connected once the items and pages exist, so filling the combo box does not run it. Choosing
    // another player brings up its page and replaces the blowing pressure, even one the user
    // typed.
    connect(Player, &QComboBox::currentIndexChanged, this, [this](int item) {
        Parameters->setCurrentIndex(item);
        Pressure->setValue(
            design::DefaultPressure(static_cast<design::Player>(Player->itemData(item).toInt())));
    });
    connect(ClosingPressure, &QDoubleSpinBox::valueChanged, this, &PlayerControls::ShowStiffness);
    connect(ReedOpening, &QDoubleSpinBox::valueChanged, this, &PlayerControls::ShowStiffness);
    // An explicit resonance leaves nothing to tune.
    connect(LipFrequency, &QDoubleSpinBox::valueChanged, this,
            [this](double hertz) { LipTuning->setEnabled(hertz == 0); });
    // The signals fire only on a change, so the label needs this first call to show anything for
    // the default values.
    ShowStiffness();
}

void PlayerControls::SetPlayer(design::Player player)
{
    const int item = Player->findData(static_cast<int>(player));
    // Selecting the item already current emits no signal, so the pressure is set here. Asking for
    // the reed while the reed is shown with a typed 6000 Pa still brings the default back; for
    // another player the handler in the constructor does it.
    if (item == Player->currentIndex())
        Pressure->setValue(design::DefaultPressure(player));
    Player->setCurrentIndex(item);
}

// With 4000 Pa and 0.5 mm this gives 8000 Pa per mm, and dividing by 1e3 shows 8.00. The opening's
// lower limit of 0.02 mm keeps the divisor from being zero.
void PlayerControls::ShowStiffness()
{
    // K = p_M / H: Pa per mm of closing is kPa/mm, that is MPa/m.
    Stiffness->setText(QStringLiteral("%1 MPa/m (closing pressure over opening)")
                           .arg(ClosingPressure->value() / ReedOpening->value() / 1e3, 0, 'f', 2));
}

// Copies the parameters of all three players whichever is chosen; Kind tells which of them is
// meant. The register keeps its default until PlayClick fills it in.
design::PlayingSetup PlayerControls::Setup() const
{
    design::PlayingSetup setup;
    setup.Kind = static_cast<design::Player>(Player->currentData().toInt());
    setup.Performance.Pressure = Pressure->value();
    setup.Performance.Seconds = Seconds->value();
    setup.Reed.ClosingPressure = ClosingPressure->value();
    // Back from millimetres to metres, undoing the factor of the constructor.
    setup.Reed.Opening = 1e-3 * ReedOpening->value();
    // A 0 is passed on as it stands and means that LipTuning decides the resonance.
    setup.Lips.Frequency = LipFrequency->value();
    setup.LipTuning = LipTuning->value();
    setup.Jet.Length = 1e-3 * JetLength->value();
    setup.JetCutoff = JetCutoff->value();
    return setup;
}
