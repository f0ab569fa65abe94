// The Bore window on a circuit opened from a file: the bore read from the library with its
// expressions, the fingerings, following the edits, the status line and the exports.
#include "bore/bore_readout.h"
#include "bore/bore_view.h"
#include "bore/bore_window.h"
#include "editor/circuit_fixture.h"
#include "editor/undo_steps.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

// A cylinder, a closed tone hole, a cone widening to twice the cylinder's radius (written as
// expressions of it) and an unflanged end, with a fingering that opens the hole and one that
// closes it.
format::CircuitDocument Instrument()
{
    // The settings come from the circuit now on the form, so the fixture's base must be set up
    // before this is called. The cone's radii work out as 0.75 and 1.5 and move with A.radius.
    format::CircuitDocument document;
    document.Version = 2;
    document.Settings = CaptureCircuit().Settings;
    document.Blocks = {
        {"A", "Cylinder", 40, 60, {{"length", "20"}, {"radius", "0.75"}}},
        {"H",
         "ToneHole",
         130,
         60,
         {{"radius", "0.3"}, {"height", "0.4"}, {"state", "Closed"}, {"radiation", "Unflanged"}}},
        {"B", "Cone", 220, 60, {{"length", "10"}, {"r1", "A.radius"}, {"r2", "A.radius*2"}}},
        {"T", "TerminationModel", 310, 60, {{"termination", "Unflanged"}}},
    };
    // One unbroken chain from A to T. Taking out H therefore cuts it in two, which the test of a
    // removed block relies on.
    document.Wires = {{"A", 0, "H", 0}, {"H", 0, "B", 0}, {"B", 0, "T", 0}};
    format::FingeringTable table;
    // Both rows have the same note; they differ in the state of H alone.
    table.Rows = {{"open", {"A4", 0}, 1, {{"H", "Open"}}},
                  {"closed", {"A4", 0}, 1, {{"H", "Closed"}}}};
    document.Fingerings = table;
    return document;
}

class BoreWindowTest : public CircuitTest
{
protected:
    // The order matters: the base prepares the form, the file is opened on it, and only then is
    // the Bore window shown. The wait lets the window reach the screen before a test reads its
    // scale or sends it events. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        CircuitTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(Form1->Doc->OpenFile(Written("instrument.kalvori", Instrument())));
        Form1->Bore1->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(BoreForm, EventWaitLimit));
    }

    // The file is closed when the function returns, so the caller opens a complete one. A failure
    // to open is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    QString Written(const QString& name, const format::CircuitDocument& document)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(format::WriteCircuitFile(document)));
        return path;
    }

    // The reference points into the window's current profile, so look the section up again after
    // each change instead of keeping it.
    static const BoreSection& Section(const std::string& name)
    {
        for (const BoreSection& section : BoreForm->Profile().Sections)
            if (section.Name == name)
                return section;
        ADD_FAILURE() << "no section " << name;
        // Static, so that the reference returned after a failed search stays valid and the test
        // can go on to report its other failures.
        static const BoreSection none;
        return none;
    }

    // Changes a block's parameters as the element dialog's Ok does: made, then recorded.
    void ChangeThroughHistory(const char* block, const char* assignment)
    {
        const int index = IndexOfBlock(Named(block));
        // Must be captured before Assign runs; afterwards both states in the command would be the
        // new one and undo would bring nothing back.
        const format::CircuitBlock before = CaptureBlock(*Named(block));
        Assign(assignment);
        Form1->History->Steps()->push(
            new EditBlockCommand(index, before, CaptureBlock(*Named(block)), ""));
    }

    // The colour in the PNG export at the middle of the hole's chimney.
    QRgb ChimneyColour()
    {
        const QString path = folder.filePath("chimney.png");
        EXPECT_TRUE(BoreForm->ExportPng(path));
        const QImage image(path);
        const BoreSection& hole = Section("H");
        const BoreScale scale = BoreForm->Scale();
        // The export has the size of the view, so the view's scale also addresses the image's
        // pixels. The place is half the chimney's height above the bore's wall: 0.75 + 0.4 / 2 =
        // 0.95 cm from the axis.
        return image.pixel(int(std::lround(scale.X(hole.Start))),
                           int(std::lround(scale.Y(hole.R1 + hole.Height / 2))));
    }

    QTemporaryDir folder;
};

TEST_F(BoreWindowTest, DrawsTheLineFromTheLibrarysValues)
{
    EXPECT_TRUE(BoreForm->Problem().isEmpty()) << BoreForm->Problem().toStdString();
    const BoreProfile& profile = BoreForm->Profile();
    EXPECT_DOUBLE_EQ(profile.Length, 30);
    EXPECT_DOUBLE_EQ(*profile.RadiusAt(25), 1.125); // halfway up the cone from 0.75 to 1.5
    const BoreSection& hole = Section("H");
    EXPECT_EQ(hole.Shape, BoreSection::Kind::Hole);
    EXPECT_DOUBLE_EQ(hole.Start, 20);
    EXPECT_DOUBLE_EQ(hole.R1, 0.75);
    EXPECT_DOUBLE_EQ(hole.HoleRadius, 0.3);
    EXPECT_FALSE(hole.Open);
    EXPECT_EQ(Section("T").Shape, BoreSection::Kind::Mark);
    EXPECT_EQ(BoreForm->Start->currentText(), "A");
}

TEST_F(BoreWindowTest, FingeringsOpenAndCloseTheHoles)
{
    QStringList listed;
    for (int i = 0; i < BoreForm->Fingering->count(); ++i)
        listed << BoreForm->Fingering->itemText(i);
    // The entry for the circuit as drawn comes first, then the rows in the table's order.
    EXPECT_EQ(listed, QStringList({BoreWindow::AsDrawn, "open", "closed"}));
    const QRgb closed = ChimneyColour();
    EXPECT_TRUE(BoreForm->SelectFingering("open"));
    EXPECT_TRUE(Section("H").Open);
    const QRgb open = ChimneyColour();
    EXPECT_NE(open, closed);
    EXPECT_GT(qGray(open), qGray(closed)) << "an open chimney is hollow, a closed one filled";
    // An unknown name is refused and the fingering chosen before stays in force, so H is still
    // open.
    EXPECT_FALSE(BoreForm->SelectFingering("none such"));
    EXPECT_TRUE(Section("H").Open);
    EXPECT_TRUE(BoreForm->SelectFingering("closed"));
    EXPECT_FALSE(Section("H").Open);
    // H is closed in the circuit too, so this fingering must draw the very colour first seen
    // without one.
    EXPECT_EQ(ChimneyColour(), closed);
    EXPECT_TRUE(BoreForm->SelectFingering("open"));
    EXPECT_TRUE(BoreForm->SelectFingering(BoreWindow::AsDrawn));
    EXPECT_FALSE(Section("H").Open);
}

TEST_F(BoreWindowTest, FollowsParameterChangesUndoAndRedo)
{
    // The new length is 30 + 10 = 40 and the hole moves to A's new end at 30. The cone's end
    // becomes 0.5 * 2 = 1. Both assignments are recorded as one step, so a single undo takes back
    // both.
    ChangeThroughHistory("A", "A.length = 30; A.radius = 0.5");
    EXPECT_DOUBLE_EQ(BoreForm->Profile().Length, 40);
    EXPECT_DOUBLE_EQ(Section("H").Start, 30);
    EXPECT_DOUBLE_EQ(*BoreForm->Profile().RadiusAt(40), 1); // the cone follows A.radius
    Form1->Undo1Click();
    EXPECT_DOUBLE_EQ(BoreForm->Profile().Length, 30);
    EXPECT_DOUBLE_EQ(*BoreForm->Profile().RadiusAt(30), 1.5);
    Form1->Redo1Click();
    EXPECT_DOUBLE_EQ(BoreForm->Profile().Length, 40);
}

TEST_F(BoreWindowTest, FollowsABlockRemovedAndBroughtBack)
{
    RemoveThroughMenu(Named("H"));
    ASSERT_EQ(Named("H"), nullptr);
    // The line from A ends where the hole was; the cone is fed by no wire now.
    EXPECT_DOUBLE_EQ(BoreForm->Profile().Length, 20);
    // A and B now each begin a line, as no wire leads into either, so there are two starts to
    // choose from. Undo brings the wires back with the block, leaving one.
    EXPECT_EQ(BoreForm->Start->count(), 2);
    Form1->Undo1Click();
    EXPECT_DOUBLE_EQ(BoreForm->Profile().Length, 30);
    EXPECT_DOUBLE_EQ(Section("H").Start, 20);
    EXPECT_EQ(BoreForm->Start->count(), 1);
}

TEST_F(BoreWindowTest, FollowsAFileOpenedOverAnEmptyHistory)
{
    // With an empty history, a window that only watched the number of steps could miss the opening
    // of a file.
    ASSERT_EQ(Form1->History->Steps()->count(), 0);
    format::CircuitDocument shorter = Instrument();
    // The first parameter of the first block is A's length: 10 + 10 of the cone gives 20. Dropping
    // the last row leaves one fingering beside the entry for the circuit as drawn.
    shorter.Blocks[0].Parameters[0].Value = "10";
    shorter.Fingerings->Rows.pop_back();
    ASSERT_TRUE(Form1->Doc->OpenFile(Written("shorter.kalvori", shorter)));
    EXPECT_DOUBLE_EQ(BoreForm->Profile().Length, 20);
    EXPECT_EQ(BoreForm->Fingering->count(), 2);
}

TEST_F(BoreWindowTest, HiddenWindowCatchesUpWhenShown)
{
    BoreForm->hide();
    ChangeThroughHistory("B", "B.length = 5");
    // The change was made while the window was hidden; once shown it must have 20 + 5 = 25 rather
    // than the old 30.
    BoreForm->ShowWindow();
    EXPECT_DOUBLE_EQ(BoreForm->Profile().Length, 25);
}

TEST_F(BoreWindowTest, NewCircuitLeavesNothingToDraw)
{
    // Emptying the circuit is itself a step of the history, so undo brings the bore back. With no
    // table left, the list holds only the entry for the circuit as drawn.
    Form1->New1Click();
    EXPECT_TRUE(Elements.empty());
    EXPECT_FALSE(BoreForm->Problem().isEmpty());
    EXPECT_EQ(BoreForm->Fingering->count(), 1);
    Form1->Undo1Click();
    EXPECT_TRUE(BoreForm->Problem().isEmpty());
    EXPECT_DOUBLE_EQ(BoreForm->Profile().Length, 30);
}

TEST_F(BoreWindowTest, StatusLineReadsThePointersPlace)
{
    const BoreScale scale = BoreForm->Scale();
    const int y = int(scale.Axis);
    // sendEvent delivers the move before it returns, so the status line can be read at once, with
    // no wait and no real pointer.
    const auto textAt = [&](double cm) {
        const QPointF at(std::lround(scale.X(cm)), y);
        QMouseEvent move(QEvent::MouseMove, at, BoreForm->View->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(BoreForm->View, &move);
        return BoreForm->Status->text();
    };
    // At a pixel's precision: the cone's radius where the pointer is.
    const QString onCone = textAt(25);
    // The pointer stands on a whole pixel, which need not be exactly 25 cm, so the expected texts
    // are worked out from the pixel's own place. The cone widens by (1.5 - 0.75) / 10 = 0.075 cm
    // per cm from 20 on.
    const double at = scale.CmAt(std::lround(scale.X(25)));
    EXPECT_TRUE(onCone.contains(QString("x = %1 cm").arg(at, 0, 'f', 2))) << onCone.toStdString();
    EXPECT_TRUE(onCone.contains(QString("r = %1 cm").arg(0.75 + 0.075 * (at - 20), 0, 'f', 3)))
        << onCone.toStdString();
    EXPECT_FALSE(onCone.contains("hole"));
    const QString onHole = textAt(20);
    EXPECT_TRUE(onHole.contains("hole H at 20.00 cm: closed"))
        << "[" << onHole.toStdString() << "]";
    // Read right after the hole's text, so an empty line shows that leaving the bore at either end
    // clears what stood there.
    EXPECT_TRUE(textAt(-2).isEmpty());
    EXPECT_TRUE(textAt(35).isEmpty());
}

TEST_F(BoreWindowTest, ExaggeratedRadiusFillsTheHeight)
{
    const BoreScale equal = BoreForm->Scale();
    EXPECT_DOUBLE_EQ(equal.Along, equal.Across);
    BoreForm->Exaggerate->setChecked(true);
    const BoreScale exaggerated = BoreForm->Scale();
    EXPECT_GT(exaggerated.Across, equal.Across);
    // The widest radius of the profile just touches the top margin, so the height is used in full
    // and nothing is cut off.
    EXPECT_NEAR(exaggerated.Y(BoreForm->Profile().Reach), BoreMarginTop, 1e-9);
}

TEST_F(BoreWindowTest, ExportsPngAndSvg)
{
    const QString png = folder.filePath("bore.png"), svg = folder.filePath("bore.svg");
    ASSERT_TRUE(BoreForm->ExportPng(png));
    const QImage image(png);
    // ChimneyColour relies on this size when it finds its pixel with the view's scale.
    EXPECT_EQ(image.size(), BoreForm->View->size());
    ASSERT_TRUE(BoreForm->ExportSvg(svg));
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(QPoint(0, 0), BoreForm->View->size()));
    EXPECT_TRUE(Messages.empty());
}

TEST_F(BoreWindowTest, FailedExportIsShownAndWritesNothing)
{
    // The folder in the path does not exist, so the file cannot be created. The user must get
    // exactly one message, naming the path.
    const QString path = folder.filePath("missing/bore.png");
    EXPECT_FALSE(BoreForm->ExportPng(path));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].title, "Export failed");
    EXPECT_TRUE(Messages[0].text.contains(path));
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
