// Undo and redo of every kind of change: each change made the way the user makes it, then taken
// back and made again, with the canvas, the library and a calculation checked every time.
#include "dialogs/element_dialog.h"
#include "dialogs/parameter_rows.h"
#include "dialogs/simulator_dialog.h"
#include "editor/circuit_fixture.h"
#include "platform/file_chooser.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>
#include <ostream>

namespace {

class UndoTest : public CircuitTest
{
public:
    using CircuitTest::Named;
    using CircuitTest::RemoveThroughMenu;
    using EditorTest::Body;
    using EditorTest::Drag;
    using EditorTest::PortAt;
    using EditorTest::Press;
    using EditorTest::Release;
    using WindowsTest::ChooseItem;

    // Opens the element dialog on the block through its popup menu.
    void OpenProperties(TgraphicElement* block)
    {
        ChooseItem = "Properties1";
        Press(Body(block), Qt::RightButton);
        Release(Body(block), Qt::RightButton);
        ASSERT_TRUE(Form2->isVisible());
    }
    static void ChoosePrototype(const QString& name)
    {
        const int item = Form2->ComboBox1->findText(name);
        ASSERT_GE(item, 0) << name.toStdString();
        Form2->ComboBox1->setCurrentIndex(item);
        emit Form2->ComboBox1->activated(item);
    }
    static void SetRow(ParameterRows* rows, const QString& caption, const QString& value)
    {
        for (int row = 0; row < rows->Editors.size(); ++row)
            if (rows->Labels[row]->text() == caption) {
                rows->SetEditorText(row, value);
                return;
            }
        ADD_FAILURE() << "no row " << caption.toStdString();
    }
    // A bore list of three cones in a temporary folder, answered by the file chooser.
    void ImportBoreList()
    {
        const QString path = Folder.filePath("bore.txt");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("0 1.4 10 1.6 20 2.4 30 5");
        file.close();
        const platform::FileChooser previous = platform::SetFileChooser(
            [path](QWidget*, const QString&) { return std::optional<QString>(path); });
        Form1->Openborelist1Click();
        platform::SetFileChooser(previous);
    }

    QTemporaryDir Folder;
};

struct ChangeCase
{
    const char* step; // the undo step's name
    std::function<void(UndoTest&)> change;
};

void PrintTo(const ChangeCase& change, std::ostream* out)
{
    *out << change.step;
}

class UndoChangeTest : public UndoTest, public ::testing::WithParamInterface<ChangeCase>
{
};

const ChangeCase ChangeCases[] = {
    {"Move Block",
     [](UndoTest& t) {
         t.Drag(t.Body(t.Named("D")), {500, 200});
     }},
    {"Draw Wire",
     [](UndoTest& t) {
         auto& u = t;
         // A second wire on A's output: D continues the line and B, C become a side branch.
         u.Drag(u.PortAt(t.Named("D")->InputPort(0)), u.PortAt(t.Named("A")->OutputPort(0)));
     }},
    {"Remove Wire",
     [](UndoTest& t) {
         auto& u = t;
         u.Drag(u.PortAt(t.Named("C")->InputPort(0)), {600, 220});
     }},
    {"Move Wire",
     [](UndoTest& t) {
         auto& u = t;
         u.Drag(u.PortAt(t.Named("C")->InputPort(0)), u.PortAt(t.Named("D")->InputPort(0)));
     }},
    {"Remove Block", [](UndoTest& t) { t.RemoveThroughMenu(t.Named("B")); }},
    {"Remove Block",
     [](UndoTest& t) {
         // A's length names D's: it keeps its value while D is gone, and comes back as written.
         t.RemoveThroughMenu(t.Named("D"));
     }},
    {"Add Block",
     [](UndoTest& t) {
         auto& u = t;
         u.ChooseItem = "AddElement1";
         u.Press({560, 200}, Qt::RightButton);
         u.Release({560, 200}, Qt::RightButton);
         Form2->Edit1->setText("E");
         u.ChoosePrototype("Cylinder");
         u.SetRow(Form2->Params, "E.length", "D.length/3");
         Form2->Button1Click();
     }},
    {"Change Block",
     [](UndoTest& t) {
         auto& u = t;
         u.OpenProperties(t.Named("B"));
         u.SetRow(Form2->Params, "B.r2", "A.radius*5");
         Form2->Button1Click();
     }},
    {"Change Block",
     [](UndoTest& t) {
         auto& u = t;
         u.OpenProperties(t.Named("B"));
         u.ChoosePrototype("Besselhorn");
         u.SetRow(Form2->Params, "B.flare", "0.8");
         Form2->Button1Click();
     }},
    {"Change Block",
     [](UndoTest& t) {
         // A's length names D's: a Cone has a length of its own default, so A's becomes a
         // number, and comes back as written.
         auto& u = t;
         u.OpenProperties(t.Named("D"));
         u.ChoosePrototype("Cone");
         Form2->Button1Click();
     }},
    {"Rename Block",
     [](UndoTest& t) {
         // A's length refers to D: the reference follows the name, and back.
         auto& u = t;
         u.OpenProperties(t.Named("D"));
         Form2->Edit1->setText("Dee");
         Form2->Button1Click();
     }},
    {"Simulator Properties",
     [](UndoTest& t) {
         auto& u = t;
         u.ChooseItem = "Simulator1";
         u.Press({600, 220}, Qt::RightButton);
         u.Release({600, 220}, Qt::RightButton);
         ASSERT_TRUE(Form4->isVisible());
         u.SetRow(Form4->SimParams, "HigherFrequencyLimit", "700");
         u.SetRow(Form4->SimParams, "Temperature", "30");
         Form4->Button1Click();
     }},
    {"Remove All",
     [](UndoTest& t) {
         auto& u = t;
         u.ChooseItem = "Removeall1";
         const Point at = u.Body(t.Named("C"));
         u.Press(at, Qt::RightButton);
         u.Release(at, Qt::RightButton);
     }},
    {"New", [](UndoTest&) { Form1->New1Click(); }},
    {"Import Bore List", [](UndoTest& t) { t.ImportBoreList(); }},
};

TEST_P(UndoChangeTest, UndoAndRedoRestoreCanvasAndLibrary)
{
    DrawInstrument();
    const format::CircuitDocument before = CaptureCircuit();
    const Curve curveBefore = CurveFrom("A");
    ASSERT_FALSE(curveBefore.empty());

    GetParam().change(*this);
    ASSERT_EQ(Form1->History->Steps()->count(), 1);
    EXPECT_EQ(Form1->Undo1->text(), QString("&Undo ") + GetParam().step);
    EXPECT_TRUE(Messages.empty()) << Messages.front().text.toStdString();
    const format::CircuitDocument after = CaptureCircuit();
    const Curve curveAfter = CurveFrom("A");
    ASSERT_FALSE(after == before);
    const QImage screenAfter = ScreenBitmap->Image().copy();

    for (int round = 0; round < 2; ++round) {
        Form1->Undo1->trigger();
        EXPECT_TRUE(CaptureCircuit() == before) << "undo, round " << round;
        EXPECT_EQ(CurveFrom("A"), curveBefore) << "undo, round " << round;
        EXPECT_EQ(Form1->Redo1->text(), QString("&Redo ") + GetParam().step);
        EXPECT_FALSE(Form1->Undo1->isEnabled());

        Form1->Redo1->trigger();
        EXPECT_TRUE(CaptureCircuit() == after) << "redo, round " << round;
        EXPECT_EQ(CurveFrom("A"), curveAfter) << "redo, round " << round;
        EXPECT_EQ(ScreenBitmap->Image(), screenAfter) << "redo, round " << round;
    }
    EXPECT_TRUE(Messages.empty()) << Messages.front().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfChange, UndoChangeTest, ::testing::ValuesIn(ChangeCases));

TEST_F(UndoTest, StepsAfterAWholeCircuitStepFindTheirBlocksAgain)
{
    DrawInstrument();
    const format::CircuitDocument drawn = CaptureCircuit();
    ImportBoreList();
    // A move, a wire and a removal on the imported blocks, each recorded on the state the
    // import left; after undoing them and the import and redoing all, the same circuit stands.
    Drag(Body(Elements[5]), {620, 30});
    Drag(PortAt(Elements[4]->InputPort(0)), PortAt(D->OutputPort(0)));
    RemoveThroughMenu(Elements[6]);
    ASSERT_EQ(Form1->History->Steps()->count(), 4);
    const format::CircuitDocument last = CaptureCircuit();
    const Curve lastCurve = CurveFrom("A");

    for (int i = 0; i < 4; ++i)
        Form1->Undo1->trigger();
    EXPECT_TRUE(CaptureCircuit() == drawn);
    for (int i = 0; i < 4; ++i)
        Form1->Redo1->trigger();
    EXPECT_TRUE(CaptureCircuit() == last);
    EXPECT_EQ(CurveFrom("A"), lastCurve);
    EXPECT_TRUE(Messages.empty());
}

// The whole circuit kept by "Remove All" after D went holds A's length as a number, which the
// library takes back; undoing the removal then gives A its expression again.
TEST_F(UndoTest, AWholeCircuitStepAfterRemovingANamedBlockIsUndone)
{
    DrawInstrument();
    const format::CircuitDocument drawn = CaptureCircuit();
    const Curve curve = CurveFrom("A");
    RemoveThroughMenu(D);
    const format::CircuitDocument withoutD = CaptureCircuit();
    Form1->RemoveAllClick();
    ASSERT_EQ(Form1->History->Steps()->count(), 2);

    Form1->Undo1->trigger();
    EXPECT_TRUE(CaptureCircuit() == withoutD);
    EXPECT_EQ(CurveFrom("A"), curve);
    Form1->Undo1->trigger();
    EXPECT_TRUE(CaptureCircuit() == drawn);
    EXPECT_EQ(CurveFrom("A"), curve);
    EXPECT_TRUE(Messages.empty()) << Messages.front().text.toStdString();
}

TEST_F(UndoTest, ASideBranchComesBackInItsPlace)
{
    // Three wires on A's output: the last continues the line, the others are side branches in
    // order. Removing and restoring the middle one must keep that order.
    DrawInstrument();
    TgraphicElement* e = Block("E", {560, 180}, "Cylinder");
    Drag(PortAt(D->InputPort(0)), PortAt(A->OutputPort(0)));
    Drag(PortAt(e->InputPort(0)), PortAt(A->OutputPort(0)));
    const format::CircuitDocument three = CaptureCircuit();
    const Curve threeCurve = CurveFrom("A");
    Drag(PortAt(D->InputPort(0)), {600, 230});
    ASSERT_NE(CurveFrom("A"), threeCurve);
    Form1->Undo1->trigger();
    EXPECT_TRUE(CaptureCircuit() == three);
    EXPECT_EQ(CurveFrom("A"), threeCurve);
}

TEST_F(UndoTest, UndoCancelsTheOpenElementDialogFirst)
{
    DrawInstrument();
    const format::CircuitDocument drawn = CaptureCircuit();
    Drag(Body(D), {500, 200});
    OpenProperties(B);
    Form2->Edit1->setText("Renamed"); // shown on the block at once, undone by Cancel
    ChoosePrototype("Cylinder");
    Form1->Undo1->trigger();
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_EQ(Form1->History->Steps()->index(), 0);
    EXPECT_TRUE(CaptureCircuit() == drawn);
}

TEST_F(UndoTest, ACancelledDialogAndAClickWithoutMoveAreNoSteps)
{
    DrawInstrument();
    OpenProperties(B);
    SetRow(Form2->Params, "B.r2", "4");
    Form2->Button2Click();
    Form1->Simulator1Click();
    Form4->Button1Click(); // Ok without a change
    Press(Body(D));
    Release(Body(D));
    EXPECT_EQ(Form1->History->Steps()->count(), 0);
    EXPECT_FALSE(Form1->Undo1->isEnabled());
    EXPECT_EQ(Form1->Undo1->text(), "&Undo");
}

} // namespace
