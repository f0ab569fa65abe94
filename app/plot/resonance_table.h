// The resonance table: every peak of the shown curve with its frequency, height, Q, nearest
// note and harmonicity; optionally the minima, and a kept curve's peaks beside them with the
// difference in cents. Copies as tab-separated text and exports as CSV.
#pragma once

#include <QWidget>
#include <formats/resonances.h>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QTableWidget;
class TForm3;

class ResonanceTable : public QWidget
{
    Q_OBJECT
public:
    explicit ResonanceTable(TForm3* plotWindow);

    // Recomputes the table from the shown curve, the options and the kept curve compared.
    void Refresh();
    // The resonances listed, of the shown curve.
    const std::vector<format::Resonance>& Resonances() const { return Listed; }
    // Puts the table on the clipboard as tab-separated text with a header line, in the order
    // shown.
    void Copy();
    // Ctrl+C: the same for the rectangle that holds the selected cells (all without one).
    void CopySelection();
    // Where the table first opens: beside the plot window, wholly on its screen.
    void PlaceOnScreen();
    void ExportCsv();

    QCheckBox* Minima = nullptr;
    QDoubleSpinBox* A4 = nullptr;
    QComboBox* CompareWith = nullptr; // "none" and the kept curves by name
    QPushButton *CopyButton = nullptr, *ExportButton = nullptr;
    QTableWidget* Table = nullptr;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    std::string ShownText(char separator) const;
    // The rows top to bottom and columns left to right, with their headers.
    std::string ShownText(char separator, int top, int bottom, int left, int right) const;
    // Widens the window, within its screen, until no column is cut off.
    void GrowToShowEveryColumn();
    // Moves the window's frame to the point, or as near as keeps it wholly on the screen.
    void KeepOnScreen(QPoint topLeft);
    void FillCompareWith();
    format::ResonanceOptions Options() const;

    TForm3* Form;
    std::vector<format::Resonance> Listed;
};
