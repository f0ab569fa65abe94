// TForm4, the simulator properties dialog: one row per parameter of the library's simulator.
#pragma once

#include <QDialog>
#include <QString>

class QPushButton;
class ParameterRows;

class TForm4 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    // Rebuilds the rows from the simulator's current values and shows the dialog where it was
    // last shown; x and y play no part.
    void StartDialog(int x, int y);
    void ApplySimulatorParameter(int row);

    void Button1Click();
    void Button2Click();

    QPushButton* Button2;
    QPushButton* Button1;
    // The simulator rows: SimParamLabels, SimParamEditors, SimParamDefaults, SimUndoDefinitions.
    ParameterRows* SimParams;
    // The simulator's settings when the dialog opened, as one assignment text.
    QString OpeningSettings;

signals:
    // Ok ended the dialog; opening is OpeningSettings.
    void SettingsAccepted(const QString& opening);
};

extern TForm4* Form4;
