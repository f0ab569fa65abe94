// The Optimise dialog's list of parameters.
#include "fingerings/free_parameter_model.h"

#include <formats/impedance_csv.h>

namespace {

// Keeps one row for each numeric parameter and turns the ticks and bounds typed into those rows
// into an optimisation problem. Show builds the rows, setData changes them, the methods that serve
// a run read the ticked ones, and ShowOptimised adds the values a run found. Problems and results
// are matched to rows by block and parameter name together. A row may be ticked only while its
// text is a plain number, and BoundsRefusal dereferences that number without a test, so Show and
// setData both have to keep to this rule.
QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

QString Number(double value)
{
    return Text(format::CsvNumber(value));
}

QString Target(const NumericParameter& number)
{
    return Text(number.Block + "." + number.Parameter);
}

// Why the row cannot be ticked; empty when it can.
QString CannotBeFree(const NumericParameter& number)
{
    if (number.Number)
        return QString();
    return QStringLiteral("%1 is the expression \"%2\": it follows the parameters it names, so "
                          "it cannot be free. Write a number in its block to free it.")
        .arg(Target(number), Text(number.Text));
}

} // namespace

// For 22 the bounds are 11 and 44. For -4 they are -8 and -2: doubling a negative value makes it
// smaller, so the two products change places to keep the min below the max.
std::pair<double, double> DefaultBounds(double value)
{
    if (value > 0)
        return {value / 2, value * 2};
    if (value < 0)
        return {value * 2, value / 2};
    return {0, 1};
}

void FreeParameterModel::Show(std::vector<NumericParameter> numbers,
                              const std::optional<format::OptimisationProblem>& problem)
{
    // The new rows may have nothing in common with the old ones, so the whole model is reset and
    // attached views drop the indexes they hold.
    beginResetModel();
    Shown.clear();
    for (NumericParameter& number : numbers) {
        FreeParameterRow row;
        // The defaults go in first, so that a parameter the problem does not name still has usable
        // bounds when it is ticked later.
        std::tie(row.Min, row.Max) = DefaultBounds(number.Value);
        if (problem)
            for (const format::FreeParameter& free : problem->Free)
                if (free.Block == number.Block && free.Parameter == number.Parameter) {
                    // A parameter that was free but now holds an expression takes its stored
                    // bounds and stays unticked.
                    row.Free = number.Number.has_value();
                    row.Min = free.Min;
                    row.Max = free.Max;
                }
        // Moved only here, because the search above still compares the block and parameter names
        // of number.
        row.Number = std::move(number);
        Shown.push_back(std::move(row));
    }
    endResetModel();
}

void FreeParameterModel::ShowOptimised(const std::vector<design::OptimisedValue>& values)
{
    for (FreeParameterRow& row : Shown) {
        // Cleared for each row before the search, so a row without a new value shows none, and an
        // empty list clears the column.
        row.Optimised.reset();
        for (const design::OptimisedValue& value : values)
            if (value.Block == row.Number.Block && value.Parameter == row.Number.Parameter)
                row.Optimised = value.After;
    }
    // Without rows the last index would be row -1, so no change is announced.
    if (!Shown.empty())
        emit dataChanged(index(0, Optimised), index(rowCount() - 1, Optimised));
}

format::OptimisationProblem FreeParameterModel::Problem() const
{
    format::OptimisationProblem problem;
    for (const FreeParameterRow& row : Shown)
        if (row.Free)
            problem.Free.push_back({row.Number.Block, row.Number.Parameter, row.Min, row.Max});
    return problem;
}

std::string FreeParameterModel::WrittenAssignments() const
{
    std::string text;
    // Uses the text as the block holds it, not a reformatted number, so the assignment gives back
    // exactly what was written.
    for (const FreeParameterRow& row : Shown)
        if (row.Free)
            text += row.Number.Block + "." + row.Number.Parameter + " = " + row.Number.Text + "; ";
    return text;
}

QString FreeParameterModel::BoundsRefusal() const
{
    for (const FreeParameterRow& row : Shown) {
        if (!row.Free)
            continue;
        // Written as a negation so that a NaN bound, for which every comparison is false, is
        // refused too. Equal bounds are refused as well.
        if (!(row.Min < row.Max))
            return QStringLiteral("The bounds of %1 are %2 to %3: its min must be below its max.")
                .arg(Target(row.Number), Number(row.Min), Number(row.Max));
        // The ends count as inside: with 11 to 44 a value of 44 passes and 50 is refused.
        if (!(row.Min <= *row.Number.Number && *row.Number.Number <= row.Max))
            return QStringLiteral("The bounds of %1, %2 to %3, do not hold its value %4: the "
                                  "optimisation starts from the design as it is.")
                .arg(Target(row.Number), Number(row.Min), Number(row.Max), Text(row.Number.Text));
    }
    return QString();
}

int FreeParameterModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(Shown.size());
}

int FreeParameterModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FreeParameterModel::Display(const FreeParameterRow& row, int column) const
{
    switch (column) {
    case Block:
        return Text(row.Number.Block);
    case Parameter:
        return Text(row.Number.Parameter);
    case Value:
        // An expression is followed by what it evaluates to, so a text "2*r" worth 14 reads "2*r =
        // 14".
        return row.Number.Number ? Text(row.Number.Text)
                                 : QStringLiteral("%1 = %2").arg(Text(row.Number.Text),
                                                                 QString::number(row.Number.Value));
    case Min:
        return row.Number.Number ? Number(row.Min) : QString();
    case Max:
        return row.Number.Number ? Number(row.Max) : QString();
    case Optimised:
        return row.Optimised ? QString::number(*row.Optimised, 'g', 8) : QString();
    default:
        return QVariant();
    }
}

QVariant FreeParameterModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const FreeParameterRow& row = Shown[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The editor opens with the text the cell shows, so a bound is edited in the form setData
        // reads back.
        return Display(row, index.column());
    case Qt::CheckStateRole:
        // An expression's box is shown too, greyed: it cannot be ticked.
        return index.column() == Free ? QVariant(row.Free ? Qt::Checked : Qt::Unchecked)
                                      : QVariant();
    case Qt::ToolTipRole:
        if (const QString reason = CannotBeFree(row.Number); !reason.isEmpty())
            return reason;
        return QStringLiteral("%1: %2").arg(Target(row.Number), row.Number.Description);
    case Qt::TextAlignmentRole:
        // Relies on the order of Column: Value and the columns after it hold numbers.
        return index.column() >= Value ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return QVariant();
    }
}

QVariant FreeParameterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The heads are picked by section, so they must stand in the order of Column.
    static const char* const heads[ColumnCount] = {"Free", "Block", "Parameter", "Value",
                                                   "Min",  "Max",   "Optimised"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(heads[section]) : QVariant();
}

Qt::ItemFlags FreeParameterModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Validity is tested first, since an invalid index has row -1. Every cell of an expression's
    // row is disabled, not just its box.
    if (!index.isValid() || !Shown[index.row()].Number.Number)
        return flags & ~Qt::ItemIsEnabled;
    if (index.column() == Free)
        flags |= Qt::ItemIsUserCheckable;
    if (index.column() == Min || index.column() == Max)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool FreeParameterModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !Shown[index.row()].Number.Number)
        return false;
    FreeParameterRow& row = Shown[index.row()];
    if (index.column() == Free && role == Qt::CheckStateRole) {
        row.Free = value.value<Qt::CheckState>() == Qt::Checked;
    } else if ((index.column() == Min || index.column() == Max) && role == Qt::EditRole) {
        // Only the form of the number is checked here. A min of 50 above a max of 44 is accepted,
        // so both bounds can be changed one after the other; BoundsRefusal compares them later.
        const std::optional<double> bound =
            format::PlainNumber(value.toString().trimmed().toStdString());
        if (!bound) {
            emit Refused(QStringLiteral("\"%1\" is no number: a bound of %2 is a number in its "
                                        "unit.")
                             .arg(value.toString(), Target(row.Number)));
            return false;
        }
        (index.column() == Min ? row.Min : row.Max) = *bound;
    } else {
        return false;
    }
    emit dataChanged(index, index);
    return true;
}
