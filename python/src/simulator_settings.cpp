// The settings of vum.Simulator.
#include "simulator_settings.h"

#include "parameter_text.h"

namespace pyvum {

namespace {

bool IsSetting(const std::string& keyword)
{
    // The comparison is by content, since a std::string is matched against the table's C string,
    // and it is case-sensitive.
    for (const SimulatorSetting& setting : SimulatorSettings)
        if (keyword == setting.Keyword)
            return true;
    return false;
}

} // namespace

void CheckSettingKeywords(const py::dict& values)
{
    for (const auto& [keyword, value] : values)
        if (!IsSetting(py::str(keyword)))
            throw py::type_error("unexpected setting '" + std::string(py::str(keyword)) + "'");
}

void Configure(Simulator& simulator, const py::dict& values)
{
    // This runs before anything is read, so one unknown keyword raises even when its value is
    // None.
    CheckSettingKeywords(values);
    std::string text;
    for (const SimulatorSetting& setting : SimulatorSettings)
        if (values.contains(setting.Keyword) && !values[setting.Keyword].is_none())
            text += std::string(setting.Property) + " = " +
                    ValueText(values[setting.Keyword], setting.Keyword) + "; ";
    // An empty dict, or one holding only None, leaves no text, and the simulator is not touched.
    if (!text.empty())
        simulator.Assign(text);
}

} // namespace pyvum
