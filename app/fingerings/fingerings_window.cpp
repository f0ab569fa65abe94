// The Fingerings window: the table, its controls and commands, and the tuning kept up to date.
#include "fingerings/fingerings_window.h"

#include "fingerings/fingering_cell_delegate.h"
#include "fingerings/fingering_export.h"
#include "fingerings/target_note_text.h"
#include "fingerings/tone_hole_columns.h"
#include "fingerings/tuning_calculation.h"
#include "model/circuit_capture.h"
#include "platform/file_chooser.h"
#include "platform/message_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <design/fingering_holes.h>
#include <formats/unique_names.h>

// Shows the circuit's fingering table and turns clicks, typed cells and buttons into edits of it.
// Each edit goes through Edit, which replaces the shared Fingerings, notes the row to select and
// emits TableEdited with the table as it was. Refresh then brings the model and the controls in
// line with Fingerings, marks the tuning as out of date and, while the window is visible, starts
// the TuningDue timer. The timer leads to RequestTuning, and the result comes back through
// TuningComputed, which fills the computed columns and sets whether they are fresh.
FingeringsWindow* FingeringsView = nullptr;

namespace {

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// Wide enough for a circle a finger's tip could hit.
constexpr int HoleCellSize = 28;

QPushButton* Button(const QString& caption, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

FingeringsWindow::FingeringsWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("FingeringsView");
    setWindowTitle(QStringLiteral("Fingerings"));
    Model = new FingeringTableModel(this);
    Tuning = new TuningCalculation(this);
    // Edits that come together (an undo of several steps, a drag) are computed once.
    TuningDue = new QTimer(this);
    TuningDue->setSingleShot(true);
    TuningDue->setInterval(0);
    // Needs the model, which the table view is given here, and must come before Refresh, which
    // uses the controls.
    CreateControls();
    connect(TuningDue, &QTimer::timeout, this, &FingeringsWindow::RequestTuning);
    connect(Tuning, &TuningCalculation::Computed, this, &FingeringsWindow::TuningComputed);
    connect(Model, &FingeringTableModel::CellEdited, this, &FingeringsWindow::CellEdited);
    resize(760, 360);
    // The window is not visible yet, so this fills the table without starting a calculation;
    // showEvent refreshes again and does start one.
    Refresh();
}

void FingeringsWindow::CreateControls()
{
    Table = new QTableView(this);
    Table->setObjectName("Table");
    Table->setModel(Model);
    Table->setItemDelegate(new FingeringCellDelegate(Table));
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double click plots the row, so editing starts with a click on the selected cell or F2.
    Table->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    Table->verticalHeader()->hide();
    connect(Table, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (Model->KindOf(index.column()) == FingeringTableModel::Column::Hole)
            ToggleHole(index.row(), index.column() - 1);
    });
    // This also runs when Refresh selects the row again after the model's reset, so listeners may
    // hear the same name more than once.
    connect(Table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (const int row = SelectedRow(); row >= 0)
            emit FingeringSelected(Text(Model->Table().Rows[row].Name));
    });
    // Hole cells are left out because clicks there already toggle the hole.
    connect(Table, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (Model->KindOf(index.column()) != FingeringTableModel::Column::Hole)
            emit FingeringChosen(Text(Model->Table().Rows[index.row()].Name));
    });

    auto* settings = new QHBoxLayout;
    settings->addWidget(new QLabel(QStringLiteral("A4:"), this));
    A4 = new QDoubleSpinBox(this);
    A4->setObjectName("A4");
    A4->setRange(100, 1000);
    A4->setDecimals(1);
    A4->setSuffix(QStringLiteral(" Hz"));
    // The value is reported when the entry is finished, not at each key: typing 442.5 would
    // otherwise make an edit for 442 on the way.
    A4->setKeyboardTracking(false);
    settings->addWidget(A4);
    settings->addSpacing(12);
    settings->addWidget(new QLabel(QStringLiteral("A note sounds at:"), this));
    Resonance = new QComboBox(this);
    Resonance->setObjectName("Resonance");
    // The order matters: the handler below and Refresh both take item 0 for the peaks. The item's
    // data serves only as the word in the edit's text.
    Resonance->addItem(QStringLiteral("the peaks of |Z| (reeds, lips)"), QStringLiteral("peak"));
    Resonance->addItem(QStringLiteral("the minima of |Z| (flutes)"), QStringLiteral("minimum"));
    settings->addWidget(Resonance);
    settings->addSpacing(12);
    Played = new QCheckBox(QStringLiteral("Played"), this);
    Played->setObjectName("Played");
    Played->setToolTip(QStringLiteral("Also play each fingering for half a second and show the "
                                      "frequency it sounds at"));
    settings->addWidget(Played);
    settings->addStretch();
    // The new columns have nothing to show until the rows are computed with playing, so Refresh
    // marks the present ones out of date and has them computed again.
    connect(Played, &QCheckBox::toggled, this, [this](bool on) {
        Model->ShowPlayedColumns(on);
        Refresh();
    });
    // Meant for changes by the user; Refresh blocks this signal when it sets the value itself.
    connect(A4, &QDoubleSpinBox::valueChanged, this, [this](double a4) {
        Edit(
            QStringLiteral("Set A4 to %1 Hz").arg(a4),
            [a4](format::FingeringTable& table) { table.A4 = a4; }, SelectedRow());
    });
    connect(Resonance, &QComboBox::currentIndexChanged, this, [this](int item) {
        const format::SoundingExtremum resonance =
            item == 0 ? format::SoundingExtremum::Peak : format::SoundingExtremum::Minimum;
        Edit(
            QStringLiteral("Set Resonance to %1").arg(Resonance->itemData(item).toString()),
            [resonance](format::FingeringTable& table) { table.Resonance = resonance; },
            SelectedRow());
    });

    CommandRow = new QHBoxLayout;
    AddButton = Button(QStringLiteral("&Add"), "AddButton", this);
    RemoveButton = Button(QStringLiteral("Re&move"), "RemoveButton", this);
    RenameButton = Button(QStringLiteral("Re&name"), "RenameButton", this);
    UpButton = Button(QStringLiteral("Move &Up"), "UpButton", this);
    DownButton = Button(QStringLiteral("Move &Down"), "DownButton", this);
    ExportButton = Button(QStringLiteral("&Export"), "ExportButton", this);
    OptimiseButton = Button(QStringLiteral("&Optimise..."), "OptimiseButton", this);
    connect(OptimiseButton, &QPushButton::clicked, this, &FingeringsWindow::OptimiseRequested);
    auto* exports = new QMenu(ExportButton);
    connect(exports->addAction(QStringLiteral("Chart as &PNG...")), &QAction::triggered, this,
            &FingeringsWindow::ExportPngClick);
    connect(exports->addAction(QStringLiteral("Chart as &SVG...")), &QAction::triggered, this,
            &FingeringsWindow::ExportSvgClick);
    connect(exports->addAction(QStringLiteral("Tuning table as &CSV...")), &QAction::triggered,
            this, &FingeringsWindow::ExportCsvClick);
    ExportButton->setMenu(exports);
    // The order here is the order of the buttons in the row.
    const std::pair<QPushButton*, void (FingeringsWindow::*)()> commands[] = {
        {AddButton, &FingeringsWindow::AddClick},
        {RemoveButton, &FingeringsWindow::RemoveClick},
        {RenameButton, &FingeringsWindow::RenameClick},
        {UpButton, &FingeringsWindow::MoveUpClick},
        {DownButton, &FingeringsWindow::MoveDownClick},
    };
    for (const auto& [button, command] : commands) {
        CommandRow->addWidget(button);
        connect(button, &QPushButton::clicked, this, command);
    }
    PlayButton = Button(QStringLiteral("&Play..."), "PlayButton", this);
    CommandRow->addWidget(PlayButton);
    connect(PlayButton, &QPushButton::clicked, this, [this] {
        if (const int row = SelectedRow(); row >= 0)
            emit PlayChosen(Text(Model->Table().Rows[row].Name));
        else
            Refuse(QStringLiteral("Select the fingering to play."));
    });
    CommandRow->addStretch();
    CommandRow->addWidget(OptimiseButton);
    CommandRow->addWidget(ExportButton);

    Status = new QLabel(this);
    Status->setObjectName("Status");
    Status->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(settings);
    layout->addWidget(Table, 1);
    layout->addLayout(CommandRow);
    layout->addWidget(Status);
}

void FingeringsWindow::Refresh()
{
    // The row is read before ShowTable, whose reset clears the selection. A row noted by Edit goes
    // first and serves once: it is cleared so that a later refresh keeps what the user has
    // selected since.
    const int selected = RowToSelect >= 0 ? RowToSelect : SelectedRow();
    RowToSelect = -1;
    const format::CircuitDocument circuit = CaptureCircuit();
    // Without a table a default one is shown but not stored, so looking at the window does not
    // give the circuit a table; the first edit does.
    const format::FingeringTable table = Fingerings.value_or(format::FingeringTable{});
    Model->ShowTable(table, ToneHoleColumns(circuit));
    FitColumns();
    // Removing the last of 5 fingerings asks for row 4 of the 4 that are left, which becomes row
    // 3. An empty table gives -1, which SelectRow ignores.
    SelectRow(std::min(selected, Model->rowCount() - 1));
    {
        // Setting the values would otherwise run the handlers that call Edit, and a mere refresh
        // would count as an edit by the user.
        const QSignalBlocker a4(A4), resonance(Resonance);
        A4->setValue(table.A4);
        Resonance->setCurrentIndex(table.Resonance == format::SoundingExtremum::Peak ? 0 : 1);
    }
    if (table.Rows.empty()) {
        // With no fingerings there is nothing to compute: the rows are emptied and a calculation
        // still due is called off.
        Model->ShowTuning({}, true);
        Status->setText(Fingerings ? QStringLiteral("The table has no fingerings: Add makes one.")
                                   : QStringLiteral("The circuit has no fingering table yet: "
                                                    "Add starts one."));
        TuningDue->stop();
        return;
    }
    Model->MarkTuningOutOfDate();
    // A hidden window computes nothing; showEvent catches up. Starting a timer that already runs
    // only restarts it, so several refreshes in a row lead to one request.
    if (isVisible())
        TuningDue->start();
}

void FingeringsWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Refresh();
}

void FingeringsWindow::RequestTuning()
{
    Status->setText(QStringLiteral("Calculating what each fingering plays..."));
    // The circuit is captured when the timer fires, not when the edit was made, so that the
    // request covers the edits gathered until then.
    Tuning->Request(CaptureCircuit(), Played->isChecked());
}

void FingeringsWindow::TuningComputed(const TuningResult& result)
{
    // A newer edit is still to be computed: what came is shown as out of date.
    const bool fresh = !TuningDue->isActive();
    // After a failure the rows count as out of date even with no edit waiting, which keeps them
    // grey and keeps ExportCsvClick from writing them.
    Model->ShowTuning(result.Rows, fresh && result.Failure.isEmpty());
    // The new figures may be wider than the texts the columns were last fitted to.
    FitColumns();
    if (!result.Failure.isEmpty())
        Status->setText(QStringLiteral("What the fingerings play cannot be calculated: ") +
                        result.Failure);
    else
        Status->setText(QStringLiteral("Calculated on the circuit as it is, A4 = %1 Hz.")
                            .arg(Model->Table().A4));
    emit TuningShown();
}

void FingeringsWindow::FitColumns()
{
    // Hole cells have no text to fit, so their width comes from the heading, but is never less
    // than HoleCellSize.
    for (int column = 0; column < Model->columnCount(); ++column)
        if (Model->KindOf(column) == FingeringTableModel::Column::Hole)
            Table->setColumnWidth(
                column, std::max(HoleCellSize, Table->horizontalHeader()->sectionSizeHint(column)));
        else
            Table->resizeColumnToContents(column);
}

int FingeringsWindow::SelectedRow() const
{
    // The table allows a single selected row, so the first is the only one; -1 stands for none.
    const QModelIndexList rows = Table->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void FingeringsWindow::SelectRow(int row)
{
    if (row >= 0)
        Table->selectRow(row);
}

void FingeringsWindow::Refuse(const QString& text)
{
    platform::ShowMessage(this, text, QStringLiteral("Fingerings"));
}

void FingeringsWindow::Edit(const QString& text,
                            const std::function<void(format::FingeringTable&)>& change, int select)
{
    // Kept as an optional, so that the receiver of TableEdited can tell an edit that created the
    // table, where this is empty, from one that changed it.
    const std::optional<format::FingeringTable> before = Fingerings;
    format::FingeringTable table = Fingerings.value_or(format::FingeringTable{});
    // The change works on a copy and has run by the time Edit returns, so callers may let their
    // lambdas refer to local variables.
    change(table);
    Fingerings = std::move(table);
    // Noted before the signal, as a receiver may refresh the window while it is being emitted.
    RowToSelect = select;
    emit TableEdited(text, before);
}

void FingeringsWindow::ToggleHole(int row, int holeIndex)
{
    const QString hole = Model->Holes()[holeIndex].Block;
    // The new state is the opposite of what the cell shows, wherever that came from. A hole the
    // fingering leaves to a block drawn closed becomes "Open" in the fingering itself, and the
    // next click makes it "Closed", not unset.
    const std::string state = Model->Closes(row, holeIndex) ? "Open" : "Closed";
    const std::string name = Model->Table().Rows[row].Name;
    Edit(
        QStringLiteral("Toggle Hole %1 in %2").arg(hole, Text(name)),
        [&](format::FingeringTable& table) {
            design::SetHoleState(table.Rows[row], hole.toStdString(), state);
        },
        row);
}

void FingeringsWindow::CellEdited(int row, FingeringTableModel::Column column, const QString& text)
{
    if (column == FingeringTableModel::Column::Name)
        Rename(row, text);
    else if (column == FingeringTableModel::Column::Note)
        SetNote(row, text);
    else if (column == FingeringTableModel::Column::Register)
        SetRegister(row, text);
}

void FingeringsWindow::Rename(int row, const QString& name)
{
    const format::FingeringTable& shown = Model->Table();
    const std::string old = shown.Rows[row].Name, typed = name.toStdString();
    // Checked before the search for duplicates, which would otherwise find the fingering's own
    // name and refuse an editor closed without a change.
    if (typed == old)
        return;
    if (typed.empty())
        return Refuse(QStringLiteral("A fingering needs a name."));
    // Names must differ because the model finds a fingering's computed row by its name. The
    // comparison is exact, so "a" and "A" may stand side by side.
    for (const format::Fingering& fingering : shown.Rows)
        if (fingering.Name == typed)
            return Refuse(QStringLiteral("Another fingering is already named \"%1\".").arg(name));
    Edit(
        QStringLiteral("Rename Fingering %1 to %2").arg(Text(old), name),
        [&](format::FingeringTable& table) { table.Rows[row].Name = typed; }, row);
}

void FingeringsWindow::SetNote(int row, const QString& text)
{
    const std::optional<format::TargetNote> note = ReadTargetNote(text);
    if (!note)
        return Refuse(QStringLiteral("\"%1\" is neither a note name such as C#4 or Bb3 nor a "
                                     "frequency in hertz.")
                          .arg(text));
    // Compared as notes rather than as text, so another spelling that reads as the same target
    // makes no edit.
    if (*note == Model->Table().Rows[row].Note)
        return;
    Edit(
        QStringLiteral("Set Note of %1 to %2")
            .arg(Text(Model->Table().Rows[row].Name), TargetText(*note)),
        [&](format::FingeringTable& table) { table.Rows[row].Note = *note; }, row);
}

void FingeringsWindow::SetRegister(int row, const QString& text)
{
    bool ok = false;
    const int reg = text.toInt(&ok);
    // Text that is no whole number, such as "2.5" or nothing at all, fails in toInt; "0" and "-1"
    // can be read but are refused, as registers count from 1.
    if (!ok || reg < 1)
        return Refuse(QStringLiteral("\"%1\" is no register: the register is a whole number, 1 "
                                     "for the first resonance.")
                          .arg(text));
    if (reg == Model->Table().Rows[row].Register)
        return;
    Edit(
        QStringLiteral("Set Register of %1 to %2")
            .arg(Text(Model->Table().Rows[row].Name))
            .arg(reg),
        [&](format::FingeringTable& table) { table.Rows[row].Register = reg; }, row);
}

void FingeringsWindow::AddClick()
{
    const int selected = SelectedRow();
    const format::FingeringTable& shown = Model->Table();
    format::UniqueNames names;
    // The names in use are taken first, so that the free one asked for below differs from them
    // all.
    for (const format::Fingering& fingering : shown.Rows)
        names.Take(fingering.Name);
    // The next fingering mostly differs from the selected one by a hole: it starts as a copy.
    format::Fingering added =
        selected >= 0 ? shown.Rows[selected] : format::Fingering{"", {"A4", 0}, 1, {}};
    added.Name = names.Free("New");
    // The new fingering goes right below the selected one, so with row 2 selected it becomes row
    // 3; with no selection it goes to the end.
    const int at = selected >= 0 ? selected + 1 : static_cast<int>(shown.Rows.size());
    Edit(
        QStringLiteral("Add Fingering %1").arg(Text(added.Name)),
        [&](format::FingeringTable& table) { table.Rows.insert(table.Rows.begin() + at, added); },
        at);
}

void FingeringsWindow::RemoveClick()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // The removed row's number is also the row to select: it then belongs to the fingering that
    // moved up, or is cut back by Refresh if the last one went.
    Edit(
        QStringLiteral("Remove Fingering %1").arg(Text(Model->Table().Rows[row].Name)),
        [row](format::FingeringTable& table) { table.Rows.erase(table.Rows.begin() + row); }, row);
}

void FingeringsWindow::RenameClick()
{
    // This merely opens the editor on the name cell. The typed name comes back through the model's
    // CellEdited and is checked in Rename, just as after F2.
    if (const int row = SelectedRow(); row >= 0)
        Table->edit(Model->index(row, 0));
}

void FingeringsWindow::Move(int by)
{
    const int row = SelectedRow(), to = row + by;
    // The row needs its own check: with nothing selected it is -1, and moving down would give 0, a
    // row that may well exist.
    if (row < 0 || to < 0 || to >= Model->rowCount())
        return;
    Edit(
        QStringLiteral("Move Fingering %1 %2")
            .arg(Text(Model->Table().Rows[row].Name), by < 0 ? "Up" : "Down"),
        [&](format::FingeringTable& table) { std::swap(table.Rows[row], table.Rows[to]); }, to);
}

void FingeringsWindow::MoveUpClick()
{
    Move(-1);
}

void FingeringsWindow::MoveDownClick()
{
    Move(1);
}

void FingeringsWindow::ExportPngClick()
{
    // No path means that no file was chosen, and nothing is written.
    if (const std::optional<QString> path =
            platform::ChooseFileToSave(this, QStringLiteral("PNG image (*.png)|*.png"),
                                       QDir::current().filePath(QStringLiteral("fingerings.png"))))
        ExportChartPng(*Model, font(), this, *path);
}

void FingeringsWindow::ExportSvgClick()
{
    if (const std::optional<QString> path =
            platform::ChooseFileToSave(this, QStringLiteral("SVG image (*.svg)|*.svg"),
                                       QDir::current().filePath(QStringLiteral("fingerings.svg"))))
        ExportChartSvg(*Model, font(), this, *path);
}

void FingeringsWindow::ExportCsvClick()
{
    // The chart shows figures that are out of date in grey, but a CSV file has no way to mark
    // them, so this export waits for fresh ones.
    if (!Model->TuningIsFresh())
        return Refuse(QStringLiteral("What the fingerings play on the circuit as it is is not "
                                     "calculated yet: export it when the table shows it."));
    if (const std::optional<QString> path =
            platform::ChooseFileToSave(this, QStringLiteral("CSV file (*.csv)|*.csv"),
                                       QDir::current().filePath(QStringLiteral("tuning.csv"))))
        ExportTuningCsv(Model->Tuning(), Model->PlayedColumnsShown(), this, *path);
}
