// A block's library element: created, changed, refused and destroyed through the real library.
#include "common/simulation_context.h"
#include "model/graphic_element.h"
#include "support/windows_fixture.h"

#include <QString>

namespace {

// Follows the tie between a block and its element in the simulation library. A block creates the
// element under its own name when it gets a model, keeps the handle, and destroys the element when
// it is deleted itself. The tests act on the block and then ask the library directly whether the
// name or the handle still exists. Errors of the library are read from Messages, which the tests
// use in place of a dialog.
class ElementLibraryTest : public WindowsTest
{
protected:
    TgraphicElement* Block(const QString& name, const QString& model = "")
    {
        auto* block = new TgraphicElement(name, 1, 1, model);
        Elements.push_back(block);
        return block;
    }

    // Whether the library still holds an element of that name: creating one then fails.
    static bool NameTakenInLibrary(const char* name)
    {
        // Relies on the library refusing a second element of the same name. A probe that was
        // created is destroyed at once, or the check itself would take up the name.
        VUMHandle probe = VUMCreateElement(Simulator, name, "Cylinder");
        if (!probe)
            return true;
        VUMDestroyElement(Simulator, probe);
        return false;
    }

    static QString Definition(VUMHandle element, const char* parameter)
    {
        // Goes through the element's own model, so it reads the values of this element and changes
        // with them.
        return QString::fromUtf8(
            VUMGetDefinitionString(VUMFindDataProperty(VUMGetModel(element), parameter, nullptr)));
    }
};

} // namespace

TEST_F(ElementLibraryTest, ModelGivenAtConstructionCreatesTheLibraryElement)
{
    TgraphicElement* block = Block("Cyl", "Cylinder");
    ASSERT_NE(block->GetSimElement(), nullptr);
    EXPECT_EQ(block->GetModelName(), "Cylinder");
    EXPECT_STREQ(VUMGetName(block->GetSimElement()), "Cyl");
    EXPECT_TRUE(Messages.empty());
}

TEST_F(ElementLibraryTest, SetModelWithTheCurrentModelDoesNotCallTheLibrary)
{
    TgraphicElement* block = Block("Cyl", "Cylinder");
    // Changes the length in the library without going through the block, which leaves a mark that
    // a fresh model would wipe out.
    ASSERT_NE(VUMSetParameter(Simulator, "Cyl.length = 42"), nullptr);
    block->SetModel("Cylinder");
    // A change of model would have put the parameters back to the prototype's defaults.
    EXPECT_TRUE(Definition(block->GetSimElement(), "length").contains("42"));
}

TEST_F(ElementLibraryTest, ChangeOfModelKeepsTheHandleAndTakesTheNewParameters)
{
    TgraphicElement* block = Block("Part", "Cylinder");
    const VUMHandle before = block->GetSimElement();
    block->SetModel("Cone");
    EXPECT_EQ(block->GetSimElement(), before);
    EXPECT_EQ(block->GetModelName(), "Cone");
    // A cylinder is described by length and radius, so finding r2 shows that the parameters of the
    // cone are in place under the old handle.
    EXPECT_FALSE(Definition(block->GetSimElement(), "r2").isEmpty());
}

TEST_F(ElementLibraryTest, RefusedModelShowsTheLibrarysErrorAndBindsNothing)
{
    TgraphicElement* block = Block("Odd");
    block->SetModel("NoSuchModel");
    EXPECT_EQ(block->GetSimElement(), nullptr);
    // The refused name is not recorded, so the block is left with no model and no element.
    EXPECT_EQ(block->GetModelName(), "");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].title, "Error");
    EXPECT_FALSE(Messages[0].text.isEmpty());
    EXPECT_FALSE(NameTakenInLibrary("Odd"));
}

TEST_F(ElementLibraryTest, RefusedChangeLeavesNoLibraryElementBehind)
{
    TgraphicElement* block = Block("Part", "Cylinder");
    // Kept here because the block drops its handle when the change is refused, and the old one is
    // needed to ask the library about it.
    const VUMHandle old = block->GetSimElement();
    block->SetModel("NoSuchModel");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].title, "Error");
    EXPECT_EQ(block->GetSimElement(), nullptr);
    // After a refused change the block still names its former model although its handle is null. A
    // model name is therefore no proof that an element exists.
    EXPECT_EQ(block->GetModelName(), "Cylinder");
    EXPECT_EQ(VUMGetName(old), nullptr) << "the old element is destroyed, not orphaned";
    EXPECT_FALSE(NameTakenInLibrary("Part"));

    // The old model name is still recorded, so asking for it again does nothing.
    block->SetModel("Cylinder");
    EXPECT_EQ(block->GetSimElement(), nullptr);
    // Another model creates a fresh element under the block's name.
    block->SetModel("Cone");
    EXPECT_NE(block->GetSimElement(), nullptr);
    // The count is still the one from the refused change, so neither later call reported an error.
    EXPECT_EQ(Messages.size(), 1u);
}

TEST_F(ElementLibraryTest, DestroyingTheBlockDestroysItsLibraryElement)
{
    TgraphicElement* block = Block("Gone", "Cylinder");
    // The handle must be read before the block is deleted; afterwards it serves to ask the library
    // whether the element is gone.
    const VUMHandle element = block->GetSimElement();
    ASSERT_TRUE(NameTakenInLibrary("Gone"));
    TakeOutOfElements(block);
    delete block;
    EXPECT_EQ(VUMGetName(element), nullptr);
    EXPECT_FALSE(NameTakenInLibrary("Gone"));
}
