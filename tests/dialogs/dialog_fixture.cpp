// Fixture of the dialog tests: the windows as start-up creates them, message boxes collected
// instead of shown, and reading a parameter back from the library.
#include "dialogs/dialog_fixture.h"

#include "editor/form1.h"
#include "simulation/startup.h"

void DialogTest::SetUp()
{
    PreviousSink = platform::SetMessageBoxSink(
        [this](const platform::MessageBoxCall& call) { Boxes.push_back(call); });
    CreateWindows();
}

void DialogTest::TearDown()
{
    Form1->New1Click(); // every block and its library element goes before the windows
    DestroyWindows();
    platform::SetMessageBoxSink(PreviousSink);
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
