// Placing and wiring of imported chains: steps, branch offsets, column wrap.
#include "editor/main_window.h"
#include "import/import_layout.h"
#include "import/import_list.h"
#include "model/connection.h"
#include "model/graphic_element.h"
#include "support/windows_fixture.h"

#include <utility>

namespace {

// Each test fills an ImportList with elements from Make, runs one of the layout functions on it,
// then reads the result back through Centre and Wires.
class ImportLayout : public WindowsTest
{
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        // Large enough that the points expected at this size, down to y = 600, stay clear of the
        // edges, where an element would be shifted to fit. Tests about the edges set a smaller
        // size themselves.
        BackgroundBitmap->SetSize(3000, 2000);
    }

    // The element also goes into the global Elements list; the tests keep only plain pointers and
    // delete none of them.
    TgraphicElement* Make(const QString& name)
    {
        auto* element = new TgraphicElement(name, 1, 1, "");
        Elements.push_back(element);
        return element;
    }

    // The point the element was centred on.
    static Point Centre(const TgraphicElement* e)
    {
        // The halves are whole-number divisions, so for an odd width or height this must round as
        // the placing does, or each expected point is off by one.
        return {e->Left + e->Image.Width() / 2, e->Top + e->Image.Height() / 2};
    }

    // Pairs of output and input element in the order of Connections, so a comparison checks the
    // order in which wires were made as well as their ends.
    static std::vector<std::pair<QString, QString>> Wires()
    {
        std::vector<std::pair<QString, QString>> wires;
        for (const Tconnection* c : Connections)
            wires.emplace_back(c->OutputElement()->Name, c->InputElement()->Name);
        return wires;
    }
};

using Wire = std::pair<QString, QString>;

TEST_F(ImportLayout, ChainWithTwoBranchesStepsOffsetsAndWires)
{
    TgraphicElement* a = Make("A");
    TgraphicElement* b1 = Make("B1");
    TgraphicElement* b2 = Make("B2");
    TgraphicElement* c = Make("C");
    TgraphicElement* d = Make("D");
    TgraphicElement* e = Make("E");
    ImportList list;
    list.Append(a);
    // Bound by reference, so that the appends below reach the list nested in the chain.
    ImportList& first = list.AppendBranch();
    first.Append(b1);
    first.Append(b2);
    list.Append(c);
    list.AppendBranch().Append(d);
    list.Append(e);

    // The start is a point one step before the first element: (0, 50) plus (100, 0) puts A at
    // (100, 50). A branch starts from its parent's point moved sideways by the offset, then takes
    // the same steps: B1 is at 100 + 100 and 50 + 100.
    LayoutChain(*BackgroundBitmap, list, {0, 50}, {100, 0}, nullptr);

    EXPECT_EQ(Centre(a), (Point{100, 50}));
    EXPECT_EQ(Centre(b1), (Point{200, 150})); // first branch: offset 100 below A
    EXPECT_EQ(Centre(b2), (Point{300, 150}));
    EXPECT_EQ(Centre(c), (Point{200, 50}));
    EXPECT_EQ(Centre(d), (Point{300, 100})); // second branch: offset 50 below C
    EXPECT_EQ(Centre(e), (Point{300, 50}));
    // A branch is wired to its end before the main chain goes on, hence B1 to B2 ahead of A to C.
    // The main chain continues from A, not from the last element of the branch.
    EXPECT_EQ(Wires(),
              (std::vector<Wire>{{"A", "B1"}, {"B1", "B2"}, {"A", "C"}, {"C", "D"}, {"C", "E"}}));
    EXPECT_EQ(a->OutputPort(0)->ConnectionCount(), 2);
}

TEST_F(ImportLayout, EmptyListPlacesAndWiresNothing)
{
    TgraphicElement* a = Make("A");
    const Point before = Centre(a);
    ImportList list;
    list.AppendBranch();
    // An element is passed as the previous one, so that a wire could be made if the layout wrongly
    // found something to connect.
    LayoutChain(*BackgroundBitmap, ImportList(), {0, 50}, {100, 0}, a);
    LayoutChain(*BackgroundBitmap, list, {0, 50}, {100, 0}, a);
    EXPECT_TRUE(Connections.empty());
    EXPECT_EQ(Centre(a), before);
}

TEST_F(ImportLayout, EmptyNestedListStillHalvesTheOffset)
{
    TgraphicElement* a = Make("A");
    TgraphicElement* b = Make("B");
    ImportList list;
    list.Append(a);
    list.AppendBranch();
    list.AppendBranch().Append(b);
    LayoutChain(*BackgroundBitmap, list, {0, 50}, {100, 0}, nullptr);
    // The empty list has used up the offset of 100, which leaves 50 for B: 50 + 50 is 100.
    EXPECT_EQ(Centre(b), (Point{200, 100}));
    EXPECT_EQ(Wires(), (std::vector<Wire>{{"A", "B"}}));
}

TEST_F(ImportLayout, BranchInsideABranchGetsTheFullOffsetFromItsOwnChain)
{
    TgraphicElement* a = Make("A");
    TgraphicElement* b = Make("B");
    TgraphicElement* c = Make("C");
    TgraphicElement* d = Make("D");
    ImportList list;
    list.Append(a);
    ImportList& branch = list.AppendBranch();
    branch.Append(b);
    branch.AppendBranch().Append(c);
    list.AppendBranch().Append(d);
    LayoutChain(*BackgroundBitmap, list, {0, 50}, {100, 0}, nullptr);
    EXPECT_EQ(Centre(b), (Point{200, 150}));
    // C is offset by a full 100 from B's height of 150. The inner branch does not count for the
    // outer chain, so D, the second branch of A, gets 50.
    EXPECT_EQ(Centre(c), (Point{300, 250}));
    EXPECT_EQ(Centre(d), (Point{200, 100}));
    EXPECT_EQ(Wires(), (std::vector<Wire>{{"A", "B"}, {"B", "C"}, {"A", "D"}}));
}

TEST_F(ImportLayout, NestedListFirstStartsBesideTheStartWiredToPrevious)
{
    TgraphicElement* p = Make("P");
    TgraphicElement* b = Make("B");
    TgraphicElement* c = Make("C");
    ImportList list;
    list.AppendBranch().Append(b);
    list.Append(c);
    // With no element before it, the branch is measured from the start itself: (0, 50) moved down
    // by 100 and one step on is (100, 150). C still takes the first step of the main chain.
    LayoutChain(*BackgroundBitmap, list, {0, 50}, {100, 0}, nullptr);
    EXPECT_EQ(Centre(b), (Point{100, 150}));
    EXPECT_EQ(Centre(c), (Point{100, 50}));
    EXPECT_TRUE(Connections.empty());
    // The first layout made no wires, so those found now all come from this second run over the
    // same list. P feeds both B and C.
    LayoutChain(*BackgroundBitmap, list, {0, 50}, {100, 0}, p);
    EXPECT_EQ(Wires(), (std::vector<Wire>{{"P", "B"}, {"P", "C"}}));
}

TEST_F(ImportLayout, SuccessiveBranchOffsetsHalveRoundingHalfToEven)
{
    // 100, 50, 25, 12.5, 6.25, 3.125, 1.5625, 0.78125, 0.390625
    const std::vector<int> offsets = {100, 50, 25, 12, 6, 3, 2, 1, 0};
    ImportList list;
    list.Append(Make("A"));
    std::vector<TgraphicElement*> branches;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        branches.push_back(Make(QString("B%1").arg(i)));
        list.AppendBranch().Append(branches.back());
    }
    LayoutChain(*BackgroundBitmap, list, {0, 500}, {100, 0}, nullptr);
    for (std::size_t i = 0; i < offsets.size(); ++i)
        EXPECT_EQ(Centre(branches[i]), (Point{200, 500 + offsets[i]})) << i;
}

TEST_F(ImportLayout, BoreChainWrapsIntoColumnsOnlyPastTheHeight)
{
    BackgroundBitmap->SetSize(400, 200);
    std::vector<TgraphicElement*> cones;
    ImportList list;
    for (int i = 0; i < 6; ++i) {
        cones.push_back(Make(QString("C%1").arg(i)));
        list.Append(cones.back());
    }
    LayoutBoreChain(*BackgroundBitmap, list, {50, 50}, {0, 50}, nullptr,
                    BackgroundBitmap->Height());
    // The fourth cone would come to y = 250, past 200, so it moves one column to the right and
    // back up to the start's own height of 50, not one step below it.
    const std::vector<Point> expected = {{50, 100}, {50, 150},  {50, 200}, // 200 is not past 200
                                         {100, 50}, {100, 100}, {100, 150}};
    for (std::size_t i = 0; i < cones.size(); ++i)
        EXPECT_EQ(Centre(cones[i]).x, expected[i].x) << i;
    // The third cone is left out because its centre at 200 would hang over the bottom edge; its
    // lower edge is checked instead.
    for (std::size_t i : {0, 1, 3, 4, 5})
        EXPECT_EQ(Centre(cones[i]).y, expected[i].y) << i;
    // Kept inside the bitmap: the third cone ends flush with the bottom.
    EXPECT_EQ(cones[2]->Bottom, 200);
    EXPECT_EQ(Connections.size(), 5u);
    // The wire from the foot of one column to the head of the next is made like the others.
    EXPECT_EQ(Wires()[2], (Wire{"C2", "C3"}));
}

TEST_F(ImportLayout, BoreChainOnACanvasLowerThanTheFirstStepWrapsEveryElement)
{
    BackgroundBitmap->SetSize(400, 80);
    ImportList list;
    std::vector<TgraphicElement*> cones;
    for (int i = 0; i < 3; ++i) {
        cones.push_back(Make(QString("C%1").arg(i)));
        list.Append(cones.back());
    }
    // From y = 50 each step leads to 100, past the height of 80, so every element opens a new
    // column at y = 50. The first column, at x = 50, stays empty.
    LayoutBoreChain(*BackgroundBitmap, list, {50, 50}, {0, 50}, nullptr,
                    BackgroundBitmap->Height());
    for (std::size_t i = 0; i < cones.size(); ++i)
        EXPECT_EQ(Centre(cones[i]), (Point{100 + 50 * static_cast<int>(i), 50})) << i;
}

TEST_F(ImportLayout, BoreChainBranchesDoNotWrap)
{
    BackgroundBitmap->SetSize(400, 120);
    TgraphicElement* a = Make("A");
    TgraphicElement* b = Make("B");
    TgraphicElement* c = Make("C");
    ImportList list;
    list.Append(a);
    ImportList& branch = list.AppendBranch();
    branch.Append(b);
    branch.Append(c);
    LayoutBoreChain(*BackgroundBitmap, list, {50, 0}, {0, 50}, nullptr, BackgroundBitmap->Height());
    // The branch runs down from (100, 50): C's point (100, 150) lies past the height but stays
    // in its column; PlaceAt keeps it inside the bitmap.
    EXPECT_EQ(Centre(b), (Point{100, 100}));
    // An unchanged x is the proof that C did not wrap, since a wrap would have moved it to another
    // column.
    EXPECT_EQ(Centre(c).x, 100);
    EXPECT_EQ(c->Bottom, 120);
}

} // namespace
