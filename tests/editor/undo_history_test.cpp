// The undo history on its own: a whole-circuit change is one step only when it changed
// something, and undo waits while the mouse drags.
#include "editor/editor_fixture.h"
#include "editor/undo_history.h"

#include <QUndoStack>

namespace {

using UndoHistoryTest = EditorTest;

TEST_F(UndoHistoryTest, AWholeChangeIsAStepOnlyWhenItChangedTheCircuit)
{
    Form1->History->RecordWholeChange("Nothing", [] {});
    EXPECT_EQ(Form1->History->Steps()->count(), 0);

    Form1->History->RecordWholeChange("Add", [this] { Block("X", {100, 100}); });
    ASSERT_EQ(Form1->History->Steps()->count(), 1);
    EXPECT_EQ(Form1->History->Steps()->undoText(), "Add");
    Form1->History->Undo();
    EXPECT_TRUE(Elements.empty());
}

TEST_F(UndoHistoryTest, UndoDoesNothingWhileTheMouseDrags)
{
    Form1->History->RecordWholeChange("Add", [this] { Block("X", {100, 100}); });
    ASSERT_EQ(Elements.size(), 1u);

    Press(Body(Elements[0]));
    ASSERT_EQ(DragMode, dmMoveElement);
    Form1->History->Undo();
    EXPECT_EQ(Elements.size(), 1u);
    EXPECT_EQ(Form1->History->Steps()->index(), 1);

    Release(Body(Elements[0]));
    Form1->History->Undo();
    EXPECT_TRUE(Elements.empty());
}

} // namespace
