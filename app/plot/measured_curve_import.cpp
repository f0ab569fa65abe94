// A measured input impedance imported onto the plot.
#include "plot/measured_curve_import.h"

#include "common/file_text.h"
#include "platform/message_box.h"
#include "plot/kept_curves.h"
#include "plot/plot_window.h"

#include <QFile>
#include <QFileInfo>
#include <formats/measured_impedance.h>

// Reads the file, adds its curve to the kept ones, redraws the form and only then tells of skipped
// lines. A read error or a full list ends the work with a message, so the redraw and the signal
// follow only a successful import.
void ImportMeasuredCurve(TForm3* form, const QString& path)
{
    const std::string fileName = QFile::encodeName(path).toStdString();
    format::ImportWarnings warnings;
    format::MeasuredCurve curve;
    try {
        curve = format::ReadMeasuredCurveFile(fileName, warnings);
    } catch (const format::MeasuredCurveError& error) {
        platform::ShowMessage(form, FromFileText(error.what()), "Import measured curve");
        return;
    }
    std::vector<KeptCurve>& kept = form->Model.KeptCurves;
    if (!KeepCurve(kept, QFileInfo(path).fileName(), curve.Frequencies, curve.Impedances)) {
        platform::ShowMessage(form,
                              QString("At most %1 curves can be kept. Clear the kept curves "
                                      "to import another.")
                                  .arg(MaxKeptCurves),
                              "Import measured curve");
        return;
    }
    // The new curve is the last one in the list. It is marked before the redraw and the signal, so
    // that whoever reacts to them already finds it measured.
    kept.back().Measured = true;
    form->Redraw();
    emit form->KeptCurvesChanged();
    const std::string text =
        format::CurveWarningsText(fileName, curve.Frequencies.size(), warnings);
    if (!text.empty())
        platform::ShowMessage(form, FromFileText(text), "Import warnings");
}
