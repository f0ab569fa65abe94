// What the plot offers beyond the plain curve: the resonance table, exports, zoom, dB and phase
// views, kept curves; all on the library's lossless cylinder, whose resonances are known.
#include "common/simulation_context.h"
#include "platform/bitmap.h"
#include "platform/file_chooser.h"
#include "platform/name_prompt.h"
#include "platform/paint_box.h"
#include "plot/axis_limits_dialog.h"
#include "plot/format_fixed.h"
#include "plot/kept_curves.h"
#include "plot/legend.h"
#include "plot/plot_drawing.h"
#include "plot/plot_export.h"
#include "plot/plot_grid.h"
#include "plot/plot_marker.h"
#include "plot/plot_menu.h"
#include "plot/plot_render.h"
#include "plot/plot_window.h"
#include "plot/plot_zoom.h"
#include "plot/resonance_table.h"
#include "support/event_wait.h"
#include "support/full_disk.h"
#include "support/windows_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <vector>

namespace {

// Each test builds a cylinder through the VUM calls, shows its impedance in Form3 and then drives
// the window by action name, mouse or key. Results are read back from the plot model, the pixels
// of PlotBitmap, the resonance table, the clipboard or the exported files. File chooser and name
// prompt are replaced by functions that answer from SaveAs and TypedName, so a test sets these
// before it triggers the action that asks. Model changes made directly, such as a zoom, reach the
// picture only after Form3->Redraw().
class PlotResults : public WindowsTest
{
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        // Without losses the resonances depend on length and sound speed alone, which is what lets
        // tests compare against 143.03 Hz to two decimals. A failed ASSERT here makes googletest
        // skip the test body.
        ASSERT_NE(VUMSetParameter(Simulator, "Losses = 0"), nullptr) << VUMGetLastErrorMessage();
        // The function reads SaveAs when it is called, not when it is installed, so one test can
        // export to several paths by assigning SaveAs between triggers.
        platform::SetSaveFileChooser(
            [this](QWidget*, const QString&, const QString&) { return SaveAs; });
        platform::SetNamePrompt(
            [this](QWidget* owner, const QString& label, const QString& suggestion) {
                // Every prompt is recorded before it is answered, so a cancelled one counts too
                // and a test can tell "asked and cancelled" from "not asked at all".
                Prompted.push_back({owner, label, suggestion});
                return TypedName;
            });
        // The shown window settles at its size before the pictures are measured.
        Form3->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form3, EventWaitLimit));
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // Both functions hold this fixture's address, and googletest destroys the fixture after
        // each test. Left installed, they would reach into a dead object the next time something
        // asks for a name or a path.
        platform::SetSaveFileChooser({});
        platform::SetNamePrompt({});
        WindowsTest::TearDown();
    }

    // Shows the input impedance of a lossless cylinder of radius 0.75 cm closed at the input and
    // ideally open at the far end; its peaks lie at odd multiples of c / 4L (c = 343.282 m/s at
    // 20 degrees, Benade's fit as in Keefe 1984).
    void ShowCylinder(double lengthCm)
    {
        // The running number keeps element and circuit names apart when a test shows several
        // pipes. The first is Pipe1 with End1 in Circuit1, the second Pipe2, and tests rely on
        // these names in the kept curves.
        const std::string n = std::to_string(++Count);
        const VUMHandle pipe = VUMCreateElement(Simulator, ("Pipe" + n).c_str(), "Cylinder");
        const VUMHandle end = VUMCreateElement(Simulator, ("End" + n).c_str(), "TerminationModel");
        std::ostringstream settings;
        // For the first pipe of 60 cm this gives "Pipe1.length = 60; Pipe1.radius = 0.75;
        // End1.termination = Reflecting". Lengths are in centimetres here, while QuarterWave60 is
        // worked out in metres.
        settings << "Pipe" << n << ".length = " << lengthCm << "; Pipe" << n
                 << ".radius = 0.75; End" << n << ".termination = Reflecting";
        // A failed ASSERT in a helper ends only the helper: the calling test goes on, with
        // whatever curve was shown before.
        ASSERT_NE(VUMSetParameter(Simulator, settings.str().c_str()), nullptr);
        const VUMHandle circuit = VUMCreateCircuit(Simulator, ("Circuit" + n).c_str());
        // The order of the references is the order along the bore: first the pipe, whose near end
        // is the input, then the termination at its far end.
        VUMAppendReference(circuit, pipe);
        VUMAppendReference(circuit, end);
        const VUMHandle curve = VUMInputImpedance(circuit);
        ASSERT_NE(curve, nullptr) << VUMGetLastErrorMessage();
        // The title is set before the curve is shown. Tests later expect the pipe's name from it,
        // such as "Pipe2" as the name of the shown curve.
        PlotTitle = QString("Input impedance of Pipe%1").arg(Count);
        Form3->ShowImpedance(curve);
    }
    // This is the live model, not a copy. A reference or value taken from it before an action may
    // be out of date after it, so tests copy what they want to compare, such as a whole PlotView.
    static PlotModel& Plot() { return Form3->Model; }
    // Finds the action by its object name, so renaming an action breaks the tests at run time
    // rather than at compile time. Checkable actions toggle: a second Trigger("PhaseBelow")
    // switches the phase panel off again.
    static void Trigger(const char* action)
    {
        QAction* found = Form3->findChild<QAction*>(action);
        ASSERT_NE(found, nullptr) << action;
        found->trigger();
    }
    // Collects the columns whose pixel in row y is exactly the grid colour. Comparing two such
    // sets, one from before a zoom and one from after the return, shows whether the vertical grid
    // is the same again.
    static std::set<int> GreyColumns(int y)
    {
        std::set<int> columns;
        for (int x = 0; x < PlotBitmap->Width(); ++x)
            if (PlotBitmap->Pixel(x, y) == GridColor)
                columns.insert(x);
        return columns;
    }
    // Rows between top and bottom that are grey over most of the width: the grid's lines,
    // wherever curves cross them.
    static std::set<int> GridRows(int top, int bottom)
    {
        std::set<int> rows;
        for (int y = top; y < bottom; ++y) {
            // Vertical grid lines put only one grey pixel each into an ordinary row, far below
            // half the width. A horizontal line stays above half even where curves or labels
            // interrupt it: on a picture 600 pixels wide, 301 grey pixels are enough.
            int grey = 0;
            for (int x = 0; x < PlotBitmap->Width(); ++x)
                grey += PlotBitmap->Pixel(x, y) == GridColor;
            if (grey > PlotBitmap->Width() / 2)
                rows.insert(y);
        }
        return rows;
    }
    // Matches the exact colour, so a single pixel of a curve or of its legend entry is enough. It
    // looks at the plot's own bitmap, not at what the paint box shows, and so does not see the
    // marker laid over it.
    static bool Shows(uint32_t color)
    {
        for (int y = 0; y < PlotBitmap->Height(); ++y)
            for (int x = 0; x < PlotBitmap->Width(); ++x)
                if (PlotBitmap->Pixel(x, y) == color)
                    return true;
        return false;
    }
    // Whether the image shows the marker's white anywhere.
    static bool HasMarkerColor(const QImage& image)
    {
        // QImage::pixel returns the alpha in the top byte, so opaque white arrives as 0xFFFFFFFF
        // and must be masked before the comparison. White reads the same in either channel order,
        // hence no swap of red and blue.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == MarkerColor)
                    return true;
        return false;
    }
    static QString ReadAll(const QString& path)
    {
        // A file that cannot be opened reads as an empty string, which then fails the caller's
        // expectations. It is opened without text mode, so line ends arrive exactly as they were
        // written.
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

    // The first peak of the 60 cm pipe, c / 4L with L in metres and no end correction, since the
    // far end is ideally open. Peaks lie at 1, 3, 5, ... times this value and minima at 2, 4, 6,
    // ... times it.
    static constexpr double QuarterWave60 = 343.282 / (4 * 0.6); // 143.034 Hz
    // Starts at 0 for each test, because googletest builds a new fixture object every time; the
    // first pipe of any test is therefore Pipe1.
    int Count = 0;
    // The path the save dialog answers with; without a value the dialog counts as cancelled.
    std::optional<QString> SaveAs;
    // What the name prompt was asked, and the answer it gives (nothing: cancelled).
    struct NamePromptCall
    {
        QWidget* owner;
        QString label, suggestion;
    };
    std::vector<NamePromptCall> Prompted;
    // Empty at the start, so a prompt is cancelled unless the test has typed something. An empty
    // string is a different answer: a blank name that was confirmed.
    std::optional<QString> TypedName;
};

// The texts of a picture with the boxes they cover, in the font the picture is drawn in.
std::vector<std::pair<QRect, QString>> Texts(const PlotScene& scene)
{
    // A text's first point is taken as the top left corner of its box. The width is the advance of
    // the whole string and the height that of one line, so the boxes fit only as long as the
    // picture is drawn in the default application font.
    const QFontMetrics metrics{QFont()};
    std::vector<std::pair<QRect, QString>> texts;
    for (const SceneFigure& figure : scene.Figures)
        if (figure.Shape == SceneFigure::Kind::Text)
            texts.push_back({QRect(figure.Points[0].x, figure.Points[0].y,
                                   metrics.horizontalAdvance(figure.Text), metrics.height()),
                             figure.Text});
    return texts;
}

// The frequencies of the picture's vertical grid lines, read back through its scale.
std::vector<double> FrequencyLines(const PlotScene& scene, const PlotModel& plot)
{
    // A vertical grid line is a grey polyline of exactly two points with equal x. Its position is
    // read back from the drawn pixel, so a frequency is only as exact as a pixel allows; plot must
    // hold the scale the scene was drawn with.
    std::vector<double> frequencies;
    for (const SceneFigure& figure : scene.Figures)
        if (figure.Shape == SceneFigure::Kind::Polyline && figure.Color == GridColor &&
            figure.Points.size() == 2 && figure.Points[0].x == figure.Points[1].x)
            frequencies.push_back(plot.Frequency.FrequencyAt(figure.Points[0].x));
    return frequencies;
}

// True when the step lies within the tolerance of 1, 2 or 5 times a power of ten.
bool IsOneTwoFive(double step, double tolerance)
{
    // The step must be positive. For 200 the logarithm is 2.30, the decade 100, and 2 times 100
    // matches.
    const double decade = std::pow(10.0, std::floor(std::log10(step)));
    // 10 is in the list for steps that fall just short of a decade: 99.8 read back from pixels has
    // the decade 10, and only 10 times 10 comes near it.
    for (const double multiple : {1.0, 2.0, 5.0, 10.0})
        if (std::abs(step - multiple * decade) <= tolerance)
            return true;
    return false;
}

TEST_F(PlotResults, ResonanceTableListsTheQuarterWavePeaksWithNotesAndHarmonics)
{
    ShowCylinder(60);
    Trigger("ResonanceTable");
    const ResonanceTable* table = Form3->Menu->Table;
    ASSERT_NE(table, nullptr);
    // Six rows are expected next because the peaks are 1, 3, 5, 7, 9 and 11 times 143.034 Hz; the
    // seventh, 13 times, would lie at 1859 Hz, beyond the curve's end at 1800 Hz.
    ASSERT_TRUE(table->isVisible());
    // 143.03, 429.10, 715.17, 1001.24, 1287.31, 1573.38 Hz below 1800 Hz.
    ASSERT_EQ(table->Table->rowCount(), 6);
    // Looks the cell up afresh on each call, so it stays usable after the table has been filled
    // again with other rows.
    const auto cell = [&](int row, int column) { return table->Table->item(row, column)->text(); };
    EXPECT_EQ(cell(0, 0), "143.03");
    EXPECT_EQ(cell(3, 0), "1001.24");
    EXPECT_EQ(cell(0, 3), "D3"); // 45.4 cents below D3 (146.83 Hz)
    EXPECT_EQ(cell(0, 4), "-45.4");
    // The ratio is taken to the first peak: 715.17 / 143.03 = 5.000 for the third.
    EXPECT_EQ(cell(2, 5), "5.000"); // odd harmonics only
    EXPECT_EQ(cell(0, 7), "peak");

    // Six minima join the six peaks, 286.07 Hz to 6 times that, 1716.4 Hz. Rows are ordered by
    // frequency, not by kind, so the first minimum lands in row 1 between the peaks at 143 and 429
    // Hz.
    table->Minima->setChecked(true); // minima at multiples of c / 2L between the peaks
    ASSERT_EQ(table->Table->rowCount(), 12);
    EXPECT_EQ(cell(1, 0), "286.07");
    EXPECT_EQ(cell(1, 7), "minimum");

    // Copy puts what is shown on the clipboard, the headers with their units.
    Form3->Menu->Table->Copy();
    // Skipping empty parts drops the piece after the last line end, which leaves the header and 12
    // rows.
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[0], "Frequency (Hz)\t|Z| (MOhm)\tQ\tNote\tCents\tRatio\tCents from "
                        "harmonic\tKind");
    EXPECT_EQ(lines[1].split('\t'), (QStringList{cell(0, 0), cell(0, 1), cell(0, 2), cell(0, 3),
                                                 cell(0, 4), cell(0, 5), cell(0, 6), cell(0, 7)}));
}

TEST_F(PlotResults, ResonanceTableComparesAKeptCurveInCents)
{
    ShowCylinder(60);
    Trigger("KeepCurve");
    ShowCylinder(
        59); // a quarter-wave pipe 1 cm shorter sounds 1200 log2(60/59) = 29.1 cents higher
    Trigger("ResonanceTable");
    ResonanceTable* table = Form3->Menu->Table;
    // Entry 0 stands for no comparison and the kept curves follow, so the first kept curve is
    // entry 1.
    ASSERT_EQ(table->CompareWith->count(), 2);
    table->CompareWith->setCurrentIndex(1);
    // Choosing a curve adds two columns to the eight: the kept curve's frequency in column 8 and
    // the difference in cents in column 9.
    ASSERT_EQ(table->Table->columnCount(), 10);
    EXPECT_EQ(table->Table->item(0, 8)->text(), "143.03");
    for (int row = 0; row < table->Table->rowCount() - 1; ++row)
        EXPECT_EQ(table->Table->item(row, 9)->text(), "+29.1") << row;
    // The comparison is copied and exported with the rest, the kept curve's name in the header.
    const QString kept = Plot().KeptCurves[0].Name;
    table->Copy();
    const QStringList copied = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(copied[0].endsWith("\t" + kept + " (Hz)\tDifference (cents)"))
        << copied[0].toStdString();
    EXPECT_TRUE(copied[1].endsWith("\t143.03\t+29.1")) << copied[1].toStdString();
    QTemporaryDir folder;
    SaveAs = folder.filePath("resonances.csv");
    table->ExportCsv();
    const QStringList exported = QString(ReadAll(*SaveAs)).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(exported.size(), copied.size());
    // Clipboard and file carry the same cells and differ only in the separator. Replacing tabs by
    // commas is enough for this row, as its numbers, note name and kind contain no comma.
    EXPECT_EQ(exported[1], QString(copied[1]).replace('\t', ','));
}

// In cents, the kept 286.07 Hz is nearer to the shown 429.10 Hz (702 cents) than to 143.03 Hz
// (1200 cents). So although 286.07 Hz is the kept peak closest to the first shown one, the choice
// is not mutual and row 0 has no match.
TEST_F(PlotResults, ResonancesAreComparedWithTheNearestOfTheKeptCurveNotByRank)
{
    // A 30 cm pipe's peaks lie at 2, 6, 10, ... times the 60 cm pipe's first: the pipes share
    // no pattern of ranks, and by rank 143 Hz would be compared with 286 Hz as 1200 cents.
    ShowCylinder(30);
    Trigger("KeepCurve");
    ShowCylinder(60);
    Trigger("ResonanceTable");
    ResonanceTable* table = Form3->Menu->Table;
    table->CompareWith->setCurrentIndex(1);
    const auto cell = [&](int row, int column) { return table->Table->item(row, column)->text(); };
    ASSERT_EQ(cell(0, 0), "143.03");
    EXPECT_EQ(cell(0, 8), "");
    EXPECT_EQ(cell(0, 9), "no match");
    // Every pair is a mutual nearest: its difference is less than half the way to the next peak.
    int pairs = 0, unpairedKept = 0;
    for (int row = 0; row < table->Table->rowCount(); ++row) {
        // A kept peak without a partner has a row of its own with an empty first cell. These rows
        // are counted apart, so that the rest can be compared with the number of shown resonances
        // at the end.
        if (cell(row, 0).isEmpty()) { // a kept peak no shown one is paired with
            ++unpairedKept;
            EXPECT_EQ(cell(row, 9), "no match");
            continue;
        }
        if (cell(row, 9) == "no match")
            continue;
        ++pairs;
        // The widest pair here is 429.10 against 286.07 Hz, 702 cents; the later ones are closer,
        // such as 1001.24 against 858.21 Hz with 267 cents. A pairing by rank would give 1200 in
        // the first row and fail.
        EXPECT_LT(std::abs(cell(row, 9).toDouble()), 1000) << row;
    }
    EXPECT_GT(pairs, 0);
    EXPECT_EQ(table->Table->rowCount() - unpairedKept, int(table->Resonances().size()));
}

TEST_F(PlotResults, ResonanceTableSortsByAnyColumnAsNumbersAndCopiesAsShown)
{
    ShowCylinder(60);
    Trigger("ResonanceTable");
    ResonanceTable* table = Form3->Menu->Table;
    QTableWidget* cells = table->Table;
    // Reads a column back in the order shown on the screen, as numbers, so the checks do not
    // depend on how the cells store their sort keys.
    const auto column = [&](int c) {
        std::vector<double> values;
        for (int row = 0; row < cells->rowCount(); ++row)
            values.push_back(cells->item(row, c)->text().toDouble());
        return values;
    };
    ASSERT_GE(cells->rowCount(), 6);
    // Frequencies from 143 Hz to above 1000 Hz: as texts "1001" would sort before "143".
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table, EventWaitLimit));
    QHeaderView* header = cells->horizontalHeader();
    // Which order the first click gives is left open; the set only demands that two clicks give
    // both.
    std::set<Qt::SortOrder> orders;
    for (int click = 0; click < 2; ++click) {
        // Clicks a real header section, in the coordinates of the header's viewport, so that the
        // path from the mouse to the sorting is tested. The programmatic sortByColumn further down
        // would bypass it.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          {header->sectionViewportPosition(0) + 5, header->height() / 2});
        ASSERT_EQ(header->sortIndicatorSection(), 0);
        orders.insert(header->sortIndicatorOrder());
        std::vector<double> values = column(0);
        // Descending values are turned round so that one check serves both orders. Afterwards the
        // last value is the highest, 1573.38 Hz; sorted as texts, "1573.38" would come before
        // "429.10".
        if (header->sortIndicatorOrder() == Qt::DescendingOrder)
            std::reverse(values.begin(), values.end());
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
        EXPECT_GT(values.back(), 1000);
    }
    EXPECT_EQ(orders.size(), 2u);
    for (const int c : {1, 5}) { // |Z| and ratio
        cells->sortByColumn(c, Qt::AscendingOrder);
        const std::vector<double> values = column(c);
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end())) << c;
    }
    // Copy gives the rows in the order shown.
    table->Copy();
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), cells->rowCount() + 1);
    for (int row = 0; row < cells->rowCount(); ++row)
        EXPECT_TRUE(lines[row + 1].startsWith(cells->item(row, 0)->text() + "\t"));
    // A new curve keeps the order chosen.
    ShowCylinder(45);
    // The last sort was by ratio, column 5, ascending. The new pipe fills the table with other
    // rows, which must come out in that order without another click.
    const std::vector<double> ratios = column(5);
    EXPECT_TRUE(std::is_sorted(ratios.begin(), ratios.end()));
}

TEST_F(PlotResults, CtrlCCopiesTheSelectedCellsWithTheirHeaders)
{
    ShowCylinder(60);
    Trigger("ResonanceTable");
    QTableWidget* cells = Form3->Menu->Table->Table;
    // The range is given as top, left, bottom, right: rows 1 and 2, columns 0 and 1. Only the
    // headers of these two columns may appear in the copy, not all eight.
    cells->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 1), true);
    QTest::keyClick(cells, Qt::Key_C, Qt::ControlModifier);
    const QString expected = "Frequency (Hz)\t|Z| (MOhm)\n" + cells->item(1, 0)->text() + "\t" +
                             cells->item(1, 1)->text() + "\n" + cells->item(2, 0)->text() + "\t" +
                             cells->item(2, 1)->text() + "\n";
    EXPECT_EQ(QApplication::clipboard()->text(), expected);
}

TEST_F(PlotResults, ResonanceTableOpensOnTheScreenAndGrowsUntilNoColumnIsCut)
{
    ShowCylinder(60);
    Trigger("KeepCurve");
    ShowCylinder(59);
    Trigger("ResonanceTable");
    ResonanceTable* table = Form3->Menu->Table;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table, EventWaitLimit));
    const QRect screen = table->screen()->availableGeometry();
    // The frame geometry counts the title bar and borders as well, so the title bar has to be on
    // the screen too.
    EXPECT_TRUE(screen.contains(table->frameGeometry()));
    // Minima and comparison together give the table its most rows and columns, the case in which
    // it has to grow.
    table->Minima->setChecked(true);
    table->CompareWith->setCurrentIndex(1);
    // Lets pending layout and resize events run; widths measured before that could still be those
    // of the smaller table.
    QCoreApplication::processEvents();
    QTableWidget* cells = table->Table;
    ASSERT_EQ(cells->columnCount(), 10);
    // The header's length is the sum of all column widths. If it fits the viewport, no column is
    // cut and no sideways scrolling is needed.
    const bool whole = cells->horizontalHeader()->length() <= cells->viewport()->width();
    // As wide as it needs, or as the screen allows.
    EXPECT_TRUE(whole || table->frameGeometry().width() == screen.width()) << table->width();
    EXPECT_TRUE(screen.contains(table->frameGeometry()));
}

TEST_F(PlotResults, KeptCurvesSurviveTheNextCalculationWithTheirLegend)
{
    ShowCylinder(60);
    Trigger("KeepCurve");
    ASSERT_EQ(Plot().KeptCurves.size(), 1u);
    EXPECT_TRUE(Plot().KeptCurves[0].Name.startsWith("Pipe1 "));
    // The colour is noted before the next calculation, because the curve must still be drawn in
    // this same colour afterwards.
    const uint32_t kept = Plot().KeptCurves[0].Color;
    ShowCylinder(50);
    ASSERT_EQ(Plot().KeptCurves.size(), 1u);
    EXPECT_TRUE(Shows(kept));
    EXPECT_TRUE(Shows(CurveColor));
    EXPECT_EQ(Plot().ShownCurveName, "Pipe2");
    // Twelve colours apart; the thirteenth is refused with a message and changes nothing.
    for (int i = 1; i < MaxKeptCurves; ++i)
        Trigger("KeepCurve");
    // A set drops duplicates, so its size equals the number of curves only if all their colours
    // differ. The two checks after it keep these colours apart from the shown curve and the grid
    // as well.
    std::set<uint32_t> colors;
    for (const KeptCurve& curve : Plot().KeptCurves)
        colors.insert(curve.Color);
    EXPECT_EQ(colors.size(), std::size_t(MaxKeptCurves));
    EXPECT_FALSE(colors.count(CurveColor));
    EXPECT_FALSE(colors.count(GridColor));
    Trigger("KeepCurve");
    EXPECT_EQ(Plot().KeptCurves.size(), std::size_t(MaxKeptCurves));
    // Exactly one message: the curves up to the limit were kept silently and only the one beyond
    // it was refused.
    ASSERT_EQ(Messages.size(), 1u);
    Trigger("ClearKept");
    EXPECT_TRUE(Plot().KeptCurves.empty());
    EXPECT_FALSE(Shows(kept));
}

TEST_F(PlotResults, LegendEntryHidesRenamesAndRemovesAKeptCurve)
{
    ShowCylinder(60);
    Trigger("KeepCurve");
    ShowCylinder(50);
    Trigger("ResonanceTable");
    const uint32_t kept = Plot().KeptCurves.at(0).Color;
    // The box is taken from the same function the plot uses for its legend, so the click stays
    // inside when names or the picture's width change.
    const QRect legend = LegendBox(Plot(), PlotBitmap->Width());
    const int lineHeight = QFontMetrics(QFont()).height() + 1;
    // The legend's first line belongs to the shown curve, the second to the first kept one, and
    // the click aims at its middle. With a font height of 15 a line takes 16 pixels, so the kept
    // entry is hit at y = 2 + 16 + 8 = 26 and the shown one at y = 10.
    const QPoint keptEntry(legend.center().x(), 2 + lineHeight + lineHeight / 2);
    // The item to choose must be set before the click, as the menu is answered while the click is
    // handled. Clearing PoppedUp first makes it hold just the menus of this click.
    const auto click = [&](const char* item, QPoint at) {
        ChooseItem = item;
        PoppedUp.clear();
        QTest::mouseClick(Form3->PaintBox1, Qt::LeftButton, {}, at);
    };
    click("HideKept", keptEntry);
    ASSERT_EQ(PoppedUp, std::vector<QString>{"KeptCurveMenu"});
    EXPECT_TRUE(Plot().KeptCurves[0].Hidden);
    EXPECT_FALSE(Shows(kept));
    // The same item shows the curve again. A hidden curve thus keeps its legend entry, or there
    // would be nothing to click, though the entry is then no longer drawn in the curve's colour.
    click("HideKept", keptEntry);
    EXPECT_FALSE(Plot().KeptCurves[0].Hidden);
    EXPECT_TRUE(Shows(kept));

    TypedName = "  warm air ";
    click("RenameKept", keptEntry);
    EXPECT_EQ(Plot().KeptCurves[0].Name, "warm air");
    // The resonance table is open all the while and must follow a rename at once, and a removal
    // further down, without being opened again.
    EXPECT_EQ(Form3->Menu->Table->CompareWith->itemText(1), "warm air");
    TypedName = std::nullopt; // cancelled: the name stays
    click("RenameKept", keptEntry);
    EXPECT_EQ(Plot().KeptCurves[0].Name, "warm air");

    // The shown curve's entry is no button.
    click("RemoveKept", QPoint(keptEntry.x(), 2 + lineHeight / 2));
    EXPECT_TRUE(PoppedUp.empty());
    click("RemoveKept", keptEntry);
    EXPECT_TRUE(Plot().KeptCurves.empty());
    EXPECT_FALSE(Shows(kept));
    EXPECT_EQ(Form3->Menu->Table->CompareWith->count(), 1);
    EXPECT_TRUE(Plot().IsDefaultPicture());
}

// With real and imaginary parts shown, a kept curve needs two colours: one part takes the kept
// colour itself, the other a darker shade of it. The shade is recognised by its ratios, so no
// exact colour is fixed here.
TEST_F(PlotResults, KeptRealAndImaginaryPartsTakeTwoShadesOfTheirColour)
{
    ShowCylinder(60);
    Trigger("KeepCurve");
    ShowCylinder(50);
    Trigger("RealAndImaginary");
    const uint32_t kept = Plot().KeptCurves.at(0).Color;
    EXPECT_TRUE(Shows(kept));
    // A darker colour of the same hue: every channel the same share of the kept colour's.
    std::set<uint32_t> darker;
    for (int y = 0; y < PlotBitmap->Height(); ++y)
        for (int x = 0; x < PlotBitmap->Width(); ++x) {
            const uint32_t pixel = PlotBitmap->Pixel(x, y);
            bool shade = pixel != 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const double part = (pixel >> shift) & 0xFF, whole = (kept >> shift) & 0xFF;
                // A channel that is 0 in the kept colour must be 0 in the shade too, which also
                // avoids a division by zero. Other channels may lie between 0.3 and 0.7 of the
                // original: a channel of 200 accepts values above 60 and below 140.
                shade &= whole == 0 ? part == 0 : part / whole > 0.3 && part / whole < 0.7;
            }
            if (shade)
                darker.insert(pixel);
        }
    EXPECT_FALSE(darker.empty());
}

TEST_F(PlotResults, KeepCurveAsKeepsTheCurveUnderTheTypedNameTrimmed)
{
    ShowCylinder(60);
    TypedName = "  open pipe 60 cm  ";
    Trigger("KeepCurveAs");
    ASSERT_EQ(Prompted.size(), 1u);
    EXPECT_EQ(Prompted[0].owner, Form3);
    EXPECT_EQ(Prompted[0].label, "Name of the kept curve:");
    EXPECT_TRUE(Prompted[0].suggestion.startsWith("Pipe1 "));
    ASSERT_EQ(Plot().KeptCurves.size(), 1u);
    const KeptCurve& kept = Plot().KeptCurves[0];
    EXPECT_EQ(kept.Name, "open pipe 60 cm");
    // The kept curve must hold the very numbers of the shown one, so the vectors are compared
    // exactly, without a tolerance.
    EXPECT_EQ(kept.Frequencies, Plot().Frequencies);
    EXPECT_EQ(kept.Impedances, Plot().Impedances);
    EXPECT_TRUE(Shows(kept.Color)); // drawn, with its legend
    Trigger("ResonanceTable");
    EXPECT_EQ(Form3->Menu->Table->CompareWith->itemText(1), "open pipe 60 cm");
    EXPECT_TRUE(Messages.empty());
}

// Blank means nothing is left after trimming, tabs and line ends included. It counts as consent to
// the suggestion, unlike a cancelled prompt, which keeps nothing.
TEST_F(PlotResults, KeepCurveAsWithABlankNameKeepsTheSuggestedName)
{
    ShowCylinder(60);
    for (const char* blank : {"", "   ", "\t \n"}) {
        TypedName = blank;
        Trigger("KeepCurveAs");
        ASSERT_FALSE(Prompted.empty());
        ASSERT_FALSE(Plot().KeptCurves.empty());
        // Each pass is compared with the suggestion of its own prompt, not with a fixed text.
        EXPECT_EQ(Plot().KeptCurves.back().Name, Prompted.back().suggestion) << blank;
    }
    // Keeping the same curve again is allowed: each of the three passes adds an entry.
    EXPECT_EQ(Plot().KeptCurves.size(), 3u);
}

TEST_F(PlotResults, CancelledKeepCurveAsKeepsNothing)
{
    ShowCylinder(60);
    TypedName = std::nullopt;
    Trigger("KeepCurveAs");
    EXPECT_EQ(Prompted.size(), 1u);
    EXPECT_TRUE(Plot().KeptCurves.empty());
    EXPECT_TRUE(Plot().IsDefaultPicture());
    EXPECT_TRUE(Messages.empty());
}

TEST_F(PlotResults, KeepCurveAsIsRefusedWhenEveryColourIsTaken)
{
    ShowCylinder(60);
    for (int i = 0; i < MaxKeptCurves; ++i)
        Trigger("KeepCurve");
    TypedName = "one too many";
    Trigger("KeepCurveAs");
    // The prompt comes first and the refusal after it, so a name is asked for even when no colour
    // is left. The name typed must then not turn up on any of the curves.
    EXPECT_EQ(Prompted.size(), 1u);
    EXPECT_EQ(Plot().KeptCurves.size(), std::size_t(MaxKeptCurves));
    for (const KeptCurve& curve : Plot().KeptCurves)
        EXPECT_NE(curve.Name, "one too many");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].title, "Keep curve");
    EXPECT_EQ(Messages[0].owner, Form3);
    EXPECT_TRUE(Messages[0].text.startsWith("At most 12 curves can be kept."))
        << Messages[0].text.toStdString();
}

// The shown curve written as a measurement would be, semicolons and decimal commas, each
// value times 1 + e with e complex of 1 % in each part (seeded).
QString WriteMeasured(const PlotModel& plot, const QString& path)
{
    // A fixed seed gives the same errors on every run, so the test cannot fail by an unlucky draw.
    std::mt19937 random(11);
    std::normal_distribution<double> error(0, 0.01);
    QString text = "Frequency (Hz);Re Z;Im Z\n";
    for (std::size_t i = 0; i < plot.Frequencies.size(); ++i) {
        // The real part of the factor changes the magnitude by about 1 %, the imaginary part turns
        // the phase by about 0.01 rad, or 0.6 degrees. The error is relative, so peaks and minima
        // are disturbed alike.
        const std::complex<double> z =
            plot.Impedances[i] * std::complex<double>(1 + error(random), error(random));
        // The points are replaced last, on the finished line: "100.5;2.5;-3" becomes
        // "100,5;2,5;-3". The semicolons keep the columns apart, so decimal commas are not
        // ambiguous. Ten digits write the 2 Hz grid exactly, so the frequencies can be compared as
        // equal after the import.
        text += QString("%1;%2;%3\n")
                    .arg(plot.Frequencies[i], 0, 'g', 10)
                    .arg(z.real(), 0, 'g', 10)
                    .arg(z.imag(), 0, 'g', 10)
                    .replace('.', ',');
    }
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text.toUtf8());
    return path;
}

TEST_F(PlotResults, AnImportedMeasurementIsKeptUnderItsNameAndItsPeaksPairWithTheCalculated)
{
    // Losses are switched on again after SetUp turned them off. This has to come before
    // ShowCylinder, which calculates the curve with the settings in force at that moment.
    ASSERT_NE(VUMSetParameter(Simulator, "Losses = 1"), nullptr);
    ShowCylinder(60);
    QTemporaryDir folder;
    const QString path = WriteMeasured(Plot(), folder.filePath("tube measured.csv"));
    QString offered;
    // The function refers to local variables of this test, so it is removed right after the
    // import. TearDown resets only the save chooser and the name prompt, not this one.
    platform::SetFileChooser([&](QWidget*, const QString& filter) {
        offered = filter;
        return std::optional<QString>(path);
    });
    Trigger("ImportMeasured");
    platform::SetFileChooser({});
    EXPECT_TRUE(offered.startsWith("Measured impedance (*.csv *.txt)|*.csv;*.txt"))
        << offered.toStdString();
    EXPECT_TRUE(Messages.empty());
    ASSERT_EQ(Plot().KeptCurves.size(), 1u);
    const KeptCurve& kept = Plot().KeptCurves[0];
    EXPECT_EQ(kept.Name, "tube measured.csv");
    EXPECT_TRUE(kept.Measured);
    EXPECT_EQ(kept.Frequencies, Plot().Frequencies);
    EXPECT_TRUE(Shows(kept.Color));
    // Every calculated peak finds its measured one within a cent, and the noise adds none.
    Trigger("ResonanceTable");
    ResonanceTable* table = Form3->Menu->Table;
    table->CompareWith->setCurrentIndex(1);
    ASSERT_GT(table->Resonances().size(), 5u);
    // A peak made by the noise would find no partner and get a row of its own. As many rows as
    // calculated resonances means there is no such extra peak.
    ASSERT_EQ(table->Table->rowCount(), int(table->Resonances().size()));
    for (int row = 0; row < table->Table->rowCount(); ++row)
        EXPECT_LT(std::abs(table->Table->item(row, 9)->text().toDouble()), 1.0)
            << table->Table->item(row, 9)->text().toStdString();
}

TEST_F(PlotResults, AMeasurementsSkippedLinesAreToldAndARefusedOneKeepsNothing)
{
    ShowCylinder(60);
    QTemporaryDir folder;
    // Writes the text to a file, offers that file to the chooser and imports it. The file is
    // closed before the import so that its contents are on disk, and Messages is emptied so that
    // it holds only what this import reports.
    const auto import = [&](const QString& name, const QByteArray& text) {
        QFile file(folder.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(text);
        file.close();
        platform::SetFileChooser(
            [&](QWidget*, const QString&) { return std::optional<QString>(file.fileName()); });
        Messages.clear();
        Trigger("ImportMeasured");
        platform::SetFileChooser({});
    };
    import("doubtful.txt", "f re im\n100 1 2\n110 x 2\n120 1 2\n130 1 2\n");
    ASSERT_EQ(Plot().KeptCurves.size(), 1u);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].title, "Import warnings");
    EXPECT_EQ(Messages[0].owner, Form3);
    EXPECT_TRUE(Messages[0].text.startsWith("Read 3 points from doubtful.txt.\n"
                                            "doubtful.txt, line 3: skipped: \"x\""))
        << Messages[0].text.toStdString();
    import("short.csv", "f,re,im\n100,1,2\n");
    // A file with a single point makes no curve: the count stays at the one kept before, and the
    // title is that of a refusal, not of a warning.
    EXPECT_EQ(Plot().KeptCurves.size(), 1u);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].title, "Import measured curve");
    EXPECT_TRUE(Messages[0].text.contains("short.csv")) << Messages[0].text.toStdString();
    // An empty optional means the dialog was cancelled, which is neither an error nor worth a
    // message.
    platform::SetFileChooser([](QWidget*, const QString&) { return std::optional<QString>(); });
    Messages.clear();
    Trigger("ImportMeasured"); // cancelled
    platform::SetFileChooser({});
    EXPECT_EQ(Plot().KeptCurves.size(), 1u);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(PlotResults, ZoomedGridReformsForTheShownRangeAndHomeReturns)
{
    ShowCylinder(60);
    const int w = PlotBitmap->Width(), h = PlotBitmap->Height();
    const std::set<int> whole = GreyColumns(0);
    // Drag from 100 Hz to 250 Hz, over the upper half of the magnitudes.
    const auto x = [&](double f) { return int(std::lround((f - 10) * w / 1790.0)); };
    // The rectangle is given in pixels of the current picture and changes only the model. The
    // redraw after it renews the bitmap and panels that the checks read.
    ASSERT_TRUE(ZoomToRectangle(Plot(), x(100), 0, x(250), h / 2));
    Form3->Redraw();
    const auto [lower, upper] = Plot().ShownFrequencyRange();
    // The drag starts and ends on whole pixels, so the limits can be off by what one pixel covers:
    // 1790 Hz over the picture's width.
    EXPECT_NEAR(lower, 100, 1790.0 / w);
    EXPECT_NEAR(upper, 250, 1790.0 / w);
    // Lines within the dragged frequencies, and the megohms of the dragged range.
    const std::vector<double> lines = FrequencyLines(RenderPlot(Plot(), w, h), Plot());
    ASSERT_GE(lines.size(), 4u);
    EXPECT_GE(lines.front(), lower);
    EXPECT_LE(lines.back(), upper);
    const PlotPanel& panel = Plot().Panels.at(0);
    // The upper half was dragged, so the panel should run from half the highest magnitude to the
    // whole of it, in megohms. The tolerance is about two rows of the picture.
    EXPECT_NEAR(panel.Upper, MaxMagnitude / 1e6, MaxMagnitude / 1e6 * 2 / h);
    EXPECT_NEAR(panel.Lower, MaxMagnitude / 2e6, MaxMagnitude / 1e6 * 2 / h);
    EXPECT_GE(GridRows(0, panel.Height).size(), 2u);
    // At the left edge the read-out must show the lower limit of the zoom, which proves that it
    // reads through the zoomed scale.
    Form3->PaintBox1MouseMove({}, 0, h);
    EXPECT_EQ(Form3->Panels[1]->text(), FormatFixed(lower, 0, 4) + " Hz");

    Trigger("WholeCurve");
    EXPECT_FALSE(Plot().View.FrequencyZoomed);
    EXPECT_EQ(GreyColumns(0), whole);
}

TEST_F(PlotResults, WheelZoomsAboutThePointerAndDoubleClickReturns)
{
    ShowCylinder(60);
    Form3->show();
    const int w = PlotBitmap->Width(), h = PlotBitmap->Height();
    const QPoint at(w / 4, h / 2);
    const double f = Plot().Frequency.FrequencyAt(at.x());
    // An angle delta of 120 is one notch of a common wheel. sendEvent handles it before returning,
    // so the result can be checked at once.
    QWheelEvent wheel(at, Form3->PaintBox1->mapToGlobal(at), {}, {0, 120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Form3->PaintBox1, &wheel);
    const auto [lower, upper] = Plot().ShownFrequencyRange();
    // One notch leaves 0.8 of the range, 1432 of 1790 Hz. With the pointer at a quarter of the
    // width, 457.5 Hz, the range becomes 99.5 to 1531.5 Hz, and 457.5 Hz is again at a quarter.
    EXPECT_NEAR(upper - lower, 0.8 * 1790, 1e-6);
    EXPECT_NEAR(Plot().Frequency.FrequencyAt(at.x()), f,
                1e-6); // pointer keeps its place
    const std::vector<double> lines = FrequencyLines(RenderPlot(Plot(), w, h), Plot());
    ASSERT_GE(lines.size(), 4u);
    EXPECT_GE(lines.front(), lower);
    EXPECT_LE(lines.back(), upper);
    QTest::mouseDClick(Form3->PaintBox1, Qt::LeftButton, {}, at);
    EXPECT_FALSE(Plot().View.FrequencyZoomed);
    EXPECT_EQ(Plot().ShownFrequencyRange(), std::make_pair(10.0, 1800.0));
}

TEST_F(PlotResults, MiddleOrShiftDragAndArrowKeysPanWhatIsShown)
{
    ShowCylinder(60);
    ShowLimits(Plot(), {400, 800}, std::pair(0.0, 50.0));
    Form3->Redraw();
    // Taken before the drags; panning keeps the scale, so these values hold for the whole test. On
    // a picture 800 pixels wide, 400 Hz make 0.5 Hz per pixel, and a drag of 50 pixels shifts the
    // range to 375 to 775 Hz.
    const double hzPerPixel = 1 / Plot().Frequency.PixelsPerUnit;
    const double mohmPerPixel = 1 / Plot().Panels.at(0).PixelsPerUnit;
    const auto shown = [&] { return Plot().ShownFrequencyRange(); };
    // Dragging right by 50 pixels and down by 20 shows lower frequencies and higher values.
    QTest::mousePress(Form3->PaintBox1, Qt::MiddleButton, {}, {300, 100});
    QTest::mouseMove(Form3->PaintBox1, {350, 120});
    QTest::mouseRelease(Form3->PaintBox1, Qt::MiddleButton, {}, {350, 120});
    EXPECT_NEAR(shown().first, 400 - 50 * hzPerPixel, 1e-6);
    EXPECT_NEAR(shown().second, 800 - 50 * hzPerPixel, 1e-6);
    EXPECT_NEAR(Plot().View.Ranges[0].Lower, 20 * mohmPerPixel, 1e-9);
    // Shift with the left button pans like the middle one. This drag goes back by the same 50
    // pixels and stays level, so the range starts at 400 Hz again.
    QTest::mousePress(Form3->PaintBox1, Qt::LeftButton, Qt::ShiftModifier, {350, 100});
    QTest::mouseMove(Form3->PaintBox1, {300, 100});
    QTest::mouseRelease(Form3->PaintBox1, Qt::LeftButton, Qt::ShiftModifier, {300, 100});
    EXPECT_NEAR(shown().first, 400, 1e-6);
    // The arrows move a tenth of the picture; never beyond the curve's end.
    QTest::keyClick(Form3, Qt::Key_Right);
    EXPECT_NEAR(shown().first, 400 + PlotBitmap->Width() / 10 * hzPerPixel, 1e-6);
    // Each press moves about 40 Hz, so some 24 presses reach the end at 1800 Hz and the rest must
    // do nothing. The range must stop there at its full width of 400 Hz, not be squeezed against
    // the end.
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(Form3, Qt::Key_Right);
    EXPECT_EQ(shown().second, 1800);
    EXPECT_NEAR(shown().second - shown().first, 400, 1e-6);
    const double top = Plot().View.Ranges[0].Upper;
    QTest::keyClick(Form3, Qt::Key_Up);
    EXPECT_NEAR(Plot().View.Ranges[0].Upper, top + PlotBitmap->Height() / 10 * mohmPerPixel, 1e-9);
}

TEST_F(PlotResults, CtrlWheelZoomsTheFrequenciesAlone)
{
    ShowCylinder(60);
    Trigger("DecibelMagnitude");
    const PlotPanel before = Plot().Panels.at(0);
    const QPoint at(PlotBitmap->Width() / 4, PlotBitmap->Height() / 2);
    QWheelEvent wheel(at, Form3->PaintBox1->mapToGlobal(at), {}, {0, 120}, Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Form3->PaintBox1, &wheel);
    const auto [lower, upper] = Plot().ShownFrequencyRange();
    EXPECT_NEAR(upper - lower, 0.8 * 1790, 1e-6);
    // Set tells whether a value range was fixed by hand. Here it must stay false, so that the
    // values go on being fitted to the curve.
    EXPECT_FALSE(Plot().View.Ranges[0].Set); // the values are fitted as before
}

TEST_F(PlotResults, WheelNeverLeavesAViewWithoutCurve)
{
    ShowCylinder(60);
    Trigger("DecibelMagnitude");
    // Near the top, over a minimum: zooming in about that point would leave the curve below.
    const double minimum = 2 * QuarterWave60;
    const QPoint at(int(std::lround(Plot().Frequency.X(minimum))), 2);
    // Twelve notches of 0.8 would narrow the frequencies to about 7 % of the start. The check
    // follows each notch, because the curve could be lost on the way and be back at the end.
    for (int notch = 0; notch < 12; ++notch) {
        QWheelEvent wheel(at, Form3->PaintBox1->mapToGlobal(at), {}, {0, 120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Form3->PaintBox1, &wheel);
        const PlotPanel& panel = Plot().Panels.at(0);
        const auto [lower, upper] = Plot().ShownFrequencyRange();
        const auto [low, high] = ValueExtent(Plot(), panel.Quantity, lower, upper);
        // Two ranges overlap when each starts below the other's end. The extent is taken over the
        // frequencies shown at this notch, not over the whole curve.
        EXPECT_TRUE(panel.Lower < high && panel.Upper > low)
            << "notch " << notch << ": " << panel.Lower << ".." << panel.Upper << " against " << low
            << ".." << high;
    }
}

TEST_F(PlotResults, BackspaceStepsBackThroughTheZooms)
{
    ShowCylinder(60);
    Trigger("DecibelMagnitude");
    const int w = PlotBitmap->Width(), h = PlotBitmap->Height();
    ASSERT_TRUE(ZoomToRectangle(Plot(), w / 4, 10, w / 2, h / 2));
    Form3->Redraw();
    // A copy, not a reference: the wheel changes the live view, and Backspace must bring back
    // exactly these numbers.
    const PlotView first = Plot().View;
    const QPoint at(w / 3, h / 3);
    QWheelEvent wheel(at, Form3->PaintBox1->mapToGlobal(at), {}, {0, 120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Form3->PaintBox1, &wheel);
    ASSERT_NE(Plot().View.LowerFrequency, first.LowerFrequency);
    QTest::keyClick(Form3, Qt::Key_Backspace);
    EXPECT_EQ(Plot().View.LowerFrequency, first.LowerFrequency);
    EXPECT_EQ(Plot().View.HigherFrequency, first.HigherFrequency);
    EXPECT_EQ(Plot().View.Ranges[0].Upper, first.Ranges[0].Upper);
    QTest::keyClick(Form3, Qt::Key_Backspace);
    EXPECT_FALSE(Plot().View.FrequencyZoomed);
    EXPECT_FALSE(Plot().View.Ranges[0].Set);
    QTest::keyClick(Form3, Qt::Key_Backspace); // nothing before: nothing changes
    EXPECT_FALSE(Plot().View.FrequencyZoomed);
    // Stepping back concerns only the limits shown. The decibel scale was chosen before the zooms
    // and must outlast them all.
    EXPECT_EQ(Plot().View.Scale, MagnitudeScale::Decibels);
}

TEST_F(PlotResults, TypedAxisLimitsAreShownOrRefusedWithAReason)
{
    ShowCylinder(60);
    struct Case
    {
        const char *f1, *f2, *v1, *v2;
        // Holds only a part of the expected message, so its wording can change around the decisive
        // words.
        const char* refusal; // nullptr: taken
    };
    const Case cases[] = {
        {"abc", "400", "", "", "must be numbers"},
        {"400", "100", "", "", "below the highest"},
        {"5", "400", "", "", "runs from 10 to 1800 Hz"},
        {"100", "400", "3", "", "both empty"},
        {"100", "400", "30", "20", "below the highest"},
        {"100", "400", "", "", nullptr},
        {" 200 ", "1e3", "-10", "50", nullptr},
    };
    // The cases run on the same plot one after another, so each starts from the limits the last
    // accepted one left. A refused entry is therefore compared with the view just before it, not
    // with the whole curve.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.f1) + ".." + c.f2 + ", " + c.v1 + ".." + c.v2);
        Messages.clear();
        const PlotView before = Plot().View;
        AxisLimitsDialog dialog(Form3);
        dialog.LowerFrequency->setText(c.f1);
        dialog.HigherFrequency->setText(c.f2);
        dialog.LowerValue->setText(c.v1);
        dialog.HigherValue->setText(c.v2);
        EXPECT_EQ(dialog.Apply(), c.refusal == nullptr);
        if (c.refusal) {
            ASSERT_EQ(Messages.size(), 1u);
            EXPECT_EQ(Messages[0].title, "Axis limits");
            EXPECT_TRUE(Messages[0].text.contains(c.refusal)) << Messages[0].text.toStdString();
            EXPECT_EQ(Plot().View.LowerFrequency, before.LowerFrequency);
            EXPECT_EQ(Plot().View.Ranges[0].Set, before.Ranges[0].Set);
            EXPECT_EQ(dialog.LowerFrequency->text(), c.f1); // what was typed stays
            continue;
        }
        EXPECT_TRUE(Messages.empty());
        const auto [lower, upper] = Plot().ShownFrequencyRange();
        // Blanks around a number are accepted, and so is an exponent: " 200 " and "1e3" give 200
        // to 1000 Hz.
        EXPECT_EQ(lower, QString(c.f1).trimmed().toDouble());
        EXPECT_EQ(upper, QString(c.f2).toDouble());
        const PlotPanel& panel = Plot().Panels.at(0);
        // With both value fields empty the values are fitted to the curve, so no range may be set;
        // otherwise the panel must take the typed limits exactly.
        if (*c.v1) {
            EXPECT_EQ(panel.Lower, -10);
            EXPECT_EQ(panel.Upper, 50);
        } else {
            EXPECT_FALSE(Plot().View.Ranges[0].Set);
        }
    }
}

TEST_F(PlotResults, LogarithmicFrequencyAxisSpacesDecadesEvenly)
{
    ShowCylinder(60);
    Trigger("LogFrequency");
    const FrequencyScale& scale = Plot().Frequency;
    ASSERT_TRUE(scale.Logarithmic);
    EXPECT_NEAR(scale.X(100) - scale.X(10), scale.X(1000) - scale.X(100), 1e-9);
    // On a logarithmic axis the middle of the picture is the geometric mean of its ends: the root
    // of 10 times 1800, 134.2 Hz, instead of 905 Hz on the linear one.
    EXPECT_NEAR(scale.FrequencyAt(PlotBitmap->Width() / 2.0), std::sqrt(10 * 1800.0), 1e-6);
    const PlotScene scene = RenderPlot(Plot(), PlotBitmap->Width(), PlotBitmap->Height());
    std::vector<double> lines;
    for (const SceneFigure& figure : scene.Figures)
        if (figure.Shape == SceneFigure::Kind::Polyline && figure.Color == GridColor &&
            figure.Points.size() == 2 && figure.Points[0].x == figure.Points[1].x)
            lines.push_back(scale.FrequencyAt(figure.Points[0].x));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_NEAR(lines.front(), 10, 0.2);
    for (const double f : lines) { // m × 10^n: a whole mantissa, to the pixel
        // The small addition lifts a line that reads back just below a decade into it: 99.9 Hz has
        // the logarithm 1.9996, which becomes 2.0006, so its mantissa is 0.999 instead of 9.99.
        const double decade = std::pow(10.0, std::floor(std::log10(f) + 1e-3));
        EXPECT_NEAR(f / decade, std::round(f / decade), 0.02 * f / decade) << f;
    }
    bool titled = false;
    for (const auto& [box, text] : Texts(scene))
        titled |= text == "frequency in Hz";
    EXPECT_TRUE(titled);
    // The read-out and the marker read through the same scale.
    Trigger("Marker");
    const int x = int(std::lround(scale.X(QuarterWave60)));
    Form3->PaintBox1MouseMove({}, x, 10);
    EXPECT_EQ(Form3->Panels[1]->text(), FormatFixed(scale.FrequencyAt(x), 0, 4) + " Hz");
    Trigger("LogFrequency");
    EXPECT_TRUE(Plot().IsDefaultPicture());
}

TEST_F(PlotResults, MarkerSnapsToTheNearestPeakOnRequest)
{
    ShowCylinder(60);
    Trigger("Marker");
    Trigger("SnapMarker");
    // A fifth above the first peak, nearer to it than to the second (3 times as high).
    const int x = int(std::lround(Plot().Frequency.X(1.5 * QuarterWave60)));
    Form3->PaintBox1MouseMove({}, x, 10);
    const MarkerSpot spot = MarkerAt(Plot(), x);
    const double frequency = spot.Text.section(' ', 0, 0).toDouble();
    // The tolerance is far below the 2 Hz spacing of the curve, so the marker has to give the
    // peak's own frequency, 143.03 Hz. The point it stands on is still the nearest computed one,
    // 144 Hz, as checked next.
    EXPECT_NEAR(frequency, QuarterWave60, 0.1) << spot.Text.toStdString();
    EXPECT_EQ(spot.Point, NearestPoint(Plot(), QuarterWave60));
    Trigger("SnapMarker");
    EXPECT_NEAR(MarkerAt(Plot(), x).Text.section(' ', 0, 0).toDouble(), 1.5 * QuarterWave60, 2);
}

TEST_F(PlotResults, ValueZoomGivesWayToTheNextCurveWhileTheFrequencyZoomStays)
{
    ShowCylinder(60);
    // A range of 0 to 1 megohm would cut the peaks of any following curve, which is why it must
    // not be carried over to the next one, while the frequencies are.
    ShowLimits(Plot(), {100, 1000}, std::pair(0.0, 1.0));
    Form3->Redraw();
    ShowCylinder(45);
    EXPECT_EQ(Plot().ShownFrequencyRange(), std::make_pair(100.0, 1000.0));
    EXPECT_FALSE(Plot().View.Ranges[0].Set);
    const auto [low, high] = ValueExtent(Plot(), PlotQuantity::Magnitude, 100, 1000);
    EXPECT_GE(Plot().Panels.at(0).Upper, high); // no peak cut off
}

TEST_F(PlotResults, DecibelAndPhaseViewsDrawTheirOwnGrids)
{
    ShowCylinder(60);
    Trigger("DecibelMagnitude");
    ASSERT_EQ(Plot().Panels.size(), 1u);
    const PlotPanel decibels = Plot().Panels[0];
    EXPECT_EQ(decibels.Unit, " dB");
    // The lossless peaks rise far above 1 MOhm, the minima far below: the range spans 0 dB.
    EXPECT_LT(decibels.Lower, 0);
    EXPECT_GT(decibels.Upper, 20);
    EXPECT_GE(GridRows(0, decibels.Height).size(), 3u);
    Form3->PaintBox1MouseMove({}, 10, decibels.Height / 2);
    EXPECT_TRUE(Form3->Panels[2]->text().endsWith(" dB"));

    Trigger("PhaseBelow");
    ASSERT_EQ(Plot().Panels.size(), 2u);
    const PlotPanel phase = Plot().Panels[1];
    EXPECT_EQ(phase.Top, Plot().Panels[0].Height);
    // The impedance of a passive pipe has a phase between -90 and 90 degrees, so the panel's range
    // is fixed and not fitted to the curve.
    EXPECT_EQ(phase.Lower, -90);
    EXPECT_EQ(phase.Upper, 90);
    // Zero degrees half way down the lower panel, between the separator and the bottom.
    EXPECT_TRUE(
        GridRows(phase.Top + 1, phase.Top + phase.Height).count(phase.Top + phase.Height / 2));
    // The panel under the pointer decides what is read out: in the upper one the value ends in dB,
    // here in degrees.
    Form3->PaintBox1MouseMove({}, 10, phase.Top + phase.Height / 2);
    EXPECT_EQ(Form3->Panels[2]->text().right(4), " deg");

    Trigger("LinearMagnitude");
    Trigger("PhaseBelow"); // unchecks it
    EXPECT_TRUE(Plot().IsDefaultPicture());
}

TEST_F(PlotResults, ViewAxesStepByOneTwoFiveWithRoomyLabelsThatNeverCollide)
{
    struct Case
    {
        const char* name;
        std::function<void()> show;
        QSize size; // of the picture; empty: the window's
    };
    // The case that raises the frequency limit has to stay last, since the clean-up at the end of
    // each pass does not set that limit back.
    const Case cases[] = {
        {"narrow, kept, real and imaginary",
         [&] {
             ShowCylinder(60), Trigger("KeepCurve"), ShowCylinder(59);
             Trigger("RealAndImaginary");
         },
         {300, 170}},
        {"dB", [&] { ShowCylinder(60), Trigger("DecibelMagnitude"); }},
        {"phase below", [&] { ShowCylinder(60), Trigger("PhaseBelow"); }},
        {"real and imaginary", [&] { ShowCylinder(60), Trigger("RealAndImaginary"); }},
        {"kept", [&] { ShowCylinder(60), Trigger("KeepCurve"), ShowCylinder(59); }},
        {"zoomed",
         [&] {
             ShowCylinder(60);
             Plot().View.FrequencyZoomed = true;
             Plot().View.LowerFrequency = 100, Plot().View.HigherFrequency = 251;
         }},
        {"10 to 10000 Hz",
         [&] {
             ASSERT_NE(VUMSetParameter(Simulator, "HigherFrequencyLimit = 10000"), nullptr);
             ShowCylinder(60), Trigger("PhaseBelow");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        // A default QSize counts as empty, so cases without a size take the window's. The scene is
        // drawn for any size without resizing the window.
        const int w = c.size.isEmpty() ? PlotBitmap->Width() : c.size.width();
        const int h = c.size.isEmpty() ? PlotBitmap->Height() : c.size.height();
        const PlotScene scene = RenderPlot(Plot(), w, h);
        const auto texts = Texts(scene);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto& [box, text] = texts[i];
            EXPECT_TRUE(QRect(0, 0, w, h).contains(box)) << text.toStdString();
            // Rejects a negative zero such as "-0" or "-0.0", which rounding a tiny negative value
            // would produce on an axis.
            EXPECT_FALSE(QRegularExpression("^-0(\\.0*)?$").match(text).hasMatch());
            // Starts after i, so each pair of labels is compared once and none with itself.
            for (std::size_t k = i + 1; k < texts.size(); ++k)
                EXPECT_FALSE(box.intersects(texts[k].first))
                    << text.toStdString() << " covers " << texts[k].second.toStdString();
        }
        const std::vector<double> frequencies = FrequencyLines(scene, Plot());
        ASSERT_GE(frequencies.size(), 3u);
        const double step = frequencies[1] - frequencies[0];
        // Both lines were rounded to whole pixels, so their distance may be off by up to two
        // pixels' worth of Hz.
        EXPECT_TRUE(IsOneTwoFive(step, 2 / Plot().Frequency.PixelsPerUnit))
            << step;     // read back from whole pixels
        int numbers = 0; // labels that are plain numbers: the grids'
        for (const auto& [box, text] : texts) {
            bool isNumber = false;
            text.toDouble(&isNumber);
            numbers += isNumber;
        }
        // At least every second frequency line must carry a number, and each panel two values. Ten
        // lines and two panels ask for 5 + 4 = 9 numbers.
        EXPECT_GE(numbers, int(frequencies.size()) / 2 + 2 * int(Plot().Panels.size()));
        // Room above the highest point of the curves for the captions and the legend.
        for (const PlotPanel& panel : Plot().Panels) {
            if (panel.Quantity == PlotQuantity::Phase)
                continue;
            const auto [lower, upper] = Plot().ShownFrequencyRange();
            const double highest = FittedRange(Plot(), panel.Quantity, lower, upper).second;
            // The difference between the panel's upper end and the highest value, turned into
            // pixels, is the free space above the curve, and it must hold at least one line of
            // text.
            EXPECT_GE(panel.Top + (panel.Upper - highest) * panel.PixelsPerUnit,
                      panel.Top + QFontMetrics(QFont()).height());
        }
        // Puts everything a case may have changed in the plot back: kept curves, zoom, magnitude
        // scale and phase panels. The phase actions toggle, so they are triggered only where they
        // are checked.
        Plot().KeptCurves.clear();
        Plot().View = {};
        Trigger("LinearMagnitude");
        for (const char* action : {"PhaseBelow", "PhaseOnly"})
            if (Form3->findChild<QAction*>(action)->isChecked())
                Trigger(action);
    }
}

TEST_F(PlotResults, ReadOutGivesTheCurveAtThePointersFrequencyAndFollowsANewCurve)
{
    ShowCylinder(60);
    Trigger("DecibelMagnitude");
    const int x = PlotBitmap->Width() / 3;
    Form3->PaintBox1MouseMove({}, x, 10);
    const QString high = Form3->Panels[2]->text();
    Form3->PaintBox1MouseMove({}, x, PlotBitmap->Height() - 30);
    // Works the value out from the model on each call, so the same function serves the first curve
    // and the one calculated later under the resting pointer.
    EXPECT_EQ(Form3->Panels[2]->text(), high); // the pointer's height does not count
    // Between the computed points around the pointer's frequency, on the 2 Hz grid from 10 Hz.
    const auto expected = [&] {
        const double f = Plot().Frequency.FrequencyAt(x);
        // At a third of the width the frequency is 606.67 Hz, which gives index 298, the point at
        // 606 Hz. The pointer is then 0.67 / 2 = 0.33 of the way to the next point, and the mean
        // is taken between the decibel values, not between the ohms.
        const std::size_t i = std::size_t((f - 10) / 2);
        const auto db = [&](std::size_t k) {
            return 20 * std::log10(std::abs(Plot().Impedances[k]) / 1e6);
        };
        const double t = (f - Plot().Frequencies[i]) / 2;
        return FormatFixed(db(i) + (db(i + 1) - db(i)) * t, 3) + " dB";
    };
    EXPECT_EQ(high, expected());
    ShowCylinder(45); // a new calculation while the pointer rests
    EXPECT_NE(Form3->Panels[2]->text(), high);
    EXPECT_EQ(Form3->Panels[2]->text(), expected());
}

TEST_F(PlotResults, MarkerFollowsThePointerOverThePictureWithoutChangingIt)
{
    ShowCylinder(60);
    Trigger("Marker");
    const int x = PlotBitmap->Width() / 3;
    Form3->PaintBox1MouseMove({}, x, 10);
    // The point nearest to the pointer's frequency on the 2 Hz grid from 10 Hz.
    const double f = Plot().Frequency.FrequencyAt(x);
    // The marker stands on a computed point, unlike the read-out, which interpolates: 606.67 Hz
    // rounds to point 298, that is 606.0 Hz.
    const int point = int(std::lround((f - 10) / 2));
    ASSERT_EQ(NearestPoint(Plot(), f), point);
    const double phase = std::arg(Plot().Impedances[std::size_t(point)]) * 180 / std::acos(-1.0);
    EXPECT_TRUE(MarkerText(Plot(), point).startsWith(FormatFixed(10 + 2 * point, 1) + " Hz  "));
    EXPECT_TRUE(MarkerText(Plot(), point).endsWith("  " + FormatFixed(phase, 1) + " deg"));
    // The marker is laid over the picture only where it is shown. Keeping it out of the plot's
    // bitmap means a moving pointer needs no new drawing of the curves.
    EXPECT_TRUE(HasMarkerColor(Form3->PaintBox1->Shown()));
    EXPECT_FALSE(Shows(MarkerColor)); // the plot itself stays as it was
}

// Switched on with its key, the marker shows under the resting pointer at once.
TEST_F(PlotResults, MarkerShowsWhereThePointerRestsWithoutAMove)
{
    ShowCylinder(60);
    QCursor::setPos(Form3->PaintBox1->mapToGlobal(QPoint(PlotBitmap->Width() / 3, 10)));
    QCoreApplication::processEvents(); // the move, before the marker is on
    Trigger("Marker");
    EXPECT_TRUE(HasMarkerColor(Form3->PaintBox1->Shown()));
    // The pointer belongs to the whole test program, not to this fixture, so its place would carry
    // over.
    QCursor::setPos(Form3->mapToGlobal(QPoint(-100, -100))); // off the plot for the next tests
}

// Asked for again, a minimised plot or resonance table comes back where the user sees it.
TEST_F(PlotResults, AMinimisedPlotOrTableComesBackWhenAskedFor)
{
    ShowCylinder(60);
    Form3->showMinimized();
    ShowCylinder(50);
    // Showing a new curve must bring a minimised window back, as the user would otherwise not
    // notice the result.
    EXPECT_FALSE(Form3->isMinimized());
    Trigger("ResonanceTable");
    QWidget* table = Form3->Menu->Table;
    ASSERT_NE(table, nullptr);
    table->showMinimized();
    Trigger("ResonanceTable");
    EXPECT_FALSE(table->isMinimized());
    EXPECT_TRUE(table->isVisible());
}

TEST_F(PlotResults, CurveCsvReadsBackAsTheCurve)
{
    ShowCylinder(60);
    QTemporaryDir folder;
    SaveAs = folder.filePath("curve.csv");
    Trigger("ExportCsv");
    EXPECT_TRUE(Messages.empty());
    const QStringList lines = ReadAll(*SaveAs).split('\n', Qt::SkipEmptyParts);
    const PlotModel& plot = Plot();
    ASSERT_EQ(lines.size(), int(plot.Frequencies.size()) + 1);
    EXPECT_EQ(lines[0], "frequency,real,imaginary,magnitude,phase");
    for (std::size_t i = 0; i < plot.Frequencies.size(); ++i) {
        const QStringList cells = lines[int(i) + 1].split(',');
        ASSERT_EQ(cells.size(), 5);
        // Exact equality is meant: the file must hold enough digits for each number to read back
        // as the same double.
        EXPECT_EQ(cells[0].toDouble(), plot.Frequencies[i]);
        EXPECT_EQ(cells[1].toDouble(), plot.Impedances[i].real());
        EXPECT_EQ(cells[2].toDouble(), plot.Impedances[i].imag());
        EXPECT_EQ(cells[3].toDouble(), Magnitudes[i]);
    }
}

TEST_F(PlotResults, PictureExportsShowThePlotWithItsMarkerAndWholeLabels)
{
    ShowCylinder(60);
    Trigger("Marker");
    const int w = PlotBitmap->Width(), h = PlotBitmap->Height();
    const int x = w / 3;
    Form3->PaintBox1MouseMove({}, x, 10);
    QTemporaryDir folder;
    SaveAs = folder.filePath("plot.png");
    Trigger("ExportPng");
    const QImage png = QImage(*SaveAs).convertToFormat(QImage::Format_RGB32);
    // The plain picture's frequency labels start 13 rows above the bottom: the picture grows
    // to hold them whole.
    const int labelsBottom = h - 13 + QFontMetrics(QFont()).height();
    ASSERT_EQ(png.size(), QSize(w, std::max(h, labelsBottom)));
    const QImage& shown = Form3->PaintBox1->Shown();
    // Both images are brought to the same format first, since QImage compares equal only then. The
    // added rows below are left out of the comparison.
    EXPECT_EQ(png.copy(0, 0, w, h), shown.convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(HasMarkerColor(png));

    SaveAs = folder.filePath("plot.svg");
    Trigger("ExportSvg");
    const QString svg = ReadAll(*SaveAs);
    EXPECT_TRUE(svg.contains("<svg")) << svg.left(200).toStdString();
    EXPECT_TRUE(svg.contains("400 Hz"));
    EXPECT_TRUE(svg.contains("polyline"));
    const double f = Plot().Frequency.FrequencyAt(x);
    // SVG is XML, so characters with a meaning there are escaped in the file, and the expected
    // text has to be escaped likewise.
    EXPECT_TRUE(svg.contains(MarkerText(Plot(), NearestPoint(Plot(), f)).toHtmlEscaped()));
    EXPECT_TRUE(Messages.empty());
}

TEST_F(PlotResults, LightExportsAreDarkOnWhite)
{
    ShowCylinder(60);
    Trigger("PhaseBelow");
    Trigger("LightExports");
    QTemporaryDir folder;
    SaveAs = folder.filePath("plot.png");
    Trigger("ExportPng");
    const QImage png = QImage(*SaveAs).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(png.isNull());
    std::map<uint32_t, int> counts;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x)
            ++counts[png.pixel(x, y) & 0xFFFFFF];
    // The colour with the most pixels is taken as the ground, so no particular place in the
    // picture has to be free of lines.
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](auto a, auto b) { return a.second < b.second; });
    EXPECT_EQ(most->first, 0xFFFFFFu); // the ground
    EXPECT_EQ(counts.count(0x000000), 0u);
    EXPECT_EQ(counts.count(0x80FF00), 0u); // the screen's green curve (as 0xRRGGBB)...
    for (const auto& [color, count] : counts)
        if (color != 0xFFFFFF) {
            const int r = color >> 16, g = (color >> 8) & 0xFF, b = color & 0xFF;
            // The weighted sum is the usual brightness of a colour, 0 for black and 255 for white.
            // Below 160 everything that is not ground stays readable on white; pale shades such as
            // 0xC0C0C0, with 192, would fail.
            EXPECT_LT(0.299 * r + 0.587 * g + 0.114 * b, 160) << std::hex << color;
        }
    SaveAs = folder.filePath("plot.svg");
    Trigger("ExportSvg");
    EXPECT_TRUE(ReadAll(*SaveAs).contains("#ffffff"));
    EXPECT_TRUE(Messages.empty());
}

TEST_F(PlotResults, FailedWriteSaysSoAndLeavesWhatWasThere)
{
    ShowCylinder(60);
    QTemporaryDir folder;
    // A folder of the target's name, holding a file of its own.
    ASSERT_TRUE(QDir(folder.path()).mkdir("curve.csv"));
    // A folder already bearing the target's name makes the write fail on any system, without
    // touching access rights. The file inside shows whether a failed export removed or replaced
    // the folder.
    const QString inside = folder.filePath("curve.csv/old.txt");
    {
        QFile old(inside);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    SaveAs = folder.filePath("curve.csv");
    for (const char* action : {"ExportCsv", "ExportPng", "ExportSvg"}) {
        Messages.clear();
        Trigger(action);
        ASSERT_EQ(Messages.size(), 1u) << action;
        EXPECT_EQ(Messages[0].title, "Export failed");
        EXPECT_TRUE(Messages[0].text.contains(*SaveAs)) << Messages[0].text.toStdString();
        EXPECT_EQ(Messages[0].owner, Form3);
    }
    EXPECT_TRUE(QFileInfo(*SaveAs).isDir());
    EXPECT_EQ(ReadAll(inside), "old");
    // Also catches a temporary file left beside the target after the failure.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"curve.csv"}); // no half-written file beside it
}

TEST_F(PlotResults, ExportOnAFullDiskSaysSoAndKeepsTheOldFile)
{
    ShowCylinder(60);
    QTemporaryDir folder;
    SaveAs = folder.filePath("curve.csv");
    {
        QFile old(*SaveAs);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    for (const char* action : {"ExportCsv", "ExportPng", "ExportSvg"}) {
        Messages.clear();
        {
            // The disk is full only inside this block. It ends before the checks, so these run
            // under normal conditions.
            FullDisk disk;
            ASSERT_TRUE(disk.Filled);
            Trigger(action);
        }
        ASSERT_EQ(Messages.size(), 1u) << action;
        EXPECT_EQ(Messages[0].title, "Export failed");
        EXPECT_EQ(ReadAll(*SaveAs), "old") << action;
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"curve.csv"}); // no half-written file beside it
}

TEST_F(PlotResults, MenuItemsWaitForTheFirstCurve)
{
    // Before any curve is shown these actions do nothing at all: no empty curve is kept, no name
    // is asked for and no message appears.
    Trigger("KeepCurve");
    Trigger("KeepCurveAs");
    Trigger("ExportCsv");
    EXPECT_TRUE(Plot().KeptCurves.empty());
    EXPECT_TRUE(Prompted.empty());
    EXPECT_EQ(Form3->Panels[2]->text(), "Impedance");
    EXPECT_TRUE(Messages.empty());
    // A view chosen before is the view of the first curve.
    Trigger("DecibelMagnitude");
    ShowCylinder(60);
    EXPECT_EQ(Plot().Panels.at(0).Unit, " dB");
}

} // namespace
