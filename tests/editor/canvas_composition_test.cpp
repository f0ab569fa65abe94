// The canvas: the hint on an empty circuit, the snap marker, the background without a block,
// the paint box showing the screen bitmap, resizing, and scrolling a canvas larger than the
// window.
#include "editor/editor_fixture.h"
#include "model/circuit_capture.h"
#include "platform/canvas_area.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Builds small circuits with the fixture's helpers, makes the form redraw, and reads single pixels
// and whole images back. Drawing runs in two stages that the tests compare: BackgroundBitmap holds
// the blocks and wires, ScreenBitmap adds the marker and a block being dragged, and the paint box
// shows the latter. After a resize the pending events are processed before sizes and scroll bars
// are looked at. The bitmaps are addressed in canvas coordinates even when they hold just the part
// in view, whereas the image shown by the paint box starts at the visible corner.
constexpr uint32_t Black = 0x000000, Grey = 0xBBBBBB, Lime = 0x00FF00;

using CanvasTest = EditorTest;

platform::CanvasArea* CanvasArea()
{
    auto* area = qobject_cast<platform::CanvasArea*>(Form1->centralWidget());
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot stand
    // in a function that returns a pointer. A wrong central widget is recorded as a failure and
    // the null pointer still goes back to the caller.
    EXPECT_NE(area, nullptr);
    return area;
}

// Works out where the hint belongs by measuring its text in the same font on a one-pixel bitmap,
// so the bitmap under test is not touched. The halves are integer divisions: a text 100 wide on a
// canvas 697 wide starts at x = 298.
QRect HintPlace(const platform::Bitmap& bitmap, bool italic = true)
{
    platform::Bitmap probe(1, 1);
    probe.Canvas().SetFont("MS Sans Serif", 8, italic);
    const QSize extent = probe.Canvas().TextExtent("Right click to add elements");
    return QRect(
        QPoint((bitmap.Width() - extent.width()) / 2, (bitmap.Height() - extent.height()) / 2),
        extent);
}

} // namespace

TEST_F(CanvasTest, EmptyCircuitShowsTheGreyItalicHintCentredOnBlack)
{
    const platform::Bitmap& background = *BackgroundBitmap;
    const QRect place = HintPlace(background);
    int grey = 0;
    for (int y = 0; y < background.Height(); ++y)
        for (int x = 0; x < background.Width(); ++x) {
            const uint32_t pixel = background.Pixel(x, y);
            // Outside the text's rectangle nothing may be drawn, and inside it just the two plain
            // colours may occur, so smoothed glyph edges would fail too. ASSERT stops at the first
            // wrong pixel instead of reporting thousands.
            if (!place.contains(x, y))
                ASSERT_EQ(pixel, Black) << x << "," << y;
            else
                ASSERT_TRUE(pixel == Black || pixel == Grey) << x << "," << y;
            grey += pixel == Grey;
        }
    // An entirely black canvas would pass the loop above; this count is what proves that a text
    // was drawn.
    EXPECT_GT(grey, 50);

    // The same text drawn italic by hand at that place gives exactly these pixels.
    for (bool italic : {true, false}) {
        platform::Bitmap expected(background.Width(), background.Height());
        auto& canvas = expected.Canvas();
        canvas.SetBrushColor(Black);
        canvas.SetPenColor(Black);
        canvas.Rectangle(0, 0, expected.Width(), expected.Height());
        canvas.SetFont("MS Sans Serif", 8, italic);
        canvas.SetFontColor(Grey);
        const QRect at = HintPlace(background, italic);
        canvas.TextOut(at.x(), at.y(), "Right click to add elements");
        // The comparison has to come out equal for the italic drawing and unequal for the upright
        // one. The second pass shows that the check can tell the two styles apart.
        EXPECT_EQ(expected.Image() == background.Image(), italic) << "italic " << italic;
    }
}

TEST_F(CanvasTest, PaintBoxShowsTheScreenBitmap)
{
    Block("Shown", {200, 100});
    QCoreApplication::processEvents();
    EXPECT_EQ(Form1->PaintBox1->Shown(), ScreenBitmap->Image());
    // QImage compares images of different formats as unequal, so the grabbed picture is brought to
    // RGB32 first. This checks what the widget really paints, where the line above checks the
    // image it says it shows.
    const QImage grabbed = Form1->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(grabbed, ScreenBitmap->Image());
}

TEST_F(CanvasTest, HintDisappearsWithTheFirstBlock)
{
    // Measured while the circuit is still empty. The block is placed near the top left corner,
    // away from the centre, so grey left in this rectangle could come from the hint.
    const QRect place = HintPlace(*BackgroundBitmap);
    Block("One", {30, 30});
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            ASSERT_NE(BackgroundBitmap->Pixel(x, y), Grey);
}

TEST_F(CanvasTest, MarkerIsDrawnAtXZeroAndNotAtMinusOne)
{
    // Gets rid of the hint and stands far from the corner where the marker's pixels are read.
    Block("Far", {600, 200});
    MarkerPoint = {0, 20};
    Form1->ComposeScreen();
    // Around the point (0, 20) the outline has its top row at y = 15, its bottom row at y = 24 and
    // its right column at x = 4. What would lie left of x = 0 is cut off by the canvas, yet the
    // rest must still be drawn.
    EXPECT_EQ(ScreenBitmap->Pixel(4, 15), Lime);
    EXPECT_EQ(ScreenBitmap->Pixel(0, 15), Lime);
    EXPECT_EQ(ScreenBitmap->Pixel(0, 24), Lime);
    EXPECT_EQ(ScreenBitmap->Pixel(4, 20), Lime);
    EXPECT_EQ(ScreenBitmap->Pixel(5, 20), Black) << "right edge exclusive";
    EXPECT_EQ(ScreenBitmap->Pixel(0, 25), Black) << "bottom edge exclusive";
    EXPECT_EQ(ScreenBitmap->Pixel(1, 20), Black) << "hollow";

    // An x of -1 means that there is no marker, whatever y holds, so the screen must equal the
    // background exactly. The y values 20 and 100 would be visible rows if x alone did not decide.
    for (int y : {20, -1, 100}) {
        MarkerPoint = {-1, y};
        Form1->ComposeScreen();
        EXPECT_EQ(ScreenBitmap->Image(), BackgroundBitmap->Image()) << y;
    }
    MarkerPoint = {-1, -1};
}

TEST_F(CanvasTest, BackgroundWithoutABlockLeavesOutItsWiresOnly)
{
    TgraphicElement* a = Block("A", {80, 60});
    TgraphicElement* b = Block("B", {300, 60});
    TgraphicElement* c = Block("C", {500, 60});
    TgraphicElement* d = Block("D", {300, 200});
    Wire(a, b);
    Wire(b, c);
    Wire(a, d);
    // The block passed in is left out together with the wires on both its sides. The wire from A
    // to D touches neither side of B and has to stay.
    Form1->DrawBackground(b);

    // Right and Bottom are exclusive, so the loops cover just the pixels that B itself would
    // occupy.
    for (int y = b->Top; y < b->Bottom; ++y)
        for (int x = b->Left; x < b->Right; ++x)
            ASSERT_EQ(BackgroundBitmap->Pixel(x, y), Black) << x << "," << y;
    const Point bIn = b->InputPort(0)->GetPosition(), cIn = c->InputPort(0)->GetPosition();
    const Point dIn = d->InputPort(0)->GetPosition();
    // Ten pixels left of an input port lies on the last stretch of the wire that ends there, clear
    // of the block's own body.
    EXPECT_EQ(BackgroundBitmap->Pixel(bIn.x - 10, bIn.y), Black) << "wire into B";
    EXPECT_EQ(BackgroundBitmap->Pixel(cIn.x - 10, cIn.y), Black) << "wire out of B";
    EXPECT_EQ(BackgroundBitmap->Pixel(dIn.x - 10, dIn.y), WireColor) << "wire A to D";
    EXPECT_EQ(BackgroundBitmap->Pixel(a->Left + 4, a->Top + 8), 0x303030u) << "block A";
    EXPECT_EQ(BackgroundBitmap->Pixel(c->Left + 4, c->Top + 8), 0x303030u) << "block C";

    // With no block left out the same places show the wire and the body again, which proves that
    // the black pixels above came from the omission and not from badly chosen points.
    Form1->DrawBackground(nullptr);
    EXPECT_EQ(BackgroundBitmap->Pixel(bIn.x - 10, bIn.y), WireColor);
    EXPECT_EQ(BackgroundBitmap->Pixel(b->Left + 4, b->Top + 8), 0x303030u);
}

TEST_F(CanvasTest, ShrinkingTheWindowKeepsBlocksWhereTheyAreAndScrollsToThem)
{
    TgraphicElement* block = Block("Edge", {650, 220});
    // A QRect made from two points includes the second one, so this rectangle is one pixel wider
    // and higher than the block. That does no harm for comparing positions, but the visibility
    // check further down has to take the pixel off.
    const QRect place(QPoint(block->Left, block->Top), QPoint(block->Right, block->Bottom));
    platform::CanvasArea* area = CanvasArea();
    // The client area was 697 by 242, so the block near its lower right corner now lies outside
    // the window in both directions.
    Form1->resize(300, Form1->height() - 142);
    QCoreApplication::processEvents();

    EXPECT_EQ(QRect(QPoint(block->Left, block->Top), QPoint(block->Right, block->Bottom)), place);
    const int canvasW = Form1->PaintBox1->width(), canvasH = Form1->PaintBox1->height();
    EXPECT_GT(canvasW, area->viewport()->width());
    EXPECT_GT(canvasH, area->viewport()->height());
    EXPECT_GE(canvasW, block->Right);
    EXPECT_GE(canvasH, block->Bottom);
    EXPECT_EQ(BackgroundBitmap->Width(), canvasW);
    EXPECT_EQ(ScreenBitmap->Height(), canvasH);
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());

    // Scrolled to the end, the block is in view, drawn in the part the bitmaps hold.
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    // Scrolling moves the paint box to negative positions inside the viewport. Its negated
    // position is therefore the canvas point at the viewport's top left corner, and the rectangle
    // is the visible part in canvas coordinates.
    const QRect visible(-Form1->PaintBox1->pos(), area->viewport()->size());
    EXPECT_TRUE(visible.contains(place.adjusted(0, 0, -1, -1)))
        << visible.x() << "," << visible.y();
    // Scrolling alone must make the bitmaps hold the newly visible part; the test asks for no
    // redraw. The pixels below are still read at the block's canvas coordinates.
    EXPECT_EQ(BackgroundBitmap->Kept(), visible);
    EXPECT_EQ(BackgroundBitmap->Pixel(block->Left + 4, block->Top + 8), 0x303030u);
    EXPECT_EQ(ScreenBitmap->Pixel(block->Left + 4, block->Top + 8), 0x303030u);
    QCoreApplication::processEvents();
    EXPECT_EQ(Form1->PaintBox1->Shown(), ScreenBitmap->Image());

    // Large enough again, the canvas is the client area as before, without scroll bars.
    Form1->resize(697, Form1->height() + 142);
    QCoreApplication::processEvents();
    EXPECT_EQ(Form1->PaintBox1->size(), QSize(697, 242));
    EXPECT_EQ(Form1->PaintBox1->pos(), QPoint(0, 0));
    EXPECT_EQ(BackgroundBitmap->Width(), 697);
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
}

TEST_F(CanvasTest, TheWheelScrollsACanvasLargerThanTheWindow)
{
    Block("Low", {100, 220});
    // Leaves a client area about 92 high, less than the block's top at 220, so the vertical bar
    // gets a range to scroll through.
    Form1->resize(Form1->width(), Form1->height() - 150);
    QCoreApplication::processEvents();
    QScrollBar* bar = CanvasArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    ASSERT_EQ(bar->value(), 0);
    QWheelEvent down(QPointF(50, 20), Form1->PaintBox1->mapToGlobal(QPointF(50, 20)), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // The paint box leaves the wheel to what lies below it: the scroll area's visible part,
    // which Qt hands a wheel event the paint box ignored.
    QApplication::sendEvent(Form1->PaintBox1, &down);
    EXPECT_FALSE(down.isAccepted());
    QApplication::sendEvent(CanvasArea()->viewport(), &down);
    EXPECT_GT(bar->value(), 0);
    EXPECT_EQ(Form1->PaintBox1->pos().y(), -bar->value());
}

// With only a horizontal scroll bar, turning the wheel down scrolls to the right.
TEST_F(CanvasTest, TheWheelScrollsACanvasWiderThanTheWindowSideways)
{
    // Block() pulls a new block inside the canvas, as the corner test below relies on, so the far
    // position has to be set by a move afterwards.
    Block("Far", {100, 100})->MoveTo({1500, 100}); // as a file may place it
    Form1->FullRefresh();
    QCoreApplication::processEvents();
    QScrollBar* sideways = CanvasArea()->horizontalScrollBar();
    const QScrollBar* vertical = CanvasArea()->verticalScrollBar();
    ASSERT_GT(sideways->maximum(), 0);
    // Equal ends mean that there is nothing to scroll vertically, which is the condition for the
    // wheel to act sideways.
    ASSERT_EQ(vertical->maximum(), vertical->minimum());
    QWheelEvent down(QPointF(50, 20), Form1->PaintBox1->mapToGlobal(QPointF(50, 20)), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(CanvasArea()->viewport(), &down);
    EXPECT_GT(sideways->value(), 0);
    EXPECT_EQ(Form1->PaintBox1->pos().x(), -sideways->value());
}

TEST_F(CanvasTest, WhileTheBlocksFitTheCanvasIsTheClientArea)
{
    TgraphicElement* block = Block("Corner", {690, 238}); // pulled inside, flush with the edges
    EXPECT_EQ(block->Right, 697);
    EXPECT_EQ(block->Bottom, 242);
    // A block that ends exactly at 697 and 242 still fits, because its right and bottom edges are
    // exclusive. The canvas must not grow and no scroll bar may appear.
    EXPECT_EQ(Form1->PaintBox1->size(), QSize(697, 242));
    EXPECT_EQ(BackgroundBitmap->Width(), 697);
    EXPECT_EQ(BackgroundBitmap->Height(), 242);
    EXPECT_FALSE(CanvasArea()->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(CanvasArea()->verticalScrollBar()->isVisible());
}

TEST_F(CanvasTest, ResizingWithTheGridPutsCornersOnCellCentres)
{
    TgraphicElement* block = Block("Cell", {100, 100});
    // Set directly, past the editor, so that the block starts off the grid. The corner is then
    // expected to go from 5 to 10 and from 41 to 50.
    block->Left = 5;
    block->Top = 41;
    Form1->SnaptoGrid1Click();
    Form1->resize(Form1->width() - 20, Form1->height());
    QCoreApplication::processEvents();
    EXPECT_EQ(block->Left, 10);
    EXPECT_EQ(block->Top, 50);
}

TEST_F(CanvasTest, AFarBlockCostsTheWindowsMemoryAndIsDrawnWhenScrolledTo)
{
    // A circuit file may place a block this far: the canvas reaches it, but the paint box and
    // the bitmaps hold only the part in view.
    format::CircuitDocument document;
    // Close to the largest side a canvas may have, with 200 pixels left for the block itself.
    const int far = platform::MaxCanvasSide - 200;
    document.Blocks = {{"Far", "Cylinder", far, far, {}}};
    BuildCircuit(document);
    Form1->FullRefresh();
    QCoreApplication::processEvents();
    const TgraphicElement* block = Elements.at(0);
    ASSERT_EQ(QPoint(block->Left, block->Top), QPoint(far, far));
    platform::CanvasArea* area = CanvasArea();
    EXPECT_GE(Form1->PaintBox1->width(), block->Right);
    EXPECT_GE(Form1->PaintBox1->height(), block->Bottom);
    for (const platform::Bitmap* bitmap : {BackgroundBitmap, ScreenBitmap}) {
        // Width and Height answer the size of the whole canvas while Image has the size of the
        // viewport. Memory therefore follows the window and not the distance of the farthest
        // block.
        EXPECT_EQ(QSize(bitmap->Width(), bitmap->Height()), Form1->PaintBox1->size());
        EXPECT_EQ(bitmap->Image().size(), area->viewport()->size());
    }
    EXPECT_EQ(Form1->PaintBox1->Shown().size(), area->viewport()->size());

    area->horizontalScrollBar()->setValue(far - 100);
    area->verticalScrollBar()->setValue(far - 50);
    QCoreApplication::processEvents();
    // A scroll bar limits a value to its range, so the visible part is read back from the paint
    // box instead of being assumed from the two values set above.
    const QRect visible(-Form1->PaintBox1->pos(), area->viewport()->size());
    ASSERT_TRUE(visible.contains(QPoint(block->Left + 4, block->Top + 8)));
    EXPECT_EQ(BackgroundBitmap->Kept(), visible);
    EXPECT_EQ(BackgroundBitmap->Pixel(block->Left + 4, block->Top + 8), 0x303030u);
    EXPECT_EQ(BackgroundBitmap->Pixel(block->Left - 4, block->Top + 8), Black);
    EXPECT_EQ(Form1->PaintBox1->Shown(), ScreenBitmap->Image());
    // The shown image begins at the visible corner, so that corner is subtracted from the canvas
    // position. QImage::pixel also returns the alpha byte, which the mask removes before the
    // colours are compared.
    EXPECT_EQ(Form1->PaintBox1->Shown().pixel(block->Left + 4 - visible.x(),
                                              block->Top + 8 - visible.y()) &
                  0xFFFFFF,
              0x303030u);
}

TEST_F(CanvasTest, DraggingABlockOnAScrolledCanvasDrawsItUnderThePointer)
{
    Block("Low", {100, 220});
    TgraphicElement* block = Block("Right", {680, 40});
    Form1->resize(400, Form1->height() - 150);
    QCoreApplication::processEvents();
    platform::CanvasArea* area = CanvasArea();
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    const QRect visible(-Form1->PaintBox1->pos(), area->viewport()->size());
    ASSERT_TRUE(visible.contains(QPoint(block->Left, block->Top)));

    // Chosen relative to the visible corner, so the target is in view wherever the canvas is
    // scrolled. Mixing up window and canvas coordinates would draw the block off by the scrolled
    // distance.
    const Point to{visible.x() + 60, visible.y() + 25};
    Press(Body(block));
    Move(to);
    // While the button is down the block appears on the screen bitmap and is missing from the
    // background. The release draws it into the background at the new place.
    EXPECT_EQ(ScreenBitmap->Pixel(Body(block).x, Body(block).y), 0x303030u);
    EXPECT_EQ(BackgroundBitmap->Pixel(Body(block).x, Body(block).y), Black) << "left out";
    Release(to);
    EXPECT_EQ(Body(block).x, to.x);
    EXPECT_EQ(BackgroundBitmap->Pixel(to.x, to.y), 0x303030u);
    EXPECT_EQ(Form1->PaintBox1->Shown(), ScreenBitmap->Image());
}
