// Fixture of the dialog tests: the shared windows fixture, every block removed before the
// windows go, and reading a parameter back from the library.
#include "dialogs/dialog_fixture.h"

#include "editor/main_window.h"

void DialogTest::TearDown()
{
    Form1->New1Click(); // every block and its library element goes before the windows
    WindowsTest::TearDown();
}

QString DialogTest::LibraryValue(VUMHandle object, const QString& target)
{
    for (VUMHandle property = VUMGetDataProperties(object, nullptr); property;
         property = VUMGetDataProperties(object, property)) {
        const auto parsed = ParseDefinitionString(VUMGetDefinitionString(property));
        if (parsed && parsed->Name == target)
            return parsed->Value;
    }
    return QString();
}
