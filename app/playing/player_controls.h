// The player and its parameters in the Play dialog: the reed, lips or jet, the blowing
// pressure and the length of the sound, and each player's main parameters with their units.
#pragma once

#include <QWidget>
#include <design/playing.h>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QStackedWidget;

class PlayerControls : public QWidget
{
    Q_OBJECT
public:
    explicit PlayerControls(QWidget* parent = nullptr);

    // Chooses the player and gives the pressure its default.
    void SetPlayer(design::Player player);
    // The setup the controls say; the register is the caller's.
    design::PlayingSetup Setup() const;

    QComboBox* Player = nullptr; // "reed", "lips", "jet" as item data
    QDoubleSpinBox *Pressure = nullptr, *Seconds = nullptr;
    QDoubleSpinBox *ClosingPressure = nullptr, *ReedOpening = nullptr; // Pa, mm
    QLabel* Stiffness = nullptr;
    QDoubleSpinBox *LipFrequency = nullptr, *LipTuning = nullptr; // Hz (0: tuned), a fraction
    QDoubleSpinBox *JetLength = nullptr, *JetCutoff = nullptr;    // mm (0: tuned), a multiple

private:
    void ShowStiffness();

    QStackedWidget* Parameters = nullptr;
};
