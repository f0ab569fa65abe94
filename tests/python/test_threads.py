# The GIL is released while the library calculates, so other Python threads run meanwhile; each
# thread reads its own refusals; a calculation takes the threads it is given; and Ctrl-C stops a
# calculation on the main thread.
import functools
import io
import os
import signal
import threading
import time

import numpy as np
import pytest

import vum


def trumpet(examples, fstep):
    return vum.read_bore_list(examples / "trumpet.txt", fmin=20, fmax=2000, fstep=fstep)


def test_other_threads_run_python_while_a_calculation_computes(examples):
    # The progress function is a builtin (print into a log), which runs no Python code, so with
    # the GIL held from the first report to the last nothing could come between them in the
    # log. Another thread adds a tick after each report it sees, which it can only do while the
    # calculation computes with the GIL released.
    circuit = trumpet(examples, fstep=0.5)
    log = io.StringIO()
    stop = threading.Event()

    def tick():
        seen = 0
        while not stop.is_set():
            if log.tell() != seen:
                log.write("tick\n")
                seen = log.tell()

    ticker = threading.Thread(target=tick)
    ticker.start()
    try:
        # A tick may miss a short calculation on a busy machine; it cannot miss every one.
        for _ in range(1000):
            log.seek(0)
            log.truncate()
            circuit.impedance(functools.partial(print, file=log), threads=1)
            lines = log.getvalue().splitlines()
            reports = [i for i, line in enumerate(lines) if line != "tick"]
            if "tick" in lines[reports[0]:reports[-1]]:
                break
        else:
            pytest.fail("no other thread ran while a calculation computed")
    finally:
        stop.set()
        ticker.join()


def test_each_thread_reads_its_own_refusal():
    # Two threads whose calculations are refused at once, with the GIL released, for different
    # reasons: each must be told its own.
    too_high = vum.Simulator(fmax=200000)
    empty = vum.Simulator()
    circuits = {"the highest frequency": too_high.circuit(too_high.element("Cylinder")),
                "is empty": empty.circuit()}
    wrong = []

    def refuse(reason, circuit):
        for _ in range(20000):
            try:
                circuit.impedance()
            except vum.Error as refusal:
                if reason not in str(refusal):
                    wrong.append(str(refusal))

    threads = [threading.Thread(target=refuse, args=item) for item in circuits.items()]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert not wrong, wrong[:3]


def test_threads_give_the_same_curve_and_bad_counts_are_refused(examples):
    circuit = trumpet(examples, fstep=1)
    alone = circuit.impedance(threads=1)
    for threads in (0, 2, 7):
        np.testing.assert_array_equal(circuit.impedance(threads=threads), alone)
    with pytest.raises(vum.Error, match="count of threads -1 is out of range"):
        circuit.impedance(threads=-1)
    with pytest.raises(TypeError):
        circuit.impedance(None, 2)  # threads is given by name


def test_keyboard_interrupt_stops_a_long_calculation():
    # Seconds of work on the one thread it is given, if it ran to its end, against the
    # millisecond the interrupting thread needs once the first report is in. The progress
    # function is a builtin (it records message by fraction), which runs no Python code where a
    # signal handler could run: only the module's own check for signals between reports can
    # stop the calculation.
    simulator = vum.Simulator(modes=8, fmax=2000, fstep=0.01)
    circuit = simulator.circuit(simulator.element("Besselhorn", length=30, r1=0.6, r2=3,
                                                  flare=0.7))
    reports = {}
    calculating = threading.Event()

    def interrupt_once_calculating():
        while not reports:  # the first report comes from inside the calculation
            time.sleep(0.001)
        os.kill(os.getpid(), signal.SIGINT)
        calculating.set()

    threading.Thread(target=interrupt_once_calculating, daemon=True).start()
    with pytest.raises(KeyboardInterrupt):
        circuit.impedance(reports.__setitem__, threads=1)
    assert calculating.is_set()
    assert max(reports) < 1
    # The library is left in order: the next calculation runs to its end.
    simulator.fmax = 100
    simulator.fstep = 1
    assert len(circuit.impedance()) == 91  # 10 to 100 Hz in steps of 1 Hz
