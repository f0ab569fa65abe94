// Rendering, placing, fitting and hit-testing blocks, and unique names.
#include "model/connection.h"
#include "model/graphic_element.h"
#include "platform/canvas_area.h"
#include "support/windows_fixture.h"

namespace {

// Supplies named blocks and the measured size of a name, so the expected sizes follow the
// installed font instead of fixed numbers.
class GraphicElementTest : public WindowsTest
{
protected:
    // The block is entered in Elements as well as returned, which is what lets the unique-name
    // test build its set of existing names through this helper.
    TgraphicElement* Block(const QString& name)
    {
        auto* block = new TgraphicElement(name, 1, 1, "");
        Elements.push_back(block);
        return block;
    }

    // The extent of a name in the blocks' font, measured as the program measures it.
    static QSize Extent(const QString& name)
    {
        // One pixel is enough, since the canvas serves for measuring and nothing is drawn on it.
        platform::Bitmap probe(1, 1);
        probe.Canvas().SetFont("MS Sans Serif", 10);
        return probe.Canvas().TextExtent(name);
    }
};

} // namespace

// Sizes derive from the text extent: 15 is added to its width and 11 to its height. For a text 13
// high the image is 24 high and both ports sit at row (13 + 7) / 2 + 2 = 12.
TEST_F(GraphicElementTest, RenderingFollowsTheMeasuredTextExtent)
{
    for (const QString name : {"Cyl", "A much longer block name"}) {
        TgraphicElement* block = Block(name);
        const QSize extent = Extent(name);
        const int cx = extent.width(), cy = extent.height();
        EXPECT_EQ(block->Image.Width(), cx + 15);
        EXPECT_EQ(block->Image.Height(), cy + 11);
        EXPECT_EQ(block->Right - block->Left, cx + 15);
        EXPECT_EQ(block->Bottom - block->Top, cy + 11);

        Tport* out = block->OutputPort(0);
        Tport* in = block->InputPort(0);
        // The output port lies 2 pixels inside the exclusive right edge (cx + 15 - 2), mirroring
        // the input port's 2 pixels from the left. The directions point away from the block on
        // either side.
        EXPECT_EQ(out->GetOffset(), (Point{cx + 13, (cy + 7) / 2 + 2}));
        EXPECT_EQ(out->GetDirection(), (Point{20, 0}));
        EXPECT_EQ(in->GetOffset(), (Point{2, (cy + 7) / 2 + 2}));
        EXPECT_EQ(in->GetDirection(), (Point{-20, 0}));

        // Black margin, white rounded outline, fill, and the two coloured dots.
        EXPECT_EQ(block->Picture().Pixel(0, 0), 0x000000u);
        EXPECT_EQ(block->Picture().Pixel(cx + 14, cy + 10), 0x000000u);
        EXPECT_EQ(block->Picture().Pixel((cx + 15) / 2, 2), 0xFFFFFFu);
        EXPECT_EQ(block->Picture().Pixel(4, cy + 5), 0x303030u);
        // One pixel up and left of the offset is still within the dot, which reaches from offset -
        // 2 to offset + 1 on both axes.
        EXPECT_EQ(block->Picture().Pixel(out->GetOffset().x - 1, out->GetOffset().y - 1), 0xDDDD00u);
        EXPECT_EQ(block->Picture().Pixel(in->GetOffset().x - 1, in->GetOffset().y - 1), 0xDD00DDu);
    }
}

// Each port's dot is the 4 x 4 ellipse around its offset: the corner pixels keep the box's
// picture, every other pixel has the port's colour.
TEST_F(GraphicElementTest, PortDotsAreRoundAroundTheirOffsets)
{
    TgraphicElement* block = Block("Cyl");
    const std::pair<Tport*, uint32_t> ports[] = {{block->OutputPort(0), 0xDDDD00u},
                                                 {block->InputPort(0), 0xDD00DDu}};
    for (const auto& [port, color] : ports)
        for (int dy = -2; dy < 2; ++dy)
            for (int dx = -2; dx < 2; ++dx) {
                // The loops run from -2 to 1 because the dot's far corner is exclusive, so the
                // offset is not the middle pixel. Four of the 16 pixels are corners and keep
                // another colour.
                const bool corner = (dx == -2 || dx == 1) && (dy == -2 || dy == 1);
                const uint32_t pixel =
                    block->Picture().Pixel(port->GetOffset().x + dx, port->GetOffset().y + dy);
                if (corner)
                    EXPECT_NE(pixel, color) << dx << "," << dy;
                else
                    EXPECT_EQ(pixel, color) << dx << "," << dy;
            }
}

// The blank replaces the empty name before measuring, so the image gets the width of a blank plus
// 15 and not just the bare margin.
TEST_F(GraphicElementTest, EmptyNameRendersAndReadsBackAsOneBlank)
{
    TgraphicElement* block = Block("");
    EXPECT_EQ(block->GetName(), " ");
    EXPECT_EQ(block->Image.Width(), Extent(" ").width() + 15);
}

TEST_F(GraphicElementTest, NamesLongerThanTheLibraryBufferAreCut)
{
    // The test tells a cut name from an uncut one as long as MaxNameLength is below 150; left()
    // would otherwise return the whole string.
    const QString longName(150, QChar('x'));
    TgraphicElement* block = Block(longName);
    EXPECT_EQ(block->GetName(), longName.left(MaxNameLength));
}

// The point is where the block's centre goes. With a 60 x 24 image, 35, 47 gives the corner 35 -
// 30 = 5, 47 - 12 = 35. On the grid the centre first moves to 30, 50, the centre of its 20-pixel
// cell, giving 0, 38.
TEST_F(GraphicElementTest, PlaceAtCentresClampsAndSnaps)
{
    TgraphicElement* block = Block("B");
    // A fixed size keeps the expected corners independent of the font. The ports keep the offsets
    // from the earlier rendering, so the checks below read them from the ports.
    block->Image.SetSize(60, 24);
    struct Case
    {
        bool grid;
        Point at;
        int bitmapW, bitmapH;
        int left, top;
    };
    // Clamping has the last word over snapping: at 1000, 1000 the corner is 637, 218 with the grid
    // on too, though 637 is no snapped position. In a bitmap smaller than the block the far edges
    // are met, not the near ones: 40 - 60 = -20 and 20 - 24 = -4.
    const Case cases[] = {
        {true, {35, 47}, 697, 242, 0, 38},
        {false, {35, 47}, 697, 242, 5, 35},
        {false, {1000, 1000}, 697, 242, 697 - 60, 242 - 24},
        {true, {1000, 1000}, 697, 242, 697 - 60, 242 - 24},
        {false, {-50, -70}, 697, 242, 0, 0},
        {false, {100, 100}, 40, 20, -20, -4}, // larger than the bitmap
    };
    for (const Case& c : cases) {
        SnapToGrid = c.grid;
        platform::Bitmap bitmap(c.bitmapW, c.bitmapH);
        block->PlaceAt(bitmap, c.at);
        EXPECT_EQ(block->Left, c.left) << c.at.x << "," << c.at.y << " grid " << c.grid;
        EXPECT_EQ(block->Top, c.top) << c.at.x << "," << c.at.y << " grid " << c.grid;
        EXPECT_EQ(block->Right, c.left + 60);
        EXPECT_EQ(block->Bottom, c.top + 24);
        // The ports hold positions of their own, which must follow the block's corner whenever it
        // is placed; wires are drawn from them.
        EXPECT_EQ(block->OutputPort(0)->GetPosition(),
                  (Point{c.left, c.top} + block->OutputPort(0)->GetOffset()));
    }
    // SnapToGrid is not local to the test, so it is switched off again after the cases.
    SnapToGrid = false;
}

TEST_F(GraphicElementTest, PlaceAtDrawsTheImageAndTheBlocksWires)
{
    TgraphicElement* a = Block("A");
    TgraphicElement* b = Block("B");
    platform::Bitmap bitmap(400, 200);
    // Both blocks are placed before the wire is checked, since a port's position is settled by
    // placing its block. The second bitmap then receives b alone.
    a->PlaceAt(bitmap, {60, 40});
    b->PlaceAt(bitmap, {300, 150});
    auto* wire = new Tconnection;
    wire->Connect(a->OutputPort(0), b->InputPort(0));
    Connections.push_back(wire);

    platform::Bitmap target(400, 200);
    // Pen and brush share one colour, so outline and inside form a flat ground that differs from
    // the image's black margin and from the wire.
    target.Canvas().SetBrushColor(0x123456);
    target.Canvas().SetPenColor(0x123456);
    target.Canvas().Rectangle(0, 0, 400, 200);
    b->PlaceAt(target, {300, 150});
    EXPECT_EQ(target.Pixel(b->Left, b->Top), 0x000000u) << "the image is copied opaquely";
    // The output port's direction is 20 pixels to the right, so 10 pixels out is halfway along the
    // first stretch of the wire, clear of block a's image.
    const Point stub = a->OutputPort(0)->GetPosition() + Point{10, 0};
    EXPECT_EQ(target.Pixel(stub.x, stub.y), WireColor) << "the wire to the other block is drawn";
    EXPECT_EQ(target.Pixel(a->Left + 1, a->Top + 1), 0x123456u) << "the other block is not";
}

// Unlike PlaceAt, FitInto starts from the Left and Top the block already has and snaps the corner,
// not the centre. In 20-pixel cells 5, 38 goes to 10, 30, and a corner already on a cell centre
// stays there.
TEST_F(GraphicElementTest, FitIntoPutsTheCornerOnACellCentreAndClamps)
{
    TgraphicElement* block = Block("B");
    block->Image.SetSize(60, 24);
    platform::Bitmap bitmap(697, 242);
    struct Case
    {
        bool grid;
        int left, top;
        int bitmapW, bitmapH;
        int expectedLeft, expectedTop;
    };
    // Without the grid just the clamp acts: 600, 200 in a 300 x 100 bitmap becomes 300 - 60 = 240,
    // 100 - 24 = 76. A bitmap 50 wide gives 50 - 60 = -10, again meeting the far edge.
    const Case cases[] = {
        {true, 5, 38, 697, 242, 10, 30}, {true, 10, 30, 697, 242, 10, 30},
        {false, 5, 38, 697, 242, 5, 38}, {false, 600, 200, 300, 100, 240, 76},
        {false, 0, 0, 50, 100, -10, 0},
    };
    for (const Case& c : cases) {
        SnapToGrid = c.grid;
        // Setting the fields directly leaves the ports at their old positions; FitInto has to
        // bring them along, which the last check of the loop covers.
        block->Left = c.left;
        block->Top = c.top;
        platform::Bitmap target(c.bitmapW, c.bitmapH);
        block->FitInto(target);
        EXPECT_EQ(block->Left, c.expectedLeft) << c.left << "," << c.top;
        EXPECT_EQ(block->Top, c.expectedTop) << c.left << "," << c.top;
        EXPECT_EQ(block->InputPort(0)->GetPosition(),
                  (Point{c.expectedLeft, c.expectedTop} + block->InputPort(0)->GetOffset()));
    }
    SnapToGrid = false;
}

// A port is hit up to 3 pixels away on both axes, a square and not a circle, and it wins over the
// body: the result then has no element. The body excludes its Left, Top and Bottom lines.
TEST_F(GraphicElementTest, HitTestBoundariesAndPortPriority)
{
    TgraphicElement* block = Block("Block");
    platform::Bitmap bitmap(400, 200);
    block->PlaceAt(bitmap, {200, 100});
    const Point out = block->OutputPort(0)->GetPosition();
    const Point in = block->InputPort(0)->GetPosition();
    const int midX = (block->Left + block->Right) / 2;
    const int top = block->Top, bottom = block->Bottom;
    struct Case
    {
        const char* what;
        Point p;
        TgraphicElement* element;
        Tport* port;
    };
    // The output port is 2 pixels inside the right edge, so 3 to its right is already outside the
    // block yet still hits the port, while 4 to its right hits nothing. On Left at the input port
    // the distance is 2, so the port answers where the body would not.
    const Case cases[] = {
        {"inside the body", {midX, top + 1}, block, nullptr},
        {"on Top", {midX, top}, nullptr, nullptr},
        {"on Bottom - 1", {midX, bottom - 1}, block, nullptr},
        {"on Bottom", {midX, bottom}, nullptr, nullptr},
        {"on Left, away from the port", {block->Left, top + 1}, nullptr, nullptr},
        {"3 right of the output port", {out.x + 3, out.y}, nullptr, block->OutputPort(0)},
        {"4 right of the output port", {out.x + 4, out.y}, nullptr, nullptr},
        {"3 off on both axes", {out.x - 3, out.y + 3}, nullptr, block->OutputPort(0)},
        {"4 below the output port", {out.x, out.y + 4}, block, nullptr},
        {"4 left of the output port", {out.x - 4, out.y}, block, nullptr},
        {"4 above the output port", {out.x, out.y - 4}, block, nullptr},
        {"on Left at the input port", {block->Left, in.y}, nullptr, block->InputPort(0)},
        {"far away", {10, 10}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const HitResult hit = block->HitTest(c.p);
        EXPECT_EQ(hit.Element, c.element) << c.what;
        EXPECT_EQ(hit.Port, c.port) << c.what;
    }
}

// The bare name is tried first, then 1, 2 and so on, so gaps are filled: New and New2 give New1.
// The order of the blocks does not matter, and case does: "new" leaves "New" free.
TEST_F(GraphicElementTest, UniqueElementNameTakesTheFirstFreeNumber)
{
    const struct
    {
        std::vector<QString> existing;
        QString expected;
    } cases[] = {
        {{}, "New"},       {{"New", "New1"}, "New2"},         {{"New", "New2"}, "New1"},
        {{"New1"}, "New"}, {{"New2", "New1", "New"}, "New3"}, {{"new"}, "New"},
    };
    for (const auto& c : cases) {
        for (const QString& name : c.existing)
            Block(name);
        EXPECT_EQ(UniqueElementName("New"), c.expected) << c.existing.size();
        // Names from one case would count as taken in the next, so the list is emptied. The
        // pointer is deleted before it is popped, as the list holds plain pointers.
        while (!Elements.empty()) {
            delete Elements.back();
            Elements.pop_back();
        }
    }
}

TEST_F(GraphicElementTest, MoveToKeepsTheBlockWithinTheLargestCanvas)
{
    TgraphicElement* block = Block("B");
    const int w = block->Image.Width(), h = block->Image.Height();
    const int largest = std::numeric_limits<int>::max();
    struct Case
    {
        Point to, expected;
    };
    // The corner must be limited before the size is added to it: the largest int plus the block's
    // height would overflow. The last case starts from the smallest int, and the block resting
    // exactly against the far edge is still allowed.
    const Case cases[] = {
        {{300, 40}, {300, 40}},
        {{platform::MaxCanvasSide - w, 0}, {platform::MaxCanvasSide - w, 0}},
        {{largest - 17, largest}, {platform::MaxCanvasSide - w, platform::MaxCanvasSide - h}},
        {{-5, -largest - 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        block->MoveTo(c.to);
        EXPECT_EQ((Point{block->Left, block->Top}), c.expected) << c.to.x << "," << c.to.y;
        // Right, Bottom and the ports must be derived from the limited corner, not from the
        // requested one.
        EXPECT_EQ(block->Right, block->Left + w);
        EXPECT_EQ(block->Bottom, block->Top + h);
        EXPECT_EQ(block->OutputPort(0)->GetPosition(),
                  (Point{block->Left, block->Top} + block->OutputPort(0)->GetOffset()));
    }
}
