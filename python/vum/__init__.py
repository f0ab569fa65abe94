"""VUM, the acoustic simulation library of Kalvori, from Python.

Lengths and radii in cm, frequencies in Hz, temperature in degrees Celsius, impedance in
acoustic ohms (Pa s/m^3)::

    import vum
    trumpet = vum.read_bore_list("examples/trumpet.txt", fmin=20, fmax=2000)
    result = trumpet.impedance()      # fields "frequency" and "impedance" (complex)

Every refusal of the library raises vum.Error (a ValueError) with the library's message.
"""

import numpy as _np

from ._vum import Circuit, Element, Error, ReadWarning, Simulator, version
from ._vum import _read_bore_list, _read_circuit, _read_instrument, _resonances
from ._vum import _resonances_of_each

__all__ = ["Circuit", "Element", "Error", "ReadWarning", "Simulator", "peaks", "read_bore_list",
           "read_circuit", "read_instrument", "version"]

PEAK_FIELDS = [("kind", "U7"), ("frequency", "f8"), ("magnitude", "f8"), ("q", "f8"),
               ("note", "U8"), ("cents", "f8"), ("ratio", "f8"), ("ratio_cents", "f8")]
_PEAK_DTYPE = _np.dtype(PEAK_FIELDS)


def read_bore_list(path, **settings):
    """The circuit of a bore list: a cone from each (position, diameter) pair, in cm, to the next.

    The circuit is made in a new Simulator(**settings), its .simulator. Lines read doubtfully
    are reported as vum.ReadWarning; an unreadable file, or one describing no element, raises
    vum.Error.
    """
    return _read_bore_list(path, Simulator(**settings))


def read_instrument(path, **settings):
    """The circuit of an instrument file, its branch files read as side-branch circuits.

    A relative branch file name is looked for as written, then beside the file naming it. The
    circuit is made in a new Simulator(**settings), its .simulator. Lines skipped are reported
    as vum.ReadWarning; an unreadable file, or one describing no element, raises vum.Error.
    """
    return _read_instrument(path, Simulator(**settings))


def read_circuit(path, start=None, **settings):
    """The circuit of a circuit file (.kalvori), built as vum-impedance --circuit builds it.

    The calculated chain starts at the block named start, by default the one block that no wire
    feeds, and follows the wires: the last wire of an output continues the chain, every earlier
    one starts a side branch. Every block with a prototype becomes an element named after it, in
    a new Simulator (the circuit's .simulator) with the file's settings; settings given here
    (fmin, fmax, fstep, modes, temperature, losses) override them. A block reached a second time
    is left out and reported as vum.ReadWarning. An unreadable or malformed file, a block or
    parameter the library refuses, and a start that is unknown or, when not given, ambiguous
    raise vum.Error.
    """
    return _read_circuit(path, Simulator(), start, settings)


def peaks(result, minima=False, a4=440.0):
    """The resonances of a calculated curve, found as the program and vum-impedance find them.

    result is what Circuit.impedance() returns (or anything with its "frequency" and
    "impedance" fields). The answer is a structured array in order of frequency with the fields
    kind ("peak", or "minimum" when minima are asked for), frequency (Hz, interpolated between
    the samples), magnitude (|Z|, acoustic ohms), q (quality factor), note (nearest
    equal-tempered note, A4 tuned to a4 Hz) and cents (the deviation from it), ratio (frequency
    over the first peak's) and ratio_cents (its deviation from the nearest whole number).

    result may also be a list of curves (those of Circuit.impedances(), its refusals left out):
    the answer is then a list of tables, in order, found with the GIL released once.
    """
    if isinstance(result, (list, tuple)):
        return _resonances_of_each(result, minima, a4, _PEAK_DTYPE)
    return _resonances(result, minima, a4, _PEAK_DTYPE)
