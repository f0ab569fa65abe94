#!/usr/bin/env python3
"""Throughput of examples/sweep.py on trumpet grids (991 frequencies per variant).

For 2 cores and for every core the process may use, in a fresh process pinned to them: the
single-core serial rate (the sweep on one core), then the sweep on threads and on a Dask
LocalCluster of one single-threaded worker per core, each as a share of cores x the serial
rate. The README's 12 x 12 grid, and a 36 x 36 one, whose sweep outlasts Dask's own round trip
many times over. Each figure is the median of several sweeps.
"""
import json
import logging
import os
import pathlib
import statistics
import subprocess
import sys
import time

EXAMPLES = pathlib.Path(__file__).resolve().parents[1] / "examples"
GRIDS = (12, 36)
REPEATS = 5


def rate(sweep_once):
    """Variants per second: the median of REPEATS sweeps."""
    seconds = []
    for _ in range(REPEATS):
        began = time.perf_counter()
        count = len(sweep_once()[1])
        seconds.append(time.perf_counter() - began)
    return count / statistics.median(seconds)


def measure(cores):
    """The figures on the first `cores` processors this process may use: for each grid size,
    the rate of each way of sweeping."""
    import sweep
    from dask.distributed import Client, LocalCluster

    allowed = sorted(os.sched_getaffinity(0))[:cores]
    os.sched_setaffinity(0, allowed)
    cones = sweep.read_cones()
    figures = {}
    # Workers that lose the scheduler as the cluster closes log it as an error: not the sweep's.
    with LocalCluster(n_workers=cores, threads_per_worker=1, host="127.0.0.1",
                      dashboard_address=None, silence_logs=logging.CRITICAL) as cluster, \
            Client(cluster) as client:
        for size in GRIDS:
            variants = sweep.grid(size)
            os.sched_setaffinity(0, allowed[:1])
            serial = rate(lambda: sweep.sweep_serial(cones, variants))
            os.sched_setaffinity(0, allowed)
            threads = rate(lambda: sweep.sweep_threads(cones, variants))
            sweep.sweep_dask(client, cones, variants, show_progress=False)  # workers warmed up
            dask = rate(lambda: sweep.sweep_dask(client, cones, variants, show_progress=False))
            figures[size] = {"serial": serial, "threads": threads, "dask": dask}
    return figures


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--cores":
        print(json.dumps(measure(int(sys.argv[2]))))
        return
    environment = dict(os.environ)
    environment["PYTHONPATH"] = os.pathsep.join(
        filter(None, [str(EXAMPLES), environment.get("PYTHONPATH")]))
    usable = len(os.sched_getaffinity(0))
    print(f"examples/sweep.py on trumpet grids, 991 frequencies per variant; load average "
          f"{os.getloadavg()[0]:.1f} at the start")
    print(f"{'grid':>7} {'cores':>5} {'serial, 1 core':>15} {'threads':>18} "
          f"{'Dask LocalCluster':>18}")
    for cores in sorted({min(2, usable), usable}):
        measured = json.loads(subprocess.run(
            [sys.executable, __file__, "--cores", str(cores)], env=environment, check=True,
            stdout=subprocess.PIPE, text=True).stdout)
        for size, figures in measured.items():
            ideal = cores * figures["serial"]
            shown = [f"{figures[mode]:7.0f}/s ({figures[mode] / ideal:4.0%})"
                     for mode in ("threads", "dask")]
            print(f"{size + ' x ' + size:>7} {cores:>5} {figures['serial']:13.0f}/s "
                  f"{shown[0]:>18} {shown[1]:>18}")
    print("(percentages: of cores x the serial rate on one core; the target is 70 %)")


if __name__ == "__main__":
    main()
