// The element dialog: new and existing blocks, prototypes and their rows, "Ok", "Cancel",
// removal of the edited block and the prototype hint over the dropped-down list.
// Mouse moves go through the window system layer, as a real pointer's do: the open popup gets
// them wherever the pointer is, also off the list.
#define QTEST_QPA_MOUSE_HANDLING
#include "common/simulation_context.h"
#include "dialogs/combo_item_hint.h"
#include "dialogs/dialog_fixture.h"
#include "dialogs/element_dialog.h"
#include "dialogs/parameter_rows.h"
#include "editor/main_window.h"
#include "model/graphic_element.h"
#include "support/event_wait.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>

namespace {
// Drives the element dialog, Form2, through its own handlers and checks the block on the canvas,
// the library element behind it and the messages shown. StartDialog opens it on a new block
// (nullptr) or an existing one, choosing a prototype binds a library element and builds the
// parameter rows, Button1Click is "Ok" and Button2Click is "Cancel". The tests share the global
// forms, Elements and the simulator, so those that loop over cases must leave the names they reuse
// free again.
class ElementDialogTest : public DialogTest
{
protected:
    // Picks a prototype as a click in the list does.
    static void ChoosePrototype(const QString& name)
    {
        // An ASSERT in a helper returns from the helper alone: the calling test goes on after an
        // unknown name, already marked as failed.
        const int item = Form2->ComboBox1->findText(name);
        ASSERT_GE(item, 0) << name.toStdString();
        Form2->ComboBox1->setCurrentIndex(item);
        // Qt emits activated only for a choice by the user, so setting the index in code needs the
        // signal sent by hand.
        emit Form2->ComboBox1->activated(item);
    }
    static ParameterRows* Rows() { return Form2->Params; }
    static int RowNamed(const QString& caption)
    {
        for (int row = 0; row < Rows()->Editors.size(); ++row)
            if (Rows()->Labels[row]->text() == caption)
                return row;
        return -1;
    }
    // Null when the row's editor is a drop-down instead of a line edit, as for a termination.
    static QLineEdit* Edit(int row) { return qobject_cast<QLineEdit*>(Rows()->Editors[row]); }
    static VUMHandle Model(const TgraphicElement* element)
    {
        return VUMGetModel(element->GetSimElement());
    }
    // A block made through the dialog with "Ok", bound to prototype.
    static TgraphicElement* MakeBlock(const QString& prototype)
    {
        // The name StartDialog gives is kept, so the first block made is "New" and the next
        // "New1"; the tests rely on these names.
        Form2->StartDialog(120, 90, nullptr);
        TgraphicElement* element = Form2->EditedElement;
        ChoosePrototype(prototype);
        Form2->Button1Click();
        return element;
    }
};

TEST_F(ElementDialogTest, NewBlockIsNamedNewThenNew1AndWaitsForAPrototype)
{
    Form2->StartDialog(100, 80, nullptr);
    ASSERT_EQ(Elements.size(), 1u);
    EXPECT_EQ(Elements[0]->GetName(), "New");
    EXPECT_EQ(Form2->EditedElement, Elements[0]);
    EXPECT_TRUE(Form2->IsNewElement);
    EXPECT_EQ(Form2->windowTitle(), "Create new element");
    EXPECT_EQ(Form2->Edit1->text(), "New");
    EXPECT_EQ(Form2->ComboBox1->currentText(), "");
    // The block is on the canvas already, but it has no library element until a prototype is
    // chosen.
    EXPECT_EQ(Elements[0]->GetSimElement(), nullptr);
    // The single label is a prompt without an editor, so Labels and Editors differ in size here.
    ASSERT_EQ(Rows()->Labels.size(), 1);
    EXPECT_EQ(Rows()->Labels[0]->text(), "Select prototype");
    EXPECT_TRUE(Rows()->Labels[0]->font().italic());
    EXPECT_TRUE(Rows()->Editors.isEmpty());
    EXPECT_TRUE(Rows()->UndoDefinitions.isEmpty());
    EXPECT_EQ(Form2->Button1->geometry(), QRect(83, 158, 65, 25));
    // The form ends 30 pixels below the button: its top at 158, its height of 25, then the margin.
    EXPECT_EQ(Form2->frameGeometry().height(), 158 + 25 + 30);
    EXPECT_TRUE(Form2->isVisible());

    Form2->StartDialog(300, 80, nullptr); // a second opening keeps the first block
    ASSERT_EQ(Elements.size(), 2u);
    EXPECT_EQ(Elements[1]->GetName(), "New1");
    EXPECT_EQ(Elements[0]->GetName(), "New");
}

TEST_F(ElementDialogTest, PrototypeListHoldsTheLibrarysPrototypes)
{
    QStringList items;
    for (int item = 0; item < Form2->ComboBox1->count(); ++item)
        items << Form2->ComboBox1->itemText(item);
    // Only these names are required; the library may offer more.
    for (const char* name : {"Cylinder", "Cone", "Besselhorn", "BentCylinder", "BentCone",
                             "BoreJump", "TerminationModel"})
        EXPECT_TRUE(items.contains(name)) << name;
}

TEST_F(ElementDialogTest, CylinderRowsNameTheBlocksParameters)
{
    Form2->StartDialog(100, 80, nullptr);
    ChoosePrototype("Cylinder");
    TgraphicElement* element = Form2->EditedElement;
    ASSERT_NE(element->GetSimElement(), nullptr);
    EXPECT_EQ(element->GetModelName(), "Cylinder");
    ASSERT_EQ(Rows()->Editors.size(), 2);
    // The two captions are looked up without regard to their order, which the library decides.
    const QStringList captions{Rows()->Labels[0]->text(), Rows()->Labels[1]->text()};
    EXPECT_TRUE(captions.contains("New.length"));
    EXPECT_TRUE(captions.contains("New.radius"));
    for (int row = 0; row < 2; ++row) {
        ASSERT_NE(Edit(row), nullptr);
        EXPECT_EQ(Edit(row)->text(), LibraryValue(Model(element), Rows()->Labels[row]->text()));
        EXPECT_FALSE(Edit(row)->text().isEmpty());
        // Rows are 20 pixels apart: the editors lie at y 96 and 116, their captions 3 pixels lower
        // to line up with the text.
        EXPECT_EQ(Edit(row)->geometry(), QRect(75, 96 + 20 * row, 75, 20));
        EXPECT_EQ(Rows()->Labels[row]->pos(), QPoint(2, 99 + 20 * row));
    }
    // The undo text holds one assignment per row, each ended by "; ", in the form VUMSetParameter
    // takes.
    EXPECT_TRUE(QRegularExpression(R"(^(New\.(length|radius) = [^;]+; ){2}$)")
                    .match(Rows()->UndoDefinitions)
                    .hasMatch())
        << Rows()->UndoDefinitions.toStdString();
    // The button moves up to just below the rows: 98 plus two rows of 20 gives 138, against 158
    // with the prompt alone.
    EXPECT_EQ(Form2->Button1->y(), 98 + 40);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(ElementDialogTest, TerminationRowIsADropDownSelectingTheValueWhateverItsCase)
{
    Form2->StartDialog(100, 80, nullptr);
    ChoosePrototype("TerminationModel");
    ASSERT_EQ(Rows()->Editors.size(), 1);
    auto* list = qobject_cast<QComboBox*>(Rows()->Editors[0]);
    ASSERT_NE(list, nullptr);
    QStringList items;
    for (int item = 0; item < list->count(); ++item)
        items << list->itemText(item);
    // The order matters as well: the index 2 expected further down is "Unflanged".
    EXPECT_EQ(items, QStringList({"Reflecting", "Zorumski", "Unflanged", "Closed"}));
    EXPECT_EQ(list->currentText().toLower(),
              LibraryValue(Model(Form2->EditedElement), "New.termination").toLower());
    // An editable list can show a text that matches no item; an index of at least 0 proves that an
    // item is really selected.
    EXPECT_GE(list->currentIndex(), 0);

    // Set behind the dialog's back in odd case, so that the rebuilt row has to match it to the
    // item "Unflanged" itself.
    ASSERT_NE(VUMSetParameter(Simulator, "New.termination = uNFLANGED;"), nullptr)
        << VUMGetLastErrorMessage();
    ChoosePrototype("TerminationModel"); // the same prototype again rebuilds the rows
    list = qobject_cast<QComboBox*>(Rows()->Editors[0]);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentIndex(), 2);
    EXPECT_EQ(list->count(), 4);

    // setEditText only changes the text shown; Return is what sends it to the library.
    list->setEditText("Closed");
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(LibraryValue(Model(Form2->EditedElement), "New.termination").toLower(), "closed");
    // "Open" is not a termination the library accepts, so applying it must give exactly one
    // message.
    list->setEditText("Open");
    QTest::keyClick(list, Qt::Key_Down); // consumed: applies, never changes the selection
    EXPECT_EQ(Messages.size(), 1u);
    // The row goes back to the value it had when it was built, not to "Closed", which was applied
    // in between.
    EXPECT_EQ(list->currentText().toLower(), "unflanged"); // the build-time default
    // Typed texts must not be added to the list as new items.
    EXPECT_EQ(list->count(), 4);
}

TEST_F(ElementDialogTest, TypingTheNameRedrawsTheBlockButNotTheLibraryName)
{
    Form2->StartDialog(100, 80, nullptr);
    ChoosePrototype("Cylinder");
    TgraphicElement* element = Form2->EditedElement;
    const int width = element->Right - element->Left;
    Form2->Edit1->setFocus();
    // The caret goes to the end without selecting, so the typed letters are appended to "New"
    // instead of replacing it.
    Form2->Edit1->end(false);
    QTest::keyClicks(Form2->Edit1, "Pipe");
    EXPECT_EQ(element->GetName(), "NewPipe");
    EXPECT_GT(element->Right - element->Left, width);
    // The library element is renamed only by "Ok"; until then the block and the library may show
    // different names.
    EXPECT_STREQ(VUMGetName(element->GetSimElement()), "New");
}

TEST_F(ElementDialogTest, OkRenamesTheLibraryElementAndSendsEveryRow)
{
    Form2->StartDialog(100, 80, nullptr);
    ChoosePrototype("Cylinder");
    TgraphicElement* element = Form2->EditedElement;
    Form2->Edit1->setText("Pipe");
    const int row = RowNamed("New.length");
    ASSERT_GE(row, 0);
    // Setting the text applies nothing by itself, so the 7 can reach the library only through
    // "Ok".
    Edit(row)->setText("7");
    Form2->Button1Click();
    EXPECT_STREQ(VUMGetName(element->GetSimElement()), "Pipe");
    EXPECT_EQ(element->GetName(), "Pipe");
    // The caption must follow the rename, since it is the target under which the row's value is
    // sent: "New.length" no longer exists.
    EXPECT_EQ(Rows()->Labels[row]->text(), "Pipe.length");
    EXPECT_EQ(LibraryValue(Model(element), "Pipe.length"), "7");
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_TRUE(Messages.empty());
    ASSERT_EQ(Elements.size(), 1u);
}

TEST_F(ElementDialogTest, RefusedRenameShowsTheLibraryReasonAndKeepsTheDialogOpen)
{
    TgraphicElement* other = MakeBlock("Cylinder");
    Form2->StartDialog(100, 80, nullptr);
    ChoosePrototype("Cylinder");
    TgraphicElement* element = Form2->EditedElement;
    // Read from the library rather than written out, because the second block's name depends on
    // the first, which is still there.
    const QString libraryName = QString::fromUtf8(VUMGetName(element->GetSimElement()));
    const int row = RowNamed(libraryName + ".length");
    ASSERT_GE(row, 0);
    Form2->Edit1->setText(other->GetName());
    Form2->Button1Click();

    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].title, "Error when setting parameter");
    // The library still holds the reason of its last refusal, so the message can be compared with
    // it word for word.
    EXPECT_EQ(Messages[0].text, QString::fromUtf8(VUMGetLastErrorMessage()));
    EXPECT_TRUE(Messages[0].text.contains(other->GetName()));
    EXPECT_EQ(Messages[0].owner, Form2);
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_EQ(Form2->focusWidget(), Form2->Edit1);
    // The refused name stays in the field to be corrected, while the block itself goes back to the
    // name the library kept.
    EXPECT_EQ(Form2->Edit1->text(), other->GetName());
    // Canvas and library agree: the block shows the name the library kept.
    EXPECT_EQ(QString::fromUtf8(VUMGetName(element->GetSimElement())), libraryName);
    EXPECT_EQ(element->GetName(), libraryName);
    EXPECT_EQ(Rows()->Labels[row]->text(), libraryName + ".length");
}

// A new block given the name of another: the library refuses to create its element when the
// other has one; when the other has no prototype the library cannot know it. Either way "Ok"
// keeps the dialog open until the name is free, and no two blocks share a name.
TEST_F(ElementDialogTest, ANameTakenByAnotherBlockIsRefusedUntilItIsChanged)
{
    for (const bool otherHasPrototype : {true, false}) {
        Messages.clear();
        TgraphicElement* other = nullptr;
        if (otherHasPrototype) {
            other = MakeBlock("Cylinder");
        } else {
            Form2->StartDialog(100, 80, nullptr);
            other = Form2->EditedElement;
            Form2->hide(); // the close box: the block stays without prototype
        }
        const QString taken = other->GetName();
        Form2->StartDialog(200, 80, nullptr);
        TgraphicElement* element = Form2->EditedElement;
        // The name is typed before the prototype is chosen, so binding is tried under the taken
        // name.
        Form2->Edit1->setText(taken);
        ChoosePrototype("Cone");
        Form2->Button1Click();

        ASSERT_FALSE(Messages.empty()) << otherHasPrototype;
        // The number of messages may differ between the two cases, because choosing the prototype
        // can complain as well as "Ok"; only the last one is checked.
        EXPECT_TRUE(Messages.back().text.contains(taken)) << Messages.back().text.toStdString();
        EXPECT_TRUE(Form2->isVisible()) << otherHasPrototype;
        EXPECT_EQ(Form2->focusWidget(), Form2->Edit1);

        Form2->Edit1->setText("Fresh");
        Form2->Button1Click();
        EXPECT_FALSE(Form2->isVisible()) << otherHasPrototype;
        // "Ok" has to create the element when the earlier choice of a prototype could not, now
        // that the name is free.
        ASSERT_NE(element->GetSimElement(), nullptr);
        EXPECT_STREQ(VUMGetName(element->GetSimElement()), "Fresh");
        EXPECT_EQ(other->GetName(), taken);
        QStringList names;
        for (const TgraphicElement* block : Elements)
            names.append(block->GetName());
        // removeDuplicates returns how many entries it took out, so 0 means that all names differ.
        EXPECT_EQ(names.removeDuplicates(), 0) << names.join(", ").toStdString();

        // Clears the canvas, so that the next round can use "New" and "Fresh" again.
        Form1->RemoveAllClick();
    }
}

TEST_F(ElementDialogTest, OkWithoutNameOrPrototypeSaysWhatIsMissingAndChangesNothing)
{
    struct Case
    {
        QString name;
        QString prototypeText;
        QString message;
    };
    // "Cyl" is only the beginning of a prototype's name: an incomplete text must not be taken as a
    // choice.
    const Case cases[] = {{"", "Cylinder", "Please enter a name."},
                          {"Pipe", "", "Please select a prototype."},
                          {"Pipe", "Cyl", "Please select a prototype."}};
    for (const Case& c : cases) {
        Messages.clear();
        Form2->StartDialog(100, 80, nullptr);
        TgraphicElement* element = Form2->EditedElement;
        // Counted anew in each round, because the blocks of earlier rounds stay on the canvas.
        const std::size_t count = Elements.size();
        // Changing the text does not emit activated, so no library element is bound before "Ok"
        // looks at the field.
        Form2->ComboBox1->setEditText(c.prototypeText);
        Form2->Edit1->setText(c.name);
        Form2->Button1Click();
        ASSERT_EQ(Messages.size(), 1u) << c.message.toStdString();
        EXPECT_EQ(Messages[0].title, "Error");
        EXPECT_EQ(Messages[0].text, c.message);
        EXPECT_EQ(Messages[0].owner, Form2);
        EXPECT_TRUE(Form2->isVisible());
        EXPECT_EQ(Elements.size(), count);
        EXPECT_EQ(element->GetSimElement(), nullptr);
    }
}

// Choosing a prototype binds the library element at once: what stops it must be said in the
// user's terms, not as a refusal of " " or of a simulator the user never named.
TEST_F(ElementDialogTest, APrototypeThatCannotBeBoundSaysWhyInTheUsersTerms)
{
    Form2->StartDialog(100, 80, nullptr);
    ChoosePrototype("Cylinder");
    // Leaves a block named "New" with a library element, which the second case below runs into.
    Form2->Button1Click(); // "New"
    ASSERT_TRUE(Messages.empty());
    struct Case
    {
        QString name;
        QString text; // of the message, or a part of it
    };
    const Case cases[] = {{"", "Please enter a name before choosing a prototype."},
                          {"New", "Another block is already named \"New\"."}};
    for (const Case& c : cases) {
        Messages.clear();
        Form2->StartDialog(200, 80, nullptr);
        Form2->Edit1->setText(c.name);
        ChoosePrototype("Cone");
        ASSERT_EQ(Messages.size(), 1u) << c.name.toStdString();
        EXPECT_EQ(Messages[0].title, "Error");
        EXPECT_TRUE(Messages[0].text.contains(c.text)) << Messages[0].text.toStdString();
        EXPECT_FALSE(Messages[0].text.contains("MySimulator")) << Messages[0].text.toStdString();
        // A blank name in quotes would mean that the library's own refusal was passed on to the
        // user.
        EXPECT_FALSE(Messages[0].text.contains("\" \"")) << Messages[0].text.toStdString();
        EXPECT_EQ(Form2->EditedElement->GetSimElement(), nullptr);
        // Cancel removes the round's new block, so only the first "New" is left for the next case.
        Form2->Button2Click();
    }
}

TEST_F(ElementDialogTest, CancelRemovesANewBlock)
{
    Form2->StartDialog(100, 80, nullptr);
    // The prototype is chosen first, so that Cancel has a bound library element to remove along
    // with the block.
    ChoosePrototype("Cone");
    Form2->Button2Click();
    EXPECT_TRUE(Elements.empty());
    EXPECT_EQ(Form2->EditedElement, nullptr);
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_TRUE(Messages.empty());
}

TEST_F(ElementDialogTest, CancelRestoresNameModelAndParametersOfAnExistingBlock)
{
    TgraphicElement* element = MakeBlock("Cylinder");
    // Changed while the dialog is closed: 12 is the value found on opening, and so the one Cancel
    // must bring back.
    ASSERT_NE(VUMSetParameter(Simulator, "New.length = 12;"), nullptr);

    Form2->StartDialog(0, 0, element);
    EXPECT_EQ(Form2->windowTitle(), "Element properties");
    EXPECT_FALSE(Form2->IsNewElement);
    EXPECT_EQ(Form2->ComboBox1->currentText(), "Cylinder");
    EXPECT_EQ(Edit(RowNamed("New.length"))->text(), "12");
    Edit(RowNamed("New.length"))->setText("15");
    // Sends the row to the library at once, so that Cancel has a real change to undo and not just
    // a text in an editor.
    Form2->ApplyElementParameter(RowNamed("New.length"));
    ASSERT_EQ(LibraryValue(Model(element), "New.length"), "15");
    Form2->Edit1->setText("Renamed");
    // After the switch the rows are the cone's, so Cancel can't rely on them: it needs the
    // cylinder's name and definitions from when the dialog opened.
    ChoosePrototype("Cone"); // switching takes the cone's own rows
    ASSERT_EQ(element->GetModelName(), "Cone");

    Form2->Button2Click();
    EXPECT_EQ(element->GetName(), "New");
    EXPECT_EQ(element->GetModelName(), "Cylinder");
    EXPECT_EQ(LibraryValue(Model(element), "New.length"), "12");
    // An existing block survives Cancel; only a block made by the same opening of the dialog is
    // removed.
    EXPECT_EQ(Elements.size(), 1u);
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_TRUE(Messages.empty());
}

// Another block's length names the edited block's: choosing another prototype makes it a number,
// Cancel gives back the expression with the old prototype.
TEST_F(ElementDialogTest, CancelGivesBackTheExpressionsThatNamedTheBlock)
{
    TgraphicElement* element = MakeBlock("Cylinder");
    TgraphicElement* other = MakeBlock("Cylinder");
    // The blocks are "New" and "New1", so the assignment below reads "New1.length = New.length*2".
    const QString target = other->GetName() + ".length";
    ASSERT_NE(VUMSetParameter(Simulator, (target + " = New.length*2").toUtf8().constData()),
              nullptr);

    Form2->StartDialog(0, 0, element);
    ChoosePrototype("Cone");
    // The expression is replaced by its value at that moment, twice the 10 of New.length, as the
    // cylinder it names goes away.
    EXPECT_EQ(LibraryValue(other->GetSimElement(), target), "20");
    Form2->Button2Click();
    EXPECT_EQ(LibraryValue(other->GetSimElement(), target), "New.length*2");
    EXPECT_TRUE(Messages.empty());
}

TEST_F(ElementDialogTest, PropertiesSelectsThePrototypeWhateverTheCaseOfTheModelName)
{
    TgraphicElement* element = MakeBlock("Cone");
    // Written straight into the block to give it a spelling that differs from the list's.
    element->ModelName = "cONE";
    Form2->StartDialog(0, 0, element);
    EXPECT_EQ(Form2->ComboBox1->currentText(), "Cone");
    // The old name is kept as the block had it, not in the list's spelling.
    EXPECT_EQ(Form2->OldModelName, "cONE");
}

TEST_F(ElementDialogTest, CancelReturnsABlockWithoutPrototypeToHavingNone)
{
    Form2->StartDialog(100, 80, nullptr);
    TgraphicElement* element = Form2->EditedElement;
    Form2->hide(); // the close box: the block stays without prototype

    Form2->StartDialog(0, 0, element);
    // The block was there before this opening, so Cancel must unbind it and leave it on the canvas
    // rather than delete it.
    EXPECT_FALSE(Form2->IsNewElement);
    EXPECT_EQ(Rows()->Labels[0]->text(), "Select prototype");
    ChoosePrototype("Cylinder");
    ASSERT_NE(element->GetSimElement(), nullptr);
    Form2->Button2Click();
    EXPECT_EQ(element->GetSimElement(), nullptr);
    EXPECT_EQ(element->GetModelName(), "");
    EXPECT_TRUE(Messages.empty());
    ASSERT_EQ(Elements.size(), 1u);

    // Cancel has let go of the block, so a choice made now must neither bind it nor show a
    // message.
    ChoosePrototype("Cone"); // a hidden dialog's list changes nothing any more
    Form2->StartDialog(0, 0, element);
    ChoosePrototype("Cone");
    EXPECT_NE(element->GetSimElement(), nullptr); // the block can be bound afresh
    EXPECT_TRUE(Messages.empty());
}

TEST_F(ElementDialogTest, RemovingTheEditedBlockClosesTheDialog)
{
    // Two ways to lose the edited block: removing it as the current element, and clearing the
    // whole canvas.
    const std::function<void()> removals[] = {[] {
                                                  CurrentElement = Form2->EditedElement;
                                                  Form1->RemoveElement1Click();
                                              },
                                              [] { Form1->New1Click(); }};
    for (const auto& remove : removals) {
        Form2->StartDialog(100, 80, nullptr);
        ChoosePrototype("Cylinder");
        // A row sends its value when it loses the focus. With the focus in a row, closing the
        // dialog must not send anything for a block that is going away.
        Rows()->Editors[0]->setFocus();
        remove();
        EXPECT_TRUE(Elements.empty());
        EXPECT_FALSE(Form2->isVisible());
        EXPECT_EQ(Form2->EditedElement, nullptr);
        EXPECT_TRUE(Rows()->Editors.isEmpty());
        // Nothing left in the dialog acts on the destroyed block.
        Form2->Edit1->setText("Ghost");
        // EditedElement is null from here on, so each of these handlers has to cope with having no
        // block.
        ChoosePrototype("Cone");
        Form2->Button1Click();
        Form2->Button2Click();
        EXPECT_TRUE(Elements.empty());
        EXPECT_TRUE(Messages.empty());
    }
}

TEST_F(ElementDialogTest, TabOrderRunsFromTheButtonsThroughNameAndPrototypeToTheRows)
{
    Form2->StartDialog(100, 80, nullptr);
    ChoosePrototype("Cylinder");
    // Without an active window QApplication has no focus widget, and the keys below would have no
    // receiver.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form2, EventWaitLimit));
    // The first button stands at the end again, so the last step checks that the order wraps
    // round.
    const QList<QWidget*> order{Form2->Button1,   Form2->Button2,     Form2->Edit1,
                                Form2->ComboBox1, Rows()->Editors[0], Rows()->Editors[1],
                                Form2->Button1};
    Form2->Button1->setFocus(Qt::TabFocusReason);
    for (int step = 1; step < order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[step]) << "step " << step;
    }
}

TEST_F(ElementDialogTest, ClickingOkAppliesTheFocusedRowBeforeRenaming)
{
    Form2->StartDialog(100, 80, nullptr);
    ChoosePrototype("Cylinder");
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form2, EventWaitLimit));
    TgraphicElement* element = Form2->EditedElement;
    const int row = RowNamed("New.radius");
    ASSERT_GE(row, 0);
    Form2->Edit1->setText("Pipe");
    Edit(row)->setFocus();
    // A text the library refuses, so that applying the row shows a message and the moment can be
    // observed.
    Edit(row)->setText("not a radius");
    QStringList libraryNames; // the library element's name at each refusal
    // Replaces the fixture's sink to note the library name at the time of each message. It refers
    // to local variables, so it must be replaced again before the test ends.
    platform::SetMessageBoxSink([&](const platform::MessageBoxCall&) {
        libraryNames << QString::fromUtf8(VUMGetName(element->GetSimElement()));
    });
    // A real click, unlike a call of Button1Click, first moves the focus from the row to the
    // button, and that applies the row.
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    platform::SetMessageBoxSink(
        [this](const platform::MessageBoxCall& call) { Messages.push_back(call); });
    // Refused when the row lost the focus to the button, before "Ok" renamed anything; "Ok"
    // then sends the default the row went back to.
    EXPECT_EQ(libraryNames, QStringList{"New"});
    EXPECT_FALSE(Form2->isVisible());
    // The value is read under the new name, and the refused text has given way to the row's
    // default.
    EXPECT_EQ(LibraryValue(Model(element), "Pipe.radius"), Rows()->Defaults[row]);
}

TEST_F(ElementDialogTest, RemovingAnotherBlockLeavesTheDialogOpen)
{
    TgraphicElement* other = MakeBlock("Cone");
    Form2->StartDialog(100, 80, nullptr);
    // Only the notice is sent; the dialog must compare the block with the one it edits before it
    // closes.
    Form2->ElementRemoved(other);
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_NE(Form2->EditedElement, nullptr);
}

TEST_F(ElementDialogTest, EditorsLieOnTopOfCaptionsThatRunOnUnderThem)
{
    struct Case
    {
        QString name;
        QString prototype;
        QString parameter;
    };
    // One case with a line edit and one with a drop-down, both with a name long enough to push the
    // caption under the editor.
    const Case cases[] = {{"Mouthpiece", "Cylinder", "length"},
                          {"Mouthpiece", "TerminationModel", "termination"}};
    for (const Case& c : cases) {
        Form2->StartDialog(100, 80, nullptr);
        Form2->Edit1->setText(c.name);
        ChoosePrototype(c.prototype);
        const QString caption = c.name + "." + c.parameter;
        const int row = RowNamed(caption);
        ASSERT_GE(row, 0) << caption.toStdString();
        QLabel* label = Rows()->Labels[row];
        QWidget* editor = Rows()->Editors[row];
        const QRect covered = label->geometry().intersected(editor->geometry());
        // The caption is wider than the room left of the editor.
        ASSERT_GT(label->fontMetrics().horizontalAdvance(caption), editor->x() - label->x());
        // Without an overlap the comparison of pixels below would pass whatever the stacking
        // order.
        ASSERT_FALSE(covered.isEmpty()) << caption.toStdString();
        Form2->Edit1->setFocus(); // no caret blinks in the editor compared

        // The editor's pixels are the same whether or not the caption lies beneath it.
        const QImage withCaption = Form2->grab(editor->geometry()).toImage();
        // Hiding the caption shows what the editor looks like alone; if the caption were drawn on
        // top, the two images would differ.
        label->hide();
        const QImage withoutCaption = Form2->grab(editor->geometry()).toImage();
        label->show();
        EXPECT_EQ(withCaption, withoutCaption) << caption.toStdString();
        // Removes the block, so that "Mouthpiece" is free for the next case.
        Form2->Button2Click();
    }
}

// Opens the dialog with its prototype list dropped down and moves the pointer over it. The list
// must have the focus, since the hint's key starts with the name of the focused control.
class PrototypeHintTest : public ElementDialogTest
{
protected:
    void SetUp() override
    {
        ElementDialogTest::SetUp();
        Form2->StartDialog(100, 80, nullptr);
        Form2->ComboBox1->setFocus();
        Form2->ComboBox1->showPopup();
        List = Form2->ComboBox1->view();
        ASSERT_TRUE(List->isVisible());
        // Mouse moves to where the pointer already is are dropped: start from elsewhere.
        MoveTo(OffTheList());
    }
    // The popup is closed first, while the dialog and its block are still there; the base class
    // then removes the blocks and the windows.
    void TearDown() override
    {
        Form2->ComboBox1->hidePopup();
        ElementDialogTest::TearDown();
    }
    // Right of the dropped-down list, in the list's coordinates.
    QPoint OffTheList() const { return List->viewport()->rect().topRight() + QPoint(40, 5); }
    // The middle of the item, shifted sideways by dx to get a second point on the same item.
    QPoint ItemPoint(int item, int dx = 0) const
    {
        return List->visualRect(List->model()->index(item, 0)).center() + QPoint(dx, 0);
    }
    void MoveTo(QPoint viewportPoint) const
    {
        QTest::mouseMove(List->viewport(), viewportPoint);
        // The move is queued by the window system layer; it has to be processed before the hint
        // can be checked.
        QCoreApplication::processEvents();
    }
    QString Description(int item) const
    {
        // Each item carries its prototype's library handle, stored as an integer, so the expected
        // text comes from the library itself.
        const auto prototype =
            reinterpret_cast<VUMHandle>(Form2->ComboBox1->itemData(item).value<quintptr>());
        return QString::fromUtf8(VUMGetShortDescription(prototype));
    }
    QAbstractItemView* List = nullptr;
};

TEST_F(PrototypeHintTest, ShowsDescriptionBelowCursorReplacesItAndHidesOffTheList)
{
    TComboItemHint* hint = Form2->ItemHint;
    ASSERT_GE(Form2->ComboBox1->count(), 2);
    // An item without a description would have no text to show, and the checks below would prove
    // nothing.
    ASSERT_FALSE(Description(0).isEmpty());

    MoveTo(ItemPoint(0));
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), Description(0));
    const QPoint cursor = List->viewport()->mapToGlobal(ItemPoint(0));
    // The hint's corner lies 16 pixels below the pointer, in screen coordinates.
    EXPECT_EQ(hint->geometry().topLeft(), cursor + QPoint(0, 16));
    EXPECT_EQ(hint->size(), hint->HintSize(Description(0)));

    // The pointer moves 3 pixels to the right; a hint placed anew would move with it.
    MoveTo(ItemPoint(0, 3)); // within the same item: the hint stays where it is
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->geometry().topLeft(), cursor + QPoint(0, 16));

    MoveTo(ItemPoint(1));
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), Description(1));
    EXPECT_EQ(hint->geometry().topLeft(),
              List->viewport()->mapToGlobal(ItemPoint(1)) + QPoint(0, 16));

    MoveTo(OffTheList());
    EXPECT_FALSE(hint->isVisible());

    MoveTo(ItemPoint(1)); // the item shown last stays quiet until another one was visited
    EXPECT_FALSE(hint->isVisible());
    MoveTo(ItemPoint(0));
    EXPECT_TRUE(hint->isVisible());
}

TEST_F(PrototypeHintTest, ClosingTheListHidesTheHint)
{
    MoveTo(ItemPoint(0));
    ASSERT_TRUE(Form2->ItemHint->isVisible());
    Form2->ComboBox1->hidePopup();
    EXPECT_FALSE(Form2->ItemHint->isVisible());
    // Tracking must end with the popup, not only the hint's visibility.
    EXPECT_FALSE(Form2->Tracking);
}

TEST_F(PrototypeHintTest, KeyNamesTheFocusedControlAndTheItem)
{
    MoveTo(ItemPoint(1));
    // The control's name comes before the item's text, so equal texts in different controls have
    // different keys.
    EXPECT_EQ(Form2->ItemHint->ItemKey, "ComboBox1" + Form2->ComboBox1->itemText(1));
}
TEST_F(PrototypeHintTest, EveryPrototypesHintShowsItsWholeText)
{
    TComboItemHint* hint = Form2->ItemHint;
    for (int item = 0; item < Form2->ComboBox1->count(); ++item) {
        const QString description = Description(item);
        // A prototype without a description has nothing to lay out.
        if (description.isEmpty())
            continue;
        // Called directly instead of through the pointer, so items that are scrolled out of the
        // list are checked too.
        hint->ShowItemHint(Form2->ComboBox1->itemText(item), description, QPoint(10, 10));
        ASSERT_TRUE(hint->isVisible()) << description.toStdString();
        // The label's own layout of the text at the window's width needs no more height than
        // the window has: no word wraps onto a line below its edge.
        EXPECT_LE(hint->heightForWidth(hint->width()), hint->height()) << description.toStdString();
    }
}
} // namespace
