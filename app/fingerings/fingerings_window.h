// The Fingerings window: the circuit's fingering table with a column per ToneHole block, each
// hole an open or closed circle to click, and what every fingering plays on the circuit as it
// is. Its edits become undo steps of the editor; a row's double click asks the editor to
// calculate and plot that fingering.
#pragma once

#include "fingerings/fingering_table_model.h"

#include <QString>
#include <QWidget>
#include <formats/circuit_file.h>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;
class TuningCalculation;
struct TuningResult;

class FingeringsWindow : public QWidget
{
    Q_OBJECT
public:
    explicit FingeringsWindow(QWidget* parent = nullptr);

    // Shows Fingerings with a column per ToneHole block, in the order of the chain from the
    // block no wire feeds, and, while the window is shown, computes its tuning table anew.
    // After every change of the circuit or the table.
    void Refresh();

    // The commands of the buttons, on the selected row.
    void AddClick();
    void RemoveClick();
    void RenameClick();
    void MoveUpClick();
    void MoveDownClick();
    // Opens the hole if the fingering closes it, else closes it.
    void ToggleHole(int row, int holeIndex);
    void ExportPngClick();
    void ExportSvgClick();
    void ExportCsvClick();

    FingeringTableModel* Model = nullptr;
    QTableView* Table = nullptr;
    QDoubleSpinBox* A4 = nullptr;
    QComboBox* Resonance = nullptr; // "peak", "minimum"
    // Whether each fingering is also played in the time domain, a view option of the window.
    QCheckBox* Played = nullptr;
    // The commands on the table's rows; commands on the whole table belong here too.
    QHBoxLayout* CommandRow = nullptr;
    QPushButton *AddButton = nullptr, *RemoveButton = nullptr, *RenameButton = nullptr,
                *UpButton = nullptr, *DownButton = nullptr, *ExportButton = nullptr,
                *OptimiseButton = nullptr;
    QPushButton* PlayButton = nullptr;
    QLabel* Status = nullptr;

signals:
    // The window has replaced Fingerings, which was before; text names the change for Undo.
    void TableEdited(const QString& text, const std::optional<format::FingeringTable>& before);
    // The fingering's row was double-clicked.
    void FingeringChosen(const QString& name);
    // The fingering of the selected row is to be played.
    void PlayChosen(const QString& name);
    // The fingering's row is the one selected now.
    void FingeringSelected(const QString& name);
    // The tuning table of the latest circuit is shown, or why it is not.
    void TuningShown();
    // Optimise... was clicked.
    void OptimiseRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    // Applies change to a copy of the table (a new one when the circuit has none), makes it
    // Fingerings and hands the step on; the row to select afterwards is select.
    void Edit(const QString& text, const std::function<void(format::FingeringTable&)>& change,
              int select);
    void CellEdited(int row, FingeringTableModel::Column column, const QString& text);
    void Rename(int row, const QString& name);
    void SetNote(int row, const QString& text);
    void SetRegister(int row, const QString& text);
    void Move(int by);
    void RequestTuning();
    void TuningComputed(const TuningResult& result);
    // Every column as wide as what it shows, the holes' square.
    void FitColumns();
    int SelectedRow() const;
    void SelectRow(int row);
    // Shows a refusal of what was typed; the table stays as it was.
    void Refuse(const QString& text);

    TuningCalculation* Tuning = nullptr;
    QTimer* TuningDue = nullptr;
    int RowToSelect = -1;
};

extern FingeringsWindow* FingeringsView;
