// The File menu's import commands end to end: the file chooser, the readers, and the layout and
// wires of what they created.
#include "editor/main_window.h"
#include "model/connection.h"
#include "platform/canvas_area.h"
#include "support/event_wait.h"
#include "support/import_files_fixture.h"
#include "support/long_bore_list.h"

#include <QTest>
#include <gmock/gmock.h>

namespace {

using ImportCommands = ImportFilesTest;
using ::testing::ElementsAre;

TEST_F(ImportCommands, OpenInstrumentFileLaysOutAndWiresTheChain)
{
    Write("b.ins", "b\n1 5 0.3\n");
    Answer = Write("a.ins", "a\n1 10 0.5\n4 b.ins\n1 10 0.5\n");
    Form1->Open1Click();

    EXPECT_THAT(Filters, ElementsAre("Instrument files (*.ins)|*.ins|Instrument files (*.*)|*.*"));
    ASSERT_THAT(Names(), ElementsAre("Cyl", "Cyl1", "Cyl2"));
    EXPECT_EQ(Centre(Elements[0]), (Point{100, 50}));
    EXPECT_EQ(Centre(Elements[1]), (Point{200, 150}));
    EXPECT_EQ(Centre(Elements[2]), (Point{200, 50}));
    ASSERT_EQ(Connections.size(), 2u);
    EXPECT_EQ(Connections[0]->InputElement(), Elements[1]);
    EXPECT_EQ(Connections[1]->OutputElement(), Elements[0]);
    EXPECT_EQ(Connections[1]->InputElement(), Elements[2]);

    // A second import adds a second set under new names, laid out alike below the first.
    int below = 0;
    for (const TgraphicElement* block : Elements)
        below = std::max(below, block->Bottom);
    Form1->Open1Click();
    ASSERT_THAT(Names(), ElementsAre("Cyl", "Cyl1", "Cyl2", "Cyl3", "Cyl4", "Cyl5"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Centre(Elements[3 + i]), (Centre(Elements[i]) + Point{0, below})) << i;
        EXPECT_GT(Elements[3 + i]->Top, below) << i;
    }
    EXPECT_EQ(Parameter(Elements[3], "length"), 10);
}

// Into a circuit that reaches beyond the window, a bore list goes below everything there, in
// columns as deep as the window shows.
TEST_F(ImportCommands, ABoreListGoesBelowTheCircuitInColumnsAsDeepAsTheWindow)
{
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1, EventWaitLimit));
    Answer = Write("deep.ins", "deep\n1 10 0.5\n");
    Form1->Open1Click();
    Elements[0]->MoveTo({300, 700}); // scrolled to, below the window
    Form1->FullRefresh();
    const int below = Elements[0]->Bottom;
    const int visible =
        qobject_cast<platform::CanvasArea*>(Form1->centralWidget())->VisibleSize().height();
    ASSERT_GT(Form1->PaintBox1->height(), visible + 400);

    QByteArray text;
    for (int k = 0; k < 40; ++k)
        text += QByteArray::number(k) + " " + QByteArray::number(1.2 + k * 0.01) + "\n";
    Answer = Write("bore.txt", text);
    Form1->Openborelist1Click();
    ASSERT_EQ(Elements.size(), 40u);
    for (std::size_t i = 1; i < Elements.size(); ++i) {
        EXPECT_GT(Elements[i]->Top, below) << i;
        EXPECT_LE(Centre(Elements[i]).y, below + visible) << i;
    }
    // The first column runs down as far as the window's height allows.
    EXPECT_EQ(Centre(Elements[1]), (Point{50, below + 100}));
    int firstColumn = 0;
    while (firstColumn + 1 < 40 && Centre(Elements[firstColumn + 1]).x == 50)
        ++firstColumn;
    EXPECT_EQ(firstColumn, (visible - 50) / 50);
}

TEST_F(ImportCommands, CancelledDialogsImportNothing)
{
    Form1->Open1Click();
    Form1->Openborelist1Click();
    EXPECT_EQ(Filters.size(), 2u);
    EXPECT_TRUE(Elements.empty());
}

TEST_F(ImportCommands, OpenBoreListLaysTheConesDownAColumn)
{
    Answer = Write("bore.txt", "0 10 100 12 200 14 300 16");
    Form1->Openborelist1Click();
    EXPECT_THAT(Filters, ElementsAre("Bore list files (*.txt)|*.txt|Bore list files (*.*)|*.*"));
    ASSERT_THAT(Names(), ElementsAre("C", "C1", "C2"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Centre(Elements[i]), (Point{50, 100 + 50 * i})) << i;
    ASSERT_EQ(Connections.size(), 2u);
    EXPECT_EQ(Connections[1]->OutputElement(), Elements[1]);
    EXPECT_EQ(Connections[1]->InputElement(), Elements[2]);
}

TEST_F(ImportCommands, ImportThatSkipsSomethingEndsWithOneMessage)
{
    struct Case
    {
        QString File;
        QByteArray Text;
        std::size_t Created;
        QStringList Lines; // of the message, or empty: no message
    };
    const QByteArray overlong = "1 " + QByteArray(990, '1') + "\n";
    const std::vector<Case> cases = {
        {"clean.ins", "h\n1 10 0.5\n", 1, {}},
        {"clean.txt", "0 10 100 12", 1, {}},
        {"faulty.ins",
         "h\n1 10 0.5\n9 1 2\n4 hole.ins\n" + overlong + "2 5 0.4 0.6\n",
         2,
         {"Created 2 blocks from faulty.ins.",
          "faulty.ins, line 3: skipped: type code \"9\" is not one of 0 to 8",
          "faulty.ins, line 4: branch file \"hole.ins\" was not found or cannot be read; the "
          "branch is empty",
          "faulty.ins, line 5: skipped: its assignment text would be longer than 999 characters"}},
        {"comments.ins", "; only\nheader\n", 0, {"Created no blocks from comments.ins."}},
        {"comma.txt",
         "0 10\n100 12\n150,5 14\n",
         2,
         {"Created 2 blocks from comma.txt.",
          "comma.txt, line 3: \"150,5\" reads as 150: a comma is neither a decimal point nor a "
          "separator in a bore list"}},
    };
    for (const Case& c : cases) {
        Messages.clear();
        const std::size_t before = Elements.size();
        int below = 0; // each import goes below the ones before
        for (const TgraphicElement* block : Elements)
            below = std::max(below, block->Bottom);
        Answer = Write(c.File, c.Text);
        const bool instrument = c.File.endsWith(".ins");
        if (instrument)
            Form1->Open1Click();
        else
            Form1->Openborelist1Click();
        // What could be created was created and laid out all the same.
        ASSERT_EQ(Elements.size() - before, c.Created) << c.File.toStdString();
        if (c.Created > 0) {
            EXPECT_EQ(Centre(Elements[before]),
                      instrument ? (Point{100, below + 50}) : (Point{50, below + 100}));
        }
        if (c.Lines.isEmpty()) {
            EXPECT_TRUE(Messages.empty()) << c.File.toStdString();
            continue;
        }
        ASSERT_EQ(Messages.size(), 1u) << c.File.toStdString();
        EXPECT_EQ(Messages[0].title, "Import warnings");
        EXPECT_EQ(Messages[0].owner, Form1);
        EXPECT_EQ(Messages[0].text.split('\n'), c.Lines);
    }
}

// A long bore list: the import must stay quick (names are not searched from the first for every
// cone) and keep every pair. bench/editor_import.cpp measures one ten times as long.
TEST_F(ImportCommands, TenThousandPairsOpenIntoOneChainOfCones)
{
    constexpr int Pairs = 10000;
    Answer = Write("long.txt", LongBoreList(Pairs));
    Form1->Openborelist1Click();
    ASSERT_EQ(Elements.size(), std::size_t(Pairs - 1));
    EXPECT_EQ(Connections.size(), std::size_t(Pairs - 2));
    EXPECT_EQ(Elements.front()->Name, "C");
    EXPECT_EQ(Elements.back()->Name, "C" + QString::number(Pairs - 2));
    EXPECT_NEAR(Parameter(Elements.back(), "length"), 0.01, 1e-9);
    EXPECT_NEAR(Parameter(Elements.back(), "r2"), LongBoreDiameter(Pairs - 1) / 2, 1e-9);
    EXPECT_EQ(Connections.back()->InputElement(), Elements.back());
}

QRect Place(const TgraphicElement* block)
{
    return QRect(QPoint(block->Left, block->Top), QPoint(block->Right - 1, block->Bottom - 1));
}

// No block piled on another, and the canvas holding every block where the layout put it.
void ExpectLaidOutWithoutPiling()
{
    for (std::size_t i = 0; i < Elements.size(); ++i) {
        for (std::size_t j = i + 1; j < Elements.size(); ++j)
            ASSERT_FALSE(Place(Elements[i]).intersects(Place(Elements[j])))
                << Elements[i]->Name.toStdString() << " and " << Elements[j]->Name.toStdString();
        ASSERT_LE(Elements[i]->Right, Form1->PaintBox1->width());
        ASSERT_LE(Elements[i]->Bottom, Form1->PaintBox1->height());
    }
    EXPECT_EQ(BackgroundBitmap->Width(), Form1->PaintBox1->width());
    EXPECT_EQ(BackgroundBitmap->Height(), Form1->PaintBox1->height());
}

// A bore list of 300 points: columns as before (three cones in the first, which starts one
// step down, four in the others) while they fit, running on to the right of the window instead
// of piling up against its edge, far enough apart there to keep three-digit names clear of
// the wires.
TEST_F(ImportCommands, ThreeHundredPointBoreListRunsOnInColumnsBeyondTheWindow)
{
    QByteArray text;
    for (int k = 0; k < 300; ++k)
        text += QByteArray::number(k * 0.5) + " " + QByteArray::number(1.2 + k * 0.01) + "\n";
    Answer = Write("long.txt", text);
    Form1->Openborelist1Click();
    ASSERT_EQ(Elements.size(), 299u);
    ExpectLaidOutWithoutPiling();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Centre(Elements[i]), (Point{50, 100 + 50 * i})) << i;
    int columnX = 50;
    for (int i = 3; i < 299; ++i) {
        if ((i - 3) % 4 == 0) {
            int widest = 0;
            for (int before = std::max(0, i - 4); before < i; ++before)
                widest = std::max(widest, Elements[before]->Right - Elements[before]->Left);
            columnX += columnX + 50 > 697 ? std::max(50, widest + 40) : 50;
        }
        ASSERT_EQ(Centre(Elements[i]), (Point{columnX, 50 + 50 * ((i - 3) % 4)})) << i;
    }
    // A wire leaves and enters a block through a stub of 20 pixels: they fit between columns.
    for (std::size_t i = 4; i < Elements.size(); ++i) {
        if (Elements[i]->Left > 697) {
            ASSERT_GE(Elements[i]->Left - Elements[i - 4]->Right, 30) << i;
        }
    }
    EXPECT_GT(Form1->PaintBox1->width(), 697);
}

// A long instrument file: the line goes on in rows, each below everything placed before it,
// side branches included, and every wire still joins the blocks of its line.
TEST_F(ImportCommands, LongInstrumentChainWrapsIntoRowsBelowItsBranches)
{
    Write("hole.ins", "hole\n1 0.4 0.3\n1 0.2 0.3\n");
    QByteArray text = "long\n";
    for (int k = 0; k < 30; ++k)
        text += k % 4 == 3 ? "4 hole.ins\n" : "1 2 0.75\n";
    Answer = Write("long.ins", text);
    Form1->Open1Click();
    ExpectLaidOutWithoutPiling();

    std::vector<TgraphicElement*> line; // the blocks of the main line, in order
    for (TgraphicElement* element = Elements.front(); element != nullptr;) {
        line.push_back(element);
        const Tport* out = element->OutputPort(0);
        element = out->HasConnections()
                      ? out->GetConnection(out->ConnectionCount() - 1)->InputElement()
                      : nullptr;
    }
    ASSERT_EQ(line.size(), 23u);
    int rows = 1;
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (Centre(line[i]).y == Centre(line[i - 1]).y) {
            EXPECT_EQ(Centre(line[i]).x, Centre(line[i - 1]).x + 100) << i;
            continue;
        }
        ++rows;
        EXPECT_EQ(Centre(line[i]).x, 100) << i;
        for (std::size_t before = 0; before < Elements.size() && Elements[before] != line[i];
             ++before)
            EXPECT_GT(line[i]->Top, Elements[before]->Bottom) << i;
    }
    EXPECT_EQ(Centre(line[0]), (Point{100, 50}));
    EXPECT_EQ(rows, 4); // six blocks a row in a window 697 pixels wide
}

} // namespace
