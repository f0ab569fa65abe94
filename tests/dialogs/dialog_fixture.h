// Fixture of the dialog tests: the windows as start-up creates them, message boxes collected
// instead of shown, and reading a parameter back from the library.
#pragma once

#include "dialogs/definition_string.h"
#include "platform/message_box.h"

#include <QString>
#include <gtest/gtest.h>
#include <vector>
#include <vum/vum.h>

class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The value of the data property of object whose definition names target, as the library
    // writes it; empty when there is none.
    static QString LibraryValue(VUMHandle object, const QString& target);

    std::vector<platform::MessageBoxCall> Boxes;

private:
    platform::MessageBoxSink PreviousSink;
};
