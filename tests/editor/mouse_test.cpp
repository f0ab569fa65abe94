// The mouse state machine driven with real Qt events on the paint box.
#include "editor/editor_fixture.h"

namespace {

// Red is in the lowest byte and blue in the highest of the three, as in a Windows COLORREF:
// 0x00FFFF is full red and full green, hence yellow, where RGB order would read it as cyan.
constexpr uint32_t Lime = 0x00FF00, Yellow = 0x00FFFF;

using MouseTest = EditorTest;

// A point near the bottom left corner, clear of the blocks in the tests that use it. A new test
// has to keep its blocks away from here.
Point Empty()
{
    return {20, 230};
}

} // namespace

TEST_F(MouseTest, DraggedBlockFollowsThePointerAndStaysWhereReleased)
{
    TgraphicElement* block = Block("Drag", {100, 100});
    TgraphicElement* other = Block("Other", {400, 60});
    Tconnection* wire = Wire(block, other);
    const int w = block->Right - block->Left, h = block->Bottom - block->Top;
    const Point start = Body(block);

    Press(start);
    EXPECT_EQ(DragMode, dmMoveElement);
    EXPECT_EQ(CurrentElement, block);
    // The press takes the block out of the background, which then serves as the clean picture
    // under the moving block. Without that, a copy would stay behind at the old place.
    EXPECT_EQ(BackgroundBitmap->Pixel(block->Left + 4, block->Top + 8), 0u)
        << "the background no longer holds the dragged block";
    Move({300, 150});
    // The block is centred on the pointer: with the pointer at x = 300, its left edge is half its
    // width to the left of that.
    EXPECT_EQ(block->Left, 300 - w / 2);
    EXPECT_EQ(block->Top, 150 - h / 2);
    EXPECT_EQ(ScreenBitmap->Pixel(block->Left + 4, block->Top + 8), 0x303030u);
    // Ten pixels to the right of the output port lies on the first, horizontal piece of the wire.
    // The point is worked out after the move, so it belongs to the block's new place and still
    // holds after the release there.
    const Point stub = block->OutputPort(0)->GetPosition() + Point{10, 0};
    EXPECT_EQ(ScreenBitmap->Pixel(stub.x, stub.y), WireColor) << "its wire follows it";
    Release({300, 150});

    EXPECT_EQ(DragMode, dmNone);
    EXPECT_EQ(CurrentElement, nullptr);
    EXPECT_EQ(block->Left, 300 - w / 2);
    // Only the release draws the block and its wire back into the background; during the drag they
    // were checked on the screen bitmap.
    EXPECT_EQ(BackgroundBitmap->Pixel(block->Left + 4, block->Top + 8), 0x303030u);
    EXPECT_EQ(BackgroundBitmap->Pixel(stub.x, stub.y), WireColor);
    ASSERT_EQ(Connections.size(), 1u);
    // The same object as before: moving a block redraws its wire but does not replace it.
    EXPECT_EQ(Connections[0], wire);
}

TEST_F(MouseTest, PressWithoutMoveCentresTheBlockOnThePressPoint)
{
    TgraphicElement* block = Block("Click", {100, 100});
    // Deliberately near the top left corner and not in the middle, so that centring on the press
    // point shifts the block by a visible amount.
    const Point p{block->Left + 5, block->Top + 6};
    Press(p);
    Release(p);
    EXPECT_EQ(block->Left, p.x - (block->Right - block->Left) / 2);
}

TEST_F(MouseTest, WireFromOutputToInputPort)
{
    TgraphicElement* a = Block("A", {100, 100});
    TgraphicElement* b = Block("B", {350, 150});
    const Point target = PortAt(b->InputPort(0));
    Press(PortAt(a->OutputPort(0)));
    EXPECT_EQ(DragMode, dmConnect);
    Move(target);
    EXPECT_EQ(MarkerPoint, target);
    // The marker is drawn around the port, so a pixel five to the left of and five above its
    // centre has the marker's colour.
    EXPECT_EQ(ScreenBitmap->Pixel(target.x - 5, target.y - 5), Lime) << "marker";
    Release(target);

    ASSERT_EQ(Connections.size(), 1u);
    EXPECT_EQ(Connections[0]->GetOutPort(), a->OutputPort(0));
    EXPECT_EQ(Connections[0]->GetInPort(), b->InputPort(0));
    // An x of -1 means that there is no marker.
    EXPECT_EQ(MarkerPoint.x, -1);
    EXPECT_EQ(PendingConnection, nullptr);
    EXPECT_EQ(DragMode, dmNone);
}

TEST_F(MouseTest, ReleaseOnABlockBodyWiresToTheMatchingPort)
{
    TgraphicElement* a = Block("A", {100, 100});
    TgraphicElement* b = Block("B", {350, 150});
    // From an output port: the block's input port 0.
    Drag(PortAt(a->OutputPort(0)), Body(b));
    ASSERT_EQ(Connections.size(), 1u);
    EXPECT_EQ(Connections[0]->GetInPort(), b->InputPort(0));
    // From an input port: the block's output port 0.
    TgraphicElement* c = Block("C", {100, 220});
    // This drag runs from an input to an output, yet the wire must come out with c at its output
    // end: the kind of port decides the ends, not the direction of the drag.
    Drag(PortAt(a->InputPort(0)), Body(c));
    ASSERT_EQ(Connections.size(), 2u);
    EXPECT_EQ(Connections[1]->GetOutPort(), c->OutputPort(0));
    EXPECT_EQ(Connections[1]->GetInPort(), a->InputPort(0));
}

TEST_F(MouseTest, NoWireToTheAnchorsOwnBlockOrTheSamePort)
{
    TgraphicElement* a = Block("A", {200, 100});
    Drag(PortAt(a->OutputPort(0)), Body(a));
    Drag(PortAt(a->OutputPort(0)), PortAt(a->InputPort(0)));
    Drag(PortAt(a->OutputPort(0)), PortAt(a->OutputPort(0)));
    EXPECT_TRUE(Connections.empty());
    // Ports keep their own record of wires, so an empty Connections list is not enough; a dropped
    // wire must also be gone from both ports.
    EXPECT_FALSE(a->OutputPort(0)->HasConnections());
    EXPECT_FALSE(a->InputPort(0)->HasConnections());
}

TEST_F(MouseTest, PendingWireIsLimeOverAFreeTargetAndYellowElsewhere)
{
    TgraphicElement* a = Block("A", {100, 100});
    TgraphicElement* b = Block("B", {350, 150});
    TgraphicElement* busy = Block("Busy", {350, 40});
    // Takes up the input of Busy but leaves the input of B free, so B is still a valid target
    // below.
    Wire(b, busy);
    const Point out = PortAt(a->OutputPort(0));
    // Lies on the stub leaving the output port, which stays put while the loose end moves, so one
    // pixel shows the wire's colour at each step.
    const Point probe{out.x + 10, out.y};

    Press(out);
    Move(Body(b));
    EXPECT_EQ(MarkerPoint, PortAt(b->InputPort(0)));
    EXPECT_EQ(ScreenBitmap->Pixel(probe.x, probe.y), Lime);
    Move(Empty());
    EXPECT_EQ(MarkerPoint.x, -1);
    EXPECT_EQ(ScreenBitmap->Pixel(probe.x, probe.y), Yellow);
    // A block whose input port 0 already has a wire: no marker, yellow.
    Move(Body(busy));
    EXPECT_EQ(MarkerPoint.x, -1);
    EXPECT_EQ(ScreenBitmap->Pixel(probe.x, probe.y), Yellow);
    Release(Body(busy));
    // This is the wire from B to Busy; the release on the occupied input added none.
    EXPECT_EQ(Connections.size(), 1u);
}

TEST_F(MouseTest, FromAnInputPortTheMarkerGoesToAnotherBlocksOutputPort)
{
    TgraphicElement* a = Block("A", {300, 100});
    TgraphicElement* b = Block("B", {100, 150});
    Press(PortAt(a->InputPort(0)));
    Move(Body(b));
    EXPECT_EQ(MarkerPoint, PortAt(b->OutputPort(0)));
    Release(Body(b));
}

TEST_F(MouseTest, PickingUpAWireAndDroppingItOnEmptyCanvasDeletesIt)
{
    TgraphicElement* a = Block("A", {100, 100});
    TgraphicElement* b = Block("B", {350, 150});
    Wire(a, b);
    // Read before the press, because the same point is needed again after the wire is gone, to
    // look at the background.
    const Point in = PortAt(b->InputPort(0));
    Press(in);
    // The loose end starts on the pressed port, which accepts the wire again: lime, marked.
    EXPECT_EQ(MarkerPoint, in);
    // A wire that has been picked up leaves the list at once and is only pending until it is
    // dropped.
    EXPECT_TRUE(Connections.empty());
    Move(Empty());
    Release(Empty());
    EXPECT_TRUE(Connections.empty());
    EXPECT_FALSE(a->OutputPort(0)->HasConnections());
    EXPECT_FALSE(b->InputPort(0)->HasConnections());
    // Ten pixels left of the input is where the wire used to arrive; its old picture must have
    // been wiped from the background.
    EXPECT_NE(BackgroundBitmap->Pixel(in.x - 10, in.y), WireColor);
}

TEST_F(MouseTest, PickingUpAWireAndDroppingItOnAnotherBlockReRoutesIt)
{
    TgraphicElement* a = Block("A", {100, 100});
    TgraphicElement* b = Block("B", {350, 150});
    TgraphicElement* c = Block("C", {350, 50});
    Wire(a, b);
    Drag(PortAt(b->InputPort(0)), Body(c));
    ASSERT_EQ(Connections.size(), 1u);
    // Only the end that was pressed comes loose; the other stays on the output of A, so the wire
    // now runs from A to C.
    EXPECT_EQ(Connections[0]->GetOutPort(), a->OutputPort(0));
    EXPECT_EQ(Connections[0]->GetInPort(), c->InputPort(0));
    EXPECT_FALSE(b->InputPort(0)->HasConnections());
}

TEST_F(MouseTest, PressOnAnOutputWithTwoWiresPicksUpTheOlder)
{
    TgraphicElement* a = Block("A", {100, 100});
    TgraphicElement* older = Block("Older", {350, 50});
    TgraphicElement* newer = Block("Newer", {350, 180});
    Wire(a, older);
    Tconnection* kept = Wire(a, newer);
    Press(PortAt(a->OutputPort(0)));
    ASSERT_NE(PendingConnection, nullptr);
    // Pressing the output frees that end, so the wire hangs on the far input and has no output
    // port until it is dropped.
    EXPECT_EQ(PendingConnection->GetInPort(), older->InputPort(0)) << "anchored at the input";
    EXPECT_EQ(PendingConnection->GetOutPort(), nullptr);
    Release(Empty());
    ASSERT_EQ(Connections.size(), 1u);
    // Comparing the pointer, not just the count, shows that the older wire was the one deleted.
    EXPECT_EQ(Connections[0], kept);
}

TEST_F(MouseTest, RightPressStartsAWireOnAPortLikeALeftPress)
{
    TgraphicElement* a = Block("A", {100, 100});
    TgraphicElement* b = Block("B", {350, 150});
    Press(PortAt(a->OutputPort(0)), Qt::RightButton);
    EXPECT_EQ(DragMode, dmConnect);
    EXPECT_TRUE(PoppedUp.empty());
    Move(PortAt(b->InputPort(0)));
    Release(PortAt(b->InputPort(0)), Qt::RightButton);
    EXPECT_EQ(Connections.size(), 1u);
}

TEST_F(MouseTest, RightPressOnEmptyCanvasStoresThePointAndOpensTheCanvasMenu)
{
    Block("A", {100, 100});
    Press({250, 200}, Qt::RightButton);
    EXPECT_EQ(Form1->PopupX, 250);
    EXPECT_EQ(Form1->PopupY, 200);
    EXPECT_EQ(PoppedUp, std::vector<QString>{"paintboxPopup"});
    EXPECT_EQ(DragMode, dmNone);
}

TEST_F(MouseTest, RightPressOnABlockOpensTheElementMenuForThatBlock)
{
    TgraphicElement* a = Block("A", {100, 100});
    // A marker value: had the press stored its own x, which is near 100, the 7 would be
    // overwritten.
    Form1->PopupX = 7;
    // Has to be set before the press, since the menu opens and its command runs while the press is
    // handled. The block is gone afterwards, so a must not be used again.
    ChooseItem = "RemoveElement1";
    Press(Body(a), Qt::RightButton);
    EXPECT_EQ(PoppedUp, std::vector<QString>{"elementPopup"});
    EXPECT_EQ(Form1->PopupX, 7) << "a press on a block leaves the point alone";
    EXPECT_TRUE(Elements.empty()) << "the command acted on the pressed block";
    EXPECT_EQ(CurrentElement, nullptr);
}

TEST_F(MouseTest, MiddlePressOnABlockDoesNothing)
{
    TgraphicElement* a = Block("A", {100, 100});
    const int left = a->Left;
    Press(Body(a), Qt::MiddleButton);
    EXPECT_EQ(DragMode, dmNone);
    EXPECT_EQ(CurrentElement, nullptr);
    EXPECT_TRUE(PoppedUp.empty());
    Move({300, 200});
    // The press started no drag, so a later move must leave the block where it was.
    EXPECT_EQ(a->Left, left);
    Release({300, 200}, Qt::MiddleButton);
}

TEST_F(MouseTest, OverlappingBlocksActOnTheOneCreatedFirst)
{
    TgraphicElement* first = Block("First", {200, 100});
    Block("Second", {205, 102});
    // The two centres are only five and two pixels apart, so the blocks nearly cover each other.
    // The earlier one wins although the other was drawn over it.
    Press({first->Left + 12, first->Top + 8});
    EXPECT_EQ(CurrentElement, first);
    Release({first->Left + 12, first->Top + 8});
}

TEST_F(MouseTest, SecondPressDuringAWireDragReplacesThePendingWire)
{
    TgraphicElement* a = Block("A", {100, 100});
    TgraphicElement* b = Block("B", {350, 150});
    TgraphicElement* c = Block("C", {350, 40});
    Press(PortAt(a->OutputPort(0)));
    // Comes without a release of the left button, so the wire begun at A is still pending and must
    // give way to the one from B.
    Press(PortAt(b->OutputPort(0)), Qt::RightButton);
    ASSERT_NE(PendingConnection, nullptr);
    EXPECT_EQ(PendingConnection->GetOutPort(), b->OutputPort(0));
    Move(PortAt(c->InputPort(0)));
    Release(PortAt(c->InputPort(0)), Qt::RightButton);
    ASSERT_EQ(Connections.size(), 1u);
    EXPECT_EQ(Connections[0]->GetOutPort(), b->OutputPort(0));
    EXPECT_EQ(PendingConnection, nullptr);
}

TEST_F(MouseTest, PointerShapeFollowsWhatIsUnderIt)
{
    TgraphicElement* a = Block("A", {200, 100});
    const struct
    {
        Point at;
        Qt::CursorShape shape;
    } cases[] = {
        {Body(a), Qt::DragMoveCursor},
        {PortAt(a->OutputPort(0)), Qt::CrossCursor},
        {Empty(), Qt::ArrowCursor},
        {PortAt(a->InputPort(0)), Qt::CrossCursor},
    };
    for (const auto& c : cases) {
        Move(c.at);
        EXPECT_EQ(Form1->cursor().shape(), c.shape) << c.at.x << "," << c.at.y;
    }
}

TEST_F(MouseTest, CoordinatesOutsideTheCanvasAreClamped)
{
    TgraphicElement* a = Block("A", {200, 100});
    Press(Body(a));
    Move({-300, 5000});
    Release({-300, 5000});
    // The block itself is held inside, not just the pointer: a pointer clamped to x = 0 would
    // alone put Left at minus half the width. Bottom is one past the last row, so it may equal the
    // height.
    EXPECT_EQ(a->Left, 0);
    EXPECT_EQ(a->Bottom, BackgroundBitmap->Height());
}
