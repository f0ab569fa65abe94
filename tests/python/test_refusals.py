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


# (what is done, a part of the library's reason)
REFUSALS = [
    ("unknown prototype", lambda s: s.element("Horn"), 'no prototype model named "Horn"'),
    ("name taken", lambda s: s.element("Cone", name="Pipe"), 'already has an element named'),
    ("unknown target", lambda s: s.assign("Nope.length = 1"), 'no element named "Nope"'),
    ("unknown parameter", lambda s: s.element("Cone", radius=1), 'no parameter "radius"'),
    ("syntax", lambda s: s.element("Cone", length="1 +"), 'cannot be read'),
    ("below range", lambda s: s.element("Cone", r1=-1), 'out of range'),
    ("circular", lambda s: s.assign("Pipe.length = Pipe.radius; Pipe.radius = Pipe.length"),
     'circular reference'),
    ("modes", lambda s: setattr(s, "modes", 65), 'NumberOfModes'),
    ("higher limit", lambda s: calculate(s, fmax=200000), 'above 100000 Hz'),
    ("reversed range", lambda s: calculate(s, fmin=500, fmax=100),
     'must be above the lower frequency limit'),
    ("too many points", lambda s: calculate(s, fstep=0.001), 'more than 1000000 frequencies'),
    ("zero radius", lambda s: calculate(s, cone=dict(r1=0)), 'element "Cone"'),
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
    lambda s: s.circuit().impedance(progress=3),
    lambda s: vum.peaks(None),
    lambda s: vum.peaks({"frequency": [10.0, 20.0], "impedance": "high"}),
], ids=["None value", "complex", "list", "None prototype", "None part", "text part",
        "bytes setting", "None setting", "unknown keyword", "None path", "progress not callable",
        "peaks of None", "peaks of text"])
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
        sim.element("Cone", name="Refused", r1=-1)
    assert (probe["length"], sim.fmin) == (5, 10)
    assert sim.element("Cone", name="Refused").name == "Refused"  # the refused one left nothing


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
