// The connection rule, binding wires to ports, their destruction and how they are drawn.
#include "model/connection.h"
#include "model/graphic_element.h"
#include "support/windows_fixture.h"

#include <memory>
#include <stdexcept>

namespace {

// Checks which ports may be joined, how a wire is entered in and removed from its ports, and what
// it paints. A wire made by Wire() is known in three places: the list of its output port, the list
// of its input port, and the global Connections. The destruction tests delete a port or a block
// and check that its wires have gone from those places while others stay. The drawing tests place
// their blocks first, because a wire takes its end points from the port positions.
class ConnectionTest : public WindowsTest
{
protected:
    // Gives the block one input and one output port, and enters it in Elements. A test that
    // deletes a block itself must take it out of that list first.
    TgraphicElement* Block(const QString& name)
    {
        auto* block = new TgraphicElement(name, 1, 1, "");
        Elements.push_back(block);
        return block;
    }

    // Fills a port up to `count` wires that are attached to nothing else.
    void Load(Tport* port, int count)
    {
        // These wires go into the port's own list and not into Connections. The caller has to take
        // them off and delete them.
        for (int i = 0; i < count; ++i)
            port->AddConnection(new Tconnection);
    }

    // A registered wire from `out` to `in`, entered in Connections like the editor does.
    Tconnection* Wire(Tport* out, Tport* in)
    {
        auto* wire = new Tconnection;
        // Connect enters the wire in both ports' lists but not in Connections, so the push below
        // is needed for tests that count the global list.
        wire->Connect(out, in);
        Connections.push_back(wire);
        return wire;
    }
};

} // namespace

// An input takes one wire and an output up to 999. The rows with 998 and 999 sit on either side of
// that limit: with 998 present one more is allowed, with 999 it is refused. Most rules appear with
// the ports in both orders, as a user may start a wire at either end.
TEST_F(ConnectionTest, ConnectionRuleTable)
{
    TgraphicElement* a = Block("A");
    TgraphicElement* b = Block("B");
    struct Case
    {
        const char* what;
        Tport* first;
        Tport* second;
        // Number of wires put on each port before the rule is asked.
        int firstWires, secondWires;
        bool allowed;
    };
    const Case cases[] = {
        {"output to free input", a->OutputPort(0), b->InputPort(0), 0, 0, true},
        {"input to free output", b->InputPort(0), a->OutputPort(0), 0, 0, true},
        {"output with 998 wires", a->OutputPort(0), b->InputPort(0), 998, 0, true},
        {"output with 999 wires", a->OutputPort(0), b->InputPort(0), 999, 0, false},
        {"input first, output with 999", b->InputPort(0), a->OutputPort(0), 0, 999, false},
        {"input first, output with 998", b->InputPort(0), a->OutputPort(0), 0, 998, true},
        {"input that has a wire", a->OutputPort(0), b->InputPort(0), 0, 1, false},
        {"input first that has a wire", b->InputPort(0), a->OutputPort(0), 1, 0, false},
        {"same block", a->OutputPort(0), a->InputPort(0), 0, 0, false},
        {"same block, input first", a->InputPort(0), a->OutputPort(0), 0, 0, false},
        {"two outputs", a->OutputPort(0), b->OutputPort(0), 0, 0, false},
        {"two inputs", a->InputPort(0), b->InputPort(0), 0, 0, false},
        {"nil second", a->OutputPort(0), nullptr, 0, 0, false},
        {"nil first", nullptr, b->InputPort(0), 0, 0, false},
    };
    for (const Case& c : cases) {
        if (c.first)
            Load(c.first, c.firstWires);
        if (c.second)
            Load(c.second, c.secondWires);
        EXPECT_EQ(Tconnection::CanConnect(c.first, c.second), c.allowed) << c.what;
        // The rows share the blocks A and B, so the ports must be empty again before the next row.
        // Each wire leaves the list before it is deleted; otherwise FirstConnection would go on
        // returning a deleted wire.
        for (Tport* port : {c.first, c.second})
            if (port)
                while (port->HasConnections()) {
                    // Taking the first wire each time avoids walking a list that shrinks during
                    // the loop.
                    Tconnection* loose = port->FirstConnection();
                    port->RemoveConnection(loose);
                    delete loose;
                }
    }
}

TEST_F(ConnectionTest, ConnectGivesTheSameWireWhicheverPortComesFirst)
{
    TgraphicElement* a = Block("A");
    TgraphicElement* b = Block("B");
    for (bool inputFirst : {false, true}) {
        // The wire lives for one pass only. Its destructor must free the input, or the second pass
        // would begin with a port that already has a wire.
        Tconnection wire;
        if (inputFirst)
            wire.Connect(b->InputPort(0), a->OutputPort(0));
        else
            wire.Connect(a->OutputPort(0), b->InputPort(0));
        EXPECT_EQ(wire.GetInPort(), b->InputPort(0));
        EXPECT_EQ(wire.GetOutPort(), a->OutputPort(0));
        EXPECT_TRUE(wire.Registered);
        EXPECT_TRUE(wire.Valid);
        EXPECT_EQ(wire.OutputElement(), a);
        EXPECT_EQ(wire.InputElement(), b);
        EXPECT_EQ(b->InputPort(0)->FirstConnection(), &wire);
        EXPECT_EQ(a->OutputPort(0)->FirstConnection(), &wire);
    }
    // Each wire left both ports' lists when it was destroyed.
    EXPECT_FALSE(a->OutputPort(0)->HasConnections());
    EXPECT_FALSE(b->InputPort(0)->HasConnections());
}

TEST_F(ConnectionTest, ConnectOfTwoPortsOfOneKindChangesNothing)
{
    TgraphicElement* a = Block("A");
    TgraphicElement* b = Block("B");
    Tconnection wire;
    // Connect looks at the kinds of the ports itself, without a call to CanConnect before it.
    // After the refusal neither port pointer is set and neither list has changed.
    wire.Connect(a->OutputPort(0), b->OutputPort(0));
    EXPECT_FALSE(wire.Registered);
    EXPECT_EQ(wire.GetInPort(), nullptr);
    EXPECT_EQ(wire.GetOutPort(), nullptr);
    EXPECT_FALSE(a->OutputPort(0)->HasConnections());
    EXPECT_FALSE(b->OutputPort(0)->HasConnections());
}

TEST_F(ConnectionTest, PortGuardsRefuseNilAndIgnoreForeignWires)
{
    TgraphicElement* a = Block("A");
    Tport* port = a->OutputPort(0);
    // A try block is used instead of EXPECT_THROW because the text of the message is checked as
    // well. If nil were accepted, FAIL would end the test there.
    try {
        port->AddConnection(nullptr);
        FAIL() << "nil accepted";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Error: connection is nil");
    }
    EXPECT_THROW(port->RemoveConnection(nullptr), std::exception);
    Tconnection attached, foreign;
    port->AddConnection(&attached);
    // Removing a wire that the port does not hold is no error, and the attached wire must stay in
    // place.
    port->RemoveConnection(&foreign);
    EXPECT_EQ(port->ConnectionCount(), 1);
    EXPECT_EQ(port->GetConnection(0), &attached);
    // An index past the last wire gives null instead of an exception.
    EXPECT_EQ(port->GetConnection(1), nullptr);
    // The port outlives the local wire, so the wire is taken off here while it still exists.
    port->RemoveConnection(&attached);
    EXPECT_EQ(port->FirstConnection(), nullptr);
}

// CanCompleteAt does more than answer: it also stores the answer in Valid, which DrawPending later
// uses to pick the colour. That is why each call here is followed by a check of the flag.
TEST_F(ConnectionTest, CanCompleteAtNeedsExactlyOneEnd)
{
    TgraphicElement* a = Block("A");
    TgraphicElement* b = Block("B");
    Tconnection none;
    EXPECT_FALSE(none.CanCompleteAt(b->InputPort(0)));
    EXPECT_FALSE(none.Valid);

    Tconnection both;
    // The ends are set directly, without Connect, and Valid starts as true so that the refusal can
    // be seen to clear it.
    both.InPort = b->InputPort(0);
    both.OutPort = a->OutputPort(0);
    both.Valid = true;
    EXPECT_FALSE(both.CanCompleteAt(b->InputPort(0)));
    EXPECT_FALSE(both.Valid);

    Tconnection pending;
    pending.BeginAt(a->OutputPort(0));
    EXPECT_TRUE(pending.CanCompleteAt(b->InputPort(0)));
    EXPECT_TRUE(pending.Valid);
    // The input of A is refused because the pending wire starts at A's own output.
    EXPECT_FALSE(pending.CanCompleteAt(a->InputPort(0)));
    EXPECT_FALSE(pending.Valid);
    EXPECT_FALSE(a->OutputPort(0)->HasConnections()) << "BeginAt leaves the port's list alone";
}

TEST_F(ConnectionTest, DestroyingAPortWithThreeWiresRemovesThemEverywhere)
{
    TgraphicElement* source = Block("Source");
    TgraphicElement* sinks[3] = {Block("S1"), Block("S2"), Block("S3")};
    TgraphicElement* other = Block("Other");
    for (TgraphicElement* sink : sinks)
        Wire(source->OutputPort(0), sink->InputPort(0));
    // This wire ends at the input of the same block, so it must survive when only the output port
    // goes.
    Tconnection* kept = Wire(other->OutputPort(0), source->InputPort(0));
    ASSERT_EQ(Connections.size(), 4u);

    // The port is deleted behind the block's back. Clearing the vector and the count below keeps
    // the block from reaching the dead port later, for instance when it is destroyed itself.
    delete source->OutputPorts[0];
    source->OutputPorts.clear();
    source->OutputCount = 0;

    ASSERT_EQ(Connections.size(), 1u);
    EXPECT_EQ(Connections[0], kept);
    for (TgraphicElement* sink : sinks)
        EXPECT_FALSE(sink->InputPort(0)->HasConnections());
    EXPECT_EQ(source->InputPort(0)->FirstConnection(), kept);
}

// Middle has one wire coming in and one going out, and both must go. Left's output carries a
// second wire to Far, which shows that a shared port loses just the one wire.
TEST_F(ConnectionTest, DestroyingABlockRemovesExactlyItsWires)
{
    TgraphicElement* left = Block("Left");
    TgraphicElement* middle = Block("Middle");
    TgraphicElement* right = Block("Right");
    TgraphicElement* far = Block("Far");
    Wire(left->OutputPort(0), middle->InputPort(0));
    Wire(middle->OutputPort(0), right->InputPort(0));
    Tconnection* other = Wire(left->OutputPort(0), far->InputPort(0));

    // Elements holds plain pointers, so the block is taken out before it is deleted and no
    // dangling entry remains.
    TakeOutOfElements(middle);
    delete middle;

    ASSERT_EQ(Connections.size(), 1u);
    EXPECT_EQ(Connections[0], other);
    EXPECT_EQ(left->OutputPort(0)->ConnectionCount(), 1);
    EXPECT_EQ(left->OutputPort(0)->FirstConnection(), other);
    EXPECT_FALSE(right->InputPort(0)->HasConnections());
    EXPECT_EQ(far->InputPort(0)->FirstConnection(), other);
}

TEST_F(ConnectionTest, WireIsDrawnAlongItsFourPointPath)
{
    TgraphicElement* a = Block("A");
    TgraphicElement* b = Block("B");
    platform::Bitmap bitmap(400, 200);
    bitmap.Canvas().SetBrushColor(0);
    bitmap.Canvas().SetPenColor(0);
    bitmap.Canvas().Rectangle(0, 0, 400, 200);
    // Placing the blocks gives the ports their positions on the bitmap, and these fix the path of
    // the wire.
    a->PlaceAt(bitmap, {60, 40});
    b->PlaceAt(bitmap, {300, 150});
    Tconnection* wire = Wire(a->OutputPort(0), b->InputPort(0));
    // Paints the bitmap black again to remove the block images, so that the pixels found below
    // come from Draw alone.
    bitmap.Canvas().Rectangle(0, 0, 400, 200);
    wire->Draw(bitmap.Canvas());

    const Point out = a->OutputPort(0)->GetPosition(), in = b->InputPort(0)->GetPosition();
    // The four points are the output, 20 to its right, 20 to the left of the input, and the input.
    // The middle segment joins the two stubs at a slant.
    const Point outStub = out + Point{20, 0}, inStub = in + Point{-20, 0};
    for (int x = out.x + 1; x < outStub.x; ++x)
        EXPECT_EQ(bitmap.Pixel(x, out.y), WireColor) << "output stub at x " << x;
    for (int x = inStub.x + 1; x < in.x; ++x)
        EXPECT_EQ(bitmap.Pixel(x, in.y), WireColor) << "input stub at x " << x;
    // Tests nine points along the slanted segment. One pixel of slack up and down allows for the
    // rounding of a drawn line.
    for (int step = 1; step < 10; ++step) {
        const int x = outStub.x + (inStub.x - outStub.x) * step / 10;
        const int y = outStub.y + (inStub.y - outStub.y) * step / 10;
        bool near = false;
        for (int dy = -1; dy <= 1; ++dy)
            near = near || bitmap.Pixel(x, y + dy) == WireColor;
        EXPECT_TRUE(near) << "middle segment near " << x << "," << y;
    }
    EXPECT_EQ(bitmap.Pixel(out.x + 10, out.y + 10), 0u) << "nothing off the path";
}

TEST_F(ConnectionTest, PendingWireIsLimeAfterASuccessfulTestThenYellow)
{
    TgraphicElement* a = Block("A");
    TgraphicElement* b = Block("B");
    platform::Bitmap bitmap(400, 200);
    a->PlaceAt(bitmap, {60, 40});
    b->PlaceAt(bitmap, {300, 150});
    Tconnection pending;
    pending.BeginAt(a->OutputPort(0));
    const Point start = a->OutputPort(0)->GetPosition();
    // Lies halfway along the 20 pixel stub of the output port, a stretch that does not depend on
    // where the free end is.
    const Point probe{start.x + 10, start.y};

    ASSERT_TRUE(pending.CanCompleteAt(b->InputPort(0)));
    pending.DrawPending(bitmap.Canvas(), {200, 100});
    EXPECT_EQ(bitmap.Pixel(probe.x, probe.y), 0x00FF00u);
    // Drawing uses up the result of the test, so without another CanCompleteAt the next drawing
    // falls back to yellow. Colour values hold red in the lowest byte, which makes 0x00FFFF
    // yellow.
    EXPECT_FALSE(pending.Valid);
    pending.DrawPending(bitmap.Canvas(), {200, 100});
    EXPECT_EQ(bitmap.Pixel(probe.x, probe.y), 0x00FFFFu);
}
