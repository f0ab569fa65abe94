// Outer sizes: the frame measures the size asked for once the window is shown, whether the
// window system frames it or not.
#include "platform/outer_size.h"
#include "support/event_wait.h"

#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

TEST(OuterSize, FrameMeasuresTheOuterSizeOnceShown)
{
    // The offscreen platform frames a window unless it asks for none.
    for (const Qt::WindowFlags flags :
         {Qt::WindowFlags(Qt::Window), Qt::Window | Qt::FramelessWindowHint}) {
        QWidget window(nullptr, flags);
        window.move(30, 40);
        platform::SetOuterSize(&window, {300, 200});
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, EventWaitLimit));
        const QMargins frame = window.windowHandle()->frameMargins();
        EXPECT_EQ(frame.isNull(), bool(flags & Qt::FramelessWindowHint));
        EXPECT_EQ(window.frameGeometry(), QRect(30, 40, 300, 200)) << int(flags);
        EXPECT_EQ(window.size(), QSize(300, 200).shrunkBy(frame)) << int(flags);
    }
}
