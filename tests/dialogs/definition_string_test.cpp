// Definition strings read as a row's name and value: trimming, a value holding "=", no "=".
#include "dialogs/definition_string.h"

#include <gtest/gtest.h>

namespace {
// The text is a plain pointer so that a null one can be a row too; name and value are compared
// only for rows marked valid.
struct DefinitionCase
{
    const char* text;
    bool valid;
    QString name;
    QString value;
};

TEST(ParseDefinitionString, NameAndValueTrimmedOfBlanksAndControlCharacters)
{
    // A value ends at a second "=": "x = a=b" gives "a". An empty name or value is still valid.
    const DefinitionCase cases[] = {
        {"Length = 0.1", true, "Length", "0.1"},
        {" \tCyl.length\x01 =\r 10 \n", true, "Cyl.length", "10"},
        {"x = a=b", true, "x", "a"},
        {"a=", true, "a", ""},
        {"=b", true, "", "b"},
        {"Cone.r2 = Cyl.radius*1.5", true, "Cone.r2", "Cyl.radius*1.5"},
        {"no assignment", false, "", ""},
        {"", false, "", ""},
        {nullptr, false, "", ""},
    };
    for (const DefinitionCase& c : cases) {
        const auto parsed = ParseDefinitionString(c.text);
        // Streaming a null pointer as text is undefined, so the null row is reported as "nil".
        ASSERT_EQ(parsed.has_value(), c.valid) << (c.text ? c.text : "nil");
        if (parsed) {
            EXPECT_EQ(parsed->Name, c.name) << c.text;
            EXPECT_EQ(parsed->Value, c.value) << c.text;
        }
    }
}
} // namespace
