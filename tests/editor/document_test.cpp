// Circuit files in the program: Save and Open round trips, the atomic write under failure, the
// refusal of bad files, the title, the recent files and the question before unsaved changes go.
#include "editor/block_removal.h"
#include "editor/circuit_fixture.h"
#include "editor/file_storage.h"
#include "model/circuit_capture.h"
#include "platform/file_chooser.h"
#include "support/full_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <formats/circuit_file.h>
#include <functional>
#include <linux/capability.h>
#include <optional>
#include <ostream>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Drives saving, opening, New, Exit and the recent files through the form and its document object,
// with answers prepared in advance in place of dialogs. The fixture installs choosers that return
// OpenAnswer and SaveAnswer and record the filter they were given, while messages and questions
// are collected by the base fixture. Most tests draw the instrument, save it, change it by a drag,
// and then compare four things: the captured circuit, the text of the file, the window title and
// the undo history. Failed writes, bad files and the question about unsaved changes run as
// parameterized suites over tables of cases.
class CircuitFilesTest : public CircuitTest
{
protected:
    void SetUp() override
    {
        CircuitTest::SetUp();
        // The setter hands back the chooser it replaces, which is kept for TearDown. The lambda
        // captures this test object, so it must not stay installed after the test has ended.
        previousOpen = platform::SetFileChooser([this](QWidget*, const QString& filter) {
            Filters.push_back(filter);
            return OpenAnswer;
        });
        previousSave =
            platform::SetSaveFileChooser([this](QWidget*, const QString& filter, const QString&) {
                Filters.push_back(filter);
                return SaveAnswer;
            });
    }
    void TearDown() override
    {
        // The choosers that refer to this object are taken out before the base fixture ends, in
        // the reverse order of their installation.
        platform::SetSaveFileChooser(previousSave);
        platform::SetFileChooser(previousOpen);
        CircuitTest::TearDown();
    }

    QString PathOf(const QString& name) const { return QDir(Folder.path()).filePath(name); }
    // Answers an empty array when the path cannot be opened, as for a missing file or a folder.
    // The failure tests use this to compare a target before and after a save without caring
    // whether it existed.
    static QByteArray Contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Replaces what the file held. The ASSERT leaves just this helper, so a caller goes on after a
    // failure that has been recorded.
    static void WriteFile(const QString& path, const QByteArray& text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // The drawn instrument saved as trumpet.kalvori, then changed once through the editor.
    QString SavedThenChanged()
    {
        DrawInstrument();
        const QString path = PathOf("trumpet.kalvori");
        EXPECT_TRUE(Form1->Doc->SaveFile(path));
        // The drag is a step in the undo history on top of the saved state, so the circuit counts
        // as changed and a single Undo leads back to what the file holds.
        Drag(Body(D), {520, 200});
        return path;
    }

    // A fresh folder for the test object, deleted with it, so no test sees files of another.
    QTemporaryDir Folder;
    QStringList Filters;
    std::optional<QString> OpenAnswer;
    std::optional<QString> SaveAnswer;

private:
    platform::FileChooser previousOpen;
    platform::SaveFileChooser previousSave;
};

TEST_F(CircuitFilesTest, SaveAndOpenGiveBackTheSameCircuitAndCurve)
{
    DrawInstrument();
    // These two values, like the grid, are part of what a file has to bring back. They are set to
    // something else before the file is opened again, so that equality at the end can come from
    // nothing but the file.
    Assign("Temperature = 25; NumberOfModes = 2");
    Form1->SnaptoGrid1->trigger();
    Drag(Body(D), {520, 200});
    const format::CircuitDocument saved = CaptureCircuit();
    const Curve curve = CurveFrom("A");

    SaveAnswer = PathOf("trumpet.kalvori");
    ASSERT_TRUE(Form1->SaveAs1Click());
    // One entry also shows that the chooser was opened exactly once.
    EXPECT_EQ(Filters, QStringList{"Kalvori circuit (*.kalvori)|*.kalvori"});
    EXPECT_EQ(Form1->windowTitle(), "trumpet.kalvori — Circuit");
    EXPECT_TRUE(format::ReadCircuitFile(Contents(*SaveAnswer).toStdString()) == saved);

    Form1->New1Click();
    // With other air and mode settings the curve would differ, so the comparison after opening
    // depends on the file restoring both.
    Assign("Temperature = 20; NumberOfModes = 1");
    Form1->SnaptoGrid1->trigger();
    ASSERT_TRUE(Elements.empty());
    EXPECT_EQ(Form1->windowTitle(), "Circuit*"); // the grid mark is kept in a file too

    OpenAnswer = SaveAnswer;
    ASSERT_TRUE(Form1->OpenCircuit1Click());
    EXPECT_TRUE(CaptureCircuit() == saved);
    EXPECT_TRUE(SnapToGrid);
    EXPECT_TRUE(Form1->SnaptoGrid1->isChecked());
    EXPECT_EQ(CurveFrom("A"), curve);
    EXPECT_EQ(Form1->windowTitle(), "trumpet.kalvori — Circuit");
    // An opened file starts a new history: nothing to undo, and a clean state from which later
    // changes are counted.
    EXPECT_TRUE(Form1->History->Steps()->isClean());
    EXPECT_EQ(Form1->History->Steps()->count(), 0);
    EXPECT_TRUE(Messages.empty());
}

// A's length named D's: with D removed it is a number, so the file opens again.
TEST_F(CircuitFilesTest, ACircuitWithoutABlockAnExpressionNamedSavesAndOpens)
{
    DrawInstrument();
    const Curve curve = CurveFrom("A");
    RemoveThroughMenu(D);
    const format::CircuitDocument saved = CaptureCircuit();
    ASSERT_TRUE(Form1->Doc->SaveFile(PathOf("without-d.kalvori")));

    ASSERT_TRUE(Form1->Doc->OpenFile(PathOf("without-d.kalvori")));
    EXPECT_TRUE(CaptureCircuit() == saved);
    // D.length was 12 and A.length was D.length*2, so the number that takes the place of the
    // expression is 24.
    EXPECT_EQ(VUMGetDouble(
                  VUMGetValue(VUMFindDataProperty(Named("A")->GetSimElement(), "length", nullptr))),
              24);
    EXPECT_EQ(CurveFrom("A"), curve);
    EXPECT_TRUE(Messages.empty()) << Messages.front().text.toStdString();
}

TEST_F(CircuitFilesTest, TheTitleMarksUnsavedChanges)
{
    EXPECT_EQ(Form1->windowTitle(), "Circuit");
    const QString path = SavedThenChanged();
    EXPECT_EQ(Form1->windowTitle(), "trumpet.kalvori* — Circuit");
    // Undo returns to the step at which the file was saved, and the mark goes without another
    // save. Redo leaves that step again, which gives Save something to write.
    Form1->Undo1->trigger();
    EXPECT_EQ(Form1->windowTitle(), "trumpet.kalvori — Circuit");
    Form1->Redo1->trigger();
    ASSERT_TRUE(Form1->Save1Click());
    EXPECT_EQ(Form1->windowTitle(), "trumpet.kalvori — Circuit");
    EXPECT_TRUE(format::ReadCircuitFile(Contents(path).toStdString()) == CaptureCircuit());
}

// New discards the file's circuit; undone, the circuit is that file's again, as saved or not.
TEST_F(CircuitFilesTest, UndoingNewGivesTheCircuitBackItsFileAndItsMark)
{
    // Both runs use the same file name in the same folder. The New at the top clears away what the
    // previous run left.
    for (const bool changedBefore : {false, true}) {
        Form1->New1Click();
        DrawInstrument();
        const QString path = PathOf("trumpet.kalvori");
        ASSERT_TRUE(Form1->Doc->SaveFile(path));
        if (changedBefore)
            Drag(Body(D), {520, 200});
        const format::CircuitDocument before = CaptureCircuit();
        Form1->New1Click(); // changes are discarded when asked
        ASSERT_TRUE(Elements.empty());
        EXPECT_EQ(Form1->windowTitle(), "Circuit");

        Form1->Undo1->trigger();
        EXPECT_TRUE(CaptureCircuit() == before);
        EXPECT_EQ(Form1->windowTitle(), changedBefore ? "trumpet.kalvori* — Circuit"
                                                      : "trumpet.kalvori — Circuit");
        // Forgets a question that New may have asked, so that the count below belongs to
        // MayReplace alone.
        Questions.clear();
        QuestionAnswer = QMessageBox::Cancel;
        // Cancel turns the answer into a refusal if the question is asked at all. With no changes
        // MayReplace agrees without asking, hence the count of 0 or 1.
        EXPECT_EQ(Form1->Doc->MayReplace(), !changedBefore);
        EXPECT_EQ(Questions.size(), changedBefore ? 1u : 0u);
        QuestionAnswer = QMessageBox::Discard;
        // Save writes to that file without asking for a name.
        Filters.clear();
        ASSERT_TRUE(Form1->Save1Click());
        // No recorded filter means that no chooser was opened, so the file name came back with the
        // undone New.
        EXPECT_TRUE(Filters.empty());
        EXPECT_TRUE(format::ReadCircuitFile(Contents(path).toStdString()) == before);

        // Repeating New must take the file name away again; otherwise the next Save would write an
        // empty circuit over the instrument.
        Form1->Redo1->trigger();
        EXPECT_TRUE(Elements.empty());
        EXPECT_EQ(Form1->windowTitle(), "Circuit");
        EXPECT_TRUE(Form1->Doc->FileName().isEmpty());
    }
}

TEST_F(CircuitFilesTest, SnapToGridIsAChangeThatTheFileKeeps)
{
    DrawInstrument();
    const QString path = PathOf("trumpet.kalvori");
    ASSERT_TRUE(Form1->Doc->SaveFile(path));
    Form1->SnaptoGrid1->trigger();
    EXPECT_EQ(Form1->windowTitle(), "trumpet.kalvori* — Circuit");
    EXPECT_EQ(Form1->Undo1->text(), "&Undo Snap to Grid");
    ASSERT_TRUE(Form1->Save1Click());
    EXPECT_TRUE(format::ReadCircuitFile(Contents(path).toStdString()).SnapToGrid);

    // The save was made after the grid step, so undoing that step moves away from the saved state
    // and the title gets its mark. Redo reaches the saved state again and the mark goes.
    Form1->Undo1->trigger();
    EXPECT_FALSE(Form1->SnaptoGrid1->isChecked());
    EXPECT_FALSE(SnapToGrid);
    EXPECT_EQ(Form1->windowTitle(), "trumpet.kalvori* — Circuit");
    Form1->Redo1->trigger();
    EXPECT_TRUE(SnapToGrid);
    EXPECT_EQ(Form1->windowTitle(), "trumpet.kalvori — Circuit");
}

// Without a file the title shows the mark exactly when Exit asks whether to save.
TEST_F(CircuitFilesTest, ACircuitWithoutAFileIsMarkedWhenExitWouldAsk)
{
    DrawInstrument(); // outside the history: nothing to lose
    EXPECT_EQ(Form1->windowTitle(), "Circuit");
    Drag(Body(D), {520, 200});
    EXPECT_EQ(Form1->windowTitle(), "Circuit*");
    QuestionAnswer = QMessageBox::Cancel;
    Form1->Exit1Click();
    EXPECT_EQ(Questions.size(), 1u);
    EXPECT_TRUE(Form1->isVisible());
    Form1->Undo1->trigger();
    EXPECT_EQ(Form1->windowTitle(), "Circuit");
    // With the drag undone there is nothing to ask about. The count stays at the one question that
    // Exit asked.
    EXPECT_TRUE(Form1->Doc->MayReplace());
    EXPECT_EQ(Questions.size(), 1u);
}

// What the save meets besides its target.
enum class SavedWhile {
    Anything,
    AnOrdinaryUserSaves, // whom permissions stop, which root is not
    TheDiskIsFull,
};

// A target that cannot be written, and what must still be there afterwards.
struct WriteFailureCase
{
    const char* name;
    // Prepares the folder and answers the path to save to.
    std::function<QString(const QString& folder)> target;
    // Put in force around the save itself, after the target has been prepared with full rights and
    // a disk with room.
    SavedWhile circumstance;
};

// An old file of some text in a folder of its own, for the cases that must keep it.
QString OldFile(const QString& folder)
{
    QDir(folder).mkdir("locked");
    const QString path = QDir(folder).filePath("locked/old.kalvori");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("the old file");
    file.close();
    return path;
}

// While it lives, the calling thread works as an ordinary user: the effective capabilities
// through which root overrides permissions are set aside, and given back afterwards.
class AsOrdinaryUser
{
public:
    AsOrdinaryUser()
    {
        // Holds the result of the reading first. Without the saved sets there would be nothing to
        // give back, so the change below is made on success alone.
        Dropped = syscall(SYS_capget, &Header, Saved) == 0;
        __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3];
        // Clears the effective set and keeps the permitted one. Linux lets a thread raise a
        // capability again as long as it is permitted, and the destructor depends on that.
        for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i)
            none[i] = {0, Saved[i].permitted, Saved[i].inheritable};
        Dropped = Dropped && syscall(SYS_capset, &Header, none) == 0;
    }
    ~AsOrdinaryUser()
    {
        // When either call failed the thread's capabilities were not changed, so there is nothing
        // to restore.
        if (Dropped)
            syscall(SYS_capset, &Header, Saved);
    }
    // A copy would give the capabilities back when it ended, while the first object is still meant
    // to hold them aside.
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;
    bool Dropped = false;

private:
    // The 0 is the process id and stands for the calling thread. Version 3 of the interface
    // spreads each set over two 32-bit words, which is why Saved is an array.
    __user_cap_header_struct Header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct Saved[_LINUX_CAPABILITY_U32S_3]{};
};

// gtest finds this function through the namespace of the argument's type and prints the name in
// its reports instead of the bytes of the struct.
void PrintTo(const WriteFailureCase& failure, std::ostream* out)
{
    *out << failure.name;
}

class WriteFailureTest : public CircuitFilesTest,
                         public ::testing::WithParamInterface<WriteFailureCase>
{
};

const WriteFailureCase WriteFailureCases[] = {
    {"a folder of the target's name",
     [](const QString& folder) {
         // A folder already bears the name, so no file can be put in its place.
         QDir(folder).mkdir("taken.kalvori");
         return QDir(folder).filePath("taken.kalvori");
     },
     SavedWhile::Anything},
    {"a missing folder",
     [](const QString& folder) { return QDir(folder).filePath("missing/x.kalvori"); },
     SavedWhile::Anything},
    {"a read-only folder holding the old file",
     [](const QString& folder) {
         const QString path = OldFile(folder);
         // Read and execute let the old file be found and read, but without write permission on
         // the folder no entry in it can be created or replaced.
         QFile::setPermissions(QDir(folder).filePath("locked"),
                               QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         return path;
     },
     SavedWhile::AnOrdinaryUserSaves},
    // The text fits the file's write buffer, so that only its last flush meets the full disk.
    {"a full disk under the old file", OldFile, SavedWhile::TheDiskIsFull},
};

TEST_P(WriteFailureTest, AFailedSaveSaysSoAndLosesNothing)
{
    const QString path = SavedThenChanged();
    const QByteArray savedFile = Contents(path);
    const format::CircuitDocument circuit = CaptureCircuit();
    // Runs before the privileges are set aside or the disk is filled, because preparing the case
    // needs both.
    const QString target = GetParam().target(Folder.path());
    const QByteArray targetBefore = Contents(target);

    SaveAnswer = target;
    {
        // Optional objects in a block of their own: a circumstance is created when the case calls
        // for it and ends with the block. The checks below then read files and folders under
        // normal conditions.
        std::optional<AsOrdinaryUser> user;
        std::optional<FullDisk> disk;
        if (GetParam().circumstance == SavedWhile::AnOrdinaryUserSaves) {
            user.emplace();
            ASSERT_TRUE(user->Dropped) << "the privileges could not be set aside";
        }
        if (GetParam().circumstance == SavedWhile::TheDiskIsFull) {
            disk.emplace();
            ASSERT_TRUE(disk->Filled) << "the file size could not be limited";
        }
        EXPECT_FALSE(Form1->SaveAs1Click());
    }

    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].title, "Error when saving circuit");
    EXPECT_TRUE(Messages[0].text.contains(QDir::toNativeSeparators(target)))
        << Messages[0].text.toStdString();
    EXPECT_EQ(Contents(target), targetBefore);
    // The circuit's earlier file is a different one from the target, and it must not suffer from a
    // Save As that failed.
    EXPECT_EQ(Contents(path), savedFile);
    EXPECT_TRUE(CaptureCircuit() == circuit);
    // A failed save must not count as one: the history stays changed and the document keeps its
    // earlier file name, so that the next Save goes there and not to the failed target.
    EXPECT_FALSE(Form1->History->Steps()->isClean());
    EXPECT_EQ(Form1->Doc->FileName(), QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(Form1->windowTitle(), "trumpet.kalvori* — Circuit");
    // No temporary file is left beside the target.
    EXPECT_TRUE(QDir(QFileInfo(target).absolutePath())
                    .entryList({QFileInfo(target).fileName() + ".*"}, QDir::Files)
                    .isEmpty());
    // Gives the folder its write permission back; without it an ordinary user could not delete the
    // old file in it when the temporary folder is cleared.
    QFile::setPermissions(QFileInfo(target).absolutePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

INSTANTIATE_TEST_SUITE_P(Targets, WriteFailureTest, ::testing::ValuesIn(WriteFailureCases));

// A file Open must refuse, as text.
struct BadFileCase
{
    const char* name;
    QByteArray text;
};

void PrintTo(const BadFileCase& bad, std::ostream* out)
{
    *out << bad.name;
}

class BadFileTest : public CircuitFilesTest, public ::testing::WithParamInterface<BadFileCase>
{
};

// One valid block in the current format, and variations of it.
QByteArray CircuitText(const char* version, const char* prototype, const char* length,
                       const char* wires)
{
    const format::CircuitDocument blank;
    // The text is produced by the real writer and then altered, so a case differs from a valid
    // file just in what its arguments change. Three blocks are needed for two wires that meet at
    // one port.
    std::string text = format::WriteCircuitFile(
        format::CircuitDocument{blank.Version,
                                {},
                                false,
                                {{"P", "Cylinder", 10, 10, {{"length", "5"}, {"radius", "1"}}},
                                 {"Q", "Cylinder", 90, 10, {{"length", "5"}, {"radius", "1"}}},
                                 {"R", "Cylinder", 170, 10, {{"length", "5"}, {"radius", "1"}}}},
                                {}});
    QByteArray result = QByteArray::fromStdString(text);
    // A replacement that finds nothing leaves the text as it is, so these search strings have to
    // match the writer's spacing exactly.
    result.replace("\"version\": " + QByteArray::number(format::CircuitFormatVersion),
                   QByteArray("\"version\": ") + version);
    result.replace("\"Cylinder\"", QByteArray("\"") + prototype + "\"");
    // Replaces every quoted 5, which is the length in all three blocks. The radius is written as 1
    // and the positions are numbers without quotes, so neither is touched.
    result.replace("\"5\"", QByteArray("\"") + length + "\"");
    result.replace("\"wires\": []", wires);
    return result;
}

// The cases fail at different depths: some are not readable as a circuit at all, while others are
// well formed but name an unknown prototype, hold an unfinished expression, or lead both P and Q
// into input 0 of R.
const BadFileCase BadFileCases[] = {
    {"not a circuit file", "0 10 100 12\n"},
    {"empty", ""},
    {"truncated", CircuitText("1", "Cylinder", "5", "\"wires\": []").left(120)},
    {"a newer version", CircuitText("99", "Cylinder", "5", "\"wires\": []")},
    {"an unknown prototype", CircuitText("1", "Kazoo", "5", "\"wires\": []")},
    {"a parameter the library refuses", CircuitText("1", "Cylinder", "-3*", "\"wires\": []")},
    {"a port wired twice",
     CircuitText("1", "Cylinder", "5",
                 "\"wires\": [{\"from\": \"P\", \"output\": 0, \"to\": \"R\", \"input\": 0}, "
                 "{\"from\": \"Q\", \"output\": 0, \"to\": \"R\", \"input\": 0}]")},
};

TEST_P(BadFileTest, OpeningABadFileKeepsTheCircuitAsItWas)
{
    const QString path = SavedThenChanged();
    const format::CircuitDocument circuit = CaptureCircuit();
    const Curve curve = CurveFrom("A");
    // Compared afterwards to show that the attempt neither adds an undo step nor clears the
    // history, as a successful opening does.
    const int steps = Form1->History->Steps()->count();
    const QString bad = PathOf("bad.kalvori");
    WriteFile(bad, GetParam().text);

    OpenAnswer = bad;
    // The circuit has unsaved changes, so Open asks first. Discard lets it go on to the bad file,
    // and the circuit must survive even though its loss was agreed to.
    QuestionAnswer = QMessageBox::Discard;
    EXPECT_FALSE(Form1->OpenCircuit1Click());

    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].title, "Error when opening circuit");
    EXPECT_TRUE(Messages[0].text.startsWith(QDir::toNativeSeparators(bad) + " cannot be opened: "))
        << Messages[0].text.toStdString();
    // The words between the path and the reason take 19 characters, so more than 11 characters of
    // reason have to follow.
    EXPECT_GT(Messages[0].text.size(), QDir::toNativeSeparators(bad).size() + 30)
        << "the format's reason follows";
    EXPECT_TRUE(CaptureCircuit() == circuit);
    EXPECT_EQ(CurveFrom("A"), curve);
    EXPECT_EQ(Form1->History->Steps()->count(), steps);
    EXPECT_EQ(Form1->Doc->FileName(), QFileInfo(path).absoluteFilePath());
}

INSTANTIATE_TEST_SUITE_P(Files, BadFileTest, ::testing::ValuesIn(BadFileCases));

// A tube with two tone holes and a table of two fingerings, as a version 2 file holds it.
format::CircuitDocument Woodwind()
{
    format::CircuitDocument document;
    // The fingering table and the optimisation problem below belong to the newer format, so the
    // version is set explicitly instead of being left at its default.
    document.Version = format::NewestCircuitFormatVersion;
    document.Blocks = {{"Tube", "Cylinder", 40, 40, {{"length", "30"}, {"radius", "0.75"}}},
                       {"H1", "ToneHole", 140, 40, {{"radius", "0.4"}}},
                       {"Mid", "Cylinder", 240, 40, {{"length", "15"}, {"radius", "0.75"}}},
                       {"H2", "ToneHole", 340, 40, {{"radius", "0.35"}}},
                       {"Foot", "Cylinder", 440, 40, {{"length", "15"}, {"radius", "0.75"}}}};
    document.Wires = {{"Tube", 0, "H1", 0}, {"H1", 0, "Mid", 0}, {"Mid", 0, "H2", 0},
                      {"H2", 0, "Foot", 0}};
    format::FingeringTable table;
    table.A4 = 442;
    // The rows differ on purpose: the first sets both holes, the second sets H2 alone. Removing H2
    // therefore leaves one row shortened and the other without settings.
    table.Rows = {{"low", {"C#3", 0}, 1, {{"H1", "Closed"}, {"H2", "Closed"}}},
                  {"high", {"", 180}, 2, {{"H2", "Open"}}}};
    document.Fingerings = table;
    // Both starting values lie within their bounds: the length 30 between 10 and 40, the radius
    // 0.35 between 0.1 and 0.5. Saving the untouched circuit must give the same bounds back.
    document.Optimise = format::OptimisationProblem{
        {{"Tube", "length", 10, 40}, {"H2", "radius", 0.1, 0.5}}};
    return document;
}

TEST_F(CircuitFilesTest, TheFingeringTableOfAFileIsKeptWhenTheCircuitIsSaved)
{
    const QString opened = PathOf("woodwind.kalvori");
    WriteFile(opened, QByteArray::fromStdString(format::WriteCircuitFile(Woodwind())));
    ASSERT_TRUE(Form1->Doc->OpenFile(opened));
    const QString saved = PathOf("saved.kalvori");
    ASSERT_TRUE(Form1->Doc->SaveFile(saved));
    const format::CircuitDocument read = format::ReadCircuitFile(Contents(saved).toStdString());
    ASSERT_TRUE(read.Fingerings);
    // The editor's blocks and wires do not show this table, so it has to be carried along from
    // opening to saving.
    EXPECT_TRUE(*read.Fingerings == *Woodwind().Fingerings);
    EXPECT_TRUE(read.Optimise == Woodwind().Optimise);

    // A hole removed from the circuit leaves the table, so that the file opens again.
    DestroyBlock(Named("H2"));
    ASSERT_TRUE(Form1->Doc->SaveFile(saved));
    const format::CircuitDocument without = format::ReadCircuitFile(Contents(saved).toStdString());
    ASSERT_TRUE(without.Fingerings);
    EXPECT_TRUE((without.Fingerings->Rows[0].Holes ==
                 std::vector<format::HoleSetting>{{"H1", "Closed"}}));
    // The row itself stays although its last hole setting has gone.
    EXPECT_TRUE(without.Fingerings->Rows[1].Holes.empty());
    // And leaves the free parameters, as a parameter turned into an expression does.
    ASSERT_TRUE(without.Optimise);
    EXPECT_TRUE((without.Optimise->Free ==
                 std::vector<format::FreeParameter>{{"Tube", "length", 10, 40}}));
    // The length becomes an expression, and a capture lists no free parameter for it. The entry is
    // left out of the captured document rather than forgotten, as the next assignment shows.
    ASSERT_NE(VUMSetParameter(Simulator, "Tube.length = 2*Foot.length"), nullptr);
    EXPECT_TRUE(CaptureCircuit().Optimise->Free.empty());
    // A value moved beyond the bounds widens them.
    ASSERT_NE(VUMSetParameter(Simulator, "Tube.length = 50"), nullptr);
    // As a plain number the length is free again. Its value of 50 lies above the old limit of 40,
    // so the upper bound moves to 50 while the lower one stays at 10.
    EXPECT_TRUE((CaptureCircuit().Optimise->Free ==
                 std::vector<format::FreeParameter>{{"Tube", "length", 10, 50}}));

    // A new circuit has none, and Undo brings the table back with the circuit.
    QuestionAnswer = QMessageBox::Discard;
    Form1->New1Click();
    EXPECT_FALSE(CaptureCircuit().Fingerings);
    EXPECT_FALSE(CaptureCircuit().Optimise);
    Form1->Undo1->trigger();
    EXPECT_TRUE(CaptureCircuit().Fingerings);
    EXPECT_TRUE(CaptureCircuit().Optimise);
}

TEST_F(CircuitFilesTest, AMissingFileIsRefusedWithTheSystemsReason)
{
    // Called on the document directly, so no chooser is involved and the refusal comes from the
    // reading itself.
    EXPECT_FALSE(Form1->Doc->OpenFile(PathOf("nowhere.kalvori")));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].text.contains("nowhere.kalvori cannot be opened: it does not exist"));
    EXPECT_EQ(Form1->windowTitle(), "Circuit");
}

TEST_F(CircuitFilesTest, WhatIsNoRegularFileIsRefusedWithoutWaitingOrReading)
{
    // A pipe nobody writes would keep the window waiting for good; /dev/zero would fill the
    // memory.
    const QString pipe = PathOf("pipe.kalvori");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Three kinds of path that exist and still are no regular files: a pipe, a device and a
    // folder.
    for (const QString& path : {pipe, QString("/dev/zero"), Folder.path()}) {
        Messages.clear();
        EXPECT_FALSE(Form1->Doc->OpenFile(path));
        ASSERT_EQ(Messages.size(), 1u);
        // Just the common beginning of the reason is checked, because what follows depends on the
        // kind of path.
        EXPECT_TRUE(Messages[0].text.contains(" cannot be opened: it is "))
            << Messages[0].text.toStdString();
    }
    EXPECT_EQ(Form1->windowTitle(), "Circuit");
}

// The four ways to replace the circuit, each asking first when there are unsaved changes.
struct ReplacePath
{
    const char* name;
    // Takes the test object because the way through Open has to prepare the chooser's answer on it
    // before the action is triggered.
    std::function<void(CircuitFilesTest&)> act;
    // Whether the action went through (the circuit replaced or the window closed).
    std::function<bool()> wentThrough;
};

struct PromptCase
{
    ReplacePath path;
    QMessageBox::StandardButton answer;
    // Has a meaning together with the answer Save; the other answers do not write the file.
    bool saveFails;
};

void PrintTo(const PromptCase& prompt, std::ostream* out)
{
    *out << prompt.path.name << ", answer " << prompt.answer
         << (prompt.saveFails ? ", save fails" : "");
}

// Opens two things to the table of paths below, whose lambdas stand outside the class and cannot
// reach the fixture's protected members.
class PromptTest : public CircuitFilesTest, public ::testing::WithParamInterface<PromptCase>
{
public:
    std::optional<QString>& OpenChoice() { return OpenAnswer; }
    QString Other() const { return PathOf("other.kalvori"); }
};

const ReplacePath ReplacePaths[] = {
    {"New", [](CircuitFilesTest&) { Form1->New1->trigger(); }, [] { return Elements.empty(); }},
    {"Open",
     [](CircuitFilesTest& test) {
         // The cast holds because the table is used by this suite alone, whose test objects are of
         // type PromptTest.
         auto& prompt = static_cast<PromptTest&>(test);
         prompt.OpenChoice() = prompt.Other();
         Form1->OpenCircuit1->trigger();
     },
     [] { return Elements.size() == 1; }},
    {"Exit", [](CircuitFilesTest&) { Form1->Exit1->trigger(); },
     [] { return !Form1->isVisible(); }},
    {"close box", [](CircuitFilesTest&) { Form1->close(); }, [] { return !Form1->isVisible(); }},
};

// Crosses the four paths with four outcomes, which makes 16 cases. A failing save is combined with
// the answer Save and with no other.
std::vector<PromptCase> PromptCases()
{
    std::vector<PromptCase> cases;
    for (const ReplacePath& path : ReplacePaths) {
        cases.push_back({path, QMessageBox::Save, false});
        cases.push_back({path, QMessageBox::Save, true});
        cases.push_back({path, QMessageBox::Discard, false});
        cases.push_back({path, QMessageBox::Cancel, false});
    }
    return cases;
}

TEST_P(PromptTest, UnsavedChangesAreSavedDiscardedOrKept)
{
    const PromptCase& prompt = GetParam();
    // A file with a single block. The drawn instrument has four, so the number of elements tells
    // whether Open replaced the circuit.
    WriteFile(
        Other(),
        format::WriteCircuitFile(
            format::CircuitDocument{
                format::CircuitFormatVersion, {}, false, {{"Solo", "Cylinder", 30, 30, {}}}, {}})
            .c_str());
    const QString path = SavedThenChanged();
    const QByteArray savedFile = Contents(path);
    const format::CircuitDocument changed = CaptureCircuit();
    // Puts a folder where the circuit's file was, so that the save asked for in the question
    // cannot write its target.
    if (prompt.saveFails) {
        QFile::remove(path);
        QDir(Folder.path()).mkdir("trumpet.kalvori");
    }

    QuestionAnswer = prompt.answer;
    prompt.path.act(*this);

    // One question for one action, which also covers the window closing: Exit must not ask a
    // second time when the window goes.
    ASSERT_EQ(Questions.size(), 1u);
    EXPECT_EQ(Questions[0].text, "Save changes to trumpet.kalvori?");
    EXPECT_EQ(Questions[0].answers, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    // The action goes on when the changes have been given up or safely written. A failed save
    // counts like Cancel, for going on would lose the changes.
    const bool goesOn = prompt.answer == QMessageBox::Discard ||
                        (prompt.answer == QMessageBox::Save && !prompt.saveFails);
    EXPECT_EQ(prompt.path.wentThrough(), goesOn);
    if (!goesOn) {
        EXPECT_TRUE(CaptureCircuit() == changed);
        EXPECT_FALSE(Form1->History->Steps()->isClean());
        EXPECT_TRUE(Form1->isVisible());
    }
    if (prompt.answer == QMessageBox::Save && !prompt.saveFails) {
        // Compared with the circuit captured before the action, since by now the editor holds
        // another circuit or none.
        EXPECT_TRUE(format::ReadCircuitFile(Contents(path).toStdString()) == changed);
    } else if (!prompt.saveFails) {
        // Neither Discard nor Cancel may write, so the file still has the text from before the
        // drag. With a failing save the path is a folder and there is no text to compare.
        EXPECT_EQ(Contents(path), savedFile);
    }
    EXPECT_EQ(Messages.size(), prompt.saveFails ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryPath, PromptTest, ::testing::ValuesIn(PromptCases()));

TEST_F(CircuitFilesTest, NoQuestionWithoutUnsavedChanges)
{
    DrawInstrument(); // drawn outside the history: nothing to lose by the editor's account
    Form1->New1Click();
    EXPECT_TRUE(Questions.empty());
    EXPECT_TRUE(Elements.empty());
}

TEST_F(CircuitFilesTest, RecentFilesHoldTheLastEightNewestFirst)
{
    DrawInstrument();
    QStringList saved;
    for (int i = 0; i < 10; ++i) {
        // Newest first, as the menu is expected to list them: after the loop c9 is at index 0 and
        // c0 at index 9.
        saved.prepend(QFileInfo(PathOf(QString("c%1.kalvori").arg(i))).absoluteFilePath());
        ASSERT_TRUE(Form1->Doc->SaveFile(saved.front()));
    }
    ASSERT_TRUE(Form1->Doc->SaveFile(saved[3])); // to the top again
    // Index 3 is c6, so the expected order becomes c6, c9, c8, c7, c5, c4, c3, c2. A file saved
    // again moves up instead of appearing twice, and c1 and c0 fall off the end.
    saved.move(3, 0);
    const QList<QAction*> items = Form1->Recentfiles1->actions();
    ASSERT_EQ(items.size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(items[i]->text(),
                  QString("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(saved[i])));

    Form1->New1Click();
    // The third item is c8. Opening it from the menu has to bring back both the file name and the
    // four blocks of the instrument.
    items[2]->trigger();
    EXPECT_EQ(Form1->Doc->FileName(), saved[2]);
    EXPECT_EQ(Elements.size(), 4u);
}

} // namespace

namespace {

TEST_F(CircuitFilesTest, BlocksBeyondTheWindowOpenWhereTheyStood)
{
    format::CircuitDocument far;
    // The second block lies well outside the usual client area of 697 by 242. Opening must keep
    // its position and not pull it inside, as happens to a block placed by the fixture's Block().
    far.Blocks = {{"Near", "Cylinder", 20, 20, {}}, {"Far", "Cone", 1500, 900, {}}};
    far.Wires = {{"Near", 0, "Far", 0}};
    const QString path = PathOf("far.kalvori");
    WriteFile(path, QByteArray::fromStdString(format::WriteCircuitFile(far)));

    ASSERT_TRUE(Form1->Doc->OpenFile(path));
    const format::CircuitDocument opened = CaptureCircuit();
    ASSERT_EQ(opened.Blocks.size(), 2u);
    EXPECT_EQ(opened.Blocks[1].Left, 1500);
    EXPECT_EQ(opened.Blocks[1].Top, 900);
    // Blocks keep the order they have in the file, so index 1 is the far one.
    EXPECT_GE(Form1->PaintBox1->width(), Elements[1]->Right) << "the canvas grows to hold it";
    EXPECT_GE(Form1->PaintBox1->height(), Elements[1]->Bottom);
}

} // namespace
