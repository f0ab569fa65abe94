#!/usr/bin/env python3
"""A global search for a circuit file's tuning from many starts, spread over a Dask cluster.

Every start is a design drawn within the bounds of the file's free parameters (the points of a
Halton sequence, which cover the bounds evenly however many are taken), brought in tune from
there by BOBYQA on a worker (vum's Circuit.optimise); the best design of all is the result, as
the weighted sum of its fingerings' squared deviations in cents judges it. The starts are
independent, so the search takes as many cores as the cluster has.

    python3 examples/multistart.py examples/six-hole-reed.kalvori          # a LocalCluster
    python3 examples/multistart.py FILE --starts 64 --scheduler tcp://host:8786 -o tuned.kalvori
    python3 examples/multistart.py FILE --mode serial                       # no cluster at all

A start the library refuses (a dependent parameter out of its range) counts as no result.
"""
import argparse
import json
import math
import pathlib
import sys

import vum


def free_parameters(path):
    """The file's free parameters as ("Block.parameter", min, max)."""
    document = json.loads(pathlib.Path(path).read_text(encoding="utf-8"))
    return [(f"{free['block']}.{free['parameter']}", free["min"], free["max"])
            for free in document.get("optimise", {}).get("free", [])]


def radical_inverse(index, base):
    """The index-th point of van der Corput's sequence in the base: its digits mirrored."""
    point, scale = 0.0, 1.0 / base
    while index:
        index, digit = divmod(index, base)
        point += digit * scale
        scale /= base
    return point


def primes(count):
    found = []
    candidate = 2
    while len(found) < count:
        if all(candidate % p for p in found):
            found.append(candidate)
        candidate += 1
    return found


def starts(free, count):
    """count designs spread over the bounds: a Halton point per start, one prime per parameter."""
    bases = primes(len(free))
    return [{target: low + radical_inverse(index, base) * (high - low)
             for (target, low, high), base in zip(free, bases)}
            for index in range(1, count + 1)]


def cost(tuning, weights):
    return sum(weight * float(cents) ** 2 for weight, cents in zip(weights, tuning["cents"]))


def weights_of(path):
    document = json.loads(pathlib.Path(path).read_text(encoding="utf-8"))
    return [row.get("weight", 1.0) for row in document["fingerings"]["rows"]]


def tune_from(path, start):
    """(cost, values, evaluations) of the design tuned from the start, or (inf, None, 0) when
    the library refuses the start."""
    circuit = vum.read_circuit(path)
    try:
        circuit.simulator.assign("; ".join(f"{target} = {value!r}"
                                           for target, value in start.items()))
        result = circuit.optimise(threads=1)
    except vum.Error:
        return math.inf, None, 0
    return cost(result["after"], weights_of(path)), result["values"], result["evaluations"]


def best(results):
    return min(results, key=lambda result: result[0])


def search_serial(path, designs):
    return best(tune_from(path, start) for start in designs)


def search_dask(path, designs, scheduler=None, workers=None):
    from distributed import Client, LocalCluster
    if scheduler:
        with Client(scheduler) as client:
            return best(client.gather(client.map(tune_from, [path] * len(designs), designs)))
    with LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                      dashboard_address=None) as cluster, Client(cluster) as client:
        return best(client.gather(client.map(tune_from, [path] * len(designs), designs)))


def write_tuned(path, values, output):
    """The circuit file with the values written in, all else as it was."""
    document = json.loads(pathlib.Path(path).read_text(encoding="utf-8"))
    for block in document["blocks"]:
        for name in block["parameters"]:
            target = f"{block['name']}.{name}"
            if target in values:
                block["parameters"][name] = repr(values[target])
    pathlib.Path(output).write_text(json.dumps(document, indent=1) + "\n", encoding="utf-8")


def main(arguments=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("file", help="a circuit file with a fingering table and free parameters")
    parser.add_argument("--starts", type=int, default=16, help="designs to start from")
    parser.add_argument("--mode", choices=["dask", "serial"], default="dask")
    parser.add_argument("--scheduler", help="a Dask scheduler's address (default: a LocalCluster)")
    parser.add_argument("--workers", type=int, help="the LocalCluster's workers (default: a core each)")
    parser.add_argument("-o", "--output", help="write the tuned circuit file here")
    options = parser.parse_args(arguments)
    free = free_parameters(options.file)
    if not free:
        parser.error(f"{options.file} has no free parameters")
    designs = starts(free, options.starts)
    if options.mode == "serial":
        found, values, evaluations = search_serial(options.file, designs)
    else:
        found, values, evaluations = search_dask(options.file, designs, options.scheduler,
                                                 options.workers)
    if values is None:
        print("no start could be tuned", file=sys.stderr)
        return 1
    print(f"best of {len(designs)} starts: {found:.6g} cents squared, weighted "
          f"({evaluations} evaluations)")
    for target, value in values.items():
        print(f"{target} = {value!r}")
    if options.output:
        write_tuned(options.file, values, options.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
