// The replaceable message box, popup, file chooser and name prompt, and the conversion of file
// filters.
#include "platform/file_chooser.h"
#include "platform/message_box.h"
#include "platform/name_prompt.h"
#include "platform/popup.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

// Replaces each user-facing hook with a lambda, calls the ordinary entry point, and checks both
// what the lambda was given and what the caller got back. Each Set function returns the handler it
// displaced. The tests that install their own put that one back at the end, because their lambdas
// capture locals by reference and must not be called after the test returns. The filter conversion
// at the end needs no hook.
TEST(MessageBox, SinkReceivesOwnerTitleAndTextAndCanBeRestored)
{
    std::vector<platform::MessageBoxCall> calls;
    auto previous = platform::SetMessageBoxSink(
        [&](const platform::MessageBoxCall& call) { calls.push_back(call); });
    QWidget owner;
    platform::ShowMessage(&owner, "the text", "the title");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].owner, &owner);
    EXPECT_EQ(calls[0].title, "the title");
    EXPECT_EQ(calls[0].text, "the text");
    // Putting the old sink back hands out the one installed above, so a non-empty result shows
    // that Set returns what it replaced.
    auto mine = platform::SetMessageBoxSink(previous);
    EXPECT_TRUE(bool(mine));
}

TEST(Popup, ChosenItemRunsItsCommandAfterTheChooserReturned)
{
    QMenu menu;
    QAction* first = menu.addAction("First");
    QAction* second = menu.addAction("Second");
    std::vector<QString> events;
    QObject::connect(first, &QAction::triggered, [&] { events.push_back("first"); });
    QObject::connect(second, &QAction::triggered, [&] { events.push_back("second"); });
    auto previous = platform::SetPopupChooser([&](QMenu* shown, QPoint at) {
        events.push_back(QString("shown at %1,%2").arg(at.x()).arg(at.y()));
        return shown->actions().at(1);
    });
    EXPECT_EQ(platform::Popup(&menu, QPoint(3, 4)), second);
    // A null action stands for a menu closed without a choice.
    platform::SetPopupChooser([](QMenu*, QPoint) { return static_cast<QAction*>(nullptr); });
    EXPECT_EQ(platform::Popup(&menu, QPoint()), nullptr);
    platform::SetPopupChooser(previous);
    // The chooser only returns an action, so "second" can come only from Popup triggering it,
    // after the chooser's own entry. The null choice adds nothing.
    EXPECT_EQ(events, (std::vector<QString>{"shown at 3,4", "second"}));
}

TEST(FileChooser, ReplacedChooserAnswersAndCancels)
{
    QString seenFilter;
    auto previous = platform::SetFileChooser([&](QWidget*, const QString& filter) {
        seenFilter = filter;
        return std::optional<QString>("/tmp/a.ins");
    });
    EXPECT_EQ(platform::ChooseFileToOpen(nullptr, "A (*.ins)|*.ins"), QString("/tmp/a.ins"));
    EXPECT_EQ(seenFilter, "A (*.ins)|*.ins");
    // Cancelling is an empty optional, which is distinct from an empty path.
    platform::SetFileChooser([](QWidget*, const QString&) { return std::optional<QString>(); });
    EXPECT_FALSE(platform::ChooseFileToOpen(nullptr, "A (*.ins)|*.ins").has_value());
    platform::SetFileChooser(previous);
}

TEST(NamePrompt, ReplacedPromptAnswersAndCancelsAndCanBeRestored)
{
    QWidget owner;
    QString seen;
    auto previous = platform::SetNamePrompt(
        [&](QWidget* asker, const QString& label, const QString& suggestion) {
            seen = QString("%1|%2").arg(label, suggestion);
            // The answer depends on the asker, so the call with a null owner also shows that the
            // owner is passed through.
            return asker == &owner ? std::optional<QString>("typed") : std::nullopt;
        });
    EXPECT_EQ(platform::AskName(&owner, "Name:", "suggested"), QString("typed"));
    EXPECT_EQ(seen, "Name:|suggested");
    EXPECT_FALSE(platform::AskName(nullptr, "Name:", "suggested").has_value());
    auto mine = platform::SetNamePrompt(previous);
    EXPECT_TRUE(bool(mine));
}

TEST(FileChooser, FiltersBecomeQtFiltersWithTheirOwnPatterns)
{
    // The input alternates description and pattern, separated by bars. A bracketed pattern in the
    // description gives way to the real ones: "Both (*.a)" with "*.a;*.b" becomes "Both (*.a
    // *.b)", while plain "Text" gains its brackets.
    const struct
    {
        const char* vcl;
        const char* qt;
    } cases[] = {
        {"Instrument files (*.ins)|*.ins|Instrument files (*.*)|*.*",
         "Instrument files (*.ins);;Instrument files (*.*)"},
        {"Text|*.txt", "Text (*.txt)"},
        {"Both (*.a)|*.a;*.b", "Both (*.a *.b)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::ToQtFilter(c.vcl), QString(c.qt)) << c.vcl;
}
