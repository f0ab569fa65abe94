#!/usr/bin/env python3
"""A parameter study of the trumpet of trumpet.txt on a Dask cluster.

Every variant stretches the lead pipe (the cones between 8.8 cm and 35 cm) by a factor and
reshapes the bell (the cones from 100 cm on) by a flare exponent: a bell radius r becomes
r0 * (r / r0) ** flare, r0 being the radius where the bell starts, so 1 keeps the bell, larger
values flare it more. Each variant's input impedance is computed by VUM on a worker, and its
first resonance frequencies (the peaks of |Z|, found by vum.peaks) gathered into one table.

    python3 examples/sweep.py                        # a LocalCluster of two workers
    python3 examples/sweep.py --scheduler tcp://host:8786 --grid 20 --csv study.csv
    python3 examples/sweep.py --mode serial          # or threads: no cluster at all

A variant the library refuses is reported with its parameters, and the sweep goes on.
"""
import argparse
import concurrent.futures
import contextlib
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


def variant_resonances(cones, leadpipe, flare, settings=SETTINGS, count=RESONANCES):
    """(first resonances, None) for one variant, or (None, the library's refusal)."""
    try:
        simulator = vum.Simulator(**settings)
        chain = [simulator.element("Cone", length=length, r1=r1, r2=r2)
                 for length, r1, r2 in variant_cones(cones, leadpipe, flare)]
        return first_resonances(simulator.circuit(*chain).impedance(), count), None
    except vum.Error as refusal:
        return None, str(refusal)


def grid(size):
    """(lead-pipe factor, flare) pairs: 0.8-1.2 times the lead pipe, flare 0.6-1.4."""
    return [(float(leadpipe), float(flare)) for leadpipe in np.linspace(0.8, 1.2, size)
            for flare in np.linspace(0.6, 1.4, size)]


def sweep_serial(cones, variants, settings=SETTINGS, count=RESONANCES):
    return [variant_resonances(cones, leadpipe, flare, settings, count)
            for leadpipe, flare in variants]


def sweep_threads(cones, variants, settings=SETTINGS, count=RESONANCES, threads=2):
    # VUM releases the GIL while it calculates, so threads of one process run side by side.
    with concurrent.futures.ThreadPoolExecutor(threads) as pool:
        return list(pool.map(lambda variant: variant_resonances(cones, *variant, settings, count),
                             variants))


def sweep_dask(client, cones, variants, settings=SETTINGS, count=RESONANCES, show_progress=True):
    from dask.distributed import progress
    # Under keys of its own: scattered under the keys its contents hash to, a second sweep of the
    # same bore on a client gets the keys of the first one's data while that is being released,
    # and its tasks are cancelled for want of it.
    cones_on_cluster = client.scatter(cones, broadcast=True, hash=False)
    futures = client.map(variant_resonances, [cones_on_cluster] * len(variants),
                         [leadpipe for leadpipe, _ in variants], [flare for _, flare in variants],
                         settings=settings, count=count)
    if show_progress:
        with contextlib.redirect_stdout(sys.stderr):  # stdout carries the table
            progress(futures)
        print(file=sys.stderr)
    return client.gather(futures)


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
                        help="a running Dask scheduler; default: a LocalCluster of two workers")
    parser.add_argument("--mode", choices=["dask", "serial", "threads"], default="dask")
    parser.add_argument("--grid", type=int, default=5, help="values per parameter (default 5)")
    parser.add_argument("--csv", type=pathlib.Path, help="write the table here")
    args = parser.parse_args()

    cones = read_cones()
    variants = grid(args.grid)
    began = time.perf_counter()
    if args.mode == "serial":
        results = sweep_serial(cones, variants)
    elif args.mode == "threads":
        results = sweep_threads(cones, variants)
    else:
        from dask.distributed import Client, LocalCluster
        cluster = None if args.scheduler else LocalCluster(
            n_workers=2, threads_per_worker=1, host="127.0.0.1", dashboard_address=None)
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
