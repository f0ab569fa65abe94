// The resonances of a calculated curve.
#include "resonances.h"

#include <cstring>
#include <formats/resonances.h>
#include <pybind11/complex.h>
#include <pybind11/numpy.h>

namespace pyvum {

namespace {

template <class T> std::vector<T> Column(const py::object& result, const char* field)
{
    const auto column = py::array_t<T, py::array::c_style | py::array::forcecast>::ensure(
        result[field]);
    if (!column || column.ndim() != 1)
        throw py::type_error(std::string("the result's \"") + field +
                             "\" field must be a one-dimensional array of numbers");
    return std::vector<T>(column.data(), column.data() + column.size());
}

// A field of the table's structured dtype: a float64, or a fixed-width unicode text.
class Field
{
public:
    Field(const py::dtype& fields, const char* name)
    {
        const py::tuple field = fields.attr("fields")[name];
        const py::dtype type = field[0];
        offset = field[1].cast<std::size_t>();
        size = static_cast<std::size_t>(type.itemsize());
        if (type.kind() != 'U' && (type.kind() != 'f' || size != sizeof(double)))
            throw py::type_error(std::string("the field \"") + name +
                                 "\" must be a float64 or a unicode text");
    }

    void Number(char* row, double value) const { std::memcpy(row + offset, &value, sizeof value); }

    // The note names and kinds are ASCII; a text longer than the field is cut, as numpy cuts it.
    void Text(char* row, const std::string& text) const
    {
        const std::size_t room = size / sizeof(char32_t);
        for (std::size_t i = 0; i < room; ++i) {
            const char32_t code = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
            std::memcpy(row + offset + i * sizeof code, &code, sizeof code);
        }
    }

private:
    std::size_t offset = 0, size = 0;
};

} // namespace

py::array ResonanceTable(const py::object& result, bool minima, double a4, const py::dtype& fields)
{
    format::ResonanceOptions options;
    options.Minima = minima;
    options.A4 = a4;
    const std::vector<double> frequencies = Column<double>(result, "frequency");
    const std::vector<std::complex<double>> impedances =
        Column<std::complex<double>>(result, "impedance");
    std::vector<format::Resonance> found;
    {
        // On copies of the columns, so that threads looking at several curves work side by side.
        py::gil_scoped_release released;
        found = format::FindResonances(frequencies, impedances, options);
    }
    // Filled field by field in place: a list of tuples for numpy to read would cost a thread
    // looking at many curves more time under the GIL than finding the resonances takes.
    py::array table(fields, py::array::ShapeContainer{static_cast<py::ssize_t>(found.size())});
    const Field kind(fields, "kind"), frequency(fields, "frequency"),
        magnitude(fields, "magnitude"), q(fields, "q"), note(fields, "note"),
        cents(fields, "cents"), ratio(fields, "ratio"), ratioCents(fields, "ratio_cents");
    char* row = static_cast<char*>(table.mutable_data());
    for (const format::Resonance& resonance : found) {
        kind.Text(row, resonance.Kind == format::ResonanceKind::Peak ? "peak" : "minimum");
        frequency.Number(row, resonance.Frequency);
        magnitude.Number(row, resonance.Magnitude);
        q.Number(row, resonance.Q);
        note.Text(row, resonance.Note.Name);
        cents.Number(row, resonance.Note.Cents);
        ratio.Number(row, resonance.Ratio);
        ratioCents.Number(row, resonance.RatioCents);
        row += fields.itemsize();
    }
    return table;
}

} // namespace pyvum
