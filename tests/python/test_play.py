# A circuit played in the time domain from Python: the signal, its rate and its note, as the
# bore's impedance predicts it (a reed somewhat flat of the first peak, a jet at the minimum),
# and the same refusals as vum-play.
import math

import numpy as np
import pytest

import vum


def cylinder(**settings):
    simulator = vum.Simulator(**settings)
    return simulator.circuit(simulator.element("Cylinder", length=60, radius=0.75),
                             simulator.element("TerminationModel", termination="Unflanged"))


def test_a_reed_plays_a_cylinder_somewhat_flat_of_its_first_peak():
    tube = cylinder(fmin=50, fmax=300, fstep=0.5)
    signal, rate, frequency = tube.play(seconds=0.4)
    assert rate == 44100 and signal.dtype == np.float64 and signal.shape == (17640,)
    assert np.all(np.isfinite(signal))
    first_peak = vum.peaks(tube.impedance())["frequency"][0]
    assert -50 < 1200 * math.log2(frequency / first_peak) < 0


def test_a_flute_fingering_sounds_at_its_minimum(examples):
    flute = vum.read_circuit(examples / "flute-fingerings.kalvori")
    signal, rate, frequency = flute.play("A4", seconds=0.3, sample_rate=22050)
    assert rate == 22050 and len(signal) == round(0.3 * 22050)
    assert abs(1200 * math.log2(frequency / 440)) < 10


def test_a_silent_bore_has_no_frequency():
    # Far below the reed's threshold, nothing sounds.
    _, _, frequency = cylinder().play(pressure=100, seconds=0.3)
    assert math.isnan(frequency)


@pytest.mark.parametrize("arguments, message", [
    ({"player": "violin"}, 'no player "violin"'),
    ({"fingering": "E3"}, "no fingering table"),
    ({"seconds": -1}, "length"),
    ({"sample_rate": 100}, "sample rate"),
])
def test_bad_arguments_are_refused(arguments, message):
    with pytest.raises(vum.Error, match=message):
        cylinder().play(**arguments)


def test_the_tuning_table_plays_its_fingerings_when_asked(examples):
    flute = vum.read_circuit(examples / "flute-fingerings.kalvori")
    plain, played = flute.tuning(), flute.tuning(played=True)
    assert played.dtype.names == plain.dtype.names + ("played_hz", "played_cents")
    for name in plain.dtype.names:
        np.testing.assert_array_equal(played[name], plain[name])
    # A jet sounds at the minimum of |Z| of its register.
    assert np.all(np.abs(1200 * np.log2(played["played_hz"] / played["frequency"])) < 20)
    np.testing.assert_allclose(played["played_cents"],
                               1200 * np.log2(played["played_hz"] / played["target_hz"]))
