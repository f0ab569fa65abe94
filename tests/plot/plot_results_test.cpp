// What the plot offers beyond the plain curve: the resonance table, exports, zoom, dB and phase
// views, kept curves; all on the library's lossless cylinder, whose resonances are known.
#include "common/simulation_context.h"
#include "platform/bitmap.h"
#include "platform/file_chooser.h"
#include "platform/name_prompt.h"
#include "platform/paint_box.h"
#include "plot/format_fixed.h"
#include "plot/kept_curves.h"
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
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

namespace {

class PlotResults : public WindowsTest
{
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        ASSERT_NE(VUMSetParameter(Simulator, "Losses = 0"), nullptr) << VUMGetLastErrorMessage();
        platform::SetSaveFileChooser(
            [this](QWidget*, const QString&, const QString&) { return SaveAs; });
        platform::SetNamePrompt(
            [this](QWidget* owner, const QString& label, const QString& suggestion) {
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
        platform::SetSaveFileChooser({});
        platform::SetNamePrompt({});
        WindowsTest::TearDown();
    }

    // Shows the input impedance of a lossless cylinder of radius 0.75 cm closed at the input and
    // ideally open at the far end; its peaks lie at odd multiples of c / 4L (c = 343.282 m/s at
    // 20 degrees, Benade's fit as in Keefe 1984).
    void ShowCylinder(double lengthCm)
    {
        const std::string n = std::to_string(++Count);
        const VUMHandle pipe = VUMCreateElement(Simulator, ("Pipe" + n).c_str(), "Cylinder");
        const VUMHandle end = VUMCreateElement(Simulator, ("End" + n).c_str(), "TerminationModel");
        std::ostringstream settings;
        settings << "Pipe" << n << ".length = " << lengthCm << "; Pipe" << n
                 << ".radius = 0.75; End" << n << ".termination = Reflecting";
        ASSERT_NE(VUMSetParameter(Simulator, settings.str().c_str()), nullptr);
        const VUMHandle circuit = VUMCreateCircuit(Simulator, ("Circuit" + n).c_str());
        VUMAppendReference(circuit, pipe);
        VUMAppendReference(circuit, end);
        const VUMHandle curve = VUMInputImpedance(circuit);
        ASSERT_NE(curve, nullptr) << VUMGetLastErrorMessage();
        PlotTitle = QString("Input impedance of Pipe%1").arg(Count);
        Form3->ShowImpedance(curve);
    }
    static PlotModel& Plot() { return Form3->Model; }
    static void Trigger(const char* action)
    {
        QAction* found = Form3->findChild<QAction*>(action);
        ASSERT_NE(found, nullptr) << action;
        found->trigger();
    }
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
            int grey = 0;
            for (int x = 0; x < PlotBitmap->Width(); ++x)
                grey += PlotBitmap->Pixel(x, y) == GridColor;
            if (grey > PlotBitmap->Width() / 2)
                rows.insert(y);
        }
        return rows;
    }
    static bool Shows(uint32_t color)
    {
        for (int y = 0; y < PlotBitmap->Height(); ++y)
            for (int x = 0; x < PlotBitmap->Width(); ++x)
                if (PlotBitmap->Pixel(x, y) == color)
                    return true;
        return false;
    }
    static QString ReadAll(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

    static constexpr double QuarterWave60 = 343.282 / (4 * 0.6); // 143.034 Hz
    int Count = 0;
    std::optional<QString> SaveAs;
    // What the name prompt was asked, and the answer it gives (nothing: cancelled).
    struct NamePromptCall
    {
        QWidget* owner;
        QString label, suggestion;
    };
    std::vector<NamePromptCall> Prompted;
    std::optional<QString> TypedName;
};

// The texts of a picture with the boxes they cover, in the font the picture is drawn in.
std::vector<std::pair<QRect, QString>> Texts(const PlotScene& scene)
{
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
    std::vector<double> frequencies;
    for (const SceneFigure& figure : scene.Figures)
        if (figure.Shape == SceneFigure::Kind::Polyline && figure.Color == GridColor &&
            figure.Points.size() == 2 && figure.Points[0].x == figure.Points[1].x)
            frequencies.push_back(figure.Points[0].x / PixelsPerHz + plot.LowestGridFrequency);
    return frequencies;
}

// True when the step lies within the tolerance of 1, 2 or 5 times a power of ten.
bool IsOneTwoFive(double step, double tolerance)
{
    const double decade = std::pow(10.0, std::floor(std::log10(step)));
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
    ASSERT_TRUE(table->isVisible());
    // 143.03, 429.10, 715.17, 1001.24, 1287.31, 1573.38 Hz below 1800 Hz.
    ASSERT_EQ(table->Table->rowCount(), 6);
    const auto cell = [&](int row, int column) { return table->Table->item(row, column)->text(); };
    EXPECT_EQ(cell(0, 0), "143.03");
    EXPECT_EQ(cell(3, 0), "1001.24");
    EXPECT_EQ(cell(0, 3), "D3"); // 45.4 cents below D3 (146.83 Hz)
    EXPECT_EQ(cell(0, 4), "-45.4");
    EXPECT_EQ(cell(2, 5), "5.000"); // odd harmonics only
    EXPECT_EQ(cell(0, 7), "peak");

    table->Minima->setChecked(true); // minima at multiples of c / 2L between the peaks
    ASSERT_EQ(table->Table->rowCount(), 12);
    EXPECT_EQ(cell(1, 0), "286.07");
    EXPECT_EQ(cell(1, 7), "minimum");

    // Copy puts what is shown on the clipboard, the headers with their units.
    Form3->Menu->Table->Copy();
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
    ASSERT_EQ(table->CompareWith->count(), 2);
    table->CompareWith->setCurrentIndex(1);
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
    EXPECT_EQ(exported[1], QString(copied[1]).replace('\t', ','));
}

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
        if (cell(row, 0).isEmpty()) { // a kept peak no shown one is paired with
            ++unpairedKept;
            EXPECT_EQ(cell(row, 9), "no match");
            continue;
        }
        if (cell(row, 9) == "no match")
            continue;
        ++pairs;
        EXPECT_LT(std::abs(cell(row, 9).toDouble()), 1000) << row;
    }
    EXPECT_GT(pairs, 0);
    EXPECT_EQ(table->Table->rowCount() - unpairedKept, int(table->Resonances().size()));
}

TEST_F(PlotResults, KeptCurvesSurviveTheNextCalculationWithTheirLegend)
{
    ShowCylinder(60);
    Trigger("KeepCurve");
    ASSERT_EQ(Plot().KeptCurves.size(), 1u);
    EXPECT_TRUE(Plot().KeptCurves[0].Name.startsWith("Pipe1 "));
    const uint32_t kept = Plot().KeptCurves[0].Color;
    ShowCylinder(50);
    ASSERT_EQ(Plot().KeptCurves.size(), 1u);
    EXPECT_TRUE(Shows(kept));
    EXPECT_TRUE(Shows(CurveColor));
    EXPECT_EQ(Plot().ShownCurveName, "Pipe2");
    // Twelve colours apart; the thirteenth is refused with a message and changes nothing.
    for (int i = 1; i < MaxKeptCurves; ++i)
        Trigger("KeepCurve");
    std::set<uint32_t> colors;
    for (const KeptCurve& curve : Plot().KeptCurves)
        colors.insert(curve.Color);
    EXPECT_EQ(colors.size(), std::size_t(MaxKeptCurves));
    EXPECT_FALSE(colors.count(CurveColor));
    EXPECT_FALSE(colors.count(GridColor));
    Trigger("KeepCurve");
    EXPECT_EQ(Plot().KeptCurves.size(), std::size_t(MaxKeptCurves));
    ASSERT_EQ(Messages.size(), 1u);
    Trigger("ClearKept");
    EXPECT_TRUE(Plot().KeptCurves.empty());
    EXPECT_FALSE(Shows(kept));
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
    EXPECT_EQ(kept.Frequencies, Plot().Frequencies);
    EXPECT_EQ(kept.Impedances, Plot().Impedances);
    EXPECT_TRUE(Shows(kept.Color)); // drawn, with its legend
    Trigger("ResonanceTable");
    EXPECT_EQ(Form3->Menu->Table->CompareWith->itemText(1), "open pipe 60 cm");
    EXPECT_TRUE(Messages.empty());
}

TEST_F(PlotResults, KeepCurveAsWithABlankNameKeepsTheSuggestedName)
{
    ShowCylinder(60);
    for (const char* blank : {"", "   ", "\t \n"}) {
        TypedName = blank;
        Trigger("KeepCurveAs");
        ASSERT_FALSE(Prompted.empty());
        ASSERT_FALSE(Plot().KeptCurves.empty());
        EXPECT_EQ(Plot().KeptCurves.back().Name, Prompted.back().suggestion) << blank;
    }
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

TEST_F(PlotResults, ZoomedGridReformsForTheShownRangeAndHomeReturns)
{
    ShowCylinder(60);
    const int w = PlotBitmap->Width(), h = PlotBitmap->Height();
    const std::set<int> whole = GreyColumns(0);
    // Drag from 100 Hz to 250 Hz, over the upper half of the magnitudes.
    const auto x = [&](double f) { return int(std::lround((f - 10) * w / 1790.0)); };
    ASSERT_TRUE(ZoomToRectangle(Plot(), x(100), 0, x(250), h / 2));
    Form3->Redraw();
    const auto [lower, upper] = Plot().ShownFrequencyRange();
    EXPECT_NEAR(lower, 100, 1790.0 / w);
    EXPECT_NEAR(upper, 250, 1790.0 / w);
    // Lines within the dragged frequencies, and the megohms of the dragged range.
    const std::vector<double> lines = FrequencyLines(RenderPlot(Plot(), w, h), Plot());
    ASSERT_GE(lines.size(), 4u);
    EXPECT_GE(lines.front(), lower);
    EXPECT_LE(lines.back(), upper);
    const PlotPanel& panel = Plot().Panels.at(0);
    EXPECT_NEAR(panel.Upper, MaxMagnitude / 1e6, MaxMagnitude / 1e6 * 2 / h);
    EXPECT_NEAR(panel.Lower, MaxMagnitude / 2e6, MaxMagnitude / 1e6 * 2 / h);
    EXPECT_GE(GridRows(0, panel.Height).size(), 2u);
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
    const double f = at.x() / PixelsPerHz + Plot().LowestGridFrequency;
    QWheelEvent wheel(at, Form3->PaintBox1->mapToGlobal(at), {}, {0, 120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Form3->PaintBox1, &wheel);
    const auto [lower, upper] = Plot().ShownFrequencyRange();
    EXPECT_NEAR(upper - lower, 0.8 * 1790, 1e-6);
    EXPECT_NEAR(at.x() / PixelsPerHz + Plot().LowestGridFrequency, f,
                1e-6); // pointer keeps its place
    const std::vector<double> lines = FrequencyLines(RenderPlot(Plot(), w, h), Plot());
    ASSERT_GE(lines.size(), 4u);
    EXPECT_GE(lines.front(), lower);
    EXPECT_LE(lines.back(), upper);
    QTest::mouseDClick(Form3->PaintBox1, Qt::LeftButton, {}, at);
    EXPECT_FALSE(Plot().View.FrequencyZoomed);
    EXPECT_EQ(Plot().ShownFrequencyRange(), std::make_pair(10.0, 1800.0));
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
    EXPECT_EQ(phase.Lower, -90);
    EXPECT_EQ(phase.Upper, 90);
    // Zero degrees half way down the lower panel, between the separator and the bottom.
    EXPECT_TRUE(
        GridRows(phase.Top + 1, phase.Top + phase.Height).count(phase.Top + phase.Height / 2));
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
    };
    const Case cases[] = {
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
        const int w = PlotBitmap->Width(), h = PlotBitmap->Height();
        const PlotScene scene = RenderPlot(Plot(), w, h);
        const auto texts = Texts(scene);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto& [box, text] = texts[i];
            EXPECT_TRUE(QRect(0, 0, w, h).contains(box)) << text.toStdString();
            EXPECT_FALSE(QRegularExpression("^-0(\\.0*)?$").match(text).hasMatch());
            for (std::size_t k = i + 1; k < texts.size(); ++k)
                EXPECT_FALSE(box.intersects(texts[k].first))
                    << text.toStdString() << " covers " << texts[k].second.toStdString();
        }
        const std::vector<double> frequencies = FrequencyLines(scene, Plot());
        ASSERT_GE(frequencies.size(), 4u);
        const double step = frequencies[1] - frequencies[0];
        EXPECT_TRUE(IsOneTwoFive(step, 2 / PixelsPerHz)) << step; // read back from whole pixels
        int numbers = 0; // labels that are plain numbers: the grids'
        for (const auto& [box, text] : texts) {
            bool isNumber = false;
            text.toDouble(&isNumber);
            numbers += isNumber;
        }
        EXPECT_GE(numbers, int(frequencies.size()) / 2 + 2 * int(Plot().Panels.size()));
        // Room above the highest point of the curves for the captions and the legend.
        for (const PlotPanel& panel : Plot().Panels) {
            if (panel.Quantity == PlotQuantity::Phase)
                continue;
            const auto [lower, upper] = Plot().ShownFrequencyRange();
            const double highest = FittedRange(Plot(), panel.Quantity, lower, upper).second;
            EXPECT_GE(panel.Top + (panel.Upper - highest) * panel.PixelsPerUnit,
                      panel.Top + QFontMetrics(QFont()).height());
        }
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
    EXPECT_EQ(Form3->Panels[2]->text(), high); // the pointer's height does not count
    // Between the computed points around the pointer's frequency, on the 2 Hz grid from 10 Hz.
    const auto expected = [&] {
        const double f = x / PixelsPerHz + Plot().LowestGridFrequency;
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
    const double f = x / PixelsPerHz + Plot().LowestGridFrequency;
    const int point = int(std::lround((f - 10) / 2));
    ASSERT_EQ(NearestPoint(Plot(), f), point);
    const double phase = std::arg(Plot().Impedances[std::size_t(point)]) * 180 / std::acos(-1.0);
    EXPECT_TRUE(MarkerText(Plot(), point).startsWith(FormatFixed(10 + 2 * point, 1) + " Hz  "));
    EXPECT_TRUE(MarkerText(Plot(), point).endsWith("  " + FormatFixed(phase, 1) + " deg"));
    const QImage& shown = Form3->PaintBox1->Shown();
    bool marked = false;
    for (int y = 0; y < shown.height() && !marked; ++y)
        for (int column = 0; column < shown.width() && !marked; ++column)
            marked = (shown.pixel(column, y) & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_TRUE(marked);
    EXPECT_FALSE(Shows(MarkerColor)); // the plot itself stays as it was
}

// Switched on with its key, the marker shows under the resting pointer at once.
TEST_F(PlotResults, MarkerShowsWhereThePointerRestsWithoutAMove)
{
    ShowCylinder(60);
    QCursor::setPos(Form3->PaintBox1->mapToGlobal(QPoint(PlotBitmap->Width() / 3, 10)));
    QCoreApplication::processEvents(); // the move, before the marker is on
    Trigger("Marker");
    const QImage& shown = Form3->PaintBox1->Shown();
    bool marked = false;
    for (int y = 0; y < shown.height() && !marked; ++y)
        for (int column = 0; column < shown.width() && !marked; ++column)
            marked = (shown.pixel(column, y) & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_TRUE(marked);
    QCursor::setPos(Form3->mapToGlobal(QPoint(-100, -100))); // off the plot for the next tests
}

// Asked for again, a minimised plot or resonance table comes back where the user sees it.
TEST_F(PlotResults, AMinimisedPlotOrTableComesBackWhenAskedFor)
{
    ShowCylinder(60);
    Form3->showMinimized();
    ShowCylinder(50);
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
        EXPECT_EQ(cells[0].toDouble(), plot.Frequencies[i]);
        EXPECT_EQ(cells[1].toDouble(), plot.Impedances[i].real());
        EXPECT_EQ(cells[2].toDouble(), plot.Impedances[i].imag());
        EXPECT_EQ(cells[3].toDouble(), Magnitudes[i]);
    }
}

TEST_F(PlotResults, PictureExportsShowThePlot)
{
    ShowCylinder(60);
    QTemporaryDir folder;
    SaveAs = folder.filePath("plot.png");
    Trigger("ExportPng");
    EXPECT_EQ(QImage(*SaveAs).convertToFormat(QImage::Format_RGB32),
              PlotBitmap->Image().convertToFormat(QImage::Format_RGB32));
    SaveAs = folder.filePath("plot.svg");
    Trigger("ExportSvg");
    const QString svg = ReadAll(*SaveAs);
    EXPECT_TRUE(svg.contains("<svg")) << svg.left(200).toStdString();
    EXPECT_TRUE(svg.contains("400 Hz"));
    EXPECT_TRUE(svg.contains("polyline"));
    EXPECT_TRUE(Messages.empty());
}

TEST_F(PlotResults, FailedWriteSaysSoAndLeavesWhatWasThere)
{
    ShowCylinder(60);
    QTemporaryDir folder;
    // A folder of the target's name, holding a file of its own.
    ASSERT_TRUE(QDir(folder.path()).mkdir("curve.csv"));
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
