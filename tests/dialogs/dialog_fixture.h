// Fixture of the dialog tests: the shared windows fixture, every block removed before the
// windows go, and reading a parameter back from the library.
#pragma once

#include "dialogs/definition_string.h"
#include "support/windows_fixture.h"

#include <QString>
#include <vum/vum.h>

class DialogTest : public WindowsTest
{
protected:
    void TearDown() override;

    // The value of the data property of object whose definition names target, as the library
    // writes it; empty when there is none.
    static QString LibraryValue(VUMHandle object, const QString& target);
};
