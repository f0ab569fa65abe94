// The progress dialog and the progress function: geometry, texts, bar rounding, Cancel.
#include "calculation_fixture.h"
#include "simulation/progress_dialog.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <limits>
#include <thread>

namespace {

using ProgressDialogTest = CalculationFixture;

TEST_F(ProgressDialogTest, HasItsCaptionControlsAndFrame)
{
    EXPECT_EQ(ProgressDialog->windowTitle(), "Progress");
    EXPECT_FALSE(ProgressDialog->isVisible());
    EXPECT_EQ(ProgressDialog->size(), QSize(320, 77));
    EXPECT_EQ(ProgressDialog->Label1->pos(), QPoint(8, 8));
    EXPECT_EQ(ProgressDialog->Label1->text(), "Calculating impedance...");
    // The bar ends at 8 + 305 = 313, leaving 7 pixels to the right edge of the 320 wide dialog.
    EXPECT_EQ(ProgressDialog->ProgressBar1->geometry(), QRect(8, 24, 305, 17));
    EXPECT_EQ(ProgressDialog->ProgressBar1->minimum(), 0);
    // With a range of 0 to 100 the bar takes the result of ProgressPosition as it is, in percent.
    EXPECT_EQ(ProgressDialog->ProgressBar1->maximum(), 100);
    EXPECT_EQ(ProgressDialog->CancelBtn->geometry(), QRect(127, 48, 75, 25));
    EXPECT_EQ(ProgressDialog->CancelBtn->text(), "Cancel");
    const Qt::WindowFlags flags = ProgressDialog->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
}

TEST_F(ProgressDialogTest, ShowCentresTheDialogAndClearsCancel)
{
    // Set by hand as if an earlier run had been cancelled, to show that Show clears it.
    CancelRequested = true;
    ProgressDialog->Show();
    EXPECT_TRUE(ProgressDialog->isVisible());
    EXPECT_FALSE(CancelRequested);
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Centres are whole pixels, so an odd difference in size can shift one by a pixel. The limit
    // of 1 covers both axes together.
    EXPECT_LE((ProgressDialog->frameGeometry().center() - centre).manhattanLength(), 1);
}

TEST_F(ProgressDialogTest, CancelAndEscapeSetTheFlagAndHide)
{
    ProgressDialog->Show();
    QTest::mouseClick(ProgressDialog->CancelBtn, Qt::LeftButton);
    EXPECT_TRUE(CancelRequested);
    EXPECT_FALSE(ProgressDialog->isVisible());

    // Showing the dialog again also clears the flag, so the Escape check does not pass on the
    // click's result.
    ProgressDialog->Show();
    QTest::keyClick(ProgressDialog, Qt::Key_Escape);
    EXPECT_TRUE(CancelRequested);
    EXPECT_FALSE(ProgressDialog->isVisible());
}

TEST(ProgressPositionTest, RoundsHalvesToEvenWithinTheBar)
{
    // The first four fractions are exact in binary and land on true halves: 12.5 goes to 12 and
    // 37.5 to 38, where rounding halves up would give 13. Values outside 0 to 1 stop at the ends
    // of the bar. NaN needs a defined answer, 0, because converting it to int is undefined in C++.
    const std::pair<double, int> cases[] = {
        {0.125, 12},  {0.375, 38},
        {0.625, 62},  {0.875, 88},
        {0, 0},       {1, 100},
        {0.999, 100}, {-0.2, 0},
        {1.7, 100},   {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& [fraction, position] : cases)
        EXPECT_EQ(ProgressPosition(fraction), position) << fraction;
}

TEST_F(ProgressDialogTest, CallbackHandsPositionAndTextToTheDialog)
{
    // Needed first, since Show clears the flag on which the callback's answer depends.
    ProgressDialog->Show();
    EXPECT_TRUE(ProgressCallback(0.125, "frequencies"));
    // Nothing is touched until the UI thread runs the handed-over update.
    EXPECT_EQ(ProgressDialog->Label1->text(), "Calculating impedance...");
    QCoreApplication::processEvents();
    EXPECT_EQ(ProgressDialog->ProgressBar1->value(), 12);
    EXPECT_EQ(ProgressDialog->Label1->text(), "Calculating frequencies...");

    // A null text is allowed and leaves the place between the fixed words empty.
    EXPECT_TRUE(ProgressCallback(0.375, nullptr));
    QCoreApplication::processEvents();
    EXPECT_EQ(ProgressDialog->ProgressBar1->value(), 38);
    EXPECT_EQ(ProgressDialog->Label1->text(), "Calculating ...");

    ProgressDialog->CancelBtnClick();
    // After Cancel the answer turns to false, which is how the library learns that it should stop.
    EXPECT_FALSE(ProgressCallback(0.5, nullptr));
}

TEST_F(ProgressDialogTest, LongTextKeepsTheCountVisibleAndShortensTheCircuitName)
{
    const QString count = " (48427 of 179200)";
    const QString names[] = {"MainCircuit", "MainCircuitOfAFluteWithANameLongerThanTheDialog"};
    ProgressDialog->Show();
    for (const QString& name : names) {
        const QString head = "Calculating impedance of " + name;
        const QString full = head + count + "...";
        // The UTF-8 buffer dies at the end of this statement, yet the label is set only while the
        // events below are processed, so the update needs its own copy of the text.
        EXPECT_TRUE(ProgressCallback(0.5, ("impedance of " + name + count).toUtf8().constData()));
        QCoreApplication::processEvents();
        const QLabel* label = ProgressDialog->Label1;
        const QString shown = label->text();
        const QFontMetrics metrics = label->fontMetrics();
        // Whole within the dialog, with the margin it has on the left also on the right.
        EXPECT_LE(metrics.horizontalAdvance(shown), label->width()) << shown.toStdString();
        EXPECT_LE(label->x() + label->width(), ProgressDialog->width() - label->x())
            << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(count + "...")) << shown.toStdString();
        // Whether a name fits depends on the font, so the test measures: 320 - 2 * 8 = 304 pixels
        // are available. Text that fits must appear unshortened.
        if (metrics.horizontalAdvance(full) <= ProgressDialog->width() - 2 * label->x()) {
            EXPECT_EQ(shown, full);
        } else {
            // Cuts off the count, 18 characters, and the three closing dots. What remains must end
            // in the single ellipsis character, and without it be a beginning of the full text.
            QString shortened = shown.chopped(count.size() + 3);
            ASSERT_TRUE(shortened.endsWith(QChar(0x2026))) << shown.toStdString();
            shortened.chop(1);
            EXPECT_TRUE(head.startsWith(shortened)) << shown.toStdString();
        }
    }
}

TEST_F(ProgressDialogTest, CallbackFromAnotherThreadReachesTheDialog)
{
    ProgressDialog->Show();
    bool goOn = false;
    std::thread worker([&] { goOn = ProgressCallback(0.5, "x"); });
    // Joining while no events are processed shows that the callback does not wait for the UI
    // thread; otherwise this would block forever. It also makes goOn safe to read.
    worker.join();
    EXPECT_TRUE(goOn);
    // The thread has ended, so the update it handed over is queued: deliver it.
    EXPECT_EQ(ProgressDialog->ProgressBar1->value(), 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ProgressDialog->ProgressBar1->value(), 50);
    EXPECT_EQ(ProgressDialog->Label1->text(), "Calculating x...");
}

} // namespace
