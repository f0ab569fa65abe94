// The Python module vum._vum: simulators, elements, circuits and the readers, over the C
// interface of libvum.
#include "circuit.h"
#include "impedance.h"
#include "library_text.h"
#include "reading.h"
#include "resonances.h"
#include "simulator_settings.h"

#include <functional>
#include <pybind11/stl.h>

namespace py = pybind11;
using namespace pybind11::literals;
using namespace pyvum;

namespace {

Part ToPart(py::handle object)
{
    if (py::isinstance<Element>(object))
        return object.cast<std::shared_ptr<Element>>();
    if (py::isinstance<Circuit>(object))
        return object.cast<std::shared_ptr<Circuit>>();
    throw py::type_error("a circuit holds Elements and Circuits, not " +
                         std::string(Py_TYPE(object.ptr())->tp_name));
}

void AppendAll(Circuit& circuit, const py::args& parts)
{
    for (py::handle part : parts)
        circuit.Append(ToPart(part));
}

std::string Describe(const char* kind, bool alive, const std::function<std::string()>& name)
{
    return std::string("<vum.") + kind + " " + (alive ? "'" + name() + "'" : "(gone)") + ">";
}

void BindSimulator(py::module_& m)
{
    py::class_<Simulator, std::shared_ptr<Simulator>> simulator(m, "Simulator", R"(
A simulator: the frequency range and calculation settings, and the elements and circuits
made in it. Lengths and radii in cm, frequencies in Hz, temperature in degrees Celsius.

Settings left out keep the library's defaults: fmin=10, fmax=1800, fstep=2 (Hz), modes=1
(plane waves; more switches to the multimodal method), temperature=20, losses=True
(visco-thermal losses). The library destroys the simulator, with its elements and circuits,
when the last Python object using it is gone, or at close().)");
    simulator.def(py::init([](py::object fmin, py::object fmax, py::object fstep,
                              py::object modes, py::object temperature, py::object losses) {
                      auto made = std::make_shared<Simulator>();
                      Configure(*made, py::dict("fmin"_a = fmin, "fmax"_a = fmax,
                                                "fstep"_a = fstep, "modes"_a = modes,
                                                "temperature"_a = temperature,
                                                "losses"_a = losses));
                      return made;
                  }),
                  py::kw_only(), py::arg("fmin") = py::none(), py::arg("fmax") = py::none(),
                  py::arg("fstep") = py::none(), py::arg("modes") = py::none(),
                  py::arg("temperature") = py::none(), py::arg("losses") = py::none());
    for (const SimulatorSetting& setting : SimulatorSettings) {
        const std::string keyword = setting.Keyword;
        simulator.def_property(
            setting.Keyword,
            [property = setting.Property, keyword](const Simulator& self) -> py::object {
                const double value = self.Number(property);
                if (keyword == "modes")
                    return py::int_(static_cast<long>(value));
                if (keyword == "losses")
                    return py::bool_(value != 0);
                return py::float_(value);
            },
            [keyword](Simulator& self, py::object value) {
                if (value.is_none())
                    throw py::type_error(keyword + " must be a number, not None");
                py::dict values;
                values[keyword.c_str()] = value;
                Configure(self, values);
            },
            ("The simulator's " + std::string(setting.Property) + ".").c_str());
    }
    simulator
        .def("assign", &Simulator::Assign, py::arg("assignments"), R"(
Applies an assignment text "target = expression; ..." as a whole or not at all. A target is
Element.parameter or a simulator setting's library name (LowerFrequencyLimit, ...);
expressions may name other targets: "Bell.r1 = Pipe.radius; Pipe.length = 2*Bell.length".)")
        .def(
            "element",
            [](const std::shared_ptr<Simulator>& self, const std::string& prototype,
               const std::optional<std::string>& name, const py::kwargs& parameters) {
                return CreateElement(self, prototype, name, parameters);
            },
            py::arg("prototype"), py::pos_only(), py::kw_only(), py::arg("name") = py::none(),
            R"(
A new element of a prototype: "Cylinder" (length, radius), "Cone" (length, r1, r2),
"Besselhorn" (length, r1, r2, flare), "BentCylinder" (length, radius, bendradius), "BentCone"
(length, r1, r2, bendradius), "BoreJump" (r1, r2) or "TerminationModel" (termination:
"Reflecting", "Zorumski", "Unflanged" or "Closed"). Parameters are numbers or expression
texts ("Pipe.radius*1.5"); those left out keep the prototype's defaults. The name defaults to
the prototype's, made unique with a counter.)")
        .def(
            "circuit",
            [](const std::shared_ptr<Simulator>& self, const py::args& parts,
               const std::optional<std::string>& name) {
                std::shared_ptr<Circuit> circuit = CreateCircuit(self, name);
                try {
                    AppendAll(*circuit, parts);
                } catch (...) {
                    circuit->Destroy();
                    throw;
                }
                return circuit;
            },
            py::kw_only(), py::arg("name") = py::none(), R"(
A new circuit holding the parts in order: elements, and circuits joined as side branches.)")
        .def("close", &Simulator::Close, R"(
Destroys the simulator with its elements and circuits now; using them afterwards raises
vum.Error.)")
        .def_property_readonly(
            "closed", [](const Simulator& self) { return !self.IsOpen(); },
            "True once close() destroyed the simulator.")
        .def("__enter__", [](const std::shared_ptr<Simulator>& self) { return self; })
        .def("__exit__", [](Simulator& self, const py::args&) { self.Close(); })
        .def("__repr__", [](const Simulator& self) {
            return self.IsOpen() ? std::string("<vum.Simulator>") : "<vum.Simulator (closed)>";
        });
}

void BindElement(py::module_& m)
{
    py::class_<Element, std::shared_ptr<Element>>(m, "Element", R"(
An element of a simulator: a prototype's model with its parameters. Made by
Simulator.element() or read from a file.)")
        .def_property("name", &Element::Name, &Element::Rename,
                      "The name, unique within the simulator; assigning renames.")
        .def_property_readonly("prototype", &Element::Prototype,
                               "The prototype of the element's model, e.g. \"Cone\".")
        .def_property_readonly("simulator", &Element::Owner, "The simulator it belongs to.")
        .def_property_readonly("alive", &Element::IsAlive,
                               "False once destroyed or its simulator closed.")
        .def("set", &Element::Set, R"(
Sets parameters, as a whole or not at all: element.set(r2=0.8, length="Pipe.length/2").)")
        .def("__getitem__", &Element::Get, py::arg("parameter"), R"(
A parameter's value: a number (cm), or the chosen text of the termination.)")
        .def_property_readonly("parameters", &Element::Parameters,
                               "Every parameter's value, by name.")
        .def("definition", &Element::Definition, py::arg("parameter"), R"(
A parameter's assignment as written, e.g. "Bell.r1 = Pipe.radius".)")
        .def("change_model", &Element::ChangeModel, py::arg("prototype"), R"(
Gives the element a new model of the prototype, with its defaults; the name stays. Expressions
of other elements that named its old parameters become their values, as exact numbers.)")
        .def("destroy", &Element::Destroy, R"(
Destroys the element and removes it from every circuit. Expressions of other elements that
named its parameters become their values, as exact numbers.)")
        .def("__repr__", [](const Element& self) {
            return Describe("Element", self.IsAlive(), [&] { return self.Name(); });
        });
}

void BindCircuit(py::module_& m)
{
    py::class_<Circuit, std::shared_ptr<Circuit>>(m, "Circuit", R"(
A circuit: an ordered chain of elements from the input onwards, and circuits joined to it as
side branches. A chain whose last element is not a termination radiates at its end.)")
        .def_property_readonly("name", &Circuit::Name, "The circuit's name in the library.")
        .def_property_readonly("simulator", &Circuit::Owner, "The simulator it belongs to.")
        .def_property_readonly("alive", &Circuit::IsAlive,
                               "False once destroyed or its simulator closed.")
        .def_property_readonly("parts", &Circuit::Parts, "The elements and branches, in order.")
        .def("append", &AppendAll, R"(
Appends elements, and circuits as side branches, to the end of the chain.)")
        .def("clear", &Circuit::Clear, "Empties the chain; its parts live on.")
        .def("impedance", &Circuit::Impedance, py::arg("progress") = py::none(), py::kw_only(),
             py::arg("threads") = 0, R"(
The input impedance over the simulator's frequency range: a numpy structured array with the
fields "frequency" (Hz) and "impedance" (complex, acoustic ohms, Pa s/m^3).

threads is how many threads compute, this one among them: 1 computes on this thread alone,
which suits many calculations run side by side; 0 (the default) as many as the process may
run on, fewer for a short calculation. The calculation releases the GIL, so threads calculate
side by side. progress, if given, is
called as progress(fraction, message) on this thread at least every 1 % of the work; it stops
the calculation by returning False (vum.Error "The calculation was cancelled.") or by raising,
and KeyboardInterrupt stops it too.)")
        .def("impedances", &Circuit::Impedances, py::arg("parameters"), py::arg("values"),
             py::kw_only(), py::arg("threads") = 0, R"(
The input impedance of each variant of the circuit, for a parameter study: a list with an item
per row of values, in order.

parameters names the parameters varied, each as "Element.parameter" (e.g. "C1.length"); values
is a table of numbers with a row per variant and a column per parameter, in the parameters'
units. Each row's values are assigned (only those differing from the row before), then the
circuit is calculated, as Simulator.assign and impedance() would; the parameters keep the last
row's values that the library took. An item is the array impedance() returns, or the vum.Error
refusing that row's values or its calculation (an unknown parameter, a value out of range):
the rows after it are calculated still. The whole runs with the GIL released once, so threads
calculating many variants each do not queue for it. threads is as in impedance(); KeyboardInterrupt
stops the whole.)")
        .def("destroy", &Circuit::Destroy, R"(
Destroys the circuit and removes it from every circuit holding it as a branch.)")
        .def("__repr__", [](const Circuit& self) {
            return Describe("Circuit", self.IsAlive(), [&] { return self.Name(); });
        });
}

} // namespace

PYBIND11_MODULE(_vum, m)
{
    m.doc() = "The compiled part of the vum package; import vum instead.";
    RegisterLibraryError(m);
    RegisterReadWarning(m);
    RegisterImpedanceType();
    BindSimulator(m);
    BindElement(m);
    BindCircuit(m);
    m.def("_read_bore_list", &ReadBoreList, py::arg("path"), py::arg("simulator"));
    m.def("_read_instrument", &ReadInstrument, py::arg("path"), py::arg("simulator"));
    m.def("_read_circuit", &ReadCircuit, py::arg("path"), py::arg("simulator"), py::arg("start"),
          py::arg("settings"));
    m.def("_resonances", &ResonanceTable, py::arg("result"), py::arg("minima"), py::arg("a4"),
          py::arg("fields"));
    m.def("_resonances_of_each", &ResonanceTables, py::arg("results"), py::arg("minima"),
          py::arg("a4"), py::arg("fields"));
    m.attr("version") = VUMGetVersion();
}
