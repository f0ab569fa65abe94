// The resonances of a calculated curve.
#include "resonances.h"

#include "library_text.h"
#include "parameter_text.h"

#include <cmath>
#include <cstring>
#include <formats/resonances.h>
#include <pybind11/complex.h>
#include <pybind11/numpy.h>

namespace pyvum {

namespace {

// The field of a result; vum.Error when it has none (a plain array, a table of other fields),
// TypeError when it has no fields at all (None, a number).
py::object FieldOf(const py::object& result, const char* field)
{
    try {
        return result[field];
    } catch (py::error_already_set& error) {
        if (!error.matches(PyExc_KeyError) && !error.matches(PyExc_IndexError) &&
            !error.matches(PyExc_ValueError))
            throw;
        throw LibraryError(std::string("the result has no \"") + field +
                           "\" field: it must be what Circuit.impedance() returns");
    }
}

template <class T> std::vector<T> Column(const py::object& result, const char* field)
{
    const py::object values = FieldOf(result, field);
    // A field of impedance()'s array is a strided view of the right type, read here in place:
    // numpy would copy it with the GIL released and retaken, a wait for threads queueing for it.
    if (py::isinstance<py::array_t<T>>(values)) {
        const auto column = values.cast<py::array_t<T>>();
        if (column.ndim() == 1) {
            const auto view = column.template unchecked<1>();
            std::vector<T> copied(static_cast<std::size_t>(view.shape(0)));
            for (py::ssize_t i = 0; i < view.shape(0); ++i)
                copied[static_cast<std::size_t>(i)] = view(i);
            return copied;
        }
    }
    const auto column =
        py::array_t<T, py::array::c_style | py::array::forcecast>::ensure(values);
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

// A curve's columns, copied so that its resonances can be found without the GIL.
struct Curve
{
    // Refuses what no calculation gives: columns of different lengths, frequencies that do not
    // rise or are not finite, impedances that are not finite.
    explicit Curve(const py::object& result)
        : frequencies(Column<double>(result, "frequency")),
          impedances(Column<std::complex<double>>(result, "impedance"))
    {
        if (frequencies.size() != impedances.size())
            throw LibraryError("the result's \"frequency\" and \"impedance\" fields have " +
                               std::to_string(frequencies.size()) + " and " +
                               std::to_string(impedances.size()) + " values");
        for (std::size_t i = 0; i < frequencies.size(); ++i) {
            if (!std::isfinite(frequencies[i]) || (i > 0 && !(frequencies[i] > frequencies[i - 1])))
                throw LibraryError("the result's frequencies must be finite and rise; value " +
                                   std::to_string(i) + " does not");
            if (!std::isfinite(impedances[i].real()) || !std::isfinite(impedances[i].imag()))
                throw LibraryError("the result's impedance " + std::to_string(i) +
                                   " is not a finite number");
        }
    }

    std::vector<double> frequencies;
    std::vector<std::complex<double>> impedances;
};

// The table's fields, looked up once for any number of rows.
class Layout
{
public:
    explicit Layout(const py::dtype& fields)
        : kind(fields, "kind"), frequency(fields, "frequency"), magnitude(fields, "magnitude"),
          q(fields, "q"), note(fields, "note"), cents(fields, "cents"), ratio(fields, "ratio"),
          ratioCents(fields, "ratio_cents"), rowSize(static_cast<std::size_t>(fields.itemsize()))
    {
    }

    // Filled field by field in place: a list of tuples for numpy to read would cost a thread
    // looking at many curves more time under the GIL than finding the resonances takes.
    // Returns the row after the last one filled.
    char* Fill(char* row, const std::vector<format::Resonance>& found) const
    {
        for (const format::Resonance& resonance : found) {
            kind.Text(row, resonance.Kind == format::ResonanceKind::Peak ? "peak" : "minimum");
            frequency.Number(row, resonance.Frequency);
            magnitude.Number(row, resonance.Magnitude);
            q.Number(row, resonance.Q);
            note.Text(row, resonance.Note.Name);
            cents.Number(row, resonance.Note.Cents);
            ratio.Number(row, resonance.Ratio);
            ratioCents.Number(row, resonance.RatioCents);
            row += rowSize;
        }
        return row;
    }

private:
    Field kind, frequency, magnitude, q, note, cents, ratio, ratioCents;
    std::size_t rowSize;
};

py::array EmptyTable(const py::dtype& fields, std::size_t rows)
{
    return py::array(fields, py::array::ShapeContainer{static_cast<py::ssize_t>(rows)});
}

format::ResonanceOptions Options(bool minima, double a4, bool measured)
{
    if (!(a4 > 0) || !std::isfinite(a4))
        throw LibraryError("a4 must be a frequency in hertz greater than 0, not " +
                           NumberText(a4));
    format::ResonanceOptions options;
    options.Minima = minima;
    options.A4 = a4;
    options.Measured = measured;
    return options;
}

} // namespace

py::array ResonanceTable(const py::object& result, bool minima, double a4, bool measured,
                         const py::dtype& fields)
{
    const format::ResonanceOptions options = Options(minima, a4, measured);
    const Curve curve(result);
    std::vector<format::Resonance> found;
    {
        // On copies of the columns, so that threads looking at several curves work side by side.
        py::gil_scoped_release released;
        found = format::FindResonances(curve.frequencies, curve.impedances, options);
    }
    py::array table = EmptyTable(fields, found.size());
    Layout(fields).Fill(static_cast<char*>(table.mutable_data()), found);
    return table;
}

py::list ResonanceTables(const py::sequence& results, bool minima, double a4, bool measured,
                         const py::dtype& fields)
{
    const format::ResonanceOptions options = Options(minima, a4, measured);
    std::vector<Curve> curves;
    curves.reserve(results.size());
    for (py::handle result : results)
        curves.emplace_back(py::reinterpret_borrow<py::object>(result));
    std::vector<std::vector<format::Resonance>> found(curves.size());
    {
        py::gil_scoped_release released;
        for (std::size_t k = 0; k < curves.size(); ++k)
            found[k] =
                format::FindResonances(curves[k].frequencies, curves[k].impedances, options);
    }
    // One array holds them all, each table a view of its rows: numpy takes a zeroed array's
    // memory with the GIL released and retaken, a wait each for threads queueing for it.
    std::size_t rows = 0;
    for (const std::vector<format::Resonance>& resonances : found)
        rows += resonances.size();
    py::array all = EmptyTable(fields, rows);
    const Layout layout(fields);
    char* row = static_cast<char*>(all.mutable_data());
    py::list tables;
    py::ssize_t start = 0;
    for (const std::vector<format::Resonance>& resonances : found) {
        row = layout.Fill(row, resonances);
        const auto end = start + static_cast<py::ssize_t>(resonances.size());
        tables.append(all[py::slice(start, end, 1)]);
        start = end;
    }
    return tables;
}

} // namespace pyvum
