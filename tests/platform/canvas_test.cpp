// Pixel semantics of the canvas: figures by two corners, opaque text, lines without their end
// pixel, opaque copies clipped at the edges.
#include "platform/bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <random>

using platform::Bitmap;
using platform::BrushStyle;

namespace {

// Colours carry red in the low byte and blue in the high byte, the reverse of the usual RGB hex
// notation.
constexpr uint32_t White = 0xFFFFFF, Red = 0x0000FF, Blue = 0xFF0000;

// Paints the whole bitmap in one colour. It changes the canvas's state and leaves it changed:
// solid brush, pen width 1, both in the fill colour. Tests therefore set their own pen and brush
// after calling it, not before.
void Fill(Bitmap& bitmap, uint32_t color)
{
    // A clear brush left by earlier drawing would paint the outline alone, so the style is set
    // before the rectangle.
    bitmap.Canvas().SetBrushStyle(BrushStyle::Solid);
    bitmap.Canvas().SetBrushColor(color);
    bitmap.Canvas().SetPenColor(color);
    bitmap.Canvas().SetPenWidth(1);
    bitmap.Canvas().Rectangle(0, 0, bitmap.Width(), bitmap.Height());
}

} // namespace

// Corners 2, 3 and 6, 8 cover columns 2 to 5 and rows 3 to 7. The pen takes the outermost pixels
// of that area, inside the corners, which leaves columns 3 to 4 and rows 4 to 6 to the brush.
TEST(Canvas, FilledRectangleCoversFirstCornerUpToSecondCornerExclusive)
{
    Bitmap bitmap(12, 12);
    Fill(bitmap, White);
    bitmap.Canvas().SetBrushColor(Red);
    bitmap.Canvas().SetPenColor(Blue);
    bitmap.Canvas().Rectangle(2, 3, 6, 8);
    EXPECT_EQ(bitmap.Pixel(2, 3), Blue);
    EXPECT_EQ(bitmap.Pixel(5, 7), Blue);
    EXPECT_EQ(bitmap.Pixel(5, 3), Blue);
    EXPECT_EQ(bitmap.Pixel(3, 4), Red);
    EXPECT_EQ(bitmap.Pixel(4, 6), Red);
    EXPECT_EQ(bitmap.Pixel(6, 7), White);
    EXPECT_EQ(bitmap.Pixel(5, 8), White);
    EXPECT_EQ(bitmap.Pixel(1, 3), White);
    EXPECT_EQ(bitmap.Pixel(2, 2), White);
}

// The outline lies where a filled rectangle would have it, on 5 and 14, and the ground inside
// shows through untouched.
TEST(Canvas, ClearBrushDrawsOnlyTheOutline)
{
    Bitmap bitmap(20, 20);
    Fill(bitmap, White);
    bitmap.Canvas().SetBrushStyle(BrushStyle::Clear);
    bitmap.Canvas().SetPenColor(Red);
    bitmap.Canvas().Rectangle(5, 5, 15, 15);
    EXPECT_EQ(bitmap.Pixel(5, 5), Red);
    EXPECT_EQ(bitmap.Pixel(14, 14), Red);
    EXPECT_EQ(bitmap.Pixel(14, 9), Red);
    EXPECT_EQ(bitmap.Pixel(10, 10), White);
    EXPECT_EQ(bitmap.Pixel(15, 15), White);
    EXPECT_EQ(bitmap.Pixel(15, 10), White);
}

TEST(Canvas, EllipseAndRoundRectStayInsideTheirCorners)
{
    // Pass 0 draws the ellipse, pass 1 the rounded rectangle; they share the first corner, 4, 4,
    // and the checks.
    for (int figure = 0; figure < 2; ++figure) {
        Bitmap bitmap(20, 20);
        Fill(bitmap, White);
        bitmap.Canvas().SetBrushColor(Red);
        bitmap.Canvas().SetPenColor(Red);
        if (figure == 0)
            bitmap.Canvas().Ellipse(4, 4, 8, 8);
        else
            bitmap.Canvas().RoundRect(4, 4, 14, 12, 4, 4);
        const int right = figure == 0 ? 8 : 14, bottom = figure == 0 ? 8 : 12;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                // The second corner is exclusive, so column 8 or 14 and row 8 or 12 must already
                // be untouched.
                if (x < 4 || y < 4 || x >= right || y >= bottom) {
                    ASSERT_EQ(bitmap.Pixel(x, y), White) << figure << " " << x << "," << y;
                }
            }
        // Guards against a figure that stays inside its corners by being too small: the middles of
        // the first and last rows must be reached, at column 6 for the ellipse and 9 for the
        // rounded rectangle.
        EXPECT_EQ(bitmap.Pixel(5, 5), Red);
        EXPECT_EQ(bitmap.Pixel((4 + right) / 2, 4), Red);
        EXPECT_EQ(bitmap.Pixel((4 + right) / 2, bottom - 1), Red);
    }
}

// Blocks' boxes, port dots and odd sizes: a figure is its own mirror image across both axes.
TEST(Canvas, RoundRectAndEllipseAreSymmetricInBothAxes)
{
    struct Case
    {
        int x1, y1, x2, y2, ellipseW, ellipseH; // ellipseW < 0: an ellipse
    };
    // The corner ellipse of the first two boxes is a fifth of the box's sides in whole numbers: 53
    // - 2 = 51 gives 10 and 25 - 2 = 23 gives 4. The other sizes mix odd and even sides, where
    // rounding to one side would show.
    const Case cases[] = {{2, 2, 53, 25, 51 / 5, 23 / 5}, {2, 2, 160, 27, 158 / 5, 25 / 5},
                          {3, 1, 40, 20, 8, 6},           {0, 0, 30, 16, 7, 5},
                          {5, 5, 9, 9, -1, -1},           {1, 2, 14, 9, -1, -1}};
    for (const Case& c : cases) {
        Bitmap bitmap(170, 40);
        Fill(bitmap, White);
        bitmap.Canvas().SetBrushColor(Red);
        bitmap.Canvas().SetPenColor(Blue);
        if (c.ellipseW < 0)
            bitmap.Canvas().Ellipse(c.x1, c.y1, c.x2, c.y2);
        else
            bitmap.Canvas().RoundRect(c.x1, c.y1, c.x2, c.y2, c.ellipseW, c.ellipseH);
        for (int y = c.y1; y < c.y2; ++y)
            for (int x = c.x1; x < c.x2; ++x) {
                // The last column is x2 - 1, so the mirror of x is x1 + x2 - 1 - x: in a box from
                // 2 to 53, column 2 pairs with 52.
                const int mirrorX = c.x1 + c.x2 - 1 - x, mirrorY = c.y1 + c.y2 - 1 - y;
                ASSERT_EQ(bitmap.Pixel(x, y), bitmap.Pixel(mirrorX, y))
                    << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " at " << x << "," << y;
                ASSERT_EQ(bitmap.Pixel(x, y), bitmap.Pixel(x, mirrorY))
                    << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " at " << x << "," << y;
            }
        // Symmetry alone would also hold for a plain rectangle or an empty box, so the cut corner,
        // the outline and the fill are checked too.
        EXPECT_EQ(bitmap.Pixel(c.x1, c.y1), White); // the corner is cut
        EXPECT_EQ(bitmap.Pixel((c.x1 + c.x2) / 2, c.y1), Blue);
        EXPECT_EQ(bitmap.Pixel((c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2), Red);
    }
}

// The figure's definition: a pixel is painted when its centre lies in the rectangle with
// quarter-ellipse corners, in the pen's colour when a pixel within the pen's width straight
// across or down is not. Checked on figures that leave the bitmap on every side.
TEST(Canvas, RoundRectPaintsThePixelsWhoseCentresLieInTheFigure)
{
    struct Case
    {
        int x1, y1, x2, y2, ellipseW, ellipseH, penWidth;
        BrushStyle brush;
    };
    // Besides figures crossing the bitmap's edges, the cases cover a corner ellipse taller than
    // its figure, a figure one pixel wide, which is outline throughout, and square corners from a
    // zero ellipse.
    const Case cases[] = {{2, 2, 53, 25, 10, 4, 1, BrushStyle::Solid},
                          {-7, 3, 20, 30, 12, 40, 1, BrushStyle::Solid},
                          {30, -5, 75, 12, 45, 17, 2, BrushStyle::Solid},
                          {-3, -4, 80, 50, 9, 7, 3, BrushStyle::Clear},
                          {10, 10, 11, 25, 4, 4, 1, BrushStyle::Solid},
                          {5, 5, 40, 30, 0, 0, 2, BrushStyle::Solid}};
    for (const Case& c : cases) {
        // The radii are half the corner ellipse but at most half the figure's side: a height of 27
        // with an ellipse 40 high gives 13.5, not 20. This also keeps the limits of the clamp in
        // the next function in order, which std::clamp requires.
        const double rx = std::clamp(c.ellipseW / 2.0, 0.0, (c.x2 - c.x1) / 2.0);
        const double ry = std::clamp(c.ellipseH / 2.0, 0.0, (c.y2 - c.y1) / 2.0);
        // Tells how far a pixel's centre lies beyond the straight part of a side, in radii: 0
        // between the corners, up to 1 in size at the edge. From 2 to 53 with radius 5, centre 2.5
        // clamps to 7 and gives -0.9. A zero radius returns 0 and avoids the division.
        const auto fraction = [](double centre, int low, int high, double radius) {
            return radius <= 0
                       ? 0.0
                       : (centre - std::clamp(centre, low + radius, high - radius)) / radius;
        };
        const auto inside = [&](int x, int y) {
            if (x < c.x1 || x >= c.x2 || y < c.y1 || y >= c.y2)
                return false;
            // Half a pixel is added because the centre decides. In the first case pixel 2, 2 has u
            // = -0.9 and v = -0.75, whose squares sum to 1.37, so it is outside; pixel 4, 2 has u
            // = -0.5, sum 0.81, and is inside.
            const double u = fraction(x + 0.5, c.x1, c.x2, rx);
            const double v = fraction(y + 0.5, c.y1, c.y2, ry);
            return u * u + v * v <= 1;
        };
        Bitmap bitmap(60, 40);
        Fill(bitmap, White);
        bitmap.Canvas().SetBrushColor(Red);
        bitmap.Canvas().SetBrushStyle(c.brush);
        bitmap.Canvas().SetPenColor(Blue);
        bitmap.Canvas().SetPenWidth(c.penWidth);
        bitmap.Canvas().RoundRect(c.x1, c.y1, c.x2, c.y2, c.ellipseW, c.ellipseH);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) {
                bool outline = false;
                // The neighbours are asked of the figure, not of the bitmap, so a figure cut off
                // by the bitmap's edge gets no outline along the cut. A pen of width 2 also marks
                // pixels whose second neighbour is outside.
                for (int k = 1; k <= c.penWidth; ++k)
                    outline = outline || !inside(x - k, y) || !inside(x + k, y) ||
                              !inside(x, y - k) || !inside(x, y + k);
                // The order decides the colour: outside comes first, then the outline over the
                // fill, and a clear brush leaves the ground white.
                const uint32_t expected = !inside(x, y)                  ? White
                                          : outline                      ? Blue
                                          : c.brush == BrushStyle::Solid ? Red
                                                                         : White;
                ASSERT_EQ(bitmap.Pixel(x, y), expected)
                    << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " at " << x << "," << y;
            }
    }
}

// The port dot: a 4 x 4 ellipse leaves out the four corner pixels, whose centres lie outside it.
TEST(Canvas, FourByFourEllipseIsRoundNotSquare)
{
    Bitmap bitmap(10, 10);
    Fill(bitmap, White);
    bitmap.Canvas().SetBrushColor(Red);
    bitmap.Canvas().SetPenColor(Red);
    bitmap.Canvas().Ellipse(3, 4, 7, 8);
    // From the middle of the ellipse a corner pixel's centre is 1.5 off on both axes: 2.25 + 2.25
    // = 4.5, more than the squared radius 4. Its neighbour in the row has 0.25 + 2.25 = 2.5 and is
    // painted.
    const char* const expected[] = {".XX.", "XXXX", "XXXX", ".XX."};
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inBox = x >= 3 && x < 7 && y >= 4 && y < 8;
            // inBox is tested first and so keeps the indices into the pattern between 0 and 3.
            const bool dot = inBox && expected[y - 4][x - 3] == 'X';
            EXPECT_EQ(bitmap.Pixel(x, y), dot ? Red : White) << x << "," << y;
        }
}

// The pen still moves to the end pixel without painting it. The next line starts there and paints
// it, so joined lines have no gap, and just the end of the last one stays bare.
TEST(Canvas, LineToLeavesOutTheEndPixel)
{
    Bitmap bitmap(20, 20);
    Fill(bitmap, White);
    bitmap.Canvas().SetPenColor(Red);
    bitmap.Canvas().MoveTo(2, 5);
    bitmap.Canvas().LineTo(10, 5);
    EXPECT_EQ(bitmap.Pixel(2, 5), Red);
    EXPECT_EQ(bitmap.Pixel(9, 5), Red);
    EXPECT_EQ(bitmap.Pixel(10, 5), White);
    bitmap.Canvas().LineTo(10, 12); // continues from the pen position
    EXPECT_EQ(bitmap.Pixel(10, 5), Red);
    EXPECT_EQ(bitmap.Pixel(10, 11), Red);
    EXPECT_EQ(bitmap.Pixel(10, 12), White);
}

// Every pixel of the line but its last, one per step along the longer axis, each within half
// a pixel of the exact line: in the eight directions and for steep and shallow slopes.
TEST(Canvas, LineToCoversItsStartAndLeavesOutItsEndInEveryDirection)
{
    const platform::Point from{15, 15};
    const platform::Point offsets[] = {{8, 0},  {-8, 0},  {0, 8},   {0, -8},   {8, 8},   {-8, -8},
                                       {8, -8}, {-8, 8},  {3, 11},  {-3, 11},  {3, -11}, {-3, -11},
                                       {11, 3}, {-11, 3}, {11, -3}, {-11, -3}, {1, 2},   {-2, -1}};
    for (const platform::Point& d : offsets) {
        // Starting from the middle of a 31 x 31 bitmap, offsets up to 11 stay between 4 and 26, so
        // no line is clipped and the count of pixels is exact.
        Bitmap bitmap(31, 31);
        Fill(bitmap, White);
        bitmap.Canvas().SetPenColor(Red);
        bitmap.Canvas().MoveTo(from.x, from.y);
        bitmap.Canvas().LineTo(from.x + d.x, from.y + d.y);
        // One pixel per step of the longer axis: the offset 3, 11 gives 11 pixels, a diagonal of 8
        // gives 8.
        const int steps = std::max(std::abs(d.x), std::abs(d.y));
        int red = 0;
        for (int y = 0; y < 31; ++y)
            for (int x = 0; x < 31; ++x)
                red += bitmap.Pixel(x, y) == Red;
        EXPECT_EQ(red, steps) << d.x << "," << d.y;
        EXPECT_EQ(bitmap.Pixel(from.x + d.x, from.y + d.y), White) << d.x << "," << d.y;
        // Together with the exact count, finding a pixel near every step rules out both gaps and
        // strays. The loop stops before the end point, which must be white.
        for (int k = 0; k < steps; ++k) {
            const double t = double(k) / steps;
            const double exactX = from.x + t * d.x, exactY = from.y + t * d.y;
            bool found = false;
            // For 3, 11 at step 5 the exact point is 16.36, 20, so column 16 is accepted. For 1, 2
            // at step 1 it is 15.5, 16, where both neighbouring columns are half a pixel away and
            // either will do.
            for (int y = 0; y < 31; ++y)
                for (int x = 0; x < 31; ++x)
                    found = found || (bitmap.Pixel(x, y) == Red && std::abs(x - exactX) <= 0.5 &&
                                      std::abs(y - exactY) <= 0.5);
            EXPECT_TRUE(found) << d.x << "," << d.y << " step " << k;
        }
    }
}

// Zero-length steps, steep and shallow slopes, points off the bitmap, wide pens.
TEST(Canvas, LinesToDrawsTheSamePixelsAsLineToThroughEachPoint)
{
    // A fixed seed gives the same points in every run, so a failing trial number can be repeated.
    // Adding or removing a draw changes all the points after it.
    std::mt19937 random(7);
    for (int penWidth : {1, 3}) {
        for (int trial = 0; trial < 50; ++trial) {
            std::vector<platform::Point> points;
            // The bound is drawn anew at each check of the loop. It is between 1 and 12, so a path
            // has at least one point and at most 12, before the repeated one is added.
            for (int k = 0; k < 1 + int(random() % 12); ++k)
                points.push_back({int(random() % 40) - 5, int(random() % 40) - 5});
            // Every fifth trial repeats its last point, which ends the path with a step of length
            // zero.
            if (trial % 5 == 0)
                points.push_back(points.back());
            // Both canvases start with the same pen at 3, 4, so a difference can come from nothing
            // but the way the points are passed. Coordinates run from -5 to 34, past each edge of
            // the 30 x 30 bitmap.
            Bitmap chain(30, 30), batch(30, 30);
            for (Bitmap* bitmap : {&chain, &batch}) {
                Fill(*bitmap, White);
                bitmap->Canvas().SetPenColor(Red);
                bitmap->Canvas().SetPenWidth(penWidth);
                bitmap->Canvas().MoveTo(3, 4);
            }
            for (const platform::Point& p : points)
                chain.Canvas().LineTo(p.x, p.y);
            batch.Canvas().LinesTo(points);
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 30; ++x)
                    ASSERT_EQ(batch.Pixel(x, y), chain.Pixel(x, y))
                        << "pen " << penWidth << ", trial " << trial << " at " << x << "," << y;
        }
    }
}

TEST(Canvas, TextSitsByItsTopLeftCornerOnAnOpaqueBrushBackground)
{
    Bitmap bitmap(200, 40);
    Fill(bitmap, White);
    auto& canvas = bitmap.Canvas();
    canvas.SetFont("MS Sans Serif", 10);
    canvas.SetBrushColor(Blue);
    canvas.SetFontColor(Red);
    // The extent is measured after the font is set, as it depends on the canvas's current font.
    const QSize extent = canvas.TextExtent("Hello");
    ASSERT_GT(extent.width(), 0);
    ASSERT_GT(extent.height(), 0);
    canvas.TextOut(10, 7, "Hello");
    // The background fills exactly the measured extent: its first and last pixels have the brush's
    // colour, and the pixels just beyond it keep the ground.
    EXPECT_EQ(bitmap.Pixel(10, 7), Blue);
    EXPECT_EQ(bitmap.Pixel(10 + extent.width() - 1, 7 + extent.height() - 1), Blue);
    EXPECT_EQ(bitmap.Pixel(9, 7), White);
    EXPECT_EQ(bitmap.Pixel(10 + extent.width(), 7), White);
    EXPECT_EQ(bitmap.Pixel(10, 7 + extent.height()), White);
    // Smoothed glyph edges would blend red and blue into further colours, so any pixel that is
    // neither counts against the test. The lower bound on red makes sure that something was
    // written at all.
    int glyphPixels = 0, otherPixels = 0;
    for (int y = 7; y < 7 + extent.height(); ++y)
        for (int x = 10; x < 10 + extent.width(); ++x) {
            const uint32_t pixel = bitmap.Pixel(x, y);
            glyphPixels += pixel == Red;
            otherPixels += pixel != Red && pixel != Blue;
        }
    EXPECT_GT(glyphPixels, 10);
    EXPECT_EQ(otherPixels, 0) << "text must be drawn without antialiasing";
}

TEST(Canvas, TextExtentGrowsWithTheText)
{
    Bitmap bitmap(1, 1);
    bitmap.Canvas().SetFont("MS Sans Serif", 10);
    const QSize one = bitmap.Canvas().TextExtent("M");
    const QSize two = bitmap.Canvas().TextExtent("MM");
    // The widths of letters simply add up, without extra space between or around them, and the
    // height comes from the font rather than the text.
    EXPECT_EQ(two.width(), 2 * one.width());
    EXPECT_EQ(two.height(), one.height());
    // The size is in points: 10 points are larger than 8.
    bitmap.Canvas().SetFont("MS Sans Serif", 8);
    EXPECT_LT(bitmap.Canvas().TextExtent("MM").height(), two.height());
}

TEST(Canvas, DrawCopiesOpaquelyAndClipsAtEveryEdge)
{
    Bitmap source(4, 3);
    Fill(source, Red);
    source.Canvas().SetPenColor(Blue);
    source.Canvas().MoveTo(0, 0);
    // The end pixel is left out, so drawing to 4 covers columns 0 to 3, the full row. The blue row
    // lets the checks notice a copy shifted up or down.
    source.Canvas().LineTo(4, 0); // top row blue
    const struct
    {
        // The places are: fully inside, cut at the lower right, cut at the upper left so that the
        // blue row is lost, a single visible pixel, and wholly outside.
        int x, y;
    } places[] = {{0, 0}, {8, 8}, {-2, -1}, {9, 9}, {-10, 0}};
    for (const auto& place : places) {
        Bitmap target(10, 10);
        Fill(target, White);
        target.Canvas().Draw(place.x, place.y, source);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                // Target coordinates turned back into the source's: placed at -2, -1, target pixel
                // 0, 0 must show source pixel 2, 1, which is red.
                const int sx = x - place.x, sy = y - place.y;
                const bool inside = sx >= 0 && sx < 4 && sy >= 0 && sy < 3;
                const uint32_t expected = !inside ? White : sy == 0 ? Blue : Red;
                ASSERT_EQ(target.Pixel(x, y), expected) << place.x << "," << place.y;
            }
    }
}

TEST(Canvas, PolylineOfWidthTwoCoversItsPath)
{
    Bitmap bitmap(40, 40);
    Fill(bitmap, White);
    bitmap.Canvas().SetPenColor(Red);
    bitmap.Canvas().SetPenWidth(2);
    bitmap.Canvas().Polyline({{5, 5}, {30, 5}, {30, 30}});
    // The loops check the path itself and not on which side the second pixel of the width falls.
    // They leave out the corner and the ends, so they say nothing about how those are shaped.
    for (int x = 6; x < 30; ++x)
        EXPECT_EQ(bitmap.Pixel(x, 5), Red) << x;
    for (int y = 6; y < 30; ++y)
        EXPECT_EQ(bitmap.Pixel(30, y), Red) << y;
    EXPECT_EQ(bitmap.Pixel(20, 20), White);
}

// Every figure a canvas draws, from corners the test gives: drawn on a bitmap holding only a
// part of itself, each pixel of that part is the one the whole bitmap gets.
void DrawEveryFigure(Bitmap& bitmap)
{
    // Filling first also resets the brush and pen, so the drawing is the same whatever was done to
    // the canvas before.
    Fill(bitmap, White);
    platform::Canvas& canvas = bitmap.Canvas();
    canvas.SetPenColor(Red);
    canvas.SetBrushColor(Blue);
    canvas.Rectangle(30, 20, 90, 70);
    canvas.RoundRect(50, 40, 140, 100, 20, 16);
    canvas.Ellipse(10, 60, 70, 110);
    canvas.SetPenWidth(2);
    canvas.Polyline({{5, 5}, {130, 15}, {60, 115}});
    // Back to width 1, so that both widths and both ways of drawing joined lines are covered.
    canvas.SetPenWidth(1);
    canvas.MoveTo(140, 0);
    canvas.LinesTo({{0, 119}, {149, 60}});
    canvas.SetFontColor(Red);
    // The brush is still blue here, so the text brings an opaque background along, and that has to
    // be cut to the kept part as well.
    canvas.TextOut(70, 50, "Kept");
    Bitmap block(30, 12);
    Fill(block, Red);
    canvas.Draw(95, 35, block);
}

TEST(Canvas, ABitmapHoldingAPartDrawsThatPartAsTheWholeDoes)
{
    Bitmap whole(150, 120);
    DrawEveryFigure(whole);
    // The parts are one in the middle, the whole, and two that reach past the bitmap. Those are
    // reduced to the overlap: from 120, 90 it is 30 x 30, from -20, -20 it is 30 x 25.
    for (const QRect& part : {QRect(40, 30, 60, 50), QRect(0, 0, 150, 120), QRect(120, 90, 100, 100),
                              QRect(-20, -20, 50, 45)}) {
        Bitmap kept(150, 120);
        // The part is chosen before anything is drawn. Drawing and reading afterwards still use
        // the whole bitmap's coordinates, although the stored image has just the size of the part.
        kept.KeepOnly(part);
        const QRect held = part.intersected(QRect(0, 0, 150, 120));
        ASSERT_EQ(kept.Kept(), held);
        ASSERT_EQ(kept.Image().size(), held.size()) << "only the part costs memory";
        DrawEveryFigure(kept);
        // QRect's bottom() and right() are the last row and column inside it, hence <= and not <.
        for (int y = held.top(); y <= held.bottom(); ++y)
            for (int x = held.left(); x <= held.right(); ++x)
                ASSERT_EQ(kept.Pixel(x, y), whole.Pixel(x, y)) << x << "," << y;
    }
}

TEST(Canvas, ACopyToACornerNearTheLargestIntLeavesTheTargetAlone)
{
    Bitmap source(60, 25);
    Fill(source, Red);
    Bitmap target(100, 100);
    Fill(target, White);
    const int largest = std::numeric_limits<int>::max();
    // Adding the source's size to such a corner leaves the range of int: largest - 17 + 60, for
    // instance. The clipping must therefore not rely on that sum. The last corner lies equally far
    // off on the negative side.
    for (const QPoint corner : {QPoint(largest - 17, largest), QPoint(largest, 10),
                                QPoint(10, largest - 1), QPoint(-largest, -largest)})
        platform::CopyPixels(source.Image(), target.Image(), corner.x(), corner.y());
    // Comparing whole images catches a single stray pixel. The lambda returns its image by value,
    // so the result outlives the bitmap it was drawn on.
    EXPECT_EQ(target.Image(), [] {
        Bitmap white(100, 100);
        Fill(white, White);
        return white.Image();
    }());
}
