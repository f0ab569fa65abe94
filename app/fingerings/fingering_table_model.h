// What the Fingerings window's table shows: a row per fingering with its name, one open or
// closed hole per ToneHole block, its target note and register, and what the tuning table
// computed for it: the frequency, the nearest note and the deviation in cents, coloured by how
// far off it is, and when asked for, what it plays in the time domain and that deviation.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <design/tuning_table.h>
#include <formats/circuit_file.h>
#include <vector>

// A ToneHole block as a column: its name and the state its block holds.
struct HoleColumnHead
{
    QString Block;
    bool ClosedAsDrawn = false;
};

// The colour of a deviation from the target note: green within 5 cents, amber within 20, red
// beyond; none for a deviation not known.
QColor CentsColour(double cents);
// A deviation as the tables show it: with its sign and so many decimals, "+0.0" (never "-0.0")
// for one that rounds to nothing.
QString SignedCents(double cents, int decimals = 1);

class FingeringTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class Column {
        Name,
        Hole,
        Note,
        Register,
        Frequency,
        Nearest,
        Cents,
        Played,
        PlayedCents
    };
    Q_ENUM(Column)
    // Of a hole's cell: whether the fingering closes it (bool), and whether it leaves it as its
    // block holds it (bool).
    static constexpr int ClosedRole = Qt::UserRole;
    static constexpr int AsDrawnRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    // Shows the table with a column per hole; the computed columns are kept until new ones
    // come, shown as out of date.
    void ShowTable(const format::FingeringTable& table, std::vector<HoleColumnHead> holes);
    // The computed rows, one per fingering of the table in order; fresh: for the table shown.
    void ShowTuning(std::vector<design::TuningRow> rows, bool fresh);
    void MarkTuningOutOfDate();
    // Whether the columns of what each fingering plays follow Cents.
    void ShowPlayedColumns(bool shown);
    bool PlayedColumnsShown() const { return PlayedShown; }

    Column KindOf(int column) const;
    const format::FingeringTable& Table() const { return Shown; }
    const std::vector<HoleColumnHead>& Holes() const { return HoleHeads; }
    const std::vector<design::TuningRow>& Tuning() const { return Computed; }
    bool TuningIsFresh() const { return Fresh; }
    // The computed row of the fingering, or nil when none is known.
    const design::TuningRow* TuningOf(int row) const;
    // Whether the fingering closes the hole of the column, as set or as drawn.
    bool Closes(int row, int holeIndex) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edit of a name, note or register cell is handed on as typed; the window decides.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    void CellEdited(int row, FingeringTableModel::Column column, const QString& text);

private:
    QVariant Display(int row, Column column) const;
    QString ToolTip(int row, Column column, int holeIndex) const;

    format::FingeringTable Shown;
    std::vector<HoleColumnHead> HoleHeads;
    std::vector<design::TuningRow> Computed;
    bool Fresh = false;
    bool PlayedShown = false;
};
