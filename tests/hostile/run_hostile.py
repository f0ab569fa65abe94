"""Runs every hostile circuit file through vum-impedance, Python's vum.read_circuit (and the
calculation of what it builds) and the program, each run bounded in time and memory: none may
crash, hang, flood its output, raise anything but vum.Error, or take a file it must refuse.

  run_hostile.py --tool VUM_IMPEDANCE [--program OPEN_IN_PROGRAM] [--python PYTHON]
                 [--only TEXT ...] [--quick] [--seconds 10] [--memory-mb 1024] [--jobs 3]
                 [--keep DIR]

--python runs the Python part with that interpreter (vum importable through PYTHONPATH);
--quick leaves out the files of many thousands of blocks, which take seconds each (the suite
runs it so); --memory-mb 0 sets no memory bound (a sanitizer's build reserves more address space than that).
Exits 1 when a run went wrong, listing each.
"""
import argparse
import concurrent.futures
import os
import pathlib
import resource
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import hostile_circuits  # noqa: E402
from hostile_circuits import EITHER, READ, REFUSED  # noqa: E402

# What a reader may write about one file: a refusal quotes an offending text in part only.
LONGEST_OUTPUT = 4000

PYTHON_READER = """
import sys, vum
try:
    circuit = vum.read_circuit(sys.argv[1])
except vum.Error as refusal:
    print("refused:", refusal)
    sys.exit(3)
try:
    circuit.impedance()
except vum.Error as refusal:
    print("calculation refused:", refusal)
print("read")
"""


class Bounds:
    def __init__(self, seconds, memory_mb):
        self.seconds, self.memory = seconds, memory_mb << 20

    def run(self, command, keep_standard_output=True):
        def limit():
            if self.memory:
                resource.setrlimit(resource.RLIMIT_AS, (self.memory, self.memory))
        environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", OPENBLAS_NUM_THREADS="1")
        try:
            done = subprocess.run(command, stdout=subprocess.PIPE if keep_standard_output
                                  else subprocess.DEVNULL, stderr=subprocess.PIPE,
                                  timeout=self.seconds, preexec_fn=limit, env=environment,
                                  stdin=subprocess.DEVNULL)
        except subprocess.TimeoutExpired:
            return None, "", f"did not end within {self.seconds} s"
        output = ((done.stdout or b"") + done.stderr).decode("utf-8", "replace")
        return done.returncode, output, None


def verdict(case, code, output, timeout, accepted):
    """What went wrong in one run, or None; accepted: whether the reader took the file."""
    if timeout:
        return timeout
    if code < 0:
        return f"died of signal {-code}: {output[-500:]}"
    if len(output) > LONGEST_OUTPUT:
        return f"wrote {len(output)} characters"
    if case.expect == REFUSED and accepted:
        return "took a file it must refuse: " + output[-300:]
    if case.expect == READ and not accepted:
        return "refused a file it must take: " + output[-300:]
    return None


def check_tool(case, tool, bounds):
    # Only its messages count: the curve it writes is no flood.
    code, output, timeout = bounds.run([tool, "--circuit", str(case.path)], False)
    if timeout or code < 0:
        return verdict(case, code or 0, output, timeout, False)
    if code not in (0, 1):
        return f"ended with status {code}: {output[-300:]}"
    if code == 1 and not output.strip():
        return "failed without a word"
    # A circuit it reads may still be refused by the calculation, with a message: whether the
    # reading took it, Python and the program tell.
    return verdict(case, code, output, None, code == 0 or case.expect == READ)


def check_python(case, python, bounds):
    code, output, timeout = bounds.run([python, "-c", PYTHON_READER, str(case.path)])
    if timeout or code < 0:
        return verdict(case, code or 0, output, timeout, False)
    if code not in (0, 3):
        return "raised what is not vum.Error: " + output[-800:]
    return verdict(case, code, output, None, code == 0)


def check_program(case, program, bounds):
    code, output, timeout = bounds.run([program, str(case.path)])
    if timeout or code is None or code < 0:
        return verdict(case, code or 0, output, timeout, False)
    if code != 0:
        return f"ended with status {code}: {output[-300:]}"
    lines = output.splitlines()
    messages = [line for line in lines if line.startswith("message: ")]
    blocks = [int(line.split()[1]) for line in lines if line.startswith("blocks: ")]
    if not blocks:
        return "did not finish: " + output[-300:]
    if case.expect == REFUSED and blocks[0] != 0:
        return f"holds {blocks[0]} blocks of a file it must refuse"
    if case.expect == REFUSED and not messages:
        return "refused without a message"
    if case.expect == READ and (messages or blocks[0] != case.blocks):
        return f"holds {blocks[0]} of {case.blocks} blocks: " + " | ".join(messages)[:300]
    return verdict(case, code, output, None, not messages)


def main():
    options = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    options.add_argument("--tool", required=True)
    options.add_argument("--program")
    options.add_argument("--python")
    options.add_argument("--only", nargs="*")
    options.add_argument("--quick", action="store_true")
    options.add_argument("--seconds", type=float, default=10)
    options.add_argument("--memory-mb", type=int, default=1024)
    options.add_argument("--jobs", type=int, default=3)
    options.add_argument("--keep", help="write the files into this folder and leave them there")
    arguments = options.parse_args()
    bounds = Bounds(arguments.seconds, arguments.memory_mb)

    folder = arguments.keep or tempfile.mkdtemp(prefix="hostile-circuits-")
    try:
        cases = hostile_circuits.write_all(folder, arguments.only, not arguments.quick)
        checks = [("vum-impedance", lambda c: check_tool(c, arguments.tool, bounds))]
        if arguments.python:
            checks.append(("python", lambda c: check_python(c, arguments.python, bounds)))
        if arguments.program:
            checks.append(("program", lambda c: check_program(c, arguments.program, bounds)))
        runs = [(case, name, check) for case in cases for name, check in checks]
        with concurrent.futures.ThreadPoolExecutor(arguments.jobs) as pool:
            results = list(pool.map(lambda run: run[2](run[0]), runs))
    finally:
        if not arguments.keep:
            subprocess.run(["chmod", "-R", "u+rwX", folder])
            subprocess.run(["rm", "-rf", folder])
    failures = [(case, name, problem)
                for (case, name, _), problem in zip(runs, results) if problem]
    for case, name, problem in failures:
        print(f"{case.name} ({case.expect}) through {name}: {problem}")
    print(f"{len(cases)} hostile circuit files, {len(runs)} runs, {len(failures)} went wrong")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
