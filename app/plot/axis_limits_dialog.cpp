// Typed axis limits of the plot.
#include "plot/axis_limits_dialog.h"

#include "platform/message_box.h"
#include "plot/plot_window.h"
#include "plot/plot_zoom.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <cmath>
#include <optional>

namespace {

// The number typed, in the C locale's notation the plot writes; nothing when there is none.
std::optional<double> Number(const QLineEdit* field)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(field->text().trimmed(), &ok);
    // The conversion also accepts texts such as inf, which the finiteness test turns away.
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

QLineEdit* Field(QWidget* parent, double value)
{
    // Apply reads this text back, so an untouched field counts with its eight significant digits:
    // 1234.56789 is taken as 1234.5679.
    auto* field = new QLineEdit(QString::number(value, 'g', 8), parent);
    field->setMinimumWidth(120);
    return field;
}

} // namespace

// Reads the limits once, while it is built; a later change of the plot does not reach the fields.
// The window is kept as a plain pointer and is also the dialog's parent.
AxisLimitsDialog::AxisLimitsDialog(TForm3* plotWindow) : QDialog(plotWindow), Form(plotWindow)
{
    setObjectName("AxisLimitsDialog");
    setWindowTitle("Axis limits");
    const PlotModel& plot = Form->Model;
    const auto [lower, upper] = plot.ShownFrequencyRange();
    // The value fields stand for the first panel only. Without a panel they start at 0, with a
    // default unit in their labels.
    const PlotPanel* panel = plot.Panels.empty() ? nullptr : &plot.Panels.front();
    LowerFrequency = Field(this, lower);
    HigherFrequency = Field(this, upper);
    LowerValue = Field(this, panel ? panel->Lower : 0);
    HigherValue = Field(this, panel ? panel->Upper : 0);
    const QString unit = panel ? panel->Unit.trimmed() : "MOhm";
    auto* form = new QFormLayout(this);
    form->addRow("Lowest frequency (Hz):", LowerFrequency);
    form->addRow("Highest frequency (Hz):", HigherFrequency);
    form->addRow(QString("Lowest value (%1):").arg(unit), LowerValue);
    form->addRow(QString("Highest value (%1):").arg(unit), HigherValue);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    // Connected to the override, so Ok goes through Apply before the dialog may close.
    connect(buttons, &QDialogButtonBox::accepted, this, &AxisLimitsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &AxisLimitsDialog::reject);
}

// Runs every check before ShowLimits, the call that hands the limits to the model, so a refusal
// leaves the plot as it was. A new check belongs above that call.
bool AxisLimitsDialog::Apply()
{
    // Returns false so that each check can show its message and leave in one statement.
    const auto refuse = [&](const QString& text) {
        platform::ShowMessage(this, text, "Axis limits");
        return false;
    };
    const auto f1 = Number(LowerFrequency), f2 = Number(HigherFrequency);
    if (!f1 || !f2)
        return refuse("The frequencies must be numbers, such as 100 or 1e3.");
    const auto [whole0, whole1] = Form->Model.WholeFrequencyRange();
    // Equal limits are refused as well: 100 to 100 would leave an axis without width.
    if (!(*f1 < *f2))
        return refuse("The lowest frequency must lie below the highest.");
    if (*f1 < whole0 || *f2 > whole1)
        return refuse(QString("The curve runs from %1 to %2 Hz: the frequencies must lie within.")
                          .arg(whole0)
                          .arg(whole1));
    // Stays empty when both value fields are blank, which asks for values fitted to the curves.
    std::optional<std::pair<double, double>> values;
    // One filled field is enough to enter here, and the blank one then fails as a number: limits
    // are given as a pair or not at all.
    if (!LowerValue->text().trimmed().isEmpty() || !HigherValue->text().trimmed().isEmpty()) {
        const auto v1 = Number(LowerValue), v2 = Number(HigherValue);
        if (!v1 || !v2)
            return refuse("The values must be numbers, or both empty to fit the curves.");
        if (!(*v1 < *v2))
            return refuse("The lowest value must lie below the highest.");
        values = std::pair(*v1, *v2);
    }
    // The model must hold the new limits before the redraw shows them.
    ShowLimits(Form->Model, {*f1, *f2}, values);
    Form->Redraw();
    return true;
}

void AxisLimitsDialog::accept()
{
    // After a refusal the dialog stays open with the typed text, ready to be corrected.
    if (Apply())
        QDialog::accept();
}
