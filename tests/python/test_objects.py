# The module's objects: settings mapped onto the simulator's data properties, elements and
# circuits as the library holds them, files read with their structure, lifetimes that make a
# stale object raise instead of crash, and the progress function.
import pathlib
import subprocess
import sys
import warnings

import numpy as np
import pytest

import vum


def test_settings_left_out_are_the_library_defaults():
    simulator = vum.Simulator()
    assert (simulator.fmin, simulator.fmax, simulator.fstep, simulator.modes,
            simulator.temperature, simulator.losses) == (10, 1800, 2, 1, 20, True)
    assert isinstance(simulator.modes, int) and isinstance(simulator.losses, bool)


def test_settings_reach_the_calculation():
    simulator = vum.Simulator(fmin=100, fmax=200, fstep=0.5, temperature=25.5, losses=False)
    simulator.modes = 2
    assert (simulator.fmin, simulator.fmax, simulator.fstep, simulator.modes,
            simulator.temperature, simulator.losses) == (100, 200, 0.5, 2, 25.5, False)
    result = simulator.circuit(simulator.element("Cylinder", length=20, radius=0.5)).impedance()
    np.testing.assert_array_equal(result["frequency"], np.arange(100, 200.25, 0.5))


def test_elements_are_named_after_their_prototype_unless_named():
    simulator = vum.Simulator()
    names = [simulator.element("Cone").name, simulator.element("Cone").name,
             simulator.element("Cylinder", name="Pipe").name, simulator.element("Cylinder").name]
    assert names == ["Cone", "Cone1", "Pipe", "Cylinder"]
    simulator.element("Cone", name="Cone2")
    assert simulator.element("Cone").name == "Cone3"


def test_parameters_are_numbers_or_expressions_kept_as_written():
    simulator = vum.Simulator()
    pipe = simulator.element("Cylinder", name="Pipe", length=20, radius=0.6)
    bell = simulator.element("Cone", name="Bell", r1="Pipe.radius", r2="Pipe.radius*3",
                             length=np.float64(12.5))
    pipe.set(radius=0.8)
    assert bell.parameters == {"length": 12.5, "r1": 0.8, "r2": pytest.approx(2.4)}
    assert bell.definition("r2") == "Bell.r2 = Pipe.radius*3"
    pipe.name = "Lead"
    assert bell.definition("r2") == "Bell.r2 = Lead.radius*3"
    simulator.assign("Lead.length = 2 * Bell.length")
    assert pipe["length"] == 25


def test_termination_reads_as_its_text_and_a_changed_model_keeps_the_name():
    simulator = vum.Simulator()
    end = simulator.element("TerminationModel", termination="Closed")
    assert end["termination"] == "Closed"
    end.change_model("Cylinder")
    assert (end.name, end.prototype, set(end.parameters)) == (
        "TerminationModel", "Cylinder", {"length", "radius"})


def test_instrument_file_is_read_with_its_branch(examples):
    circuit = vum.read_instrument(pathlib.Path(examples / "tone-hole-tube.ins"))
    tube, hole, rest, end = circuit.parts
    assert [tube.prototype, rest.prototype, end.prototype] == [
        "Cylinder", "Cylinder", "TerminationModel"]
    assert (tube["length"], tube["radius"], rest["length"], end["termination"]) == (
        30, 0.75, 25, "Zorumski")
    assert isinstance(hole, vum.Circuit)
    assert [(part.prototype, part.parameters) for part in hole.parts] == [
        ("Cylinder", {"length": 0.4, "radius": 0.4}),
        ("TerminationModel", {"termination": "Zorumski"})]
    assert tube.simulator is circuit.simulator


def test_tone_hole_line_of_an_instrument_file_is_a_tone_hole(tmp_path):
    path = tmp_path / "hole.ins"
    path.write_text("tube with a hole\n1 45 0.75\n8 0.4 0.5 Open Unflanged\n1 15 0.75\n7 1\n")
    read = vum.read_instrument(path, fmin=100, fmax=1000, fstep=1)
    assert [part.prototype for part in read.parts] == [
        "Cylinder", "ToneHole", "Cylinder", "TerminationModel"]
    assert read.parts[1].parameters == {
        "radius": 0.4, "height": 0.5, "state": "Open", "radiation": "Unflanged"}
    simulator = vum.Simulator(fmin=100, fmax=1000, fstep=1)
    built = simulator.circuit(
        simulator.element("Cylinder"), simulator.element("ToneHole"),
        simulator.element("Cylinder"), simulator.element("TerminationModel"))
    built.parts[0].set(length=45, radius=0.75)
    built.parts[1].set(radius=0.4, height=0.5, state="Open")
    built.parts[2].set(length=15, radius=0.75)
    built.parts[3].set(termination="Zorumski")
    np.testing.assert_array_equal(read.impedance()["impedance"], built.impedance()["impedance"])


def test_bore_list_is_read_as_cones_between_its_stations(examples, tmp_path):
    cones = vum.read_bore_list(str(examples / "trumpet.txt").encode()).parts
    stations = np.loadtxt(examples / "trumpet.txt")
    assert [cone.prototype for cone in cones] == ["Cone"] * (len(stations) - 1)
    np.testing.assert_allclose([cone["length"] for cone in cones], np.diff(stations[:, 0]))
    np.testing.assert_allclose([cone["r1"] for cone in cones], stations[:-1, 1] / 2)
    np.testing.assert_allclose([cone["r2"] for cone in cones], stations[1:, 1] / 2)
    # Names read from the file are taken: a new element gets a free one.
    simulator = cones[0].simulator
    assert simulator.element("Cone", name=None).name not in {cone.name for cone in cones}


def test_circuit_file_is_read_with_its_branches_settings_and_names(circuit_file):
    blocks = [("Tube", "Cylinder", {"length": "30", "radius": "0.75"}),
              ("Hole", "Cylinder", {"length": "0.4", "radius": "Tube.radius/2"}),
              ("Pad", "Cylinder", {"length": "0.2"}),
              ("Bell", "Cone", {"length": "25", "r1": "Tube.radius", "r2": "3"}),
              ("End", "TerminationModel", {"termination": "Unflanged"}),
              ("Spare", "Cylinder", {})]
    wires = [("Tube", "Hole"), ("Tube", "Bell"), ("Hole", "Pad"), ("Bell", "End")]
    circuit = vum.read_circuit(
        circuit_file(blocks, wires + [("Spare", "Tube")],
                     {"HigherFrequencyLimit": "900", "Temperature": "25"}),
        start="Tube", fstep=4)
    tube, hole, bell, end = circuit.parts
    assert isinstance(hole, vum.Circuit)
    assert [part.name for part in hole.parts] == ["Hole", "Pad"]
    assert [tube.name, bell.name, end.name, end["termination"]] == [
        "Tube", "Bell", "End", "Unflanged"]
    assert bell.definition("r1") == "Bell.r1 = Tube.radius"
    simulator = circuit.simulator
    assert (simulator.fmax, simulator.temperature, simulator.fstep) == (900, 25, 4)
    # Every block is an element of the simulator, the one off the chain too.
    with pytest.raises(vum.Error, match="already has an element"):
        simulator.element("Cone", name="Spare")
    assert simulator.element("Cylinder").name == "Cylinder"
    tube.set(radius=0.7)
    assert (hole.parts[0]["radius"], bell["r1"]) == (0.35, 0.7)


def test_a_block_reached_again_is_a_read_warning(circuit_file):
    blocks = [("A", "Cylinder", {}), ("B", "Cylinder", {}), ("C", "TerminationModel", {})]
    path = circuit_file(blocks, [("A", "B"), ("A", "C"), ("B", "A")])
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        circuit = vum.read_circuit(path, start="A")
    assert [warning.category for warning in caught] == [vum.ReadWarning]
    assert 'block "A" is reached a second time' in str(caught[0].message)
    assert caught[0].filename == __file__
    a, branch, c = circuit.parts
    assert [part.name for part in branch.parts] == ["B"]


def test_a_block_without_a_model_is_refused_by_the_calculation(circuit_file):
    path = circuit_file([("A", "Cylinder", {}), ("Blank", "", {})], [("A", "Blank")])
    circuit = vum.read_circuit(path)
    assert [part.name for part in circuit.parts] == ["A"]
    with pytest.raises(vum.Error, match="empty place at position 2"):
        circuit.impedance()


def test_doubtful_lines_of_a_file_are_read_warnings(tmp_path):
    (tmp_path / "bore.txt").write_text("0 1\n10 1,5\n")
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        vum.read_bore_list(tmp_path / "bore.txt")
    assert [warning.category for warning in caught] == [vum.ReadWarning]
    assert "line 2" in str(caught[0].message)


def test_destroyed_parts_leave_their_circuits_and_raise_when_used():
    simulator = vum.Simulator()
    first, second = simulator.element("Cylinder"), simulator.element("Cone")
    branch = simulator.circuit(simulator.element("Cylinder", radius=0.2))
    circuit = simulator.circuit(first, branch, second)
    first.destroy()
    branch.destroy()
    assert circuit.parts == [second]
    assert not first.alive and not branch.alive
    for use in (lambda: first["length"], lambda: first.set(length=1), first.destroy,
                branch.impedance, lambda: circuit.append(first), lambda: circuit.append(branch)):
        with pytest.raises(vum.Error, match="destroyed"):
            use()
    assert len(circuit.impedance()) == 896


def test_a_closed_simulator_makes_its_objects_raise():
    with vum.Simulator() as simulator:
        element = simulator.element("Cylinder")
        circuit = simulator.circuit(element)
    assert simulator.closed and not element.alive and not circuit.alive
    for use in (lambda: simulator.fmax, lambda: simulator.element("Cone"), lambda: element.name,
                circuit.impedance, lambda: circuit.parts):
        with pytest.raises(vum.Error, match="closed"):
            use()


def test_objects_keep_their_simulator_alive():
    element = vum.Simulator(fmax=500).element("Cylinder")
    circuit = element.simulator.circuit(element)
    assert circuit.simulator.fmax == 500 and len(circuit.impedance()) == 246


def test_progress_runs_from_zero_to_one_and_false_cancels():
    simulator = vum.Simulator()
    circuit = simulator.circuit(simulator.element("Cylinder"), name="Tube")
    reports = []
    circuit.impedance(lambda fraction, message: reports.append((fraction, message)))
    fractions = [fraction for fraction, _ in reports]
    assert fractions[0] == 0 and fractions[-1] == 1 and fractions == sorted(fractions)
    assert "Tube" in reports[-1][1]
    with pytest.raises(vum.Error, match="cancelled"):
        circuit.impedance(lambda fraction, message: fraction < 0.5)


def test_an_exception_in_the_progress_function_stops_the_calculation():
    simulator = vum.Simulator()
    circuit = simulator.circuit(simulator.element("Cylinder"))
    calls = []

    def progress(fraction, message):
        calls.append(fraction)
        raise LookupError("from the progress function")

    with pytest.raises(LookupError, match="from the progress function"):
        circuit.impedance(progress)
    assert calls == [0]


def test_readme_example_prints_the_first_five_resonances_of_the_trumpet(examples):
    printed = subprocess.run([sys.executable, str(examples / "from_python.py")], check=True,
                             cwd=examples.parent, capture_output=True, text=True).stdout
    frequencies = [float(line.split(" Hz")[0]) for line in printed.splitlines()]
    assert len(frequencies) == 5 and frequencies == sorted(frequencies)
    # A trumpet's first resonances lie below 100 Hz (the pedal) and near 230 Hz (low C).
    assert frequencies[0] < 100 and 200 < frequencies[1] < 260


def curve_of(length, radius, fmax=1000):
    """The impedance of one pipe, built and calculated on its own."""
    simulator = vum.Simulator(fmax=fmax)
    return simulator.circuit(simulator.element("Cylinder", length=length, radius=radius)).impedance()


def test_impedance_at_given_frequencies_is_the_grid_one_there():
    simulator = vum.Simulator(fmin=20, fmax=1000, fstep=7)
    circuit = simulator.circuit(simulator.element("Cylinder", length=40, radius=0.6))
    grid = circuit.impedance()
    for given in (grid["frequency"], list(grid["frequency"][::5]), grid["frequency"][3:4]):
        at = circuit.impedance(frequencies=given)
        np.testing.assert_array_equal(at["frequency"], given)
        # The same arithmetic, though on other lanes of the vector unit.
        np.testing.assert_allclose(
            at["impedance"], grid["impedance"][np.isin(grid["frequency"], given)], rtol=1e-14)


@pytest.mark.parametrize("frequencies, refusal", [
    ([], vum.Error), ([200, 100], vum.Error), ([-1.0], vum.Error), ([np.inf], vum.Error),
    ("100", TypeError), ([[100, 200]], TypeError), (["a"], TypeError)])
def test_frequencies_that_cannot_be_calculated_are_refused(frequencies, refusal):
    simulator = vum.Simulator()
    circuit = simulator.circuit(simulator.element("Cylinder"))
    with pytest.raises(refusal):
        circuit.impedance(frequencies=frequencies)


def test_each_variant_gets_the_curve_its_values_give():
    simulator = vum.Simulator(fmax=1000)
    circuit = simulator.circuit(simulator.element("Cylinder", name="Pipe"))
    rows = [(10, 0.5),
            (20, -1),        # refused: the library keeps (10, 0.5)
            (20, 0.5),       # so the length must still be assigned, though it equals the row before
            (20, 0.5),
            (np.nan, 0.5),
            (15.25, 0.7)]
    curves = circuit.impedances(["Pipe.length", "Pipe.radius"], rows)
    assert len(curves) == len(rows)
    for (length, radius), curve in zip(rows, curves):
        if (length, radius) == (20, -1):
            assert isinstance(curve, vum.Error) and "Pipe.radius" in str(curve)
        elif np.isnan(length):
            assert isinstance(curve, vum.Error)
            assert str(curve) == "Pipe.length: nan is not a finite number"
        else:
            np.testing.assert_array_equal(curve, curve_of(length, radius))
    # The parameters keep the last row's values.
    assert circuit.parts[0].parameters == {"length": 15.25, "radius": 0.7}


def test_a_variant_may_change_the_frequency_range():
    simulator = vum.Simulator()
    circuit = simulator.circuit(simulator.element("Cylinder", name="Pipe", length=30))
    curves = circuit.impedances(["HigherFrequencyLimit", "Pipe.radius"],
                                [[1000, 0.5], [500, 0.5], [500, 0.4]])
    np.testing.assert_array_equal(curves[0], curve_of(30, 0.5, fmax=1000))
    np.testing.assert_array_equal(curves[1], curve_of(30, 0.5, fmax=500))
    np.testing.assert_array_equal(curves[2], curve_of(30, 0.4, fmax=500))


def test_variants_naming_an_unknown_parameter_are_refused_one_by_one():
    simulator = vum.Simulator()
    circuit = simulator.circuit(simulator.element("Cylinder", name="Pipe"))
    curves = circuit.impedances(["Pipe.lenght"], [[1], [2]])
    assert [type(curve) for curve in curves] == [vum.Error, vum.Error]
    assert all('no parameter "lenght"' in str(curve) for curve in curves)
    assert circuit.impedances(["Pipe.length"], np.empty((0, 1))) == []


@pytest.mark.parametrize("parameters, values, error", [
    (["Pipe.length; Pipe.radius"], [[1]], vum.Error),
    (["Pipe.length = 3"], [[1]], vum.Error),
    (["Pipe.length", "Pipe.radius"], [[1]], TypeError),
    (["Pipe.length"], [1, 2], TypeError),
    (["Pipe.length"], [["a"]], TypeError),
])
def test_variants_that_cannot_be_read_raise_before_anything_is_calculated(parameters, values,
                                                                         error):
    simulator = vum.Simulator()
    pipe = simulator.element("Cylinder", name="Pipe", length=12)
    circuit = simulator.circuit(pipe)
    with pytest.raises(error):
        circuit.impedances(parameters, values)
    assert pipe["length"] == 12


def test_peaks_of_a_list_are_the_peaks_of_each_curve():
    curves = [curve_of(length, 0.5) for length in (20, 35, 60)]
    tables = vum.peaks(curves)
    assert len(tables) == 3
    for table, curve in zip(tables, curves):
        assert table.dtype == vum.peaks(curve).dtype
        assert table.tolist() == vum.peaks(curve).tolist()
    # The tables differ: each is its own curve's.
    assert len({table["frequency"][0] for table in tables}) == 3
    assert vum.peaks([]) == []


WOODWIND = {
    "format": "kalvori-circuit", "version": 2, "snapToGrid": False,
    "simulator": {"LowerFrequencyLimit": "20", "HigherFrequencyLimit": "1500", "FrequencyStep": "1"},
    "blocks": [{"name": name, "prototype": prototype, "left": 0, "top": 0, "parameters": values}
               for name, prototype, values in [
                   ("Tube", "Cylinder", {"length": "30", "radius": "0.75"}),
                   ("H1", "ToneHole", {"radius": "0.4", "state": "Closed"}),
                   ("Mid", "Cylinder", {"length": "15", "radius": "0.75"}),
                   ("H2", "ToneHole", {"radius": "0.35"}),
                   ("Foot", "Cylinder", {"length": "15", "radius": "0.75"}),
                   ("End", "TerminationModel", {"termination": "Unflanged"})]],
    "wires": [{"from": a, "output": 0, "to": b, "input": 0}
              for a, b in [("Tube", "H1"), ("H1", "Mid"), ("Mid", "H2"), ("H2", "Foot"),
                           ("Foot", "End")]],
    "fingerings": {"a4": 440, "resonance": "peak", "rows": [
        {"name": "closed", "note": "C#3", "register": 1, "holes": {"H2": "Closed"}},
        {"name": "open", "note": 170, "register": 1, "holes": {}},
        {"name": "both", "note": "G#3", "register": 2, "holes": {"H1": "Open"}}]},
}


def test_the_tuning_table_is_what_each_fingering_gives_applied_by_hand(tmp_path):
    import json
    path = tmp_path / "woodwind.kalvori"
    path.write_text(json.dumps(WOODWIND))
    circuit = vum.read_circuit(path)
    assert circuit.fingerings == ["closed", "open", "both"]
    table = circuit.tuning(threads=1)
    assert table.dtype.names == tuple(name for name, _ in vum.TUNING_FIELDS)
    for row, register in zip(table, (1, 1, 2)):
        by_hand = vum.read_circuit(path)
        by_hand.apply_fingering(str(row["fingering"]))
        expected = vum.peaks(by_hand.impedance(threads=1))[register - 1]
        assert row["frequency"] == expected["frequency"]
        assert row["q"] == expected["q"] and row["magnitude"] == expected["magnitude"]
        assert row["cents"] == pytest.approx(1200 * np.log2(row["frequency"] / row["target_hz"]))
    assert table["note"][1] == "F3" and table["target_hz"][1] == 170  # the note nearest 170 Hz
    # The holes keep their states afterwards.
    assert [part["state"] for part in circuit.parts if part.prototype == "ToneHole"] == \
        ["Closed", "Open"]
    with pytest.raises(vum.Error, match='no fingering named "half"'):
        circuit.apply_fingering("half")
