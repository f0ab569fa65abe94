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
using namespace pyvum;

namespace {

// Read from the library's root object, so that no list of them is kept here.
py::dict Prototypes()
{
    // A Python dict keeps the order of insertion, which is how the answer follows the library's
    // order. It is built afresh on each call, so a caller who changes it does not affect later
    // answers.
    py::dict prototypes;
    const VUMHandle list = VUMFindProperty(VUMRootObject(), "prototypeModels");
    // The walk works as a cursor: nullptr asks for the first object, the previous handle asks for
    // the one after it, and a null answer ends the loop. The step needs the current handle, so the
    // body must leave prototype unchanged.
    for (VUMHandle prototype = VUMGetObjects(list, nullptr); prototype != nullptr;
         prototype = VUMGetObjects(list, prototype)) {
        // Made inside the loop on purpose: the outer dict stores a reference and not a copy, so
        // one dict declared outside would be shared by all the entries and end up holding every
        // prototype's parameters.
        py::dict parameters;
        // The same cursor walk one level down, as Element::Parameters() makes it over a live
        // element. Here the prototype itself is walked and its descriptions are taken instead of
        // values, so no simulator is needed. For "Cylinder" the keys come out as length, then
        // radius.
        for (VUMHandle property = VUMGetDataProperties(prototype, nullptr); property != nullptr;
             property = VUMGetDataProperties(prototype, property))
            parameters[FromLibrary(VUMGetName(property))] =
                FromLibrary(VUMGetShortDescription(property));
        // Stored after the inner walk, whatever that found: a prototype without data properties is
        // still listed, with an empty dict, so a name missing from the answer means that the
        // library did not list it.
        prototypes[FromLibrary(VUMGetName(prototype))] = parameters;
    }
    return prototypes;
}

using SimulatorClass = py::class_<Simulator, std::shared_ptr<Simulator>>;
using ElementClass = py::class_<Element, std::shared_ptr<Element>>;
using CircuitClass = py::class_<Circuit, std::shared_ptr<Circuit>>;

// Turns one Python argument into what Circuit::Append takes. Both classes are bound with a
// shared_ptr as their holder, so the cast shares ownership with the Python object: the C++ object
// stays valid for as long as the returned Part is held, even if Python drops its own reference
// meanwhile.
Part ToPart(py::handle object)
{
    // The type is asked before the cast for two reasons. A failed cast throws pybind11's
    // cast_error, which Python sees as a RuntimeError and not as the documented TypeError. And
    // None would convert to a null pointer, whereas here it is no instance of either class and
    // falls through to the refusal below.
    if (py::isinstance<Element>(object))
        return object.cast<std::shared_ptr<Element>>();
    if (py::isinstance<Circuit>(object))
        return object.cast<std::shared_ptr<Circuit>>();
    // The message names the Python type of the argument: passing 3 ends in "not int", passing None
    // in "not NoneType".
    throw py::type_error("a circuit holds Elements and Circuits, not " +
                         std::string(Py_TYPE(object.ptr())->tp_name));
}

// Serves both Circuit.append() and the circuit made by Simulator.circuit(). With no arguments it
// does nothing, so simulator.circuit() gives an empty chain.
void AppendAll(Circuit& circuit, const py::args& parts)
{
    // Parts are converted and appended one at a time, in the order given, so the ones before a
    // refused part are already in the chain when the exception leaves. With (pipe, 3) the pipe has
    // been appended by the time 3 raises the TypeError. Simulator.circuit() deals with this by
    // destroying its new circuit.
    for (py::handle part : parts)
        circuit.Append(ToPart(part));
}

// Builds the repr of an element or a circuit. The name comes as a function and not as a text
// because reading it from a destroyed object raises: a string argument would have to be computed
// before the call, and repr() would then fail on just the objects it should show as gone.
std::string Describe(const char* kind, bool alive, const std::function<std::string()>& name)
{
    // The conditional evaluates one branch, so name() is not called when alive is false. The
    // results look like "<vum.Element 'Pipe'>" and "<vum.Element (gone)>". The leading std::string
    // is needed for + to join texts, since two plain literals cannot be added.
    return std::string("<vum.") + kind + " " + (alive ? "'" + name() + "'" : "(gone)") + ">";
}

// Puts a property's docstring together from its row in SimulatorSettings, so the wording shared by
// the settings is written once and a row brings just its property, meaning and example.
std::string SettingDoc(const SimulatorSetting& setting)
{
    // The first raw string opens with the full stop that ends Meaning, so Meaning should not bring
    // its own. It closes after the doctest line that makes simulator; Example is joined on
    // directly, so it has to begin with a prompt of its own and can use that name.
    return "The simulator's " + std::string(setting.Property) + ": " + setting.Meaning + R"doc(.

Raises
------
vum.Error
    When the library refuses the value assigned; the setting keeps its value.
TypeError
    When the value assigned is None, or neither a number nor an expression text.

Examples
--------
>>> simulator = vum.Simulator()
)doc" + setting.Example;
}

// Fills in a class that the module has already declared. The settings come from the table in a
// loop and the methods follow in one chain. Those that make an element or a circuit receive the
// simulator as a shared_ptr instead of a reference, because the element made stores that pointer
// and so keeps its simulator alive.
void BindSimulator(SimulatorClass& simulator)
{
    simulator.doc() = R"doc(
A simulator: the frequency range and calculation settings, and the elements and circuits
made in it. Lengths and radii in cm, frequencies in Hz, temperature in degrees Celsius.

Settings left out keep the library's defaults: fmin=10, fmax=1800, fstep=2 (Hz), modes=1
(plane waves; more switches to the multimodal method), temperature=20, losses=True
(visco-thermal losses). The library destroys the simulator, with its elements and circuits,
when the last Python object using it is gone, or at close().

Parameters
----------
fmin, fmax, fstep : float, optional
    The lower and higher frequency limits and the frequency step, in Hz.
modes : int, optional
    The number of modes.
temperature : float, optional
    The air temperature in degrees Celsius.
losses : bool, optional
    Whether visco-thermal losses are computed.

Raises
------
vum.Error
    When the library refuses a setting's value.
TypeError
    When a setting is unknown, or is neither a number nor an expression text.

Examples
--------
>>> simulator = vum.Simulator(fmin=100, fmax=1000)
>>> simulator.fmin, simulator.fstep, simulator.modes, simulator.losses
(100.0, 2.0, 1, True)
>>> with vum.Simulator() as simulator:
...     pipe = simulator.element("Cylinder")
>>> simulator.closed, pipe.alive
(True, False)
)doc";
    // The settings come as keywords checked by name, so that a misspelt one is told as such.
    simulator.def(py::init([](const py::args& positional, const py::kwargs& settings) {
        // Positional arguments are accepted by the signature just to be refused here. Without
        // py::args, vum.Simulator(100) would fail in pybind11's argument matching, with a general
        // message about incompatible arguments instead of one that shows the keyword form.
        if (!positional.empty())
            throw py::type_error("Simulator() takes its settings by keyword (fmin=..., fmax=...)");
        // The simulator is made first and configured second, so a setting left out keeps the value
        // the new simulator starts with. If Configure() throws, this local pointer is the one
        // owner, and the object goes with it: Python never receives a partly configured simulator.
        auto made = std::make_shared<Simulator>();
        Configure(*made, settings);
        // pybind11 adopts this shared_ptr as the holder of the new Python object, so Python and
        // C++ count references together. That is why an element can outlast the Python name of its
        // simulator without losing the simulator itself.
        return made;
    }));
    // One Python property for each row of the table. The getter and setter run long after this
    // loop has ended, so they capture what they need by value and do not refer to the loop
    // variable.
    for (const SimulatorSetting& setting : SimulatorSettings) {
        // Copied into a std::string so that the lambdas own their text, and so that the ==
        // comparisons below compare characters; on the table's plain pointers they would compare
        // addresses.
        const std::string keyword = setting.Keyword;
        // The getter needs two names: the library's property, to read the number, and the Python
        // keyword, to choose the type it is shown as. The docstring is a temporary that lasts
        // until the end of this statement, which is enough because Python's property object keeps
        // a str of its own.
        simulator.def_property(
            setting.Keyword,
            [property = setting.Property, keyword](const Simulator& self) -> py::object {
                // The number arrives as a double whatever the setting means, and the branches
                // below restore the type a Python user expects. With the defaults, fstep reads
                // 2.0, modes reads 1 and losses reads True.
                const double value = self.Number(property);
                // Without this branch modes would read as 1.0, which Python refuses where it wants
                // an integer, for instance in range(). The conversion to long drops any fraction.
                if (keyword == "modes")
                    return py::int_(static_cast<long>(value));
                // Zero is False and any other number is True, so the answer prints as a bool and
                // can be tested as one.
                if (keyword == "losses")
                    return py::bool_(value != 0);
                return py::float_(value);
            },
            [keyword](Simulator& self, py::object value) {
                // Refused before Configure() is called, so that assigning None is an error naming
                // the setting, whatever a None among the constructor's keywords would mean there.
                if (value.is_none())
                    throw py::type_error(keyword + " must be a number, not None");
                // The single value is wrapped in a dict so that an assignment takes the same path
                // as the constructor's keywords and meets the same checks: simulator.fmin = 100
                // becomes Configure(self, {"fmin": 100}).
                py::dict values;
                values[keyword.c_str()] = value;
                Configure(self, values);
            },
            SettingDoc(setting).c_str());
    }
    // In this chain a name left out arrives as an empty std::optional, through the conversions of
    // pybind11/stl.h, and so differs from an empty text. __enter__ hands back the same shared_ptr,
    // for which pybind11 finds the existing Python object, so "with s as t" makes t the same
    // object as s. __exit__ returns None, so an exception raised in the block still propagates
    // after the simulator is closed.
    simulator
        .def("assign", &Simulator::Assign, py::arg("assignments"), R"doc(
Applies an assignment text "target = expression; ..." as a whole or not at all.

Parameters
----------
assignments : str
    A target is Element.parameter or a simulator setting's library name
    (LowerFrequencyLimit, ...); expressions may name other targets:
    "Bell.r1 = Pipe.radius; Pipe.length = 2*Bell.length".

Raises
------
vum.Error
    When the library refuses the text or a part of it; nothing of it is applied then.

Examples
--------
>>> simulator = vum.Simulator()
>>> pipe = simulator.element("Cylinder", name="Pipe")
>>> bell = simulator.element("Cone", name="Bell")
>>> simulator.assign("Bell.r1 = Pipe.radius; Pipe.length = 2*Bell.length; FrequencyStep = 1")
>>> bell.definition("r1"), pipe["length"] == 2 * bell["length"], simulator.fstep
('Bell.r1 = Pipe.radius', True, 1.0)
>>> try:
...     simulator.assign("Pipe.length = 1; Nope.length = 2")
... except vum.Error as refusal:
...     print(refusal)
Nope.length: there is no element named "Nope".
>>> pipe.definition("length")
'Pipe.length = 2*Bell.length'
)doc")
        .def(
            "element",
            [](const std::shared_ptr<Simulator>& self, const std::string& prototype,
               const std::optional<std::string>& name, const py::kwargs& parameters) {
                // The prototype can be given by position alone and name by keyword alone, so other
                // keywords such as length=30 are collected in parameters and become assignments to
                // the new element. If one of them is refused, CreateElement() destroys the element
                // before the exception reaches Python.
                return CreateElement(self, prototype, name, parameters);
            },
            py::arg("prototype"), py::pos_only(), py::kw_only(), py::arg("name") = py::none(),
            R"doc(
A new element of a prototype.

Parameters
----------
prototype : str
    One of vum.prototypes(), which gives each one's parameters.
name : str, optional
    The element's name; by default the prototype's, made unique with a counter.
**parameters : float or str
    Numbers or expression texts ("Pipe.radius*1.5"); those left out keep the prototype's
    defaults.

Returns
-------
Element

Raises
------
vum.Error
    When the library refuses the prototype, the name (one the simulator already has), a
    parameter or its value, or a number it could not calculate with: a radius outside
    0.0001-10000 cm, a flare outside 0.01-100 (an expression is checked when it calculates).
TypeError
    When a parameter is neither a number nor an expression text.

Examples
--------
>>> simulator = vum.Simulator()
>>> pipe = simulator.element("Cylinder", name="Pipe", length=30, radius=0.75)
>>> bell = simulator.element("Cone", r1="Pipe.radius", r2=4)
>>> bell.name, bell["r1"], bell.definition("r1")
('Cone', 0.75, 'Cone.r1 = Pipe.radius')
>>> simulator.element("Cone").name
'Cone1'
)doc")
        .def(
            "circuit",
            [](const std::shared_ptr<Simulator>& self, const py::args& parts,
               const std::optional<std::string>& name) {
                // The circuit is made empty and filled afterwards, so it already exists in the
                // simulator before the first part has been looked at. This is what makes the
                // clean-up below necessary.
                std::shared_ptr<Circuit> circuit = CreateCircuit(self, name);
                try {
                    // Two kinds of failure can leave this call: the TypeError of ToPart() for a
                    // wrong type, and the refusal of a part by Circuit::Append(). The catch takes
                    // both, and whatever else may be thrown.
                    AppendAll(*circuit, parts);
                } catch (...) {
                    // The caller gets no object through which to remove the circuit, so it is
                    // destroyed here, as CreateElement() does with an element whose parameters
                    // were refused. The bare throw then passes on the original exception with its
                    // type, so a TypeError is still a TypeError in Python.
                    circuit->Destroy();
                    throw;
                }
                return circuit;
            },
            py::kw_only(), py::arg("name") = py::none(), R"doc(
A new circuit holding the parts in order: elements, and circuits joined as side branches.

Parameters
----------
*parts : Element or Circuit
name : str, optional
    The circuit's name in the library; by default "Circuit", made unique with a counter.

Returns
-------
Circuit

Raises
------
vum.Error
    When the library refuses a part (one destroyed, or of another simulator); no circuit is
    made then.
TypeError
    When a part is neither an Element nor a Circuit.

Examples
--------
>>> simulator = vum.Simulator()
>>> hole = simulator.circuit(simulator.element("Cylinder", length=0.4, radius=0.3))
>>> tube = simulator.circuit(simulator.element("Cylinder", length=30), hole,
...                          simulator.element("Cylinder", length=25))
>>> [type(part).__name__ for part in tube.parts]
['Element', 'Circuit', 'Element']
>>> hole.name, tube.name
('Circuit', 'Circuit1')
)doc")
        .def("close", &Simulator::Close, R"doc(
Destroys the simulator with its elements and circuits now; using them afterwards raises
vum.Error.

Examples
--------
>>> simulator = vum.Simulator()
>>> pipe = simulator.element("Cylinder")
>>> simulator.close()
>>> simulator.closed, pipe.alive
(True, False)
>>> try:
...     pipe["length"]
... except vum.Error as refusal:
...     print(refusal)
the simulator is closed
)doc")
        .def_property_readonly(
            "closed", [](const Simulator& self) { return !self.IsOpen(); }, R"doc(
True once close() destroyed the simulator.

Examples
--------
>>> with vum.Simulator() as simulator:
...     simulator.closed
False
>>> simulator.closed
True
)doc")
        .def("__enter__", [](const std::shared_ptr<Simulator>& self) { return self; })
        .def("__exit__", [](Simulator& self, const py::args&) { self.Close(); })
        .def("__repr__", [](const Simulator& self) {
            // Answers from the open state alone, so repr() also works after close(). The
            // std::string in the first branch gives the conditional its type, and the literal in
            // the second converts to it.
            return self.IsOpen() ? std::string("<vum.Simulator>") : "<vum.Simulator (closed)>";
        });
}

// Apart from the repr, the entries bind the methods of Element directly, and a LibraryError thrown
// in them becomes vum.Error through the translator set up by RegisterLibraryError(). For a
// destroyed element simulator, alive and repr() still answer; the other entries pass through
// Element::Handle() and raise.
void BindElement(ElementClass& element)
{
    // The example keeps no name for its simulator: the element's own shared_ptr is what keeps it
    // alive on the lines that follow.
    element.doc() = R"doc(
An element of a simulator: a prototype's model with its parameters. Made by
Simulator.element() or read from a file.

Examples
--------
>>> pipe = vum.Simulator().element("Cylinder", name="Pipe", length=30)
>>> pipe
<vum.Element 'Pipe'>
>>> pipe.prototype, pipe["length"]
('Cylinder', 30.0)
)doc";
    // The name has a setter and the other properties do not, so assigning to those raises an
    // AttributeError. Owner() returns the stored shared_ptr, for which pybind11 finds the Python
    // object that already wraps it; the "is" in the simulator example relies on this. There is no
    // __setitem__: pipe["length"] reads, and values are changed by set() or by the simulator's
    // assign().
    element
        .def_property("name", &Element::Name, &Element::Rename, R"doc(
The name, unique within the simulator; assigning renames.

Raises
------
vum.Error
    When the name assigned is refused, e.g. one another element of the simulator has.

Examples
--------
>>> simulator = vum.Simulator()
>>> pipe = simulator.element("Cylinder")
>>> pipe.name = "Pipe"
>>> pipe.name
'Pipe'
)doc")
        .def_property_readonly("prototype", &Element::Prototype, R"doc(
The prototype of the element's model, e.g. "Cone".

Examples
--------
>>> vum.Simulator().element("Cone").prototype
'Cone'
)doc")
        .def_property_readonly("simulator", &Element::Owner, R"doc(
The simulator it belongs to.

Examples
--------
>>> simulator = vum.Simulator()
>>> simulator.element("Cone").simulator is simulator
True
)doc")
        .def_property_readonly("alive", &Element::IsAlive, R"doc(
False once destroyed or its simulator closed.

Examples
--------
>>> pipe = vum.Simulator().element("Cylinder")
>>> pipe.alive
True
>>> pipe.destroy()
>>> pipe.alive
False
)doc")
        .def("set", &Element::Set, R"doc(
Sets parameters, as a whole or not at all: element.set(r2=0.8, length="Pipe.length/2").

Parameters
----------
**parameters : float or str
    Numbers or expression texts naming other parameters.

Raises
------
vum.Error
    When the library refuses a parameter or its value, or the number is one it could not
    calculate with (as element() says); none is set then.
TypeError
    When a value is neither a number nor an expression text.

Examples
--------
>>> simulator = vum.Simulator()
>>> pipe = simulator.element("Cylinder", name="Pipe", length=30)
>>> bell = simulator.element("Cone")
>>> bell.set(r2=0.8, length="Pipe.length/2")
>>> bell["r2"], bell["length"]
(0.8, 15.0)
)doc")
        .def("__getitem__", &Element::Get, py::arg("parameter"), R"doc(
A parameter's value: a number (cm), or the chosen text of the termination.

Parameters
----------
parameter : str

Returns
-------
float or str

Raises
------
vum.Error
    When the element has no such parameter.

Examples
--------
>>> simulator = vum.Simulator()
>>> simulator.element("Cylinder", length=30)["length"]
30.0
>>> simulator.element("TerminationModel", termination="Closed")["termination"]
'Closed'
)doc")
        .def_property_readonly("parameters", &Element::Parameters, R"doc(
Every parameter's value, by name, read-only: set() changes them.

Examples
--------
>>> pipe = vum.Simulator().element("Cylinder", length=30, radius=0.75)
>>> dict(pipe.parameters)
{'length': 30.0, 'radius': 0.75}
>>> pipe.parameters["length"] = 99
Traceback (most recent call last):
    ...
TypeError: 'mappingproxy' object does not support item assignment
)doc")
        .def("definition", &Element::Definition, py::arg("parameter"), R"doc(
A parameter's assignment as written, e.g. "Bell.r1 = Pipe.radius".

Parameters
----------
parameter : str

Returns
-------
str

Raises
------
vum.Error
    When the element has no such parameter.

Examples
--------
>>> simulator = vum.Simulator()
>>> pipe = simulator.element("Cylinder", name="Pipe")
>>> simulator.element("Cone", name="Bell", r1="Pipe.radius").definition("r1")
'Bell.r1 = Pipe.radius'
)doc")
        .def("change_model", &Element::ChangeModel, py::arg("prototype"), R"doc(
Gives the element a new model of the prototype, with its defaults; the name stays. Expressions
of other elements that named its old parameters become their values, as exact numbers.

Parameters
----------
prototype : str
    As Simulator.element() takes it.

Raises
------
vum.Error
    When the library refuses the prototype; the element keeps its model then.

Examples
--------
>>> simulator = vum.Simulator()
>>> pipe = simulator.element("Cylinder", name="Pipe", radius=0.5)
>>> bell = simulator.element("Cone", name="Bell", r1="Pipe.radius")
>>> pipe.change_model("Cone")
>>> pipe.name, pipe.prototype, bell.definition("r1")
('Pipe', 'Cone', 'Bell.r1 = 0.5')
)doc")
        .def("destroy", &Element::Destroy, R"doc(
Destroys the element and removes it from every circuit. Expressions of other elements that
named its parameters become their values, as exact numbers.

Raises
------
vum.Error
    When the element is already destroyed or its simulator closed.

Examples
--------
>>> simulator = vum.Simulator()
>>> pipe = simulator.element("Cylinder", name="Pipe", radius=0.5)
>>> bell = simulator.element("Cone", r1="Pipe.radius")
>>> circuit = simulator.circuit(pipe, bell)
>>> pipe.destroy()
>>> circuit.parts, bell.definition("r1")
([<vum.Element 'Cone'>], 'Cone.r1 = 0.5')
)doc")
        .def("__repr__", [](const Element& self) {
            // Name() is wrapped in a lambda because it throws for a destroyed element, and
            // Describe() then leaves it uncalled. Capturing self by reference is enough, as the
            // lambda is not kept after Describe() returns.
            return Describe("Element", self.IsAlive(), [&] { return self.Name(); });
        });
}

// Follows the pattern of BindElement(), except that append is bound to the free function
// AppendAll(): pybind11 passes the circuit as its first parameter, in the place of self, and
// gathers the remaining arguments in py::args.
void BindCircuit(CircuitClass& circuit)
{
    circuit.doc() = R"doc(
A circuit: an ordered chain of elements from the input onwards, and circuits joined to it as
side branches. A chain whose last element is not a termination radiates at its end.

Examples
--------
>>> simulator = vum.Simulator()
>>> pipe = simulator.element("Cylinder", name="Pipe")
>>> end = simulator.element("TerminationModel", termination="Closed")
>>> simulator.circuit(pipe, end, name="Stopped").parts
[<vum.Element 'Pipe'>, <vum.Element 'TerminationModel'>]
)doc";
    // pybind11 does not see the default arguments of C++ functions, so the defaults Python callers
    // get are the ones written in this chain, and a change to one belongs here and in its
    // docstring. The py::arg entries are matched to the C++ parameters by position, so their order
    // must follow the method's. What stands after py::kw_only() has to be named: impedance(report)
    // passes progress, while threads and frequencies need their keywords.
    circuit
        .def_property_readonly("name", &Circuit::Name, R"doc(
The circuit's name in the library.

Examples
--------
>>> vum.Simulator().circuit(name="Main").name
'Main'
)doc")
        .def_property_readonly("simulator", &Circuit::Owner, R"doc(
The simulator it belongs to.

Examples
--------
>>> simulator = vum.Simulator()
>>> simulator.circuit().simulator is simulator
True
)doc")
        .def_property_readonly("alive", &Circuit::IsAlive, R"doc(
False once destroyed or its simulator closed.

Examples
--------
>>> simulator = vum.Simulator()
>>> circuit = simulator.circuit()
>>> simulator.close()
>>> circuit.alive, circuit
(False, <vum.Circuit (gone)>)
)doc")
        .def_property_readonly("parts", &Circuit::Parts, R"doc(
The elements and branches, in order.

Examples
--------
>>> simulator = vum.Simulator()
>>> branch = simulator.circuit(name="Branch")
>>> simulator.circuit(simulator.element("Cylinder", name="Pipe"), branch).parts
[<vum.Element 'Pipe'>, <vum.Circuit 'Branch'>]
)doc")
        .def("append", &AppendAll, R"doc(
Appends elements, and circuits as side branches, to the end of the chain.

Parameters
----------
*parts : Element or Circuit

Raises
------
vum.Error
    When the library refuses a part: one destroyed or of another simulator, or a circuit that
    would contain itself.
TypeError
    When a part is neither an Element nor a Circuit.

Examples
--------
>>> simulator = vum.Simulator()
>>> circuit = simulator.circuit()
>>> circuit.append(simulator.element("Cylinder"), simulator.circuit())
>>> len(circuit.parts)
2
)doc")
        .def("clear", &Circuit::Clear, R"doc(
Empties the chain; its parts live on.

Raises
------
vum.Error
    When the circuit is destroyed or its simulator closed.

Examples
--------
>>> simulator = vum.Simulator()
>>> pipe = simulator.element("Cylinder")
>>> circuit = simulator.circuit(pipe)
>>> circuit.clear()
>>> circuit.parts, pipe.alive
([], True)
)doc")
        .def("impedance", &Circuit::Impedance, py::arg("progress") = py::none(), py::kw_only(),
             py::arg("threads") = 0, py::arg("frequencies") = py::none(), R"doc(
The input impedance over the simulator's frequency range, or at the frequencies given.

The calculation releases the GIL, so threads calculate side by side.

Parameters
----------
progress : callable, optional
    Called as progress(fraction, message) on this thread at least every 1 % of the work; it
    stops the calculation by returning False (vum.Error "The calculation was cancelled.") or
    by raising.
threads : int, default 0
    How many threads compute, this one among them: 1 computes on this thread alone, which
    suits many calculations run side by side; 0 as many as the process may run on, fewer for
    a short calculation.
frequencies : array_like, optional
    The frequencies to calculate at instead of the simulator's range, in Hz: a sequence or a
    one-dimensional array, increasing, each finite, from 0 to 100000 (a measurement's grid, a
    logarithmic grid). None: the simulator's range. A calculation at given frequencies
    reports no progress.

Returns
-------
numpy.ndarray
    A structured array with the fields "frequency" (Hz) and "impedance" (complex, acoustic
    ohms, Pa s/m^3), a row per frequency in order.

Raises
------
vum.Error
    When the library refuses the circuit or its calculation, or the frequencies (empty, not
    increasing, negative, not finite, or too high), or progress cancelled it.
TypeError
    When progress is neither callable nor None, or frequencies is not a list of numbers.
KeyboardInterrupt
    KeyboardInterrupt stops the calculation too.

Examples
--------
>>> simulator = vum.Simulator(fmin=100, fmax=1000)
>>> pipe = simulator.circuit(simulator.element("Cylinder", length=30, radius=0.75))
>>> result = pipe.impedance()
>>> result.dtype.names, len(result), result["frequency"][-1]
(('frequency', 'impedance'), 451, 1000.0)
>>> import numpy as np
>>> at = pipe.impedance(frequencies=np.geomspace(100, 1000, 4))
>>> [round(float(f)) for f in at["frequency"]]
[100, 215, 464, 1000]
>>> try:
...     pipe.impedance(frequencies=[300, 200])
... except vum.Error as refusal:
...     print(refusal)
The frequency 200 Hz at index 1 is not above the one before it, 300 Hz: the frequencies must increase.
>>> try:
...     pipe.impedance(lambda fraction, message: False)
... except vum.Error as refusal:
...     print(refusal)
The calculation was cancelled.
)doc")
        .def("impedances", &Circuit::Impedances, py::arg("parameters"), py::arg("values"),
             py::kw_only(), py::arg("threads") = 0, R"doc(
The input impedance of each variant of the circuit, for a parameter study.

Each row's values are assigned (only those differing from the row before), then the circuit
is calculated, as Simulator.assign and impedance() would; the parameters keep the last row's
values that the library took. A row refused does not stop the study: the rows after it are
calculated still. The whole runs with the GIL released once, so threads calculating many
variants each do not queue for it.

Parameters
----------
parameters : sequence of str
    The parameters varied, each as "Element.parameter" (e.g. "C1.length").
values : array_like
    A table of numbers with a row per variant and a column per parameter, in the
    parameters' units.
threads : int, default 0
    As in impedance().

Returns
-------
list
    An item per row of values, in order: the array impedance() returns, or the vum.Error
    refusing that row's values or its calculation (an unknown parameter, a value out of
    range).

Raises
------
vum.Error
    When a parameter's name holds ";" or "=".
TypeError
    When values is not a table of numbers with a column per parameter.
KeyboardInterrupt
    KeyboardInterrupt stops the whole.

Examples
--------
>>> simulator = vum.Simulator(fmin=100, fmax=1000)
>>> pipe = simulator.element("Cylinder", name="Pipe", length=30, radius=0.75)
>>> results = simulator.circuit(pipe).impedances(["Pipe.length"], [[30], [-1], [60]])
>>> [type(result).__name__ for result in results]
['ndarray', 'Error', 'ndarray']
>>> print(results[1])
Pipe.length: the value -1 is out of range: it must be at least 0.
>>> pipe["length"]
60.0
)doc")
        .def_property_readonly("fingerings", &Circuit::Fingerings, R"doc(
The names of the fingerings of the circuit file it was read from, in the table's order; empty
for a circuit made here or a file without a fingering table.

Examples
--------
>>> vum.Simulator().circuit().fingerings
[]
)doc")
        .def("apply_fingering", &Circuit::ApplyFingering, py::arg("name"), R"doc(
Sets the tone holes the fingering names to its states; the others keep theirs.

Parameters
----------
name : str
    One of fingerings.

Raises
------
vum.Error
    When the circuit has no fingering table or no fingering of that name.

Examples
--------
>>> vum.Simulator().circuit().apply_fingering("E3")
Traceback (most recent call last):
    ...
vum.Error: the circuit has no fingering table (only a circuit file read by read_circuit has one)
)doc")
        .def("tuning", &Circuit::Tuning, py::kw_only(), py::arg("threads") = 0,
             py::arg("played") = false, R"doc(
The tuning table of the circuit file's fingerings: for each, in order, its holes set, the circuit
calculated, and the peak of |Z| of its register (the minimum, for a flute's table) against the
note it should play. The holes get their states back afterwards.

Parameters
----------
threads : int, default 0
    As impedance() takes them.
played : bool, default False
    Whether each fingering is played in the time domain as well, as play() plays it for half a
    second (a jet for a flute's table, a reed otherwise), as vum-impedance --tuning --played.

Returns
-------
numpy.ndarray
    A structured array with the fields of TUNING_FIELDS: fingering, note (the target's name,
    or for a frequency its nearest note), target_hz, frequency (NaN when the calculated range
    holds no such resonance), cents, q and magnitude, as vum-impedance --tuning writes them;
    with played, those of PLAYED_FIELDS as well: played_hz (NaN when it does not sound) and
    played_cents from the target.

Raises
------
vum.Error
    When the circuit has no fingering table, or the library refuses a fingering's holes or a
    calculation.

Examples
--------
>>> import json, pathlib, tempfile
>>> blocks = [{"name": n, "prototype": p, "left": 0, "top": 0, "parameters": v} for n, p, v in [
...     ("Tube", "Cylinder", {"length": "45", "radius": "0.75"}),
...     ("H1", "ToneHole", {"radius": "0.4"}),
...     ("Foot", "Cylinder", {"length": "15", "radius": "0.75"})]]
>>> wires = [{"from": a, "output": 0, "to": b, "input": 0} for a, b in [("Tube", "H1"), ("H1", "Foot")]]
>>> table = {"a4": 440, "resonance": "peak", "rows": [
...     {"name": "low", "note": "C#3", "register": 1, "holes": {"H1": "Closed"}},
...     {"name": "high", "note": "F3", "register": 1, "holes": {"H1": "Open"}}]}
>>> with tempfile.TemporaryDirectory() as folder:
...     path = pathlib.Path(folder, "woodwind.kalvori")
...     _ = path.write_text(json.dumps({"format": "kalvori-circuit", "version": 2,
...         "simulator": {}, "snapToGrid": False, "blocks": blocks, "wires": wires,
...         "fingerings": table}))
...     circuit = vum.read_circuit(path, fmin=20, fmax=1000, fstep=1)
>>> circuit.fingerings
['low', 'high']
>>> [(row["fingering"], row["note"], round(float(row["frequency"]))) for row in circuit.tuning()]
[('low', 'C#3', 139), ('high', 'F3', 176)]
)doc")
        .def("optimise", &Circuit::Optimise, py::arg("free") = py::none(), py::kw_only(),
             py::arg("global_search") = false, py::arg("threads") = 0,
             py::arg("max_evaluations") = 0, py::arg("progress") = py::none(),
             py::arg("measured") = py::none(), R"doc(
Brings the circuit file's design in tune: the free parameters changed within their bounds until
every fingering of its table plays its note, by the weighted least squares of the deviations in
cents; or, given a measured curve, until the design resonates where it does. The design is the
one the library holds now; the circuit is left as it is.

The search is NLopt's BOBYQA from the design as it is, or with global_search a global search
(MLSL from a low-discrepancy sequence of starts) polished by BOBYQA. Each fingering's playing
frequency is the extremum of |Z| of its register, found by Newton's method near its note; one
that cannot be found counts as 2400 cents off. The GIL is released meanwhile.

Parameters
----------
free : dict, optional
    The parameters that may change, {"Block.parameter": (min, max)}, each given as a number
    within its bounds; None: those of the file's "optimise" section.
global_search : bool, default False
    A global search first.
threads : int, default 0
    How many fingerings are calculated at once; 0: as many as the process may run on.
max_evaluations : int, default 0
    The most designs to calculate; 0: the method's own budget.
progress : callable, optional
    Called as progress(evaluations, worst_cents, mean_cents) after every evaluation, with the
    largest and the mean deviation of the best design so far; returning False stops the search
    there, with the best design so far ("cancelled" is then True), and raising stops it and is
    raised. KeyboardInterrupt stops it too.
measured : numpy.ndarray, optional
    A measured input impedance with the fields "frequency" (Hz) and "impedance" (complex), as
    impedance() or read_measured() gives it: the targets are then its resonances
    that rise twice above the curve around them ("peak 1", "peak 2", ..., each in its rank's
    register; the minima for a file whose table is played at them) instead of the notes.

Returns
-------
dict
    "values": {"Block.parameter": the optimised value}; "before" and "after": the tuning
    tables of the design before and after, as tuning() gives them; "evaluations": the count of
    designs calculated; "cancelled": whether progress stopped the search.

Raises
------
vum.Error
    When the circuit has no fingering table or no free parameters, a free parameter names no
    number of a block or its bounds do not hold it, or the library refuses the design.

Examples
--------
>>> import json, pathlib, tempfile
>>> blocks = [{"name": n, "prototype": p, "left": 0, "top": 0, "parameters": v} for n, p, v in [
...     ("Tube", "Cylinder", {"length": "45", "radius": "0.75"}),
...     ("H1", "ToneHole", {"radius": "0.4"}),
...     ("Foot", "Cylinder", {"length": "15", "radius": "0.75"})]]
>>> wires = [{"from": a, "output": 0, "to": b, "input": 0} for a, b in [("Tube", "H1"), ("H1", "Foot")]]
>>> table = {"a4": 440, "resonance": "peak", "rows": [
...     {"name": "low", "note": "C3", "register": 1, "holes": {"H1": "Closed"}},
...     {"name": "high", "note": "E3", "register": 1, "holes": {"H1": "Open"}}]}
>>> with tempfile.TemporaryDirectory() as folder:
...     path = pathlib.Path(folder, "woodwind.kalvori")
...     _ = path.write_text(json.dumps({"format": "kalvori-circuit", "version": 2,
...         "simulator": {}, "snapToGrid": False, "blocks": blocks, "wires": wires,
...         "fingerings": table}))
...     circuit = vum.read_circuit(path, fmin=20, fmax=1000, fstep=1)
>>> result = circuit.optimise({"Tube.length": (30, 60), "Foot.length": (5, 30)})
>>> [round(float(cents)) for cents in result["before"]["cents"]]
[105, 117]
>>> [abs(float(cents)) < 0.01 for cents in result["after"]["cents"]]
[True, True]
>>> sorted(result["values"])
['Foot.length', 'Tube.length']
)doc")
        .def("play", &Circuit::Play, py::arg("fingering") = py::none(), py::kw_only(),
             py::arg("player") = py::none(), py::arg("pressure") = 0.0,
             py::arg("seconds") = 1.0, py::arg("sample_rate") = 44100.0,
             py::arg("threads") = 0, R"doc(
The circuit played in the time domain: the reflection function of its input impedance coupled
to a reed, lips or a flute's jet at its input (McIntyre, Schumacher & Woodhouse 1983), as
vum-play plays it; docs/playing.md gives each player's equations and parameters.

The calculation releases the GIL.

Parameters
----------
fingering : str, optional
    One of fingerings, set first (its holes keep that state afterwards, as apply_fingering
    leaves them); its register tunes the lips and the jet.
player : str, optional
    "reed", "lips" or "jet"; by default a jet for a flute's fingering table (at the minima of
    |Z|), a reed otherwise.
pressure : float, default 0
    The blowing pressure in Pa; 0 is the player's default (reed 2000, lips 5000, jet 300).
seconds : float, default 1
    The length of the sound.
sample_rate : float, default 44100
threads : int, default 0
    For the impedance, as impedance() takes them.

Returns
-------
tuple
    (signal, sample_rate, frequency): the pressure at the input in Pa as a numpy array of
    float64, one value per sample; the sample rate in Hz; the fundamental of the steady part
    (YIN), NaN when the bore does not sound.

Raises
------
vum.Error
    When the library refuses the circuit, the fingering or the player, or a parameter is out
    of range.

Examples
--------
>>> simulator = vum.Simulator()
>>> tube = simulator.circuit(simulator.element("Cylinder", length=60, radius=0.75),
...                          simulator.element("TerminationModel", termination="Unflanged"))
>>> signal, rate, frequency = tube.play(seconds=0.3)
>>> len(signal), rate, 130 < frequency < 141
(13230, 44100.0, True)
)doc")
        .def("destroy", &Circuit::Destroy, R"doc(
Destroys the circuit and removes it from every circuit holding it as a branch.

Raises
------
vum.Error
    When the circuit is already destroyed or its simulator closed.

Examples
--------
>>> simulator = vum.Simulator()
>>> branch = simulator.circuit()
>>> main = simulator.circuit(simulator.element("Cylinder"), branch)
>>> branch.destroy()
>>> main.parts, branch.alive
([<vum.Element 'Cylinder'>], False)
)doc")
        .def("__repr__", [](const Circuit& self) {
            // Deferred in the same way as for Element, so a list of parts or a traceback can show
            // a circuit that is gone. The results look like "<vum.Circuit 'Branch'>" and
            // "<vum.Circuit (gone)>".
            return Describe("Circuit", self.IsAlive(), [&] { return self.Name(); });
        });
}

} // namespace

// Runs when the module is first imported. The order counts: exceptions and the array type come
// first, then the bare classes, then their methods, and the functions last. An exception thrown in
// here makes the import fail with an ImportError.
PYBIND11_MODULE(_vum, m)
{
    m.doc() = "The compiled part of the vum package; import vum instead.";
    // Has to come before the loop over the class names below, which looks up "Error" in the
    // module. It also sets the type that Refusal() calls and that the translator raises for a
    // LibraryError.
    RegisterLibraryError(m);
    // "ReadWarning" must likewise be an attribute of the module before the loop below asks for it;
    // a missing name would raise an AttributeError there and end the import.
    RegisterReadWarning(m);
    // An array of ImpedancePoint cannot be made until its dtype is declared, so this must precede
    // any calculation. The same call notes the main thread's identity, which CalculateImpedance()
    // and CalculateVariants() compare with their own thread to decide whether to look for Ctrl-C.
    RegisterImpedanceType();
    // The three classes exist before any of their methods, so that every signature names them
    // as Python knows them (vum.Circuit, not the C++ type).
    SimulatorClass simulator(m, "Simulator");
    ElementClass element(m, "Element");
    CircuitClass circuit(m, "Circuit");
    // Signatures, tracebacks and help() name the package users import, as it documents them.
    for (const char* name : {"Simulator", "Element", "Circuit", "Error", "ReadWarning"})
        m.attr(name).attr("__module__") = "vum";
    // These three calls can stand in any order, since the classes they mention in their signatures
    // have been declared by now. A new class should be declared with the others above and gets its
    // own Bind function here.
    BindSimulator(simulator);
    BindElement(element);
    BindCircuit(circuit);
    // The functions with a leading underscore are internal by Python's convention. They carry no
    // docstring of their own, and no argument has a default, so the caller has to pass every one.
    m.def("_read_bore_list", &ReadBoreList, py::arg("path"), py::arg("simulator"));
    m.def("_read_instrument", &ReadInstrument, py::arg("path"), py::arg("simulator"));
    m.def("_read_circuit", &ReadCircuit, py::arg("path"), py::arg("simulator"), py::arg("start"),
          py::arg("settings"));
    m.def("_read_measured", &ReadMeasured, py::arg("path"), py::arg("form"));
    // Takes a single result, where _resonances_of_each takes several. The remaining arguments have
    // the same names and order in both, and should be changed together so that callers can treat
    // the two alike.
    m.def("_resonances", &ResonanceTable, py::arg("result"), py::arg("minima"), py::arg("a4"),
          py::arg("measured"), py::arg("fields"));
    m.def("_resonances_of_each", &ResonanceTables, py::arg("results"), py::arg("minima"),
          py::arg("a4"), py::arg("measured"), py::arg("fields"));
    // Needs no simulator, because Prototypes() starts from the library's root object. The library
    // is read again on each call; nothing is kept between calls.
    m.def("prototypes", &Prototypes, R"doc(
The library's prototypes: for each, in the library's order, its parameters and what each is
(the unit, or the texts a list-valued one takes), as the library describes them.

Returns
-------
dict
    Prototype name to a dict of parameter name to description.

Examples
--------
>>> list(vum.prototypes()["Cylinder"])
['length', 'radius']
>>> "ToneHole" in vum.prototypes()
True
)doc");
    // Asked of the library once, at import, and stored as a str. It therefore tells the version of
    // the library that was actually loaded, and no number has to be maintained in this module.
    m.attr("version") = VUMGetVersion();
}
