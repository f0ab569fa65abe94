# Bringing a design in tune from Python: the six-hole example's notes reached with the values it
# gives, the circuit left as it was, progress that sees every evaluation and stops the search,
# and the refusals of what cannot be optimised.
import numpy as np
import pytest

import vum


@pytest.fixture
def six_holes(examples):
    return vum.read_circuit(examples / "six-hole-reed.kalvori")


def test_the_values_found_tune_every_fingering(six_holes):
    before = six_holes.tuning()
    result = six_holes.optimise()
    assert len(result["values"]) == 13 and "S1.length" in result["values"]
    assert np.max(np.abs(result["before"]["cents"])) > 100
    assert np.max(np.abs(result["after"]["cents"])) < 0.1
    assert result["evaluations"] > 13 and not result["cancelled"]
    # The circuit is as it was until the values are assigned.
    np.testing.assert_array_equal(six_holes.tuning(), before)
    six_holes.simulator.assign("; ".join(f"{target} = {value!r}"
                                         for target, value in result["values"].items()))
    np.testing.assert_array_equal(six_holes.tuning(), result["after"])


def test_progress_sees_each_evaluation_and_false_stops_there(six_holes):
    seen = []

    def progress(evaluations, worst, mean):
        seen.append((evaluations, worst, mean))
        return len(seen) < 5

    result = six_holes.optimise(progress=progress, global_search=True)
    assert result["cancelled"] and result["evaluations"] == 5
    assert [evaluations for evaluations, _, _ in seen] == [1, 2, 3, 4, 5]
    assert all(0 <= mean <= worst for _, worst, mean in seen)


def test_an_exception_in_progress_stops_the_search_and_is_raised(six_holes):
    def progress(evaluations, worst, mean):
        raise KeyError("enough")

    with pytest.raises(KeyError, match="enough"):
        six_holes.optimise(progress=progress)


@pytest.mark.parametrize("free, message", [
    ({"S1.length": (30, 40)}, "outside its bounds 30 to 40"),
    ({"S1.state": (0, 1)}, "does not give"),
    ({"Nowhere.length": (0, 1)}, "no block of the circuit"),
    ({"length": (0, 1)}, "Block.parameter"),
    ({}, "no free parameters"),
])
def test_free_parameters_that_cannot_change_are_refused(six_holes, free, message):
    with pytest.raises(vum.Error, match=message):
        six_holes.optimise(free)


def test_a_circuit_without_a_fingering_table_cannot_be_optimised():
    simulator = vum.Simulator()
    with pytest.raises(vum.Error, match="no fingering table"):
        simulator.circuit(simulator.element("Cylinder")).optimise({"Cylinder.length": (1, 40)})


def test_a_known_bore_is_found_again_from_its_measured_curve(tmp_path, circuit_file):
    def bore(pipe, bell, r2):
        return circuit_file(
            [("Pipe", "Cylinder", {"length": pipe, "radius": "0.75"}),
             ("Bell", "Cone", {"length": bell, "r1": "Pipe.radius", "r2": r2}),
             ("End", "TerminationModel", {"termination": "Unflanged"})],
            [("Pipe", "Bell"), ("Bell", "End")],
            {"LowerFrequencyLimit": "20", "HigherFrequencyLimit": "1500", "FrequencyStep": "1"},
            name=f"bore-{pipe}.kalvori")
    known = vum.read_circuit(bore("40", "20", "2")).impedance()
    noise = 1 + 0.01 * np.random.default_rng(3).standard_normal(len(known))
    z = known["impedance"] * noise
    measured = tmp_path / "measured.csv"
    np.savetxt(measured, np.c_[known["frequency"], np.abs(z), np.degrees(np.angle(z))],
               delimiter="\t", header="f\tmagnitude\tphase", comments="")
    result = vum.read_circuit(bore("36", "24", "1.5")).optimise(
        {"Pipe.length": (20, 60), "Bell.length": (5, 40), "Bell.r2": (1, 4)},
        measured=vum.read_measured(measured))
    assert list(result["after"]["fingering"]) == [f"peak {k}" for k in range(1, 6)]
    found = result["values"]
    assert found["Pipe.length"] == pytest.approx(40, rel=5e-3)
    assert found["Bell.length"] == pytest.approx(20, rel=5e-3)
    assert found["Bell.r2"] == pytest.approx(2, rel=5e-3)


def test_a_measured_curve_that_cannot_be_read_is_refused(tmp_path):
    path = tmp_path / "measured.csv"
    path.write_text("100,3,4\n90,1,1\n300,1,1\n")
    with pytest.raises(vum.Error, match="out of order: line 2 falls below line 1"):
        vum.read_measured(path)
