// The table of the Fingerings window.
#include "fingerings/fingering_table_model.h"

#include "fingerings/target_note_text.h"

#include <cmath>
#include <design/fingering_holes.h>
#include <formats/note_names.h>

namespace {

// Turns the fingering table, the heads of the hole columns and the computed tuning rows into
// cells. The first two are replaced together by ShowTable, the rows by ShowTuning. Since the hole
// columns shift those after them, a column number goes through KindOf before data or headerData
// answers for it. Computed rows are matched to fingerings by name, and Fresh tells whether they
// belong to the table shown. Edits are not stored here: setData passes them on through CellEdited,
// and the cells change when ShowTable brings the changed table.
QString Text(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Hertz(double frequency)
{
    return QString::number(frequency, 'f', 2);
}

} // namespace

QString SignedCents(double cents, int decimals)
{
    // Rounding comes before the sign is chosen: -0.04 with one decimal becomes round(-0.4) / 10 =
    // -0.0, which compares equal to 0 and is printed as "+0.0", while 12.34 gives "+12.3".
    const double scale = std::pow(10.0, decimals);
    const double shown = std::round(cents * scale) / scale;
    return QString::asprintf("%+.*f", decimals, shown == 0 ? 0.0 : shown);
}

QColor CentsColour(double cents)
{
    // Without this check a NaN would fail both comparisons below and come out red.
    if (!std::isfinite(cents))
        return QColor();
    const double off = std::abs(cents);
    // The limits belong to the better colour: 5 cents flat or sharp is still green, 20 still
    // amber.
    if (off <= 5)
        return QColor(190, 235, 190);
    if (off <= 20)
        return QColor(250, 215, 140);
    return QColor(240, 160, 160);
}

void FingeringTableModel::ShowTable(const format::FingeringTable& table,
                                    std::vector<HoleColumnHead> holes)
{
    // A reset rather than a change of data, as both the rows and the number of hole columns may
    // differ. Views drop their selection on it, so a caller that wants to keep the row must note
    // it beforehand.
    beginResetModel();
    Shown = table;
    HoleHeads = std::move(holes);
    endResetModel();
}

void FingeringTableModel::ShowTuning(std::vector<design::TuningRow> rows, bool fresh)
{
    Computed = std::move(rows);
    Fresh = fresh;
    // The computed rows never alter the shape of the table, so a change of data is enough and the
    // selection stays. With no rows the last index would be row -1, which is not valid.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void FingeringTableModel::MarkTuningOutOfDate()
{
    // The rows are moved out into the parameter and from there back into Computed, so they are
    // kept and only Fresh changes.
    ShowTuning(std::move(Computed), false);
}

void FingeringTableModel::ShowPlayedColumns(bool shown)
{
    if (shown == PlayedShown)
        return;
    // The column count changes by two, which a mere change of data could not tell the views.
    beginResetModel();
    PlayedShown = shown;
    endResetModel();
}

FingeringTableModel::Column FingeringTableModel::KindOf(int column) const
{
    const int holes = static_cast<int>(HoleHeads.size());
    if (column == 0)
        return Column::Name;
    if (column <= holes)
        return Column::Hole;
    // Past the holes the columns follow the order of the enum, so the two must be changed
    // together. With 3 holes, column 4 gives 4 - 3 + 1 = 2, which is Note, and column 9 gives 7,
    // which is Played.
    return static_cast<Column>(column - holes + static_cast<int>(Column::Hole));
}

// The pointer leads into Computed and holds until the rows are next replaced. A fingering just
// renamed or added finds no row until the tuning is computed again.
const design::TuningRow* FingeringTableModel::TuningOf(int row) const
{
    // By name, so that rows added, removed or moved since keep what was computed for them.
    for (const design::TuningRow& computed : Computed)
        if (computed.Fingering == Shown.Rows[row].Name)
            return &computed;
    return nullptr;
}

bool FingeringTableModel::Closes(int row, int holeIndex) const
{
    const HoleColumnHead& hole = HoleHeads[holeIndex];
    const std::optional<std::string> state =
        design::HoleState(Shown.Rows[row], hole.Block.toStdString());
    // A state set in the fingering wins over the block's own; any set state other than "Closed"
    // counts as open.
    return state ? *state == "Closed" : hole.ClosedAsDrawn;
}

int FingeringTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(Shown.Rows.size());
}

int FingeringTableModel::columnCount(const QModelIndex& parent) const
{
    // Six columns besides the holes, from Name to Cents, and two more with the played ones: 3
    // holes make 9 or 11.
    return parent.isValid() ? 0 : static_cast<int>(HoleHeads.size()) + (PlayedShown ? 8 : 6);
}

QVariant FingeringTableModel::Display(int row, Column column) const
{
    const format::Fingering& fingering = Shown.Rows[row];
    const design::TuningRow* computed = TuningOf(row);
    // A row may have been computed without a frequency being found. That case reads "none" below,
    // while a fingering with no computed row stays blank.
    const bool known = computed && std::isfinite(computed->Frequency);
    switch (column) {
    case Column::Name:
        return Text(fingering.Name);
    case Column::Hole:
        // Holes are drawn as circles from ClosedRole, so they have no text.
        return QVariant();
    case Column::Note:
        return TargetText(fingering.Note);
    case Column::Register:
        return fingering.Register;
    case Column::Frequency:
        return known ? Hertz(computed->Frequency) : computed ? QStringLiteral("none") : QString();
    case Column::Nearest:
        return known ? Text(format::NearestNote(computed->Frequency, Shown.A4).Name) : QString();
    case Column::Cents:
        return known ? SignedCents(computed->Cents) : QString();
    case Column::Played:
        // Rows computed before the box was ticked were not played: nothing is known of them.
        return !computed                         ? QString()
               : std::isfinite(computed->Played) ? Hertz(computed->Played)
               : Fresh                           ? QStringLiteral("silent")
                                                 : QString();
    case Column::PlayedCents:
        return computed && std::isfinite(computed->PlayedCents) ? SignedCents(computed->PlayedCents)
                                                                : QString();
    }
    return QVariant();
}

QString FingeringTableModel::ToolTip(int row, Column column, int holeIndex) const
{
    const format::Fingering& fingering = Shown.Rows[row];
    if (column == Column::Hole) {
        const HoleColumnHead& hole = HoleHeads[holeIndex];
        const bool asDrawn = !design::HoleState(fingering, hole.Block.toStdString());
        return QStringLiteral("%1 %2%3; click to %4")
            .arg(hole.Block, Closes(row, holeIndex) ? "closed" : "open",
                 asDrawn ? QStringLiteral(" (as the block holds it)") : QString(),
                 Closes(row, holeIndex) ? "open it" : "close it");
    }
    const design::TuningRow* computed = TuningOf(row);
    if (column == Column::Frequency && computed && !std::isfinite(computed->Frequency))
        return QStringLiteral("The calculated range holds no %1 number %2.")
            .arg(Shown.Resonance == format::SoundingExtremum::Peak ? "peak" : "minimum")
            .arg(fingering.Register);
    if (column == Column::Cents && computed && std::isfinite(computed->Cents))
        return QStringLiteral("%1 Hz against the target's %2 Hz")
            .arg(Hertz(computed->Frequency), Hertz(computed->TargetFrequency));
    if (column == Column::Played && computed && !std::isfinite(computed->Played))
        return QStringLiteral("Played for half a second, the fingering does not sound.");
    if (column == Column::PlayedCents && computed && std::isfinite(computed->PlayedCents))
        return QStringLiteral("%1 Hz played against the target's %2 Hz")
            .arg(Hertz(computed->Played), Hertz(computed->TargetFrequency));
    return QString();
}

QVariant FingeringTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const Column column = KindOf(index.column());
    // Meaningful for hole columns alone: the name column gives -1, and those after the holes run
    // past the end of HoleHeads. The kind of column must be checked before it is used.
    const int holeIndex = index.column() - 1;
    const bool computedColumn = column == Column::Frequency || column == Column::Nearest ||
                                column == Column::Cents || column == Column::Played ||
                                column == Column::PlayedCents;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The editor opens with the very text the cell shows.
        return Display(index.row(), column);
    case Qt::ToolTipRole:
        return ToolTip(index.row(), column, holeIndex);
    case ClosedRole:
        return column == Column::Hole ? QVariant(Closes(index.row(), holeIndex)) : QVariant();
    case AsDrawnRole:
        return column == Column::Hole
                   ? QVariant(!design::HoleState(Shown.Rows[index.row()],
                                                 HoleHeads[holeIndex].Block.toStdString()))
                   : QVariant();
    case Qt::BackgroundRole:
        if (column == Column::Cents || column == Column::PlayedCents)
            if (const design::TuningRow* computed = TuningOf(index.row())) {
                const QColor colour =
                    CentsColour(column == Column::Cents ? computed->Cents : computed->PlayedCents);
                // An unknown deviation has an invalid colour and so gets no background, which
                // leaves the delegate free to show the selection there.
                if (colour.isValid())
                    return colour;
            }
        return QVariant();
    case Qt::ForegroundRole:
        return computedColumn && !Fresh ? QVariant(QColor(Qt::gray)) : QVariant();
    case Qt::TextAlignmentRole:
        return column == Column::Name || column == Column::Note
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant FingeringTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (KindOf(section)) {
    case Column::Name:
        return QStringLiteral("Fingering");
    case Column::Hole:
        return HoleHeads[section - 1].Block;
    case Column::Note:
        return QStringLiteral("Note");
    case Column::Register:
        return QStringLiteral("Register");
    case Column::Frequency:
        return QStringLiteral("Frequency (Hz)");
    case Column::Nearest:
        return QStringLiteral("Nearest");
    case Column::Cents:
        return QStringLiteral("Cents");
    case Column::Played:
        return QStringLiteral("Played (Hz)");
    case Column::PlayedCents:
        return QStringLiteral("Played cents");
    }
    return QVariant();
}

Qt::ItemFlags FingeringTableModel::flags(const QModelIndex& index) const
{
    const Column column = KindOf(index.column());
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    return column == Column::Name || column == Column::Note || column == Column::Register
               ? flags | Qt::ItemIsEditable
               : flags;
}

bool FingeringTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // True says only that the text was passed on. The receiver may still refuse it, and the cell
    // then keeps its old text, as nothing was written here.
    emit CellEdited(index.row(), KindOf(index.column()), value.toString().trimmed());
    return true;
}
