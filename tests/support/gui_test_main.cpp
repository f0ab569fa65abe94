// Entry point of the GUI test suites: one QApplication on the offscreen platform for the whole run.
#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A home of this process's own: suites run side by side and must not find or remove each
    // other's settings and autosaved copies.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", home.path().toLocal8Bit());
    QApplication application(argc, argv);
    // Settings, recent files and autosaved copies go to Qt's test folders, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
