// The Optimise dialog's list of parameters: every numeric parameter of the circuit with a tick
// box "free" and the bounds an optimisation keeps it in, prefilled from the circuit's
// optimisation problem, and after a run the value it found.
#pragma once

#include "fingerings/numeric_parameters.h"

#include <QAbstractTableModel>
#include <QString>
#include <design/optimiser.h>
#include <formats/circuit_file.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct FreeParameterRow
{
    NumericParameter Number;
    bool Free = false;
    double Min = 0;
    double Max = 0;
    std::optional<double> Optimised; // what the last run found, for a free row
};

// The bounds offered for a parameter the problem does not name: half and twice its value, which
// keep a length or a radius positive; 0 to 1 for a value of 0.
std::pair<double, double> DefaultBounds(double value);

class FreeParameterModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Free, Block, Parameter, Value, Min, Max, Optimised, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    // A row per parameter; those the problem names ticked with its bounds.
    void Show(std::vector<NumericParameter> numbers,
              const std::optional<format::OptimisationProblem>& problem);
    // The values a run found, or none.
    void ShowOptimised(const std::vector<design::OptimisedValue>& values);
    const std::vector<FreeParameterRow>& Rows() const { return Shown; }
    // The ticked rows, in the list's order.
    format::OptimisationProblem Problem() const;
    // Their values as written, as one assignment text ("S1.length = 22; ...").
    std::string WrittenAssignments() const;
    // Why the bounds of a ticked row cannot be used, naming the first such row; empty when
    // all of them hold their values.
    QString BoundsRefusal() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A tick of a plain number's row, or a bound typed as a number; other texts are refused.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // A bound typed that is no number; the row keeps its bound.
    void Refused(const QString& text);

private:
    QVariant Display(const FreeParameterRow& row, int column) const;

    std::vector<FreeParameterRow> Shown;
};
