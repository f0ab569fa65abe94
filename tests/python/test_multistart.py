# examples/multistart.py on a LocalCluster of two worker processes: its best design tunes the
# six-hole example as well as the single-machine global search does, and its starts cover the
# bounds.
import subprocess
import sys

import numpy as np
import pytest

import vum

pytest.importorskip("distributed", reason="Dask's distributed is not installed "
                    "(Debian: python3-distributed)")
multistart = pytest.importorskip("multistart", reason="examples/ is not on PYTHONPATH")


def test_the_best_of_the_starts_is_the_global_searchs(examples, tmp_path):
    example = examples / "six-hole-reed.kalvori"
    tuned = tmp_path / "tuned.kalvori"
    finished = subprocess.run([sys.executable, str(examples / "multistart.py"), str(example),
                               "--starts", "4", "--workers", "2", "-o", str(tuned)],
                              capture_output=True, text=True, timeout=240)
    assert finished.returncode == 0, finished.stderr
    spread = vum.read_circuit(tuned).tuning()
    alone = vum.read_circuit(example).optimise(global_search=True)["after"]
    # Both put every note where it belongs: the same best, to the precision of the search.
    np.testing.assert_allclose(spread["cents"], 0, atol=0.01)
    np.testing.assert_allclose(spread["cents"], alone["cents"], atol=0.01)
    np.testing.assert_allclose(spread["frequency"], spread["target_hz"], rtol=1e-5)


def test_the_starts_spread_over_the_bounds_without_repeating():
    free = [("A.length", 1, 40), ("B.radius", 0.1, 0.6), ("C.length", 5, 15)]
    designs = multistart.starts(free, 64)
    points = np.array([[design[target] for target, _, _ in free] for design in designs])
    low, high = np.array([f[1:] for f in free]).T
    assert np.all(points > low) and np.all(points < high)
    assert len(np.unique(points, axis=0)) == 64
    # Each eighth of each bound holds an eighth of the starts but one, as a low-discrepancy
    # set does (random points would leave some with 3 and others with 13).
    eighths = np.floor((points - low) / (high - low) * 8).astype(int)
    for column in eighths.T:
        assert np.all(np.abs(np.bincount(column, minlength=8) - 8) <= 1)
