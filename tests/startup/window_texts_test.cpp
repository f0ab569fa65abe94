// Every caption and button text of every window is shown whole with the installed fonts: each
// text fits its control, and each control lies inside its parent and its window.
#include "dialogs/about_box.h"
#include "dialogs/element_dialog.h"
#include "dialogs/simulator_dialog.h"
#include "editor/main_window.h"
#include "fingerings/fingerings_window.h"
#include "plot/plot_window.h"
#include "simulation/progress_dialog.h"
#include "support/windows_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

using WindowTextsTest = WindowsTest;

// The room a control gives its text, in its own coordinates.
QRect TextRoom(const QWidget* control)
{
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                              -label->margin());
    QStyleOptionButton option;
    option.initFrom(control);
    option.text = static_cast<const QAbstractButton*>(control)->text();
    return control->style()->subElementRect(QStyle::SE_PushButtonContents, &option, control);
}

// The size the control's text needs in its font, wrapped at the control's width when it wraps.
QSize TextNeeds(const QWidget* control, const QString& text)
{
    auto* label = qobject_cast<const QLabel*>(control);
    if (label && label->wordWrap())
        return {0, label->heightForWidth(label->width())};
    return control->fontMetrics().size(Qt::TextShowMnemonic, text);
}

void ExpectWholeText(const QWidget* window, const QWidget* control, const QString& text)
{
    const std::string where =
        std::string(window->metaObject()->className()) + " \"" + text.toStdString() + "\"";
    const QRect room = TextRoom(control);
    const QSize needs = TextNeeds(control, text);
    EXPECT_LE(needs.width(), room.width()) << where;
    if (auto* label = qobject_cast<const QLabel*>(control); label && label->wordWrap())
        EXPECT_LE(needs.height(), control->height()) << where;
    else
        EXPECT_LE(needs.height(), room.height()) << where;
    // Nothing of the control is cut off by the edge of its parent or of its window.
    const QRect inParent = control->geometry();
    EXPECT_TRUE(control->parentWidget()->rect().contains(inParent)) << where;
    const QRect inWindow(control->mapTo(window, QPoint(0, 0)), control->size());
    EXPECT_TRUE(window->rect().contains(inWindow)) << where;
}

TEST_F(WindowTextsTest, EveryLabelAndButtonShowsItsWholeText)
{
    Form2->StartDialog(100, 80, nullptr); // with its "Select prototype" caption
    Form4->StartDialog(0, 0);             // with the simulator's rows
    FingeringsView->show();               // laid out
    const QWidget* windows[] = {Form1, Form2, Form3, ProgressDialog, Form4, Form5, FingeringsView};
    int checked = 0;
    for (const QWidget* window : windows) {
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            if (label->isWindow() || !label->isVisibleTo(window) || label->text().isEmpty())
                continue; // the prototype hint is a window of its own, checked with its list
            ExpectWholeText(window, label, label->text());
            ++checked;
        }
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(window) || button->text().isEmpty())
                continue;
            ExpectWholeText(window, button, button->text());
            ++checked;
        }
    }
    EXPECT_GE(checked, 15);
    Form2->Button2Click();
}

} // namespace
