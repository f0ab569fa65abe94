#!/usr/bin/env python3
"""A parameter study of the trumpet of trumpet.txt on a Dask cluster.

Every variant stretches the lead pipe (the cones between 8.8 cm and 35 cm) by a factor and
reshapes the bell (the cones from 100 cm on) by a flare exponent: a bell radius r becomes
r0 * (r / r0) ** flare, r0 being the radius where the bell starts, so 1 keeps the bell, larger
values flare it more. Each variant's input impedance is computed by VUM on a worker, and its
first resonance frequencies (the peaks of |Z|, found by vum.peaks) gathered into one table.

    python3 examples/sweep.py                        # a LocalCluster, a worker per core
    python3 examples/sweep.py --scheduler tcp://host:8786 --grid 20 --csv study.csv
    python3 examples/sweep.py --mode serial          # or threads: no cluster at all

A variant the library refuses is reported with its parameters, and the sweep goes on.
"""
import argparse
import concurrent.futures
import contextlib
import os
import pathlib
import sys
import time

import numpy as np

import vum

TRUMPET = pathlib.Path(__file__).resolve().parent / "trumpet.txt"
LEADPIPE = (8.8, 35.0)  # cm from the mouthpiece's rim
BELL_START = 100.0
SETTINGS = dict(fmin=20, fmax=2000, fstep=2)
RESONANCES = 8


def read_cones(path=TRUMPET):
    """The bore list's cones as rows (start, length, r1, r2) in cm, read by VUM's reader."""
    cones, start = [], 0.0
    for cone in vum.read_bore_list(path).parts:
        cones.append((start, cone["length"], cone["r1"], cone["r2"]))
        start += cone["length"]
    return cones


def variant_cones(cones, leadpipe, flare):
    """The (length, r1, r2) of each cone of the variant."""
    throat = next(r1 for start, _, r1, _ in cones if start >= BELL_START)

    def bell(radius):
        return throat * (radius / throat) ** flare

    variant = []
    for start, length, r1, r2 in cones:
        if LEADPIPE[0] <= start < LEADPIPE[1]:
            length *= leadpipe
        if start >= BELL_START:
            r1, r2 = bell(r1), bell(r2)
        variant.append((length, r1, r2))
    return variant


def first_resonances(result, count=RESONANCES):
    """The frequencies of the first impedance peaks, NaN-padded to count."""
    frequencies = np.full(count, np.nan)
    found = vum.peaks(result)["frequency"][:count]
    frequencies[:len(found)] = found
    return frequencies


class Trumpet:
    """The trumpet's chain of cones in a simulator of its own, built once and given each
    variant's dimensions in one assignment of what differs from the variant before, so that a
    variant costs its calculation and little more. threads: the threads each calculation takes
    (1: the caller's alone, 0: the library's choice)."""

    def __init__(self, cones, settings=SETTINGS, threads=0):
        self.cones, self.threads = cones, threads
        self.simulator = vum.Simulator(**settings)
        chain = [self.simulator.element("Cone") for _ in cones]
        self.circuit = self.simulator.circuit(*chain)
        self.assignments = [f"{cone.name}.length = {{!r}}; {cone.name}.r1 = {{!r}}; "
                            f"{cone.name}.r2 = {{!r}}" for cone in chain]
        self.assigned = [None] * len(chain)  # each cone's (length, r1, r2) in the library

    def resonances(self, leadpipe, flare, count=RESONANCES):
        """(first resonances, None) for one variant, or (None, the library's refusal)."""
        wanted = variant_cones(self.cones, leadpipe, flare)
        changed = [k for k, (new, old) in enumerate(zip(wanted, self.assigned)) if new != old]
        try:
            if changed:  # all or nothing: a refused text leaves the library as it was
                self.simulator.assign("; ".join(self.assignments[k].format(*wanted[k])
                                                for k in changed))
                self.assigned = wanted
            return first_resonances(self.circuit.impedance(threads=self.threads), count), None
        except vum.Error as refusal:
            return None, str(refusal)


# (cones, settings, threads): the Trumpets built and not in use. A list's pop and append are
# atomic, so threads share it without a lock (which Dask could not send to its workers with the
# functions of this script).
_idle_trumpets = {}


@contextlib.contextmanager
def trumpet_for(cones, settings, threads):
    """A Trumpet of these cones and settings for the caller alone while it lasts: one built
    before and given back, or a new one. So a process keeps its circuits from one run of
    variants, and one sweep, to the next."""
    idle = _idle_trumpets.setdefault(
        (tuple(map(tuple, cones)), tuple(sorted(settings.items())), threads), [])
    try:
        trumpet = idle.pop()
    except IndexError:
        trumpet = Trumpet(cones, settings, threads)
    try:
        yield trumpet
    finally:
        idle.append(trumpet)


def resonances_of(cones, variants, settings=SETTINGS, count=RESONANCES, threads=0):
    """The resonances of each variant, in order, computed one after the other."""
    with trumpet_for(cones, settings, threads) as trumpet:
        return [trumpet.resonances(leadpipe, flare, count) for leadpipe, flare in variants]


def grid(size):
    """(lead-pipe factor, flare) pairs: 0.8-1.2 times the lead pipe, flare 0.6-1.4."""
    return [(float(leadpipe), float(flare)) for leadpipe in np.linspace(0.8, 1.2, size)
            for flare in np.linspace(0.6, 1.4, size)]


def usable_cores():
    """The processors this process may run on (taskset and containers restrict them)."""
    return len(os.sched_getaffinity(0))


def chunks(variants, count):
    """variants in count runs of nearly equal length, in order."""
    bounds = np.linspace(0, len(variants), count + 1).round().astype(int)
    return [variants[start:end] for start, end in zip(bounds[:-1], bounds[1:]) if end > start]


def sweep_serial(cones, variants, settings=SETTINGS, count=RESONANCES):
    # Each calculation spreads its frequencies over the cores, as far as it is worth it.
    return resonances_of(cones, variants, settings, count)


def sweep_threads(cones, variants, settings=SETTINGS, count=RESONANCES, threads=None):
    # VUM releases the GIL while it calculates, so threads of one process run side by side;
    # each takes a run of variants and calculates them on itself alone.
    threads = threads or usable_cores()
    with concurrent.futures.ThreadPoolExecutor(threads) as pool:
        runs = pool.map(lambda run: resonances_of(cones, run, settings, count, threads=1),
                        chunks(variants, threads))
        return [result for run in runs for result in run]


def sweep_dask(client, cones, variants, settings=SETTINGS, count=RESONANCES, show_progress=True):
    # Two runs of variants per worker thread: enough to even out a slow worker, few enough that
    # the scheduler's cost per task stays small beside the calculations. The cone table is small
    # and goes with each task.
    from dask.distributed import progress
    runs = chunks(variants, 2 * (sum(client.nthreads().values()) or 1))
    futures = client.map(resonances_of, [cones] * len(runs), runs, settings=settings,
                         count=count, threads=1, pure=False)
    if show_progress:
        with contextlib.redirect_stdout(sys.stderr):  # stdout carries the table
            progress(futures)
        print(file=sys.stderr)
    return [result for run in client.gather(futures) for result in run]


def table(variants, results, count=RESONANCES):
    """One row per variant: its parameters and its resonances (NaN where refused)."""
    fields = [("leadpipe", "f8"), ("flare", "f8")] + [(f"f{k + 1}", "f8") for k in range(count)]
    rows = np.zeros(len(variants), dtype=fields)
    for row, (leadpipe, flare), (resonances, _) in zip(rows, variants, results):
        row["leadpipe"], row["flare"] = leadpipe, flare
        for k in range(count):
            row[f"f{k + 1}"] = np.nan if resonances is None else resonances[k]
    return rows


def refusals(variants, results):
    """'leadpipe=..., flare=...: message' for each refused variant."""
    return [f"leadpipe={leadpipe:g}, flare={flare:g}: {refusal}"
            for (leadpipe, flare), (_, refusal) in zip(variants, results) if refusal]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--scheduler", metavar="ADDRESS",
                        help="a running Dask scheduler; default: a LocalCluster of one "
                        "single-threaded worker process per core")
    parser.add_argument("--mode", choices=["dask", "serial", "threads"], default="dask")
    parser.add_argument("--grid", type=int, default=5, help="values per parameter (default 5)")
    parser.add_argument("--csv", type=pathlib.Path, help="write the table here")
    parser.add_argument("--workers", type=int, metavar="N",
                        help="threads, or worker processes of the LocalCluster (default: one "
                        "per core the process may use)")
    args = parser.parse_args()
    workers = args.workers or usable_cores()

    cones = read_cones()
    variants = grid(args.grid)
    began = time.perf_counter()
    if args.mode == "serial":
        results = sweep_serial(cones, variants)
    elif args.mode == "threads":
        results = sweep_threads(cones, variants, threads=workers)
    else:
        from dask.distributed import Client, LocalCluster
        cluster = None if args.scheduler else LocalCluster(
            n_workers=workers, threads_per_worker=1, host="127.0.0.1",
            dashboard_address=None)
        with Client(args.scheduler or cluster) as client:
            began = time.perf_counter()  # the cluster's start-up is not the sweep's work
            results = sweep_dask(client, cones, variants)
        if cluster:
            cluster.close()
    seconds = time.perf_counter() - began

    rows = table(variants, results)
    header = ",".join(rows.dtype.names)
    if args.csv:
        np.savetxt(args.csv, rows, delimiter=",", header=header, comments="", fmt="%.6g")
    else:
        print(header)
        for row in rows:
            print(",".join(f"{value:.6g}" for value in row))
    for refusal in refusals(variants, results):
        print("refused:", refusal, file=sys.stderr)
    print(f"{len(variants)} variants in {seconds:.2f} s: {len(variants) / seconds:.2f} variants/s"
          f" ({args.mode})", file=sys.stderr)


if __name__ == "__main__":
    main()
