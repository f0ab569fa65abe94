// The impedance plot window: its layout, the grids drawn into PlotBitmap, the curve and the
// mouse read-out, on the real library's simulator range.
#include "common/simulation_context.h"
#include "platform/bitmap.h"
#include "platform/paint_box.h"
#include "plot/format_fixed.h"
#include "plot/plot_drawing.h"
#include "plot/plot_window.h"
#include "support/event_wait.h"
#include "support/windows_fixture.h"

#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace {

// Compares plot pixels with positions worked out here from the range and the bitmap size, so a
// drawing error can't hide behind the code under test. The helpers read PlotBitmap's current size
// at each call; expected sets must be built after a resize, not before.
class PlotWindow : public WindowsTest
{
protected:
    // A failing ASSERT in this helper, as in ResizeShown, leaves only the helper; the calling test
    // runs on.
    static void SetRange(const char* assignments)
    {
        ASSERT_NE(VUMSetParameter(Simulator, assignments), nullptr) << VUMGetLastErrorMessage();
    }
    // A shown window takes a new size at once and redraws through FormResize.
    static void ResizeShown(int w, int h)
    {
        Form3->show();
        Form3->resize(w, h);
        // The bitmap is 17 rows shorter than the window because the status bar takes the bottom.
        // Waiting on both dimensions keeps a test from reading pixels of the old size.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return PlotBitmap->Width() == w && PlotBitmap->Height() == h - 17; },
            EventWaitLimit));
    }
    static int Width() { return PlotBitmap->Width(); }
    static int Height() { return PlotBitmap->Height(); }
    // The columns of one row that carry the grid colour.
    static std::set<int> GreyColumns(int y)
    {
        // Labels are drawn in the grid colour too, and a horizontal grid line would fill the whole
        // row, so callers must pick a row clear of both.
        std::set<int> columns;
        for (int x = 0; x < Width(); ++x)
            if (PlotBitmap->Pixel(x, y) == GridColor)
                columns.insert(x);
        return columns;
    }
    // Callers pass the last column: magnitude labels start at column 0, so on the right edge only
    // the horizontal lines are found.
    static std::set<int> GreyRows(int x)
    {
        std::set<int> rows;
        for (int y = 0; y < Height(); ++y)
            if (PlotBitmap->Pixel(x, y) == GridColor)
                rows.insert(y);
        return rows;
    }
    // Takes the cached limits as they stand at the call, so the grid has to be drawn first when a
    // test has changed the range.
    static std::set<int> FrequencyColumns(std::initializer_list<double> frequencies)
    {
        return FrequencyColumns(frequencies, CachedLowerLimit, CachedHigherLimit);
    }
    // With a width of 771 and 10 to 1800 Hz, 400 Hz gives 390 * 771 / 1790 = 167.98, column 168.
    // The limits must differ, as their difference is the divisor.
    static std::set<int> FrequencyColumns(std::initializer_list<double> frequencies, double lower,
                                          double upper)
    {
        std::set<int> columns;
        for (double f : frequencies)
            columns.insert(int(std::nearbyint((f - lower) * Width() / (upper - lower))));
        return columns;
    }
    // The input impedance of one cylinder over the simulator's range as it is now.
    static VUMHandle CylinderImpedance()
    {
        VUMHandle element = VUMCreateElement(Simulator, "Pipe", "Cylinder");
        VUMHandle circuit = VUMCreateCircuit(Simulator, "PipeCircuit");
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
        EXPECT_TRUE(VUMAppendReference(circuit, element)) << VUMGetLastErrorMessage();
        VUMHandle curve = VUMInputImpedance(circuit);
        EXPECT_NE(curve, nullptr) << VUMGetLastErrorMessage();
        return curve;
    }
    // Rows count down from the top, so the scaled value is taken from the height: 8 of 34 MOhm at
    // 223 rows is 52.47, rounded to 52, row 171. A magnitude of 0 would give Height(), one row
    // below the bitmap.
    static std::set<int> MagnitudeRows(std::initializer_list<double> megohms, double upper)
    {
        std::set<int> rows;
        for (double m : megohms)
            rows.insert(Height() - int(std::nearbyint(m * Height() / upper)));
        return rows;
    }
};

TEST_F(PlotWindow, HasItsCaptionLayoutAndStatusPanels)
{
    EXPECT_EQ(Form3->windowTitle(), "Form3");
    EXPECT_FALSE(Form3->isVisible());
    // Before the first show these figures are the client area; the next test finds the same
    // figures as the outer size once the frame exists.
    EXPECT_EQ(Form3->geometry(), QRect(206, 305, 771, 240));
    EXPECT_EQ(Form3->PaintBox1->geometry(), QRect(0, 0, 771, 240 - 17));
    EXPECT_EQ(Form3->StatusBar1->geometry(), QRect(0, 240 - 17, 771, 17));
    EXPECT_EQ(Form3->PaintBox1->cursor().shape(), Qt::CrossCursor);
    const std::pair<const char*, int> panels[] = {
        {"Element", 200}, {"Frequency", 100}, {"Impedance", 100}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Form3->Panels[i]->text(), panels[i].first);
        EXPECT_EQ(Form3->Panels[i]->width(), panels[i].second);
    }
    EXPECT_EQ(Width(), Form3->PaintBox1->width());
    EXPECT_EQ(Height(), Form3->PaintBox1->height());
}

TEST_F(PlotWindow, ShownWindowMeasures771By240WithItsFrame)
{
    Form3->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form3, EventWaitLimit));
    const QMargins frame = Form3->windowHandle()->frameMargins();
    // With an empty frame the client and outer sizes would be equal, and the checks below could
    // not tell which one the window keeps.
    ASSERT_FALSE(frame.isNull()) << "the offscreen platform frames its windows";
    EXPECT_EQ(Form3->frameGeometry(), QRect(206, 305, 771, 240));
    const QSize client = QSize(771, 240).shrunkBy(frame);
    EXPECT_EQ(Form3->PaintBox1->geometry(), QRect(0, 0, client.width(), client.height() - 17));
    EXPECT_EQ(PlotBitmap->Width(), client.width());
}

TEST_F(PlotWindow, StatusPanelsNeverOverlapInANarrowWindow)
{
    Form3->Panels[0]->setText("Input impedance of Mouthpiece");
    Form3->Panels[1]->setText("1800 Hz");
    Form3->Panels[2]->setText("12.345 MOhm");
    // The panels ask for 200 + 100 + 100 = 400 pixels, so 771 holds them all, 250 ends inside the
    // second and 120 inside the first.
    const int widths[] = {771, 250, 120};
    for (int width : widths) {
        Form3->resize(width, 240);
        Form3->show();
        QCoreApplication::processEvents();
        int left = 0;
        for (const QLabel* panel : Form3->Panels) {
            // Each panel keeps its own place and width, starting where the one before ends.
            EXPECT_EQ(panel->x(), left) << width;
            EXPECT_EQ(panel->y(), 0) << width;
            EXPECT_EQ(panel->height(), Form3->StatusBar1->height()) << width;
            left += panel->width();
        }
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j)
                EXPECT_FALSE(Form3->Panels[i]->geometry().intersects(Form3->Panels[j]->geometry()))
                    << width << ": panels " << i << " and " << j;
    }
}

TEST_F(PlotWindow, FirstGridSpansTheDefaultRangeAndZeroTo34Megohms)
{
    // The literal frequencies and the 34 MOhm below hold only for this starting state, so the test
    // stops here if it differs.
    ASSERT_EQ(CachedLowerLimit, 10);
    ASSERT_EQ(CachedHigherLimit, 1800);
    // Row 2 lies above every magnitude label; only the frequency lines cross it.
    EXPECT_EQ(GreyColumns(2), FrequencyColumns({400, 800, 1200, 1600}));
    EXPECT_EQ(GreyRows(Width() - 1), MagnitudeRows({8, 16, 24, 32}, 34));
}

TEST_F(PlotWindow, FrequencyGridOf0To2000HzHasNoLineAtTheEnds)
{
    // 0 and 2000 are themselves multiples of 400, so this range shows that a line falling exactly
    // on either end is left out.
    SetRange("LowerFrequencyLimit = 0; HigherFrequencyLimit = 2000;");
    // A span of 0.5 MOhm gets no magnitude line, which leaves the middle row free to show the
    // frequency lines alone.
    DrawAxes(Form3->Model, *PlotBitmap, 0, 0.5);
    EXPECT_EQ(GreyColumns(Height() / 2), FrequencyColumns({400, 800, 1200, 1600}));
    EXPECT_EQ(PixelsPerHz, Width() / 2000.0);
}

TEST_F(PlotWindow, FrequencyLabelsStandBelowTheirLines)
{
    DrawAxes(Form3->Model, *PlotBitmap, 0, 0.5);
    // " 400 Hz" starts 12 pixels left of its line, on the bottom 13 rows.
    platform::Bitmap label(200, 40);
    label.Canvas().SetBrushColor(0);
    label.Canvas().SetPenColor(0);
    label.Canvas().Rectangle(0, 0, 200, 40);
    label.Canvas().SetFontColor(GridColor);
    label.Canvas().TextOut(0, 0, " 400 Hz");
    const QSize extent = label.Canvas().TextExtent(" 400 Hz");
    const int x = *FrequencyColumns({400}).begin() - 12;
    // Only 13 rows remain below the label's top, so a taller font is compared just as far as the
    // bitmap reaches.
    for (int dy = 0; dy < std::min(13, extent.height()); ++dy)
        for (int dx = 0; dx < extent.width(); ++dx)
            ASSERT_EQ(PlotBitmap->Pixel(x + dx, Height() - 13 + dy), label.Pixel(dx, dy))
                << dx << "," << dy;
}

TEST_F(PlotWindow, MagnitudeGridCases)
{
    struct Case
    {
        double upper;
        std::initializer_list<double> lines;
    };
    // Zero never gets a line. The list members stay valid because initialising the array in place
    // ties their storage to it; a Case copied out would not prolong that storage.
    const Case cases[] = {{25.3, {8, 16, 24}}, {0.5, {}}, {0.9, {0.8}}};
    for (const Case& c : cases) {
        DrawAxes(Form3->Model, *PlotBitmap, 0, c.upper);
        EXPECT_EQ(GreyRows(Width() - 1), MagnitudeRows(c.lines, c.upper)) << c.upper;
        EXPECT_DOUBLE_EQ(PixelsPerMOhm, Height() / c.upper);
    }
}

TEST_F(PlotWindow, MagnitudeLineOf0Point8IsLabelledOne)
{
    DrawAxes(Form3->Model, *PlotBitmap, 0, 0.9);
    // At 223 rows, 0.8 * 223 / 0.9 = 198.2 puts the line on row 25, and the label's top is
    // expected 7 rows higher, on row 18. The text shows whole megohms, hence 1 for 0.8.
    const int y = *MagnitudeRows({0.8}, 0.9).begin();
    platform::Bitmap expected(100, 20);
    expected.Canvas().SetBrushColor(0);
    expected.Canvas().SetPenColor(0);
    expected.Canvas().Rectangle(0, 0, 100, 20);
    expected.Canvas().SetFontColor(GridColor);
    expected.Canvas().TextOut(0, 0, "1 MOhm");
    const QSize extent = expected.Canvas().TextExtent("1 MOhm");
    for (int dy = 0; dy < extent.height(); ++dy)
        for (int dx = 0; dx < extent.width(); ++dx)
            ASSERT_EQ(PlotBitmap->Pixel(dx, y - 7 + dy), expected.Pixel(dx, dy)) << dx << "," << dy;
}

TEST_F(PlotWindow, EmptyOrReversedFrequencyRangeDrawsWithoutFrequencyLines)
{
    // Goes down by one on each pass, 700 then 699, because resizing to the size already held would
    // cause no redraw and leave the previous grid in place.
    int width = 700;
    for (const char* range : {"LowerFrequencyLimit = 500; HigherFrequencyLimit = 500;",
                              "LowerFrequencyLimit = 1800; HigherFrequencyLimit = 10;"}) {
        SetRange(range);
        ResizeShown(width--, 200); // a resize redraws the grid from the simulator's range
        EXPECT_TRUE(GreyColumns(2).empty()) << range;
        EXPECT_EQ(PixelsPerHz, 0);
        // With a scale of 0 there is no frequency to derive from x, so column 100 must read as the
        // lower limit: " 500 Hz", then "1800 Hz".
        Form3->PaintBox1MouseMove({}, 100, 50);
        EXPECT_EQ(Form3->Panels[1]->text(), FormatFixed(CachedLowerLimit, 0, 4) + " Hz");
    }
}

TEST_F(PlotWindow, CurveKeepsItsOwnFrequencyRangeAfterTheSimulatorsChanges)
{
    SetRange("LowerFrequencyLimit = 10; HigherFrequencyLimit = 1800; FrequencyStep = 10;");
    VUMHandle curve = CylinderImpedance();
    // Lowered after the curve was computed. A grid drawn from the simulator's range would now lack
    // the lines at 1200 and 1600 Hz.
    SetRange("HigherFrequencyLimit = 900;");
    Form3->ShowImpedance(curve);
    EXPECT_EQ(GreyColumns(2), FrequencyColumns({400, 800, 1200, 1600}, 10, 1800));
    // x = Width() is one past the last column and maps exactly to the upper limit; y = Height()
    // likewise maps to zero magnitude.
    Form3->PaintBox1MouseMove({}, Width(), Height());
    EXPECT_EQ(Form3->Panels[1]->text(), "1800 Hz");
    // The redraw on resize is a separate path from ShowImpedance, and it too must use the curve's
    // range.
    ResizeShown(600, 250);
    EXPECT_EQ(GreyColumns(2), FrequencyColumns({400, 800, 1200, 1600}, 10, 1800));
    Form3->PaintBox1MouseMove({}, 0, Height());
    EXPECT_EQ(Form3->Panels[1]->text(), "  10 Hz");
    Form3->PaintBox1MouseMove({}, Width(), Height());
    EXPECT_EQ(Form3->Panels[1]->text(), "1800 Hz");
}

TEST_F(PlotWindow, HugeFrequencyRangeEnds)
{
    // Near 1e20 neighbouring doubles are 16384 apart, so adding a 400 Hz step changes nothing and
    // a loop advancing that way would never end. 65536 is four such gaps, which keeps the range
    // wider than zero. Returning from DrawAxes at all is the main check.
    SetRange("LowerFrequencyLimit = 1e20; HigherFrequencyLimit = 1e20 + 65536;");
    DrawAxes(Form3->Model, *PlotBitmap, 0, 1e300);
    EXPECT_GT(PixelsPerHz, 0);
}

TEST_F(PlotWindow, ZeroMagnitudeSpanDrawsNoMagnitudeLine)
{
    DrawAxes(Form3->Model, *PlotBitmap, 0, 0);
    EXPECT_TRUE(GreyRows(Width() - 1).empty());
    EXPECT_EQ(PixelsPerMOhm, 0);
    Form3->PaintBox1MouseMove({}, 0, 10);
    EXPECT_EQ(Form3->Panels[2]->text(), "0.000 MOhm");
}

TEST_F(PlotWindow, ReadOutAtTheLeftEdgeIsTheLowerLimit)
{
    Form3->PaintBox1MouseMove({}, 0, Height());
    EXPECT_EQ(Form3->Panels[1]->text(), "  10 Hz");
    EXPECT_EQ(Form3->Panels[2]->text(), "0.000 MOhm");
    // Half way up a 0..34 MOhm grid.
    Form3->PaintBox1MouseMove({}, Width(), Height() / 2);
    // Height() / 2 is an integer division, so an odd height is not split evenly: at 223 rows, 112
    // rows from the bottom read 17.076 MOhm, not 17.
    const double magnitude = (Height() - Height() / 2) / (Height() / 34.0);
    EXPECT_EQ(Form3->Panels[1]->text(), "1800 Hz");
    EXPECT_EQ(Form3->Panels[2]->text(), QString::number(magnitude, 'f', 3) + " MOhm");
}

TEST_F(PlotWindow, OnePointCurveIsAMoveWithoutALine)
{
    // Magnitudes are in ohms while DrawAxes takes megohms, so 2e6 here goes with the upper limit
    // of 2 below.
    Magnitudes = {2e6};
    MinMagnitude = 0;
    MaxMagnitude = 2e6;
    DrawAxes(Form3->Model, *PlotBitmap, 0, 2);
    DrawCurve(*PlotBitmap);
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
            ASSERT_NE(PlotBitmap->Pixel(x, y), CurveColor) << x << "," << y;
}

TEST_F(PlotWindow, CurvePointsAreSpreadByIndex)
{
    // Four points: x at 0, W/4, W/2, 3W/4; the last point lies one step short of the edge.
    Magnitudes = {1e6, 1e6, 1e6, 1e6};
    MinMagnitude = 0;
    MaxMagnitude = 2e6;
    DrawAxes(Form3->Model, *PlotBitmap, 0, 2);
    DrawCurve(*PlotBitmap);
    // All points are half the maximum, so the curve is flat and lies on one row. At 223 rows,
    // 111.5 rounds to the even 112, giving row 111.
    const int y = Height() - int(std::nearbyint(Height() / 2.0));
    std::set<int> curve;
    for (int x = 0; x < Width(); ++x)
        if (PlotBitmap->Pixel(x, y) == CurveColor)
            curve.insert(x);
    ASSERT_FALSE(curve.empty());
    EXPECT_EQ(*curve.begin(), 0);
    // For a width of 771 the last point is at 578.25, column 578. A line leaves out its end pixel,
    // so the curve stops at 577.
    EXPECT_EQ(*curve.rbegin(), int(std::nearbyint(3 * (Width() / 4.0))) - 1); // end excluded
}

TEST_F(PlotWindow, CurveIsOneConnectedLineThroughAllButItsLastPoint)
{
    // Steep and shallow rises and falls, as the peaks of an impedance curve.
    Magnitudes.clear();
    for (int i = 0; i < 300; ++i)
        Magnitudes.push_back(1e6 * (1.1 + std::sin(i * 0.3) * std::sin(i * 0.021)));
    MinMagnitude = 0;
    MaxMagnitude = *std::max_element(Magnitudes.begin(), Magnitudes.end());
    DrawAxes(Form3->Model, *PlotBitmap, 0, MaxMagnitude / 1e6);
    DrawCurve(*PlotBitmap);
    std::set<std::pair<int, int>> curve;
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
            if (PlotBitmap->Pixel(x, y) == CurveColor)
                curve.insert({x, y});
    const int n = int(Magnitudes.size());
    // Leaves out the last point, since no further segment starts there to colour its pixel.
    for (int i = 0; i + 1 < n; ++i) {
        const int x = int(std::nearbyint(i * (double(Width()) / n)));
        const int y = Height() - int(std::nearbyint(Magnitudes[i] * (Height() / MaxMagnitude)));
        ASSERT_TRUE(curve.count({x, y})) << "point " << i << " at " << x << "," << y;
    }
    // Eight-connected pieces of the drawn pixels: one.
    std::set<std::pair<int, int>> reached = {*curve.begin()};
    std::vector<std::pair<int, int>> open = {*curve.begin()};
    while (!open.empty()) {
        const auto [x, y] = open.back();
        open.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (curve.count({x + dx, y + dy}) && reached.insert({x + dx, y + dy}).second)
                    open.push_back({x + dx, y + dy});
    }
    // Only curve pixels are ever reached, so equal sizes mean that no piece is cut off from the
    // rest.
    EXPECT_EQ(reached.size(), curve.size());
}

TEST_F(PlotWindow, ResizeRedrawsGridAndCurveAtTheNewSize)
{
    Magnitudes = {0, 3e6, 1e6};
    MinMagnitude = 0;
    MaxMagnitude = 3e6;
    // Neither DrawAxes nor DrawCurve is called here: the grid and the curve found below must both
    // come from the resize itself.
    ResizeShown(500, 300);
    EXPECT_EQ(GreyColumns(2), FrequencyColumns({400, 800, 1200, 1600}));
    bool curveDrawn = false;
    for (int y = 0; y < Height() && !curveDrawn; ++y)
        for (int x = 0; x < Width() && !curveDrawn; ++x)
            curveDrawn = PlotBitmap->Pixel(x, y) == CurveColor;
    EXPECT_TRUE(curveDrawn);
    // The mask drops the alpha byte, so only the colours of the shown image and the bitmap are
    // compared.
    EXPECT_EQ(Form3->PaintBox1->Shown().pixel(250, 2) & 0xFFFFFF,
              QImage(PlotBitmap->Image()).pixel(250, 2) & 0xFFFFFF);
}

} // namespace
