// Removing blocks: New and both "Remove all" items empty the circuit and destroy the library
// elements; Remove Element takes one block with its wires.
#include "common/simulation_context.h"
#include "dialogs/element_dialog.h"
#include "editor/editor_fixture.h"

namespace {

using RemovalTest = EditorTest;

// Whether the library holds an element of that name: creating another one then fails.
bool NameTakenInLibrary(const char* name)
{
    // The library refuses a second element of the same name, so a null handle is the sign that the
    // name is in use.
    VUMHandle probe = VUMCreateElement(Simulator, name, "Cylinder");
    if (!probe)
        return true;
    // A successful probe now holds the name itself. Left alive, it would make the next check of
    // this name report it as taken.
    VUMDestroyElement(Simulator, probe);
    return false;
}

} // namespace

TEST_F(RemovalTest, NewDestroysEveryWireBlockAndLibraryElement)
{
    TgraphicElement* a = Block("A", {100, 100}, "Cylinder");
    TgraphicElement* b = Block("B", {300, 100}, "Cone");
    // Bare is made without naming a prototype, so the wire from B ends at a different kind of
    // block than the one from A.
    TgraphicElement* bare = Block("Bare", {500, 100});
    Wire(a, b);
    Wire(b, bare);
    // The handles are copied out now because the blocks they are read from do not outlive New;
    // afterwards only these copies can still be asked about.
    const VUMHandle elementA = a->GetSimElement(), elementB = b->GetSimElement();
    ASSERT_NE(elementA, nullptr);
    ASSERT_NE(elementB, nullptr);
    // Shows that the helper does report a living element, which gives the EXPECT_FALSE on the same
    // name after New its meaning.
    ASSERT_TRUE(NameTakenInLibrary("A"));
    // A spot 4 right of and 8 below A's corner, kept as plain numbers since A cannot be read after
    // New. The background must be 0 there once A is gone.
    const Point insideA{a->Left + 4, a->Top + 8};

    Form1->New1Click();

    EXPECT_TRUE(Elements.empty());
    EXPECT_TRUE(Connections.empty());
    EXPECT_EQ(VUMGetName(elementA), nullptr);
    EXPECT_EQ(VUMGetName(elementB), nullptr);
    EXPECT_FALSE(NameTakenInLibrary("A"));
    EXPECT_FALSE(NameTakenInLibrary("B"));
    EXPECT_STREQ(VUMGetName(MainCircuit), "MainCircuit") << "the context stays";
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(BackgroundBitmap->Pixel(insideA.x, insideA.y), 0u);
}

TEST_F(RemovalTest, RemoveAllFromEitherPopupIsNew)
{
    // Both rounds use the names A and B, so the second also depends on the first having freed
    // them.
    for (const char* item : {"Simulatorproperties1", "Removeall1"}) {
        TgraphicElement* a = Block("A", {100, 100}, "Cylinder");
        TgraphicElement* b = Block("B", {300, 100});
        Wire(a, b);
        ChooseItem = item;
        PoppedUp.clear();
        // Removeall1 is chosen from the popup of a block, the other item from a press on empty
        // canvas, well clear of A and B.
        if (QString(item) == "Removeall1")
            Press(Body(a), Qt::RightButton);
        else
            Press({600, 220}, Qt::RightButton);
        ASSERT_EQ(PoppedUp.size(), 1u) << item;
        EXPECT_TRUE(Elements.empty()) << item;
        EXPECT_TRUE(Connections.empty()) << item;
        EXPECT_FALSE(NameTakenInLibrary("A")) << item;
    }
}

TEST_F(RemovalTest, RemoveElementTakesItsWiresAndKeepsTheOthers)
{
    TgraphicElement* a = Block("A", {80, 60}, "Cylinder");
    TgraphicElement* b = Block("B", {300, 60}, "Cylinder");
    TgraphicElement* c = Block("C", {500, 60});
    TgraphicElement* d = Block("D", {300, 200});
    // Two of the three wires touch B, so A's output must drop from two connections to one and C's
    // input to none, while A to D stays.
    Wire(a, b);
    Wire(b, c);
    Tconnection* kept = Wire(a, d);

    ChooseItem = "RemoveElement1";
    Press(Body(b), Qt::RightButton);

    EXPECT_EQ(Elements, (std::vector<TgraphicElement*>{a, c, d}));
    ASSERT_EQ(Connections.size(), 1u);
    EXPECT_EQ(Connections[0], kept);
    EXPECT_EQ(a->OutputPort(0)->ConnectionCount(), 1);
    EXPECT_FALSE(c->InputPort(0)->HasConnections());
    // A pointer still set to B would refer to a block that no longer exists.
    EXPECT_EQ(CurrentElement, nullptr);
    EXPECT_FALSE(NameTakenInLibrary("B"));
    EXPECT_TRUE(NameTakenInLibrary("A"));
}

TEST_F(RemovalTest, RemovingTheBlockTheElementDialogEditsClosesTheDialog)
{
    for (const char* item : {"RemoveElement1", "Removeall1"}) {
        ChooseItem = "AddElement1";
        Press({200, 120}, Qt::RightButton);
        Release({200, 120}, Qt::RightButton);
        ASSERT_TRUE(Form2->isVisible()) << item;
        // Exactly one block also proves that the round before left none behind.
        ASSERT_EQ(Elements.size(), 1u) << item;
        TgraphicElement* created = Elements[0];

        ChooseItem = item;
        Press(Body(created), Qt::RightButton);
        EXPECT_TRUE(Elements.empty()) << item;
        EXPECT_FALSE(Form2->isVisible()) << item;
    }
}

TEST_F(RemovalTest, RemovingAnotherBlockLeavesTheElementDialogOpen)
{
    TgraphicElement* other = Block("Other", {500, 60});
    TgraphicElement* edited = Block("Edited", {100, 60});
    // The dialog edits one block while the other is removed, so closing it on every removal would
    // fail here.
    Form2->StartDialog(0, 0, edited);
    ASSERT_TRUE(Form2->isVisible());
    ChooseItem = "RemoveElement1";
    Press(Body(other), Qt::RightButton);
    EXPECT_EQ(Elements, std::vector<TgraphicElement*>{edited});
    EXPECT_TRUE(Form2->isVisible());
}
