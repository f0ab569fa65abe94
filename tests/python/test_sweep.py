# examples/sweep.py on a LocalCluster of two worker processes gives every variant exactly what
# the serial computation gives, and reports a refused variant by its parameters.
import subprocess
import sys

import numpy as np
import pytest
from numpy.lib.recfunctions import structured_to_unstructured

distributed = pytest.importorskip("distributed", reason="Dask's distributed is not installed "
                                  "(Debian: python3-distributed)")
sweep = pytest.importorskip("sweep", reason="examples/ is not on PYTHONPATH")

# A 2 x 2 grid and one variant the library refuses: a lead pipe of negative length.
VARIANTS = [(0.9, 0.8), (0.9, 1.2), (1.1, 0.8), (1.1, 1.2), (-1.0, 1.0)]
SETTINGS = dict(fmin=20, fmax=1200, fstep=4)


def numbers(results):
    """The table as plain numbers, so that the refused row's NaNs compare equal."""
    return structured_to_unstructured(sweep.table(VARIANTS, results))


@pytest.fixture(scope="module")
def client():
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  host="127.0.0.1", dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client:
        yield client


def test_sweep_on_two_workers_equals_the_serial_one(client):
    cones = sweep.read_cones()
    serial = sweep.sweep_serial(cones, VARIANTS, SETTINGS)
    distributed_results = sweep.sweep_dask(client, cones, VARIANTS, SETTINGS, show_progress=False)
    assert len({worker["id"] for worker in client.scheduler_info()["workers"].values()}) == 2
    np.testing.assert_array_equal(numbers(distributed_results), numbers(serial))
    # The grid's variants differ, so the table is not one variant repeated.
    resonances, _ = serial
    assert len({tuple(row) for row in resonances[:4]}) == 4


def test_refused_variant_is_reported_by_its_parameters_and_the_others_are_computed(client):
    study = sweep.sweep_dask(client, sweep.read_cones(), VARIANTS, SETTINGS, show_progress=False)
    reports = sweep.refusals(VARIANTS, study)
    assert reports == ["leadpipe=-1, flare=1: Cone5.length: the value -11.2 is out of range: it "
                       "must be at least 0."]
    resonances, _ = study
    assert not np.isnan(resonances[:4, 0]).any() and np.isnan(resonances[4]).all()


def test_threads_give_the_serial_results():
    cones = sweep.read_cones()
    np.testing.assert_array_equal(numbers(sweep.sweep_threads(cones, VARIANTS, SETTINGS)),
                                  numbers(sweep.sweep_serial(cones, VARIANTS, SETTINGS)))


def test_the_script_sweeps_on_a_cluster_of_its_own(examples, tmp_path):
    # Run as a script, its functions go to the workers by value, with what they refer to.
    table = tmp_path / "study.csv"
    finished = subprocess.run([sys.executable, str(examples / "sweep.py"), "--grid", "2",
                               "--workers", "2", "--csv", str(table)],
                              capture_output=True, text=True, timeout=240)
    assert finished.returncode == 0, finished.stderr
    rows = np.loadtxt(table, delimiter=",", skiprows=1, ndmin=2)
    variants = sweep.grid(2)
    serial = structured_to_unstructured(
        sweep.table(variants, sweep.sweep_serial(sweep.read_cones(), variants)))
    np.testing.assert_allclose(rows[:, 2:], serial[:, 2:], rtol=1e-5)  # the CSV keeps 6 digits
