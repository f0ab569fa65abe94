# Every refusal of the library reaches Python as vum.Error, a ValueError, carrying the library's
# reason, and changes nothing; wrong types raise TypeError; nothing crashes the interpreter.
import math

import numpy as np
import pytest

import vum


@pytest.fixture
def sim():
    simulator = vum.Simulator()
    pipe = simulator.element("Cylinder", name="Pipe", length=20, radius=0.6)
    simulator.circuit(pipe, name="Main")
    return simulator


def calculate(simulator, **settings):
    """Applies settings, then calculates a circuit of a cone with the given parameters."""
    cone = settings.pop("cone", {})
    for name, value in settings.items():
        setattr(simulator, name, value)
    return simulator.circuit(simulator.element("Cone", **cone)).impedance()


def calculate_after(simulator, assignments):
    simulator.assign(assignments)
    return simulator.circuit(simulator.element("Cone")).impedance()


# (what is done, a part of the library's reason)
REFUSALS = [
    ("unknown prototype", lambda s: s.element("Horn"), 'no prototype model named "Horn"'),
    ("name taken", lambda s: s.element("Cone", name="Pipe"), 'already has an element named'),
    ("unknown target", lambda s: s.assign("Nope.length = 1"), 'no element named "Nope"'),
    ("unknown parameter", lambda s: s.element("Cone", radius=1), 'no parameter "radius"'),
    ("syntax", lambda s: s.element("Cone", length="1 +"), 'cannot be read'),
    ("below range", lambda s: s.element("Cone", length=-1), 'out of range'),
    ("circular", lambda s: s.assign("Pipe.length = Pipe.radius; Pipe.radius = Pipe.length"),
     'circular reference'),
    ("modes", lambda s: setattr(s, "modes", 65), 'NumberOfModes'),
    ("higher limit", lambda s: calculate(s, fmax=200000), 'above 100000 Hz'),
    ("reversed range", lambda s: calculate(s, fmin=500, fmax=100),
     'fmax: 100 Hz must be above fmin, 500 Hz'),
    ("range reversed by the lower limit", lambda s: setattr(s, "fmin", 5000),
     'fmin: 5000 Hz must be below fmax, 1800 Hz'),
    ("reversed range in the constructor", lambda s: vum.Simulator(fmin=500, fmax=100),
     'fmax: 100 Hz must be above fmin'),
    ("no step", lambda s: setattr(s, "fstep", 0), 'fstep: 0 Hz must be greater than 0'),
    ("below 0 Hz", lambda s: setattr(s, "fmin", -1), 'fmin: -1 Hz is negative'),
    # An assignment text is the library's own: it refuses the range when it calculates.
    ("reversed range by assignment",
     lambda s: calculate_after(s, "LowerFrequencyLimit = 500; HigherFrequencyLimit = 100"),
     'must be above the lower frequency limit'),
    ("too many points", lambda s: calculate(s, fstep=0.001), 'more than 1000000 frequencies'),
    ("radius below the smallest", lambda s: s.element("Cylinder", name="Thin", radius=0.00009),
     'Thin.radius: 9e-05 cm is outside what the library calculates'),
    ("radius above the largest", lambda s: s.element("Cone", name="Wide", r2=10001),
     'Wide.r2: 10001 cm is outside'),
    ("radius set below the smallest", lambda s: s.element("Cylinder", name="Probe").set(radius=0),
     'Probe.radius: 0 cm'),
    ("flare of 0", lambda s: s.element("Besselhorn", name="Horn", flare=0),
     'Horn.flare: 0 is outside what the library calculates: a flare lies between 0.01 and 100'),
    # An expression is evaluated by the library, and refused when it calculates.
    ("zero radius", lambda s: calculate(s, cone=dict(r1="0")), 'element "Cone"'),
    ("empty circuit", lambda s: s.circuit(name="Empty").impedance(), '"Empty"'),
    ("itself", lambda s: (lambda c: c.append(c))(s.circuit(name="Loop")), 'cannot contain itself'),
    ("other simulator", lambda s: vum.Simulator().circuit().append(s.element("Cone")),
     'belongs to another simulator'),
    ("missing file", lambda s: vum.read_bore_list("/no/such/bore.txt"), '/no/such/bore.txt'),
]


@pytest.mark.parametrize("action, reason", [r[1:] for r in REFUSALS], ids=[r[0] for r in REFUSALS])
def test_refusal_is_a_vum_error_with_the_library_reason(sim, action, reason):
    with pytest.raises(vum.Error) as refusal:
        action(sim)
    assert isinstance(refusal.value, ValueError)
    assert reason in str(refusal.value)


CIRCUIT_BLOCKS = [("A", "Cylinder", {"length": "5"}), ("B", "Cylinder", {"length": "2"})]

# (what is wrong, blocks, wires, start, parts of the formats library's reason)
CIRCUIT_FILE_REFUSALS = [
    ("unknown prototype", [CIRCUIT_BLOCKS[0], ("B", "Cylindre", {})], [("A", "B")], None,
     ['block "B" of prototype "Cylindre" is refused', 'no prototype model named "Cylindre"']),
    ("refused parameter", [CIRCUIT_BLOCKS[0], ("B", "Cylinder", {"length": "-3"})],
     [("A", "B")], None, ['block "B": the library refuses its parameters', "out of range"]),
    ("unknown reference", [CIRCUIT_BLOCKS[0], ("B", "Cylinder", {"length": "Nobody.length"})],
     [("A", "B")], None, ['block "B"', "Nobody"]),
    ("ambiguous start", CIRCUIT_BLOCKS, [], None,
     ['2 blocks that no wire feeds ("A", "B")', "name the block to start from with start="]),
    ("no start", CIRCUIT_BLOCKS, [("A", "B"), ("B", "A")], None, ["every block", "fed by a wire"]),
    ("unknown start", CIRCUIT_BLOCKS, [("A", "B")], "C", ['no block named "C"']),
    ("wire to nowhere", CIRCUIT_BLOCKS, [("A", "Z")], None, ['"Z"']),
]


@pytest.mark.parametrize("blocks, wires, start, reason", [r[1:] for r in CIRCUIT_FILE_REFUSALS],
                         ids=[r[0] for r in CIRCUIT_FILE_REFUSALS])
def test_refused_circuit_file_is_a_vum_error_with_the_reason(circuit_file, blocks, wires, start,
                                                             reason):
    path = circuit_file(blocks, wires)
    with pytest.raises(vum.Error) as refusal:
        vum.read_circuit(path, start=start)
    for part in [str(path) + ": ", *reason]:
        assert part in str(refusal.value)


# (what is wrong, the file's text, part of the reason)
MALFORMED_CIRCUIT_FILES = [
    ("truncated", '{"format": "kalvori-circuit", "version": 1, "blocks": [',
     "truncated or malformed"),
    ("not a circuit", '{"format": "something else"}', "not a Kalvori circuit file"),
    ("newer version", '{"format": "kalvori-circuit", "version": 99}', "format version 99"),
]


@pytest.mark.parametrize("text, reason", [m[1:] for m in MALFORMED_CIRCUIT_FILES],
                         ids=[m[0] for m in MALFORMED_CIRCUIT_FILES])
def test_malformed_circuit_file_is_a_vum_error_with_the_reason(tmp_path, text, reason):
    (tmp_path / "bad.kalvori").write_text(text)
    with pytest.raises(vum.Error, match=reason):
        vum.read_circuit(tmp_path / "bad.kalvori")


def test_missing_circuit_file_and_refused_setting_are_vum_errors(circuit_file):
    with pytest.raises(vum.Error, match='cannot open the circuit file "/no/such.kalvori"'):
        vum.read_circuit("/no/such.kalvori")
    path = circuit_file(CIRCUIT_BLOCKS, [("A", "B")], {"NumberOfModes": "0"})
    with pytest.raises(vum.Error, match="refuses the simulator settings: .*NumberOfModes"):
        vum.read_circuit(path)
    with pytest.raises(vum.Error, match="NumberOfModes"):
        vum.read_circuit(circuit_file(CIRCUIT_BLOCKS, [("A", "B")]), modes=0)


def test_a_circuit_cannot_hold_itself_through_its_branches(sim):
    outer = sim.circuit(name="Outer")
    middle = sim.circuit(outer, name="Middle")
    with pytest.raises(vum.Error, match='"Outer" cannot contain itself'):
        outer.append(sim.circuit(middle))
    assert outer.parts == []


@pytest.mark.parametrize("value", [math.nan, math.inf, -math.inf, "1; Pipe.radius = 3",
                                   "1\0"], ids=["nan", "inf", "-inf", "semicolon", "zero"])
def test_values_that_are_no_finite_number_or_single_expression_are_refused(sim, value):
    with pytest.raises(vum.Error, match="Cone.length"):
        sim.element("Cone", length=value)


@pytest.mark.parametrize("action", [
    lambda s: s.element("Cone", length=None),
    lambda s: s.element("Cone", length=1j),
    lambda s: s.element("Cone", length=[1]),
    lambda s: s.element(None),
    lambda s: s.circuit(None),
    lambda s: s.circuit("Pipe"),
    lambda s: vum.Simulator(fmax=b"10"),
    lambda s: setattr(s, "fstep", None),
    lambda s: vum.Simulator(fmaximum=10),
    lambda s: vum.read_bore_list(None),
    lambda s: vum.read_circuit(None),
    lambda s: vum.read_circuit("unused.kalvori", fmaximum=10),
    lambda s: s.circuit().impedance(progress=3),
    lambda s: vum.peaks(None),
    lambda s: vum.peaks({"frequency": [10.0, 20.0], "impedance": "high"}),
    lambda s: vum.Simulator(losses="yes"),
    lambda s: setattr(s, "losses", "no"),
    lambda s: vum.Simulator(1000),
], ids=["None value", "complex", "list", "None prototype", "None part", "text part",
        "bytes setting", "None setting", "unknown keyword", "None path",
        "None circuit path", "unknown circuit keyword", "progress not callable",
        "peaks of None", "peaks of text", "losses as text", "losses set as text",
        "positional setting"])
def test_wrong_types_raise_type_error(sim, action):
    with pytest.raises(TypeError):
        action(sim)


def test_a_refused_change_changes_nothing(sim):
    probe = sim.element("Cylinder", name="Probe", length=5)
    with pytest.raises(vum.Error):
        probe.set(length=7, radius=-1)
    with pytest.raises(vum.Error):
        sim.assign("LowerFrequencyLimit = 50; Probe.radius = nope")
    with pytest.raises(vum.Error):
        sim.element("Cone", name="Refused", length=-1)
    assert (probe["length"], sim.fmin) == (5, 10)
    assert sim.element("Cone", name="Refused").name == "Refused"  # the refused one left nothing


def test_radii_and_flares_at_the_ends_of_their_ranges_are_taken(sim):
    horn = sim.element("Besselhorn", r1=0.0001, r2=10000, flare=0.01)
    horn.set(flare=100)
    assert (horn["r1"], horn["r2"], horn["flare"]) == (0.0001, 10000, 100)
    with pytest.raises(vum.Error, match="flare"):
        horn.set(r1=0.5, flare=100.5)
    assert (horn["r1"], horn["flare"]) == (0.0001, 100), "a refused set changes nothing"


def test_a_refused_simulator_setting_keeps_the_others(sim):
    with pytest.raises(vum.Error):
        sim.modes = 0
    with pytest.raises(vum.Error):
        vum.Simulator(fmin=50, modes=0)
    assert sim.modes == 1


def test_a_refused_calculation_leaves_the_circuit_usable(sim):
    with pytest.raises(vum.Error):
        calculate(sim, fmax=200000)
    sim.fmax = 100
    result = sim.circuit(sim.element("Cylinder")).impedance()
    np.testing.assert_array_equal(result["frequency"], np.arange(10, 101, 2))


def _curve():
    simulator = vum.Simulator(fmin=100, fmax=1000)
    return simulator.circuit(simulator.element("Cylinder", length=30)).impedance()


def _with(change):
    curve = _curve()
    change(curve)
    return curve


# (what is handed to vum.peaks, a part of the reason)
PEAK_REFUSALS = [
    ("plain array", lambda: np.zeros(5), 'no "frequency" field'),
    ("other fields", lambda: np.zeros(3, dtype=[("frequency", "f8")]), 'no "impedance" field'),
    ("falling frequencies", lambda: _curve()[::-1], "must be finite and rise"),
    ("frequency NaN", lambda: _with(lambda c: c["frequency"].__setitem__(5, np.nan)),
     "must be finite and rise"),
    ("impedance NaN", lambda: _with(lambda c: c["impedance"].__setitem__(3, np.nan)),
     "impedance 3 is not a finite number"),
    ("columns of two lengths",
     lambda: {"frequency": np.arange(1.0, 4.0), "impedance": np.ones(2, complex)},
     "have 3 and 2 values"),
]


@pytest.mark.parametrize("result, reason", [r[1:] for r in PEAK_REFUSALS],
                         ids=[r[0] for r in PEAK_REFUSALS])
def test_peaks_of_what_no_calculation_gives_are_refused(result, reason):
    with pytest.raises(vum.Error, match=reason):
        vum.peaks(result())
    with pytest.raises(vum.Error, match=reason):
        vum.peaks([_curve(), result()])


@pytest.mark.parametrize("a4", [0, -440, math.nan, math.inf])
def test_peaks_need_a_tuning_above_zero(a4):
    with pytest.raises(vum.Error, match="a4 must be a frequency"):
        vum.peaks(_curve(), a4=a4)


def test_a_misspelt_setting_is_named_with_the_settings_there_are():
    with pytest.raises(TypeError, match="unexpected setting 'fstpe' .the settings are fmin, fmax"):
        vum.Simulator(fstpe=1)


def test_messages_and_names_are_pythons_not_the_c_interfaces():
    # No C function is named in a refusal, and every type is named as vum exports it.
    with pytest.raises(vum.Error) as refusal:
        vum.Simulator().circuit().append(vum.Simulator().element("Cone"))
    assert str(refusal.value).startswith('"Cone" belongs to another simulator')
    for kind in (vum.Simulator, vum.Element, vum.Circuit, vum.Error, vum.ReadWarning):
        assert kind.__module__ == "vum"
    assert vum.Simulator.circuit.__doc__.splitlines()[0].endswith("-> vum.Circuit")
    assert "pyvum" not in vum.Simulator.element.__doc__


def test_parameters_cannot_be_changed_through_their_mapping(sim):
    pipe = sim.element("Cylinder", length=20)
    with pytest.raises(TypeError):
        pipe.parameters["length"] = 99
    assert pipe["length"] == 20


@pytest.mark.parametrize("text, form, reason", [
    ("f,re,im\n1,1,0\n2,1,0\n", None, "fewer than the 3"),
    ("f,re,im\n1,1,0\n3,1,0\n2,1,0\n", None, "out of order"),
    ("f,re,im\n1,1,0\n2,1,0\n3,1,0\n", "polar", 'not "polar"'),
])
def test_a_measured_curve_that_cannot_be_read_is_a_vum_error(tmp_path, text, form, reason):
    path = tmp_path / "measured.csv"
    path.write_text(text)
    with pytest.raises(vum.Error, match=reason):
        vum.read_measured(path, form=form)
    with pytest.raises(vum.Error, match="does not exist"):
        vum.read_measured(tmp_path / "none.csv")


def test_a_measured_curves_skipped_lines_are_read_warnings(tmp_path):
    path = tmp_path / "measured.txt"
    path.write_text("1 2 0\n2 x 90\n3 2 180\n4 2 90\n")
    with pytest.warns(vum.ReadWarning) as caught:
        curve = vum.read_measured(path, form="mag-phase")
    lines = str(caught[0].message).splitlines()
    assert lines == ["Read 3 points from measured.txt.",
                     'measured.txt, line 2: skipped: "x" is not a number']
    np.testing.assert_allclose(curve["impedance"], [2, -2, 2j], atol=1e-12)
