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

QDoubleSpinBox* Number(const char* name, double low, double high, int decimals,
                       const QString& suffix, double value, QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(low, high);
    box->setDecimals(decimals);
    box->setSuffix(suffix);
    box->setValue(value);
    box->setKeyboardTracking(false);
    return box;
}

// A page of the stacked parameters: a box of rows of a label and a control.
QFormLayout* Page(QStackedWidget* stack, const QString& title)
{
    auto* page = new QGroupBox(title, stack);
    auto* form = new QFormLayout(page);
    stack->addWidget(page);
    return form;
}

} // namespace

PlayerControls::PlayerControls(QWidget* parent) : QWidget(parent)
{
    const design::PlayingSetup defaults;
    Player = new QComboBox(this);
    Player->setObjectName("Player");
    Player->addItem(QStringLiteral("Reed (clarinet, saxophone, oboe)"),
                    static_cast<int>(design::Player::Reed));
    Player->addItem(QStringLiteral("Lips (brass)"), static_cast<int>(design::Player::Lips));
    Player->addItem(QStringLiteral("Jet (flute, recorder)"), static_cast<int>(design::Player::Jet));
    Pressure = Number("Pressure", 1, 20000, 0, QStringLiteral(" Pa"),
                      design::DefaultPressure(defaults.Kind), this);
    Pressure->setToolTip(QStringLiteral("The blowing pressure in the mouth once risen"));
    // The note is read from the second half less the release, and its pitch needs two periods
    // of the lowest note read (40 Hz): a quarter of a second at least.
    Seconds =
        Number("Seconds", 0.25, 60, 2, QStringLiteral(" s"), defaults.Performance.Seconds, this);
    Seconds->setSingleStep(0.1);

    Parameters = new QStackedWidget(this);
    QFormLayout* reed = Page(Parameters, QStringLiteral("The reed"));
    ClosingPressure = Number("ClosingPressure", 100, 50000, 0, QStringLiteral(" Pa"),
                             defaults.Reed.ClosingPressure, this);
    ClosingPressure->setToolTip(QStringLiteral("The pressure difference that shuts the reed"));
    ReedOpening =
        Number("ReedOpening", 0.02, 3, 3, QStringLiteral(" mm"), 1e3 * defaults.Reed.Opening, this);
    ReedOpening->setSingleStep(0.05);
    ReedOpening->setToolTip(QStringLiteral("The reed's opening at rest"));
    Stiffness = new QLabel(this);
    Stiffness->setObjectName("Stiffness");
    reed->addRow(QStringLiteral("Closing pressure:"), ClosingPressure);
    reed->addRow(QStringLiteral("Opening at rest:"), ReedOpening);
    reed->addRow(QStringLiteral("Stiffness:"), Stiffness);

    QFormLayout* lips = Page(Parameters, QStringLiteral("The lips"));
    LipFrequency =
        Number("LipFrequency", 0, 3000, 1, QStringLiteral(" Hz"), defaults.Lips.Frequency, this);
    LipFrequency->setSpecialValueText(QStringLiteral("tuned to the bore"));
    LipFrequency->setToolTip(QStringLiteral("The lips' resonance; at 0 the tuning below sets it"));
    LipTuning =
        Number("LipTuning", 0.3, 2, 2, QStringLiteral(" x the peak"), defaults.LipTuning, this);
    LipTuning->setSingleStep(0.01);
    LipTuning->setToolTip(QStringLiteral("The lips' resonance as a multiple of the peak of |Z| "
                                         "they play"));
    lips->addRow(QStringLiteral("Lip resonance:"), LipFrequency);
    lips->addRow(QStringLiteral("Tuning:"), LipTuning);

    QFormLayout* jet = Page(Parameters, QStringLiteral("The jet"));
    JetLength =
        Number("JetLength", 0, 50, 2, QStringLiteral(" mm"), 1e3 * defaults.Jet.Length, this);
    JetLength->setSpecialValueText(QStringLiteral("tuned to the bore"));
    JetLength->setToolTip(QStringLiteral("From the flue to the edge; at 0 the length that makes "
                                         "the jet drive the minimum of |Z| it plays"));
    JetCutoff =
        Number("JetCutoff", 0.2, 5, 2, QStringLiteral(" x the minimum"), defaults.JetCutoff, this);
    JetCutoff->setSingleStep(0.1);
    JetCutoff->setToolTip(QStringLiteral("The jet follows the flow through a low-pass of this "
                                         "cutoff, a multiple of the minimum of |Z| it plays"));
    jet->addRow(QStringLiteral("Jet length:"), JetLength);
    jet->addRow(QStringLiteral("Cutoff:"), JetCutoff);

    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("Player:"), Player);
    form->addRow(QStringLiteral("Blowing pressure:"), Pressure);
    form->addRow(QStringLiteral("Length:"), Seconds);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(form);
    layout->addWidget(Parameters);
    layout->addStretch();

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
    ShowStiffness();
}

void PlayerControls::SetPlayer(design::Player player)
{
    const int item = Player->findData(static_cast<int>(player));
    if (item == Player->currentIndex())
        Pressure->setValue(design::DefaultPressure(player));
    Player->setCurrentIndex(item);
}

void PlayerControls::ShowStiffness()
{
    // K = p_M / H: Pa per mm of closing is kPa/mm, that is MPa/m.
    Stiffness->setText(QStringLiteral("%1 MPa/m (closing pressure over opening)")
                           .arg(ClosingPressure->value() / ReedOpening->value() / 1e3, 0, 'f', 2));
}

design::PlayingSetup PlayerControls::Setup() const
{
    design::PlayingSetup setup;
    setup.Kind = static_cast<design::Player>(Player->currentData().toInt());
    setup.Performance.Pressure = Pressure->value();
    setup.Performance.Seconds = Seconds->value();
    setup.Reed.ClosingPressure = ClosingPressure->value();
    setup.Reed.Opening = 1e-3 * ReedOpening->value();
    setup.Lips.Frequency = LipFrequency->value();
    setup.LipTuning = LipTuning->value();
    setup.Jet.Length = 1e-3 * JetLength->value();
    setup.JetCutoff = JetCutoff->value();
    return setup;
}
