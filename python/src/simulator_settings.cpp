// The settings of vum.Simulator.
#include "simulator_settings.h"

#include "library_text.h"
#include "parameter_text.h"

#include <optional>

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

bool Given(const py::dict& values, const char* keyword)
{
    return values.contains(keyword) && !values[keyword].is_none();
}

// The setting as it would be after the change: the value given, else the simulator's own;
// nullopt for an expression, which only the calculation evaluates.
std::optional<double> Resulting(const Simulator& simulator, const py::dict& values,
                                const char* keyword, const char* property)
{
    if (!Given(values, keyword))
        return simulator.Number(property);
    if (py::isinstance<py::str>(values[keyword]))
        return std::nullopt;
    return values[keyword].cast<double>();
}

std::string Hz(double value)
{
    return NumberText(value) + " Hz";
}

// A frequency range no calculation could take, refused where it is given rather than at the
// next calculation, naming the argument that makes it so.
void CheckFrequencyRange(const Simulator& simulator, const py::dict& values)
{
    const auto fmin = Resulting(simulator, values, "fmin", "LowerFrequencyLimit");
    const auto fmax = Resulting(simulator, values, "fmax", "HigherFrequencyLimit");
    const auto fstep = Resulting(simulator, values, "fstep", "FrequencyStep");
    if (fmin && *fmin < 0)
        throw LibraryError("fmin: " + Hz(*fmin) + " is negative: frequencies start at 0 Hz");
    if (fstep && !(*fstep > 0))
        throw LibraryError("fstep: " + Hz(*fstep) + " must be greater than 0");
    if (fmin && fmax && !(*fmax > *fmin))
        throw LibraryError(Given(values, "fmax")
                               ? "fmax: " + Hz(*fmax) + " must be above fmin, " + Hz(*fmin)
                               : "fmin: " + Hz(*fmin) + " must be below fmax, " + Hz(*fmax));
}

} // namespace

void CheckSettingKeywords(const py::dict& values)
{
    for (const auto& [keyword, value] : values)
        if (!IsSetting(py::str(keyword))) {
            std::string known;
            for (const SimulatorSetting& setting : SimulatorSettings)
                known += std::string(known.empty() ? "" : ", ") + setting.Keyword;
            throw py::type_error("unexpected setting '" + std::string(py::str(keyword)) +
                                 "' (the settings are " + known + ")");
        }
}

void Configure(Simulator& simulator, const py::dict& values)
{
    CheckSettingKeywords(values);
    // Losses are on or off: a text would be read as the name of another parameter.
    if (Given(values, "losses") && py::isinstance<py::str>(values["losses"]))
        throw py::type_error("losses: expected True or False, not " +
                             std::string(Py_TYPE(values["losses"].ptr())->tp_name));
    std::string text;
    for (const SimulatorSetting& setting : SimulatorSettings)
        if (Given(values, setting.Keyword))
            text += std::string(setting.Property) + " = " +
                    ValueText(values[setting.Keyword], setting.Keyword) + "; ";
    CheckFrequencyRange(simulator, values);
    if (!text.empty())
        simulator.Assign(text);
}

} // namespace pyvum
