// The resonance table window.
#include "plot/resonance_table.h"

#include "platform/file_chooser.h"
#include "plot/format_fixed.h"
#include "plot/kept_curves.h"
#include "plot/plot_export.h"
#include "plot/plot_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <formats/impedance_csv.h>
#include <sstream>

namespace {

// A cell that sorts by the number it shows (cells without one after those with one), or by its
// text in a column of texts.
class Cell : public QTableWidgetItem
{
public:
    using QTableWidgetItem::QTableWidgetItem;
    // The table's sorting calls this. Comparing numbers puts 9.50 before 10.20, which comparing
    // their texts would reverse.
    bool operator<(const QTableWidgetItem& other) const override
    {
        const QVariant mine = data(Qt::UserRole), theirs = other.data(Qt::UserRole);
        if (mine.isValid() && theirs.isValid())
            return mine.toDouble() < theirs.toDouble();
        // Just one of the two has a number, and that one counts as smaller. A descending sort
        // turns this round and puts the blanks first.
        if (mine.isValid() != theirs.isValid())
            return mine.isValid();
        return text() < other.text();
    }
};

// A number with the decimals, blank when unknown.
QString NumberText(double value, int decimals)
{
    if (std::isnan(value))
        return {};
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    return FormatFixed(value, decimals);
}

// A negative number brings its own sign and zero gets none. NaN fails the comparison and stays
// blank.
QString SignedNumberText(double value, int decimals)
{
    const QString text = NumberText(value, decimals);
    return value > 0 && !text.isEmpty() ? "+" + text : text;
}

// For each shown resonance, the kept one it is compared with: the nearest in frequency of the
// same kind, when the shown one is the nearest to it in turn (so a curve with more or fewer
// resonances is not paired by rank). Unpaired resonances of either curve are listed as such.
std::vector<int> Pairs(const std::vector<format::Resonance>& shown,
                       const std::vector<format::Resonance>& kept)
{
    // Distance is the logarithm of the frequency ratio, so equal intervals count as equally far:
    // from 200 Hz, 100 and 400 are the same distance. On a tie the earlier entry stays, and -1
    // means that no resonance of the same kind exists.
    const auto nearest = [](const format::Resonance& r, const std::vector<format::Resonance>& in) {
        int best = -1;
        for (std::size_t k = 0; k < in.size(); ++k)
            if (in[k].Kind == r.Kind &&
                (best < 0 || std::abs(std::log(in[k].Frequency / r.Frequency)) <
                                 std::abs(std::log(in[std::size_t(best)].Frequency / r.Frequency))))
                best = int(k);
        return best;
    };
    std::vector<int> pairs(shown.size(), -1);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int other = nearest(shown[i], kept);
        // With 100 and 210 shown and 205 kept, both shown ones choose 205, but 205 chooses 210, so
        // 100 stays unpaired. The check in both directions also keeps a kept resonance from being
        // paired twice.
        if (other >= 0 && nearest(kept[std::size_t(other)], shown) == int(i))
            pairs[i] = other;
    }
    return pairs;
}

} // namespace

ResonanceTable::ResonanceTable(TForm3* plotWindow)
    : QWidget(plotWindow, Qt::Window), Form(plotWindow)
{
    setObjectName("ResonanceTable");
    setWindowTitle("Resonances");
    Minima = new QCheckBox("&Minima", this);
    A4 = new QDoubleSpinBox(this);
    A4->setRange(300, 600);
    A4->setDecimals(1);
    A4->setValue(format::DefaultA4);
    A4->setSuffix(" Hz");
    CompareWith = new QComboBox(this);
    CopyButton = new QPushButton("&Copy", this);
    ExportButton = new QPushButton("&Export CSV...", this);
    Table = new QTableWidget(this);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->verticalHeader()->hide();
    Table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);

    auto* options = new QHBoxLayout;
    options->addWidget(Minima);
    options->addWidget(new QLabel("A4:", this));
    options->addWidget(A4);
    options->addWidget(new QLabel("Compare with:", this));
    options->addWidget(CompareWith, 1);
    options->addWidget(CopyButton);
    options->addWidget(ExportButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(Table);
    resize(820, 320);

    // Connected after every widget exists and A4 has its starting value, because Refresh reads all
    // of them and would otherwise run on a half-built window.
    connect(Minima, &QCheckBox::toggled, this, &ResonanceTable::Refresh);
    connect(A4, &QDoubleSpinBox::valueChanged, this, &ResonanceTable::Refresh);
    connect(CompareWith, &QComboBox::currentIndexChanged, this, &ResonanceTable::Refresh);
    connect(CopyButton, &QPushButton::clicked, this, &ResonanceTable::Copy);
    connect(ExportButton, &QPushButton::clicked, this, &ResonanceTable::ExportCsv);
    connect(Form, &TForm3::CurveShown, this, &ResonanceTable::Refresh);
    Table->installEventFilter(this);
    // Sets the column and order that the table sorts by when Refresh turns sorting back on, until
    // the user picks another column.
    Table->sortByColumn(0, Qt::AscendingOrder);
    connect(Form, &TForm3::KeptCurvesChanged, this, &ResonanceTable::FillCompareWith);
    // Ends in Refresh, so this also fills the table for the first time.
    FillCompareWith();
}

// Built afresh from the controls at each call. Measured keeps its default here; Refresh sets it
// for a kept curve.
format::ResonanceOptions ResonanceTable::Options() const
{
    format::ResonanceOptions options;
    options.Minima = Minima->isChecked();
    options.A4 = A4->value();
    return options;
}

void ResonanceTable::FillCompareWith()
{
    // The choice is remembered by name, since positions shift when curves are added or removed.
    const QString chosen = CompareWith->currentText();
    // Clearing and refilling the box changes its index, and each change would run Refresh on an
    // incomplete list. The single call at the end replaces them.
    const QSignalBlocker quiet(CompareWith);
    CompareWith->clear();
    CompareWith->addItem("none");
    for (const KeptCurve& kept : Form->Model.KeptCurves)
        CompareWith->addItem(kept.Name);
    // findText answers -1 when the chosen curve is gone, which becomes 0, the "none" entry.
    CompareWith->setCurrentIndex(std::max(0, CompareWith->findText(chosen)));
    Refresh();
}

// Finds the resonances of the shown curve and of the chosen kept one, pairs them and rebuilds the
// whole table. It runs again whenever an option, the comparison or the shown curve changes.
void ResonanceTable::Refresh()
{
    const PlotModel& plot = Form->Model;
    Listed = format::FindResonances(plot.Frequencies, plot.Impedances, Options());
    // Entry 0 is "none", so entry 1 stands for KeptCurves[0], and "none" gives -1, which skips the
    // comparison.
    const int compared = CompareWith->currentIndex() - 1;
    std::vector<format::Resonance> kept;
    QStringList headers = {"Frequency (Hz)", "|Z| (MOhm)",          "Q",   "Note", "Cents",
                           "Ratio",          "Cents from harmonic", "Kind"};
    if (compared >= 0 && compared < int(plot.KeptCurves.size())) {
        const KeptCurve& curve = plot.KeptCurves[std::size_t(compared)];
        format::ResonanceOptions options = Options();
        // Whether a curve was measured belongs to that curve, while the other options are shared
        // by both so that their resonances are comparable.
        options.Measured = curve.Measured;
        kept = format::FindResonances(curve.Frequencies, curve.Impedances, options);
        headers << curve.Name + " (Hz)"
                << "Difference (cents)";
    }
    const std::vector<int> pairs = Pairs(Listed, kept);
    std::vector<bool> paired(kept.size(), false);
    for (const int k : pairs)
        if (k >= 0)
            paired[std::size_t(k)] = true;
    // With nothing to compare, kept is empty and this is 0. Otherwise it must match the rows added
    // by the last loop below, because the row count is set from it beforehand.
    const int unpairedKept = int(std::count(paired.begin(), paired.end(), false));
    Table->clear();
    Table->setColumnCount(int(headers.size()));
    Table->setHorizontalHeaderLabels(headers);
    Table->setRowCount(int(Listed.size()) + unpairedKept);
    // Rows are filled in frequency order and sorted afterwards by the column the user chose.
    Table->setSortingEnabled(false);
    const auto fill = [&](int row, const QStringList& cells) {
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new Cell(cells[column]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            bool isNumber = false;
            // The sort number is read back from the shown text, so rows sort by the rounded value
            // that the user sees. Texts that are not numbers get no sort number.
            const double value = cells[column].toDouble(&isNumber);
            if (isNumber)
                item->setData(Qt::UserRole, value);
            Table->setItem(row, column, item);
        }
    };
    const QString noMatch = "no match";
    for (std::size_t i = 0; i < Listed.size(); ++i) {
        const format::Resonance& r = Listed[i];
        QStringList cells = {NumberText(r.Frequency, 2),
                             NumberText(r.Magnitude / 1e6, 3),
                             NumberText(r.Q, 1),
                             QString::fromStdString(r.Note.Name),
                             SignedNumberText(r.Note.Cents, 1),
                             NumberText(r.Ratio, 3),
                             SignedNumberText(r.RatioCents, 1),
                             r.Kind == format::ResonanceKind::Peak ? "peak" : "minimum"};
        // True when the two comparison columns were added: 10 headers against 8 cells.
        if (headers.size() > cells.size()) {
            const format::Resonance* other = pairs[i] >= 0 ? &kept[std::size_t(pairs[i])] : nullptr;
            // Positive when the shown resonance is the higher one: 440 Hz against a kept 220 Hz
            // gives 1200 * log2(2) = +1200.0 cents, one octave.
            cells << (other ? NumberText(other->Frequency, 2) : QString())
                  << (other ? SignedNumberText(1200 * std::log2(r.Frequency / other->Frequency), 1)
                            : noMatch);
        }
        fill(int(i), cells);
    }
    // The kept curve's resonances that no shown one is paired with, after the shown ones.
    int row = int(Listed.size());
    for (std::size_t k = 0; k < kept.size(); ++k)
        if (!paired[k])
            fill(row++,
                 {QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                  kept[k].Kind == format::ResonanceKind::Peak ? "peak" : "minimum",
                  NumberText(kept[k].Frequency, 2), noMatch});
    // Sorts at once, so from here on a table row no longer has to match the same index in Listed.
    Table->setSortingEnabled(true);
    Table->resizeColumnsToContents();
    GrowToShowEveryColumn();
}

// Answering true ends the event here, so the table's own handling does not overwrite the clipboard
// afterwards.
bool ResonanceTable::eventFilter(QObject* watched, QEvent* event)
{
    // Before the table's own Ctrl+C, which would copy the current cell alone.
    if (watched == Table && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        CopySelection();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Widens the window but does not narrow it. If the columns need 900 pixels and the table has 780,
// a window of 820 grows to 940, as far as the screen allows. Call it after the columns are sized,
// since it reads their total length.
void ResonanceTable::GrowToShowEveryColumn()
{
    layout()->activate(); // the table's width at the window's size, also before it is shown
    const int needed = Table->horizontalHeader()->length() + 2 * Table->frameWidth() +
                       Table->verticalScrollBar()->sizeHint().width();
    const int missing = needed - Table->width();
    if (missing <= 0)
        return;
    // resize takes the width without the frame, while the screen has to hold the frame as well.
    const int frame = frameGeometry().width() - width();
    const QRect screen = Form->screen()->availableGeometry();
    resize(std::min(width() + missing, screen.width() - frame), height());
    // Growing happens to the right, so the window may have to move left to stay on the screen.
    KeepOnScreen(frameGeometry().topLeft());
}

void ResonanceTable::PlaceOnScreen()
{
    // Below the plot when there is room, else above it.
    const QRect plot = Form->frameGeometry();
    const int height = frameGeometry().height();
    // QRect's bottom is its last row, hence the + 1 when placing. With the plot ending at row 599,
    // a height of 350 and a screen ending at row 1079, 949 < 1079 holds and the table starts at
    // row 600.
    const bool below = plot.bottom() + height < Form->screen()->availableGeometry().bottom();
    KeepOnScreen({plot.left(), below ? plot.bottom() + 1 : plot.top() - height});
}

void ResonanceTable::KeepOnScreen(QPoint topLeft)
{
    const QRect screen = Form->screen()->availableGeometry();
    const QSize margins = frameGeometry().size() - size();
    // Shrinks before moving: a frame larger than the screen would give the clamps below an upper
    // limit under their lower one, which std::clamp does not allow.
    resize(size().boundedTo(screen.size() - margins));
    const QSize frame = size() + margins;
    // QRect's right is its last column, so + 1 gives the edge. On a screen from 0 to 1919 a frame
    // 900 wide can start at 1020 at most.
    move(std::clamp(topLeft.x(), screen.left(), screen.right() + 1 - frame.width()),
         std::clamp(topLeft.y(), screen.top(), screen.bottom() + 1 - frame.height()));
}

void ResonanceTable::CopySelection()
{
    const QList<QTableWidgetSelectionRange> ranges = Table->selectedRanges();
    // Without a selection the whole table is copied.
    if (ranges.isEmpty()) {
        Copy();
        return;
    }
    // The rectangle that holds every selected cell, with its columns' headers.
    int top = Table->rowCount(), bottom = -1, left = Table->columnCount(), right = -1;
    for (const QTableWidgetSelectionRange& range : ranges) {
        top = std::min(top, range.topRow()), bottom = std::max(bottom, range.bottomRow());
        left = std::min(left, range.leftColumn()), right = std::max(right, range.rightColumn());
    }
    QApplication::clipboard()->setText(
        QString::fromStdString(ShownText('\t', top, bottom, left, right)));
}

// The table as shown, its headers with their units, one line per row; a field that holds the
// separator or a quote is quoted, as a kept curve's name in a header may.
std::string ResonanceTable::ShownText(char separator, int top, int bottom, int left,
                                      int right) const
{
    const auto field = [&](const QString& text) {
        return format::CsvField(text.toStdString(), separator);
    };
    std::string out;
    for (int column = left; column <= right; ++column)
        out += (column > left ? std::string(1, separator) : "") +
               field(Table->horizontalHeaderItem(column)->text());
    out += '\n';
    // Reads the table's rows rather than Listed, so the text keeps the order the user sorted by.
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            // item answers null for a cell that was not set, which is written as an empty field to
            // keep the columns aligned.
            const QTableWidgetItem* item = Table->item(row, column);
            out +=
                (column > left ? std::string(1, separator) : "") + field(item ? item->text() : "");
        }
        out += '\n';
    }
    return out;
}

std::string ResonanceTable::ShownText(char separator) const
{
    // The limits are inclusive. A table without rows gets bottom = -1, which leaves just the
    // header line.
    return ShownText(separator, 0, Table->rowCount() - 1, 0, Table->columnCount() - 1);
}

void ResonanceTable::Copy()
{
    // Tabs let a spreadsheet paste the text into separate cells.
    QApplication::clipboard()->setText(QString::fromStdString(ShownText('\t')));
}

void ResonanceTable::ExportCsv()
{
    // Without a chosen path nothing is written. The text is made after the choice, from the table
    // as it then stands.
    if (const auto path =
            platform::ChooseFileToSave(this, "CSV (*.csv)|*.csv|All files (*)|*", QString()))
        ExportText(this, *path, ShownText(','));
}
