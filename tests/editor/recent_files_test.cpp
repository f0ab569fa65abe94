// The recent files on their own: newest first without doubles, kept in the settings so that any
// menu lists them, and an item hands its file to the opener.
#include "editor/recent_files.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

QStringList Captions(const QMenu& menu)
{
    QStringList captions;
    for (const QAction* item : menu.actions())
        captions.append(item->text());
    return captions;
}

TEST(RecentFiles, AFileRememberedAgainMovesToTheTopAndIsListedOnce)
{
    QMenu menu;
    RecentFiles recent(&menu, [](const QString&) {});
    recent.Remember("/circuits/a.kalvori");
    recent.Remember("/circuits/b.kalvori");
    recent.Remember("/circuits/a.kalvori");

    const QStringList captions = Captions(menu);
    ASSERT_GE(captions.size(), 2);
    EXPECT_EQ(captions[0], "&1 /circuits/a.kalvori");
    EXPECT_EQ(captions[1], "&2 /circuits/b.kalvori");
    EXPECT_EQ(captions.filter("a.kalvori").size(), 1);
}

TEST(RecentFiles, AnotherMenuListsTheSameFilesAndItsItemOpensTheFile)
{
    QMenu first;
    RecentFiles(&first, [](const QString&) {}).Remember("/circuits/c.kalvori");

    QMenu second;
    QStringList opened;
    RecentFiles recent(&second, [&](const QString& fileName) { opened.append(fileName); });
    ASSERT_FALSE(second.actions().isEmpty());
    EXPECT_TRUE(second.isEnabled());
    second.actions()[0]->trigger();
    EXPECT_EQ(opened, QStringList{"/circuits/c.kalvori"});
}

} // namespace
