# The module computes exactly what the C interface computes: vum-impedance (a C++ program on
# vum.h) writes every number so that it reads back as the same double, so the curves must be
# identical, not merely close.
import subprocess

import numpy as np
import pytest

import vum


def c_interface_curve(program, path, *options):
    csv = subprocess.run([program, *options, str(path)], check=True, capture_output=True,
                         text=True).stdout
    table = np.loadtxt(csv.splitlines()[1:], delimiter=",", ndmin=2)
    return table[:, 0], table[:, 1] + 1j * table[:, 2]


def assert_identical(result, expected):
    frequencies, impedance = expected
    assert result.dtype.names == ("frequency", "impedance")
    np.testing.assert_array_equal(result["frequency"], frequencies)
    np.testing.assert_array_equal(result["impedance"], impedance)


# (file, reader, vum-impedance options, the same as settings)
FILES = [
    ("trumpet.txt", vum.read_bore_list, ["--fmin", "20", "--fmax", "2000", "--fstep", "2"],
     dict(fmin=20, fmax=2000, fstep=2)),
    ("clarinet.txt", vum.read_bore_list, ["--no-losses", "--temperature", "30"],
     dict(losses=False, temperature=30)),
    ("tone-hole-tube.ins", vum.read_instrument, ["--fmax", "3000", "--fstep", "5"],
     dict(fmax=3000, fstep=5)),
    ("flute-like.ins", vum.read_instrument, ["--modes", "3", "--fmax", "600", "--fstep", "10"],
     dict(modes=3, fmax=600, fstep=10)),
]


@pytest.mark.parametrize("name, reader, options, settings", FILES, ids=[f[0] for f in FILES])
def test_file_read_by_the_module_gives_the_c_interface_curve(examples, vum_impedance, name,
                                                             reader, options, settings):
    circuit = reader(examples / name, **settings)
    assert_identical(circuit.impedance(), c_interface_curve(vum_impedance, examples / name,
                                                            *options))


def test_circuit_built_in_python_gives_the_curve_of_its_instrument_file(tmp_path, vum_impedance):
    # A lead cone, a tube with a side branch that holds a branch of its own, a Bessel horn and
    # a radiating end; one length given as an expression.
    (tmp_path / "inner.ins").write_text("Inner\n1, 0.5, 0.2\n7, 0\n")
    (tmp_path / "branch.ins").write_text("Branch\n1, 2, 0.4\n4, inner.ins\n2, 1, 0.4, 0.3\n7, 0\n")
    (tmp_path / "main.ins").write_text(
        "Main\n2, 12, 0.5, 0.7\n1, 30, 0.7\n4, branch.ins\n3, 20, 0.7, 4, 0.8\n7, 1\n")
    sim = vum.Simulator(fmax=2500, fstep=3)
    inner = sim.circuit(sim.element("Cylinder", length=0.5, radius=0.2),
                        sim.element("TerminationModel", termination="Reflecting"))
    branch = sim.circuit(sim.element("Cylinder", length="4/2", radius=0.4), inner,
                         sim.element("Cone", length=1, r1=0.4, r2=0.3),
                         sim.element("TerminationModel", termination="Reflecting"))
    main = sim.circuit(sim.element("Cone", length=12, r1=0.5, r2=0.7),
                       sim.element("Cylinder", length=30, radius=0.7), branch,
                       sim.element("Besselhorn", length=20, r1=0.7, r2=4, flare=0.8),
                       sim.element("TerminationModel", termination="Zorumski"))
    assert_identical(main.impedance(),
                     c_interface_curve(vum_impedance, tmp_path / "main.ins", "--instrument",
                                       "--fmax", "2500", "--fstep", "3"))


# A lead pipe whose radius follows the mouthpiece's, a side branch holding a branch of its own,
# and a bell; the file's settings differ from the library's defaults.
NESTED_BLOCKS = [
    ("Mouth", "Cylinder", {"length": "8.5", "radius": "0.6"}),
    ("Lead", "Cone", {"length": "30", "r1": "Mouth.radius", "r2": "Mouth.radius*1.25"}),
    ("Hole", "Cylinder", {"length": "1.2", "radius": "Lead.r2/3"}),
    ("Pad", "Cylinder", {"length": "0.3", "radius": "0.15"}),
    ("PadEnd", "TerminationModel", {"termination": "Closed"}),
    ("HoleEnd", "TerminationModel", {"termination": "Unflanged"}),
    ("Bell", "Besselhorn", {"length": "25", "r1": "Lead.r2", "r2": "6", "flare": "0.7"}),
    ("End", "TerminationModel", {"termination": "Zorumski"}),
]
NESTED_WIRES = [("Mouth", "Lead"), ("Lead", "Hole"), ("Lead", "Bell"), ("Hole", "Pad"),
                ("Pad", "PadEnd"), ("Hole", "HoleEnd"), ("Bell", "End")]
NESTED_SETTINGS = {"HigherFrequencyLimit": "2500", "FrequencyStep": "3", "Temperature": "25"}

# (case, the nested circuit or side-hole.kalvori, vum-impedance options, the same as keywords)
CIRCUIT_CASES = [
    ("side-hole.kalvori", False, [], {}),
    ("side-hole from Bell, settings given", False,
     ["--start", "Bell", "--fmax", "3000", "--fstep", "5", "--no-losses"],
     dict(start="Bell", fmax=3000, fstep=5, losses=False)),
    ("side-hole multimodal", False, ["--modes", "2", "--fmax", "800"], dict(modes=2, fmax=800)),
    ("nested branches", True, [], {}),
    ("nested from Lead, settings given", True, ["--start", "Lead", "--fmin", "100"],
     dict(start="Lead", fmin=100)),
]


@pytest.mark.parametrize("nested, options, keywords", [c[1:] for c in CIRCUIT_CASES],
                         ids=[c[0] for c in CIRCUIT_CASES])
def test_circuit_file_read_by_the_module_gives_the_c_interface_curve(
        examples, vum_impedance, circuit_file, nested, options, keywords):
    path = (circuit_file(NESTED_BLOCKS, NESTED_WIRES, NESTED_SETTINGS) if nested
            else examples / "side-hole.kalvori")
    assert_identical(vum.read_circuit(path, **keywords).impedance(),
                     c_interface_curve(vum_impedance, path, *options))


def replaced(blocks, name, prototype, parameters):
    return [(name, prototype, parameters) if block[0] == name else block for block in blocks]


def test_a_circuit_read_from_a_file_and_changed_gives_the_curve_of_the_changed_file(
        vum_impedance, circuit_file):
    circuit = vum.read_circuit(circuit_file(NESTED_BLOCKS, NESTED_WIRES, NESTED_SETTINGS))
    circuit.impedance()
    mouth, lead, branch, bell, end = circuit.parts
    mouth.set(radius=0.55)  # the lead pipe, the hole and the bell follow their expressions
    end.change_model("Cylinder")
    end.set(length=4, radius=6)
    changed = replaced(NESTED_BLOCKS, "Mouth", "Cylinder", {"length": "8.5", "radius": "0.55"})
    changed = replaced(changed, "End", "Cylinder", {"length": "4", "radius": "6"})
    expected = c_interface_curve(vum_impedance, circuit_file(changed, NESTED_WIRES,
                                                             NESTED_SETTINGS, "changed.kalvori"))
    assert_identical(circuit.impedance(), expected)


@pytest.mark.parametrize("minima", [False, True], ids=["peaks", "peaks and minima"])
def test_peaks_are_the_resonances_vum_impedance_lists(examples, vum_impedance, minima):
    options = ["--peaks", "--fmin", "20", "--fmax", "2000", "--a4", "415"]
    csv = subprocess.run([vum_impedance, *options, *(["--minima"] if minima else []),
                          str(examples / "trumpet.txt")], check=True, capture_output=True,
                         text=True).stdout
    expected = np.genfromtxt(csv.splitlines(), delimiter=",", names=True, dtype=None,
                             encoding="utf-8", comments=None)  # notes such as "A#3"
    found = vum.peaks(vum.read_bore_list(examples / "trumpet.txt", fmin=20, fmax=2000)
                      .impedance(), minima=minima, a4=415)
    assert len(found) == len(expected) > 5
    assert ("minimum" in found["kind"]) == minima
    np.testing.assert_array_equal(found["kind"], expected["kind"])
    np.testing.assert_array_equal(found["note"], expected["note"])
    for ours, theirs in [("frequency", "frequency"), ("magnitude", "magnitude"), ("q", "q"),
                         ("cents", "note_cents"), ("ratio", "ratio"),
                         ("ratio_cents", "ratio_cents")]:
        np.testing.assert_array_equal(found[ours], expected[theirs])


def test_a_measured_curve_is_read_as_vum_impedance_reads_it(examples, vum_impedance, tmp_path):
    # vum-impedance's own CSV reads back as the very curve the module calculates.
    curve = tmp_path / "trumpet.csv"
    curve.write_text(subprocess.run([vum_impedance, "--fmax", "1000", str(examples / "trumpet.txt")],
                                    check=True, capture_output=True, text=True).stdout)
    calculated = vum.read_bore_list(examples / "trumpet.txt", fmax=1000).impedance()
    measured = vum.read_measured(curve)
    assert measured.dtype == calculated.dtype
    np.testing.assert_array_equal(measured, calculated)
    # The example's peaks, noise and all, are those the tool lists for it.
    example = examples / "trumpet-measured.csv"
    listed = subprocess.run([vum_impedance, "--peaks", "--measured", str(example)], check=True,
                            capture_output=True, text=True).stdout
    expected = np.genfromtxt(listed.splitlines(), delimiter=",", names=True, dtype=None,
                             encoding="utf-8", comments=None)
    found = vum.peaks(vum.read_measured(example), measured=True)
    np.testing.assert_array_equal(found["frequency"], expected["frequency"])
    np.testing.assert_array_equal(found["q"], expected["q"])


def test_the_measured_examples_peaks_are_the_calculated_trumpets(examples):
    # Made from the trumpet's curve with 1 % of noise: every peak of it that stands 3 dB above
    # its neighbours lies within 2 cents of the calculated one (1.2 at most, up to 1200 Hz).
    calculated = vum.peaks(vum.read_bore_list(examples / "trumpet.txt", fmin=20,
                                              fmax=2000).impedance())
    measured = vum.peaks(vum.read_measured(examples / "trumpet-measured.csv"), measured=True)
    assert len(measured) >= 10
    for peak in measured:
        nearest = calculated["frequency"][np.argmin(abs(calculated["frequency"] -
                                                        peak["frequency"]))]
        assert abs(1200 * np.log2(peak["frequency"] / nearest)) < 2
    assert len(vum.peaks(vum.read_measured(examples / "trumpet-measured.csv"))) > len(measured)
