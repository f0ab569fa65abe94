// A small dialog for typing the limits the plot shows: the frequencies, and the values of the
// upper panel in its unit; empty value fields fit the values to the curves.
#pragma once

#include <QDialog>

class QLineEdit;
class TForm3;

class AxisLimitsDialog : public QDialog
{
    Q_OBJECT
public:
    // Filled with what the plot shows now.
    explicit AxisLimitsDialog(TForm3* plotWindow);

    // Shows the typed limits and answers true. A field that holds no number, a lower limit not
    // below its upper one, or frequencies beyond the curve's are refused with a message, and
    // nothing changes.
    bool Apply();
    // Ok: applies, and closes only when the limits were taken.
    void accept() override;

    QLineEdit *LowerFrequency, *HigherFrequency, *LowerValue, *HigherValue;

private:
    TForm3* Form;
};
