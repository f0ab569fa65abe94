// The instrument file and bore list imports end to end: files on disk, the open commands, real
// library elements, layout and wires.
#include "editor/main_window.h"
#include "import/bore_list_reader.h"
#include "import/import_list.h"
#include "import/instrument_file_reader.h"
#include "model/connection.h"
#include "model/graphic_element.h"
#include "platform/file_chooser.h"
#include "support/windows_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

class ImportReaders : public WindowsTest
{
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        previousChooser = platform::SetFileChooser([this](QWidget*, const QString& filter) {
            Filters.push_back(filter);
            return Answer;
        });
    }

    void TearDown() override
    {
        platform::SetFileChooser(previousChooser);
        WindowsTest::TearDown();
    }

    QString Write(const QString& name, const QByteArray& text)
    {
        QFile file(Folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }

    static std::vector<QString> Names()
    {
        std::vector<QString> names;
        for (const TgraphicElement* element : Elements)
            names.push_back(element->Name);
        return names;
    }

    static TgraphicElement* Find(const QString& name)
    {
        for (TgraphicElement* element : Elements)
            if (element->Name == name)
                return element;
        return nullptr;
    }

    // The value of a number parameter of the element's library element.
    static double Parameter(const TgraphicElement* element, const char* name)
    {
        const VUMHandle property = VUMFindDataProperty(element->SimElement, name, nullptr);
        EXPECT_NE(property, nullptr) << name << ": " << VUMGetLastErrorMessage();
        return VUMGetDouble(VUMGetValue(property));
    }

    static QString Definition(const TgraphicElement* element, const char* name)
    {
        return QString::fromUtf8(
            VUMGetDefinitionString(VUMFindDataProperty(element->SimElement, name, nullptr)));
    }

    static Point Centre(const TgraphicElement* e)
    {
        return {e->Left + e->Image.Width() / 2, e->Top + e->Image.Height() / 2};
    }

    QTemporaryDir Folder;
    std::optional<QString> Answer;
    std::vector<QString> Filters;

private:
    platform::FileChooser previousChooser;
};

using ::testing::ElementsAre;

TEST_F(ImportReaders, InstrumentFileWithBranchBuildsLibraryElementsAndNestedList)
{
    Write("hole.ins", "hole\r\n1, 0.4, 0.4\r\n7, 1\r\n");
    const QString main = Write("main.ins", "; tube\r\ntube\r\n1, 30, 0.75\r\n4, hole.ins\r\n"
                                           "2 25 0.75 0.8\r\n8 1 1\r\n");
    ImportList list;
    ReadInstrumentFile(main, list);

    EXPECT_THAT(Names(), ElementsAre("Cyl", "Cyl1", "Term", "Con"));
    ASSERT_EQ(list.Items().size(), 3u);
    EXPECT_EQ(list.Items()[0].Element, Find("Cyl"));
    ASSERT_NE(list.Items()[1].Branch, nullptr);
    ASSERT_EQ(list.Items()[1].Branch->Items().size(), 2u);
    EXPECT_EQ(list.Items()[1].Branch->Items()[1].Element, Find("Term"));
    EXPECT_EQ(list.Items()[2].Element, Find("Con"));

    EXPECT_EQ(Find("Cyl")->ModelName, "Cylinder");
    EXPECT_EQ(Parameter(Find("Cyl"), "length"), 30);
    EXPECT_EQ(Parameter(Find("Cyl1"), "radius"), 0.4);
    EXPECT_EQ(Parameter(Find("Con"), "r2"), 0.8);
    EXPECT_EQ(Find("Term")->ModelName, "TerminationModel");
    EXPECT_TRUE(Definition(Find("Term"), "termination").contains("Zorumski"));
    EXPECT_TRUE(Messages.empty());
}

TEST_F(ImportReaders, MissingOrSelfReferencingFilesAddNothingSilently)
{
    ImportList list;
    ReadInstrumentFile(Folder.filePath("none.ins"), list);
    ReadInstrumentFile(Write("self.ins", "h\n2 1 1 1\n4 self.ins\n"), list);
    EXPECT_THAT(Names(), ElementsAre("Con"));
    EXPECT_TRUE(Messages.empty());
}

TEST_F(ImportReaders, OpenInstrumentFileLaysOutAndWiresTheChain)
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

TEST_F(ImportReaders, CancelledDialogsImportNothing)
{
    Form1->Open1Click();
    Form1->Openborelist1Click();
    EXPECT_EQ(Filters.size(), 2u);
    EXPECT_TRUE(Elements.empty());
}

TEST_F(ImportReaders, BoreListBuildsConesWithTheirLibraryParameters)
{
    ImportList list;
    ReadBoreList(Write("bore.txt", "0 10\n100 12\n150 0\n200 14\n"), list);
    ASSERT_THAT(Names(), ElementsAre("C", "C1"));
    EXPECT_EQ(list.Items().size(), 2u);
    EXPECT_EQ(Elements[0]->ModelName, "Cone");
    EXPECT_EQ(Parameter(Elements[0], "length"), 100);
    EXPECT_EQ(Parameter(Elements[0], "r1"), 5);
    EXPECT_EQ(Parameter(Elements[0], "r2"), 6);
    EXPECT_EQ(Parameter(Elements[1], "length"), 100);
    EXPECT_EQ(Parameter(Elements[1], "r2"), 7);
}

TEST_F(ImportReaders, OpenBoreListLaysTheConesDownAColumn)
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

TEST_F(ImportReaders, BoreListOverflowKeepsTheConesMadeBefore)
{
    ImportList list;
    ReadBoreList(Write("bore.txt", "0 10 100 12 1e999 14 300 16"), list);
    EXPECT_THAT(Names(), ElementsAre("C"));
}

// A long bore measured every tenth of a millimetre: the import must stay quick (names are not
// searched from the first for every cone) and keep every pair.
TEST_F(ImportReaders, AHundredThousandPairsOpenIntoOneChainOfCones)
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
