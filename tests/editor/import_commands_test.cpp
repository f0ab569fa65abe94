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
