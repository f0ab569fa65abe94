// The File menu's import commands end to end: the file chooser, the readers, and the layout and
// wires of what they created.
#include "editor/main_window.h"
#include "model/connection.h"
#include "support/import_files_fixture.h"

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

    // A second import adds a second set under new names, on the same points.
    Form1->Open1Click();
    ASSERT_THAT(Names(), ElementsAre("Cyl", "Cyl1", "Cyl2", "Cyl3", "Cyl4", "Cyl5"));
    EXPECT_EQ(Centre(Elements[3]), (Point{100, 50}));
    EXPECT_EQ(Parameter(Elements[3], "length"), 10);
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
          "faulty.ins, line 3: skipped: type code \"9\" is not one of 0 to 7",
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
        Answer = Write(c.File, c.Text);
        const bool instrument = c.File.endsWith(".ins");
        if (instrument)
            Form1->Open1Click();
        else
            Form1->Openborelist1Click();
        // What could be created was created and laid out all the same.
        ASSERT_EQ(Elements.size() - before, c.Created) << c.File.toStdString();
        if (c.Created > 0)
            EXPECT_EQ(Centre(Elements[before]), instrument ? (Point{100, 50}) : (Point{50, 100}));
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

// A long bore measured every tenth of a millimetre: the import must stay quick (names are not
// searched from the first for every cone) and keep every pair.
TEST_F(ImportCommands, AHundredThousandPairsOpenIntoOneChainOfCones)
{
    constexpr int Pairs = 100000;
    QByteArray text;
    for (int k = 0; k < Pairs; ++k)
        text += QByteArray::number(k * 0.01, 'f', 2) + " " +
                QByteArray::number(1.2 + 0.3 * (k % 7) / 6.0, 'f', 4) + "\n";
    Answer = Write("long.txt", text);
    Form1->Openborelist1Click();
    ASSERT_EQ(Elements.size(), std::size_t(Pairs - 1));
    EXPECT_EQ(Connections.size(), std::size_t(Pairs - 2));
    EXPECT_EQ(Elements.front()->Name, "C");
    EXPECT_EQ(Elements.back()->Name, "C" + QString::number(Pairs - 2));
    EXPECT_NEAR(Parameter(Elements.back(), "length"), 0.01, 1e-9);
    EXPECT_NEAR(Parameter(Elements.back(), "r2"), (1.2 + 0.3 * ((Pairs - 1) % 7) / 6.0) / 2, 1e-9);
    EXPECT_EQ(Connections.back()->InputElement(), Elements.back());
}

} // namespace
