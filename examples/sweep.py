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


def variant_dimensions(cones, variants):
    """The (length, r1, r2) of each cone of each (leadpipe, flare) variant: an array of shape
    (variants, cones, 3), computed for all variants at once."""
    start, length, r1, r2 = np.asarray(cones, dtype=float).T
    leadpipe, flare = np.asarray(variants, dtype=float).reshape(-1, 2).T[:, :, np.newaxis]
    in_leadpipe = (LEADPIPE[0] <= start) & (start < LEADPIPE[1])
    in_bell = start >= BELL_START
    throat = r1[in_bell][0]

    def bell(radius):
        return np.where(in_bell, throat * (radius / throat) ** flare, radius)

    lengths = np.where(in_leadpipe, length * leadpipe, length)
    return np.stack(np.broadcast_arrays(lengths, bell(r1), bell(r2)), axis=-1)


# What a sweep finds is a study: (resonances, refusals), a row per variant in order, the first
# resonance frequencies of the variant (NaN-padded; all NaN when refused) and the library's
# reason for refusing it (None when calculated).
def joined(studies):
    """The studies one after the other, as one."""
    studies = list(studies)
    return (np.concatenate([resonances for resonances, _ in studies]),
            [refusal for _, refusals in studies for refusal in refusals])


class Trumpet:
    """The trumpet's chain of cones in a simulator of its own, built once; the variants of a run
    are calculated in one call of the library, which assigns each only what differs from the
    variant before, so that a variant costs its calculation and little more. threads: the
    threads each calculation takes (1: the caller's alone, 0: the library's choice)."""

    # Variants per call: their curves wait in memory until their resonances are found.
    BATCH = 64

    def __init__(self, cones, settings=SETTINGS, threads=0):
        self.cones, self.threads = cones, threads
        self.simulator = vum.Simulator(**settings)
        chain = [self.simulator.element("Cone") for _ in cones]
        self.circuit = self.simulator.circuit(*chain)
        self.parameters = [f"{cone.name}.{name}" for cone in chain
                           for name in ("length", "r1", "r2")]

    def study(self, variants, count=RESONANCES):
        """The first resonances of each (leadpipe, flare) variant, or the library's refusal."""
        parts = []
        for start in range(0, len(variants), self.BATCH):
            batch = variants[start:start + self.BATCH]
            values = variant_dimensions(self.cones, batch).reshape(len(batch), -1)
            curves = self.circuit.impedances(self.parameters, values, threads=self.threads)
            tables = iter(vum.peaks([curve for curve in curves
                                     if not isinstance(curve, vum.Error)]))
            resonances = np.full((len(batch), count), np.nan)
            refusals = []
            for row, curve in zip(resonances, curves):
                refused = isinstance(curve, vum.Error)
                refusals.append(str(curve) if refused else None)
                if not refused:
                    found = next(tables)["frequency"][:count]
                    row[:len(found)] = found
            parts.append((resonances, refusals))
        return joined(parts)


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
    """The study of the variants, computed one after the other."""
    with trumpet_for(cones, settings, threads) as trumpet:
        return trumpet.study(variants, count)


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
    return joined(pool_of(threads).map(
        lambda run: resonances_of(cones, run, settings, count, threads=1),
        chunks(variants, 2 * threads)))


# Thread count: the pool of that many threads, kept for the next sweep (as its Trumpets are):
# starting fifteen threads takes longer than a small sweep's calculations.
_pools = {}


def pool_of(threads):
    return _pools.setdefault(threads, concurrent.futures.ThreadPoolExecutor(threads))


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
    return joined(client.gather(futures))


def table(variants, study, count=RESONANCES):
    """One row per variant: its parameters and its resonances (NaN where refused)."""
    fields = [("leadpipe", "f8"), ("flare", "f8")] + [(f"f{k + 1}", "f8") for k in range(count)]
    rows = np.zeros(len(variants), dtype=fields)
    rows["leadpipe"], rows["flare"] = np.array(variants).T
    resonances, _ = study
    for k in range(count):
        rows[f"f{k + 1}"] = resonances[:, k]
    return rows


def refusals(variants, study):
    """'leadpipe=..., flare=...: message' for each refused variant."""
    return [f"leadpipe={leadpipe:g}, flare={flare:g}: {refusal}"
            for (leadpipe, flare), refusal in zip(variants, study[1]) if refusal]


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
        study = sweep_serial(cones, variants)
    elif args.mode == "threads":
        study = sweep_threads(cones, variants, threads=workers)
    else:
        from dask.distributed import Client, LocalCluster
        cluster = None if args.scheduler else LocalCluster(
            n_workers=workers, threads_per_worker=1, host="127.0.0.1",
            dashboard_address=None)
        with Client(args.scheduler or cluster) as client:
            began = time.perf_counter()  # the cluster's start-up is not the sweep's work
            study = sweep_dask(client, cones, variants)
        if cluster:
            cluster.close()
    seconds = time.perf_counter() - began

    rows = table(variants, study)
    header = ",".join(rows.dtype.names)
    if args.csv:
        np.savetxt(args.csv, rows, delimiter=",", header=header, comments="", fmt="%.6g")
    else:
        print(header)
        for row in rows:
            print(",".join(f"{value:.6g}" for value in row))
    for refusal in refusals(variants, study):
        print("refused:", refusal, file=sys.stderr)
    print(f"{len(variants)} variants in {seconds:.2f} s: {len(variants) / seconds:.2f} variants/s"
          f" ({args.mode})", file=sys.stderr)


if __name__ == "__main__":
    main()
