# The GIL is released while the library calculates, so calculations on two threads run inside
# the library at the same time; and Ctrl-C stops a calculation on the main thread.
import os
import signal
import threading
import time

import pytest

import vum


def trumpet(examples, fstep):
    return vum.read_bore_list(examples / "trumpet.txt", fmin=20, fmax=2000, fstep=fstep)


def test_two_threads_calculate_inside_the_library_at_the_same_time(examples):
    reports = []  # (thread, fraction), in the order the reports arrive
    started = {"A": threading.Event(), "B": threading.Event()}
    failures = []

    def calculate(name, other):
        circuit = trumpet(examples, fstep=0.02)  # long enough for a loaded machine to interleave

        def progress(fraction, message):
            reports.append((name, fraction))
            if fraction == 0:  # both start before either computes, however the threads run
                started[name].set()
                return started[other].wait(60)
            return True

        try:
            circuit.impedance(progress)
        except Exception as error:  # reported below, with the thread it happened on
            failures.append((name, error))

    threads = [threading.Thread(target=calculate, args=("A", "B")),
               threading.Thread(target=calculate, args=("B", "A"))]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert not failures

    # Held GIL: one calculation would run from its first report to its end while the other
    # waits, so none of its mid-calculation reports could fall between two of the other's.
    def between(name, other):
        own = [i for i, (who, f) in enumerate(reports) if who == name and 0 < f < 1]
        return any(own[0] < i < own[-1] for i, (who, f) in enumerate(reports)
                   if who == other and 0 < f < 1)

    assert between("A", "B") and between("B", "A"), reports


def test_keyboard_interrupt_stops_a_long_calculation():
    # Several seconds of work if it ran to its end. The progress function is a builtin (it
    # records message by fraction), which runs no Python code where a signal handler could
    # run: only the module's own check for signals between reports can stop the calculation.
    simulator = vum.Simulator(modes=4, fmax=2000, fstep=1)
    circuit = simulator.circuit(simulator.element("Besselhorn", length=30, r1=0.6, r2=3,
                                                  flare=0.7))
    reports = {}

    def interrupt_once_calculating():
        for _ in range(60000):
            if reports:
                os.kill(os.getpid(), signal.SIGINT)
                return
            time.sleep(0.001)

    threading.Thread(target=interrupt_once_calculating, daemon=True).start()
    with pytest.raises(KeyboardInterrupt):
        circuit.impedance(reports.__setitem__)
    assert max(reports) < 1
    # The library is left in order: the next calculation runs to its end.
    simulator.fmax = 100
    assert len(circuit.impedance()) == 91  # 10 to 100 Hz in steps of 1 Hz
