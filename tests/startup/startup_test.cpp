// Start-up and shutdown observed through the library: the context opened in order with the
// simulator's defaults, the windows created hidden, and every handle released at the end.
#include "common/simulation_context.h"
#include "dialogs/about_box.h"
#include "dialogs/element_dialog.h"
#include "dialogs/simulator_dialog.h"
#include "editor/main_window.h"
#include "model/connection.h"
#include "model/graphic_element.h"
#include "plot/plot_window.h"
#include "simulation/calculation.h"
#include "simulation/progress_dialog.h"
#include "support/windows_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <formats/circuit_file.h>

using StartupTest = WindowsTest;

TEST_F(StartupTest, ContextIsOpenWithTheSimulatorsDefaultRange)
{
    ASSERT_NE(RootObject, nullptr);
    ASSERT_NE(Simulator, nullptr);
    ASSERT_NE(MainCircuit, nullptr);
    EXPECT_STREQ(VUMGetName(Simulator), "MySimulator");
    EXPECT_STREQ(VUMGetName(MainCircuit), "MainCircuit");
    EXPECT_TRUE(BranchCircuits.empty());
    // The cached range is filled during start-up, without a call from the test, and matches the
    // simulator's own defaults: 10 to 1800 in steps of 2.
    EXPECT_EQ(CachedLowerLimit, 10.0);
    EXPECT_EQ(CachedHigherLimit, 1800.0);
    EXPECT_EQ(CachedStep, 2.0);
    EXPECT_NE(VUMFindProperty(RootObject, "prototypeModels"), nullptr);
}

TEST_F(StartupTest, WindowsAreCreatedHiddenWithTheCanvasAtItsStartState)
{
    const QWidget* windows[] = {Form1, Form2, Form3, ProgressDialog, Form4, Form5};
    for (const QWidget* window : windows) {
        // Fatal, because the next line dereferences the pointer.
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->isVisible()) << window->windowTitle().toStdString();
    }
    EXPECT_EQ(Form1->windowTitle(), "Circuit");
    EXPECT_TRUE(Elements.empty());
    EXPECT_TRUE(Connections.empty());
    EXPECT_EQ(MarkerPoint, (Point{-1, -1}));
    ASSERT_NE(BackgroundBitmap, nullptr);
    EXPECT_EQ(BackgroundBitmap->Width(), 697);
    EXPECT_EQ(BackgroundBitmap->Height(), 242);
    // With no elements or connections to draw, the screen bitmap shows just the background.
    EXPECT_EQ(ScreenBitmap->Image(), BackgroundBitmap->Image());
    EXPECT_EQ(Form1->PopupX, 0);
    EXPECT_EQ(CurrentElement, nullptr);
    EXPECT_FALSE(SnapToGrid);
}

TEST_F(StartupTest, ReadFrequencyRangeTakesTheSimulatorsCurrentValues)
{
    // The three values differ from the defaults, so each cached field proves that it was read
    // anew. The library answers null when it refuses the text.
    ASSERT_NE(VUMSetParameter(Simulator, "LowerFrequencyLimit = 20; HigherFrequencyLimit = 900; "
                                         "FrequencyStep = 0.5;"),
              nullptr)
        << VUMGetLastErrorMessage();
    EXPECT_EQ(CachedLowerLimit, 10.0) << "only ReadFrequencyRange writes the cache";
    ReadFrequencyRange();
    EXPECT_EQ(CachedLowerLimit, 20.0);
    EXPECT_EQ(CachedHigherLimit, 900.0);
    EXPECT_EQ(CachedStep, 0.5);
}

TEST_F(StartupTest, ShutdownReleasesEveryHandleAndStartUpOpensAFreshContext)
{
    auto* block = new TgraphicElement("Left", 1, 1, "Cylinder");
    // From here the list holds the block and the test does not delete it; shutdown must empty the
    // list and release the block's library element with it.
    Elements.push_back(block);
    const VUMHandle element = block->GetSimElement();
    ASSERT_NE(element, nullptr);
    const VUMHandle branch = VUMCreateCircuit(Simulator, "Branch1");
    ASSERT_NE(branch, nullptr);
    BranchCircuits.push_back(branch);
    // Shutdown closes the context, so the handles are copied first. Afterwards VUMGetName serves
    // as the probe: it answers null for a handle the library no longer knows.
    const VUMHandle simulator = Simulator, mainCircuit = MainCircuit;

    DestroyWindows();

    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(Form5, nullptr);
    EXPECT_EQ(VUMGetName(mainCircuit), nullptr);
    EXPECT_EQ(VUMGetName(branch), nullptr);
    EXPECT_EQ(VUMGetName(element), nullptr);
    EXPECT_EQ(VUMGetName(simulator), nullptr);
    EXPECT_TRUE(BranchCircuits.empty());
    EXPECT_TRUE(Elements.empty());

    // A second start in the same process must not inherit anything: the circuit has its name
    // again, the cached limit is back at its default and the element list is empty.
    CreateWindows();
    EXPECT_STREQ(VUMGetName(MainCircuit), "MainCircuit");
    EXPECT_EQ(CachedHigherLimit, 1800.0);
    EXPECT_TRUE(Elements.empty());
}

TEST_F(StartupTest, ShutdownDuringACalculationStopsTheWorkerBeforeReleasingTheContext)
{
    // The lower limit stays at its default of 10, so the run covers about (20000 - 10) / 0.05 =
    // 399,800 steps, long enough to be still going when the windows are destroyed.
    ASSERT_NE(VUMSetParameter(Simulator, "HigherFrequencyLimit = 20000; FrequencyStep = 0.05;"),
              nullptr)
        << VUMGetLastErrorMessage();
    auto* block = new TgraphicElement("Long", 1, 1, "Cylinder");
    Elements.push_back(block);
    // The calculation starts from the current element, so it has to be chosen before the click.
    CurrentElement = block;
    Form1->CalcImpedanceClick();
    ASSERT_NE(Calculation, nullptr) << "the calculation runs";
    const VUMHandle mainCircuit = MainCircuit, simulator = Simulator;

    DestroyWindows();

    // The job must be gone as well as the handles: a worker still computing would be using a
    // library context that has been closed.
    EXPECT_EQ(Calculation, nullptr);
    EXPECT_EQ(VUMGetName(mainCircuit), nullptr);
    EXPECT_EQ(VUMGetName(simulator), nullptr);
    CreateWindows();
}

TEST_F(StartupTest, TheFileNamedOnTheCommandLineIsOpened)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("trumpet.kalvori");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is produced by the program's own writer, so the test follows the format if it
    // changes. It holds one element, the cone "Bell", with its parameter r2 set to 6.
    file.write(
        format::WriteCircuitFile(format::CircuitDocument{format::CircuitFormatVersion,
                                                         {},
                                                         false,
                                                         {{"Bell", "Cone", 40, 40, {{"r2", "6"}}}},
                                                         {}})
            .c_str());
    // Closing flushes the buffered bytes to disk, which must happen before the session opens the
    // same path by itself.
    file.close();

    // The first argument stands for the program name, as in argv, and the second is the file to
    // open.
    StartSession({"kalvori", path});
    ASSERT_EQ(Elements.size(), 1u);
    EXPECT_EQ(Elements[0]->GetName(), "Bell");
    EXPECT_EQ(Form1->windowTitle(), "trumpet.kalvori — Circuit");
    EXPECT_TRUE(Messages.empty());

    // A file that cannot be read leaves the empty start and says why.
    DestroyWindows();
    // Fresh windows remove the circuit opened above; otherwise the empty list and the plain title
    // below would not show what a failed opening leaves.
    CreateWindows();
    StartSession({"kalvori", QDir(folder.path()).filePath("missing.kalvori")});
    EXPECT_TRUE(Elements.empty());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].title, "Error when opening circuit");
    EXPECT_EQ(Form1->windowTitle(), "Circuit");
}
