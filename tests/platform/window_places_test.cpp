// Remembered window places: a window comes back where and as large as it was last left, in a
// later run too; one never left keeps the geometry it was made with.
#include "platform/program_settings.h"
#include "platform/window_places.h"
#include "support/event_wait.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

std::unique_ptr<QWidget> Window(const QString& name, QRect made)
{
    auto window = std::make_unique<QWidget>(nullptr, Qt::Window);
    window->setObjectName(name);
    window->setGeometry(made);
    return window;
}

TEST(WindowPlaces, AWindowComesBackWhereItWasLeftInTheNextRun)
{
    platform::ProgramSettings().remove(QStringLiteral("windowPlaces"));
    {
        platform::WindowPlaces run(nullptr);
        std::unique_ptr<QWidget> plot = Window("Plot", {206, 305, 771, 200});
        std::unique_ptr<QWidget> table = Window("Table", {30, 40, 300, 100});
        plot->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(plot.get(), EventWaitLimit));
        EXPECT_EQ(plot->geometry(), QRect(206, 305, 771, 200)); // the first geometry
        plot->setGeometry(120, 90, 500, 300);
        plot->hide();
        // Shown again in the same run, a window stays where it was last.
        plot->show();
        EXPECT_EQ(plot->geometry(), QRect(120, 90, 500, 300));
        plot->move(140, 95);
        table->show(); // left open until the end of the run
        ASSERT_TRUE(QTest::qWaitForWindowExposed(table.get(), EventWaitLimit));
        table->move(60, 70);
        run.RememberShownWindows();
    }
    platform::WindowPlaces nextRun(nullptr);
    struct Case
    {
        QString name;
        QRect made;
        QPoint corner; // of the frame, as move() takes it
        QSize size;
    };
    const Case cases[] = {{"Plot", {206, 305, 771, 200}, {140, 95}, {500, 300}},
                          {"Table", {30, 40, 300, 100}, {60, 70}, {300, 100}}};
    for (const Case& c : cases) {
        std::unique_ptr<QWidget> window = Window(c.name, c.made);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), EventWaitLimit));
        EXPECT_EQ(window->pos(), c.corner) << c.name.toStdString();
        EXPECT_EQ(window->size(), c.size) << c.name.toStdString();
    }
    std::unique_ptr<QWidget> fresh = Window("Fresh", {10, 20, 200, 100});
    fresh->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fresh.get(), EventWaitLimit));
    EXPECT_EQ(fresh->geometry(), QRect(10, 20, 200, 100));
}

} // namespace
