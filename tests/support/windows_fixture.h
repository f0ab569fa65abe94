// The windows fixture shared by the GUI suites: the windows as start-up creates them, message
// boxes, questions and popups answered without modal loops, everything destroyed again after
// the test.
#pragma once

#include "platform/message_box.h"
#include "platform/popup.h"
#include "platform/question_box.h"
#include "startup.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>
#include <vector>

class WindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousSink = platform::SetMessageBoxSink(
            [this](const platform::MessageBoxCall& call) { Messages.push_back(call); });
        previousChooser = platform::SetPopupChooser([this](QMenu* menu, QPoint) {
            PoppedUp.push_back(menu->objectName());
            for (QAction* action : menu->actions())
                if (action->objectName() == ChooseItem)
                    return action;
            return static_cast<QAction*>(nullptr);
        });
        previousQuestionSink =
            platform::SetQuestionSink([this](const platform::QuestionCall& call) {
                Questions.push_back(call);
                return QuestionAnswer;
            });
        CreateWindows();
    }

    void TearDown() override
    {
        DestroyWindows();
        platform::SetQuestionSink(previousQuestionSink);
        platform::SetPopupChooser(previousChooser);
        platform::SetMessageBoxSink(previousSink);
    }

    std::vector<platform::MessageBoxCall> Messages;
    // Object names of the popup menus opened, and the item the next popup chooses ("": none).
    std::vector<QString> PoppedUp;
    QString ChooseItem;
    // The questions asked, and the answer every question gets.
    std::vector<platform::QuestionCall> Questions;
    QMessageBox::StandardButton QuestionAnswer = QMessageBox::Discard;

private:
    platform::MessageBoxSink previousSink;
    platform::PopupChooser previousChooser;
    platform::QuestionSink previousQuestionSink;
};
