// The copy kept against a crash: written while there are unsaved changes, removed when they are
// saved and at a clean end, and offered at the next start when a run left it behind.
#include "editor/autosave.h"
#include "editor/circuit_fixture.h"
#include "editor/file_storage.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <chrono>

namespace {

class AutosaveTest : public CircuitTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QStandardPaths::isTestModeEnabled()) << "the user's own folder is not ours";
        QDir(Autosave::Folder()).removeRecursively();
        CircuitTest::SetUp();
        // However long a test takes, the timer stays out of it: the tests tick themselves.
        Form1->Autosaver->SetInterval(std::chrono::hours(24));
    }
    void TearDown() override
    {
        CircuitTest::TearDown();
        QDir(Autosave::Folder()).removeRecursively();
    }
    // Does what the timer does; true when a copy is there afterwards.
    static bool CopyAfterTick()
    {
        Form1->Autosaver->Tick();
        return QFile::exists(Form1->Autosaver->CopyPath());
    }
    // A copy as a run that crashed leaves it: no lock held for it.
    static QString LeaveCopy(const format::CircuitDocument& document, const QByteArray& origin)
    {
        QDir().mkpath(Autosave::Folder());
        const QString path = QDir(Autosave::Folder()).filePath("autosave-999999.kalvori");
        EXPECT_FALSE(WriteCircuitFileTo(path, document));
        QFile originFile(QDir(Autosave::Folder()).filePath("autosave-999999.origin"));
        EXPECT_TRUE(originFile.open(QIODevice::WriteOnly));
        originFile.write(origin);
        return path;
    }
};

TEST_F(AutosaveTest, UnsavedChangesAreCopiedAndTheCopyGoesWhenSaved)
{
    DrawInstrument();
    EXPECT_FALSE(CopyAfterTick()) << "nothing unsaved yet";

    Drag(Body(D), {500, 200});
    ASSERT_TRUE(CopyAfterTick());
    EXPECT_TRUE(ReadCircuitFileFrom(Form1->Autosaver->CopyPath()) == CaptureCircuit());

    // A later change is in the next copy.
    Drag(Body(A), {100, 200});
    ASSERT_TRUE(CopyAfterTick());
    EXPECT_TRUE(ReadCircuitFileFrom(Form1->Autosaver->CopyPath()) == CaptureCircuit());

    QTemporaryDir folder;
    ASSERT_TRUE(Form1->Doc->SaveFile(QDir(folder.path()).filePath("saved.kalvori")));
    EXPECT_FALSE(QFile::exists(Form1->Autosaver->CopyPath()));
    EXPECT_FALSE(CopyAfterTick()) << "the saved circuit has nothing to keep";
}

// The timer is what writes the copy in the running program.
TEST_F(AutosaveTest, TheTimerWritesTheCopy)
{
    DrawInstrument();
    Drag(Body(D), {500, 200});
    ASSERT_FALSE(QFile::exists(Form1->Autosaver->CopyPath()));
    Form1->Autosaver->SetInterval(std::chrono::milliseconds(1));
    EXPECT_TRUE(QTest::qWaitFor([] { return QFile::exists(Form1->Autosaver->CopyPath()); }, 60000));
    EXPECT_TRUE(ReadCircuitFileFrom(Form1->Autosaver->CopyPath()) == CaptureCircuit());
}

TEST_F(AutosaveTest, ACleanEndRemovesTheCopy)
{
    DrawInstrument();
    Drag(Body(D), {500, 200});
    ASSERT_TRUE(CopyAfterTick());
    const QString copy = Form1->Autosaver->CopyPath();
    DestroyWindows();
    EXPECT_FALSE(QFile::exists(copy));
    CreateWindows(); // for the fixture's own end
}

TEST_F(AutosaveTest, ALeftOverCopyIsOfferedAndRestored)
{
    DrawInstrument();
    Drag(Body(D), {500, 200});
    const format::CircuitDocument kept = CaptureCircuit();
    const Curve keptCurve = CurveFrom("A");
    // The next start: an empty window, and the copy of the run that crashed.
    DestroyWindows();
    const QString copy = LeaveCopy(kept, "/instruments/trumpet.kalvori");
    CreateWindows();
    ASSERT_TRUE(Elements.empty());

    QuestionAnswer = QMessageBox::Yes;
    OfferLeftOverCopy();

    ASSERT_EQ(Questions.size(), 1u);
    EXPECT_EQ(Questions[0].answers, QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(
        Questions[0].text.contains(QDir::toNativeSeparators("/instruments/trumpet.kalvori")));
    EXPECT_TRUE(CaptureCircuit() == kept);
    EXPECT_EQ(CurveFrom("A"), keptCurve);
    EXPECT_EQ(Form1->windowTitle(), "trumpet.kalvori* — Circuit");
    EXPECT_FALSE(QFile::exists(copy));
    // Undo goes back to the empty start.
    Form1->Undo1->trigger();
    EXPECT_TRUE(Elements.empty());
}

TEST_F(AutosaveTest, ADeclinedCopyIsRemovedAndTheCircuitStays)
{
    DrawInstrument();
    const format::CircuitDocument drawn = CaptureCircuit();
    format::CircuitDocument other = drawn;
    other.Blocks.pop_back();
    const QString copy = LeaveCopy(other, "");

    QuestionAnswer = QMessageBox::No;
    OfferLeftOverCopy();
    ASSERT_EQ(Questions.size(), 1u);
    EXPECT_TRUE(Questions[0].text.contains("an unsaved circuit"));
    EXPECT_TRUE(CaptureCircuit() == drawn);
    EXPECT_FALSE(QFile::exists(copy));

    Questions.clear();
    OfferLeftOverCopy();
    EXPECT_TRUE(Questions.empty()) << "asked once only";
}

TEST_F(AutosaveTest, ACopyBeingOfferedIsNotOfferedAgain)
{
    DrawInstrument();
    const QString copy = LeaveCopy(CaptureCircuit(), "");
    const std::optional<Autosave::LeftOver> found = Autosave::FindLeftOver();
    ASSERT_TRUE(found);
    // Another program starting while this one asks "Restore it?" finds nothing to offer.
    EXPECT_FALSE(Autosave::FindLeftOver());
    Autosave::Discard(*found);
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_FALSE(QFile::exists(QString(copy).replace(".kalvori", ".lock")));
    EXPECT_FALSE(Autosave::FindLeftOver());
}

TEST_F(AutosaveTest, ALockLeftWithoutACopyIsRemovedAndOursKept)
{
    QDir().mkpath(Autosave::Folder());
    const QString stale = QDir(Autosave::Folder()).filePath("autosave-999998.lock");
    QFile file(stale);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // As QLockFile writes it: the process, the program, the machine.
    file.write("999998\nkalvori\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    file.close();
    const QString ours = Form1->Autosaver->CopyPath().replace(".kalvori", ".lock");
    ASSERT_TRUE(QFile::exists(ours));

    OfferLeftOverCopy();
    EXPECT_TRUE(Questions.empty());
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(ours));
}

TEST_F(AutosaveTest, TheCopyOfARunningProgramIsNotOffered)
{
    DrawInstrument();
    Drag(Body(D), {500, 200});
    ASSERT_TRUE(CopyAfterTick());
    // Another program's copy is locked by it as ours is by us; ours is skipped by name, so
    // take a lock the way a running program holds it.
    const QString copy = LeaveCopy(CaptureCircuit(), "");
    QLockFile lock(QDir(Autosave::Folder()).filePath("autosave-999999.lock"));
    ASSERT_TRUE(lock.tryLock(0));
    OfferLeftOverCopy();
    EXPECT_TRUE(Questions.empty());
    EXPECT_TRUE(QFile::exists(copy));
}

} // namespace
