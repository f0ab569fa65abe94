"""VUM, the acoustic simulation library of Kalvori, from Python.

Lengths and radii in cm, frequencies in Hz, temperature in degrees Celsius, impedance in
acoustic ohms (Pa s/m^3). A circuit is read from a file (read_bore_list, read_instrument,
read_circuit) or built of a Simulator's elements; its impedance() has the fields "frequency"
and "impedance" (complex), and peaks() finds its resonances. read_measured() reads a measured
curve into the same fields.

Every refusal of the library raises vum.Error (a ValueError) with the library's message.
The examples of the docstrings take vum as imported.

Examples
--------
>>> import vum
>>> simulator = vum.Simulator(fmin=100, fmax=1000)
>>> pipe = simulator.circuit(simulator.element("Cylinder", length=30, radius=0.75))
>>> result = pipe.impedance()
>>> result.dtype.names
('frequency', 'impedance')
>>> print(f"first peak at {vum.peaks(result)['frequency'][0]:.0f} Hz")
first peak at 277 Hz
>>> vum.version.startswith("VUM ")
True
"""

import numpy as _np

from ._vum import Circuit, Element, Error, ReadWarning, Simulator, prototypes, version
from ._vum import _read_bore_list, _read_circuit, _read_instrument, _read_measured, _resonances
from ._vum import _resonances_of_each

__all__ = ["Circuit", "Element", "Error", "ReadWarning", "Simulator", "peaks", "prototypes",
           "read_bore_list", "read_circuit", "read_instrument", "read_measured", "version"]

PEAK_FIELDS = [("kind", "U7"), ("frequency", "f8"), ("magnitude", "f8"), ("q", "f8"),
               ("note", "U8"), ("cents", "f8"), ("ratio", "f8"), ("ratio_cents", "f8")]
_PEAK_DTYPE = _np.dtype(PEAK_FIELDS)

# Circuit.tuning()'s fields: a fingering's name, the note it should play and its frequency, the
# frequency it plays at, its deviation in cents, the resonance's Q and |Z|.
TUNING_FIELDS = [("fingering", "U100"), ("note", "U8"), ("target_hz", "f8"), ("frequency", "f8"),
                 ("cents", "f8"), ("q", "f8"), ("magnitude", "f8")]
# Circuit.tuning(played=True) adds what each fingering plays in the time domain, and its cents.
PLAYED_FIELDS = [("played_hz", "f8"), ("played_cents", "f8")]


def read_bore_list(path, **settings):
    """The circuit of a bore list: a cone from each (position, diameter) pair, in cm, to the next.

    The circuit is made in a new Simulator(**settings), its .simulator.

    Parameters
    ----------
    path : str or path-like
    **settings
        fmin, fmax, fstep, modes, temperature, losses, as Simulator takes them.

    Returns
    -------
    Circuit

    Raises
    ------
    vum.Error
        When the file is unreadable or describes no element, or a setting is refused.
    TypeError
        When a setting is unknown, or is neither a number nor an expression text.

    Warns
    -----
    vum.ReadWarning
        For lines read doubtfully.

    Examples
    --------
    >>> import pathlib, tempfile
    >>> with tempfile.TemporaryDirectory() as folder:
    ...     path = pathlib.Path(folder, "bore.txt")
    ...     _ = path.write_text("0 1.2  10 1.2  30 2.4")
    ...     circuit = vum.read_bore_list(path, fmax=1000)
    >>> [(part.prototype, part["length"], part["r1"], part["r2"]) for part in circuit.parts]
    [('Cone', 10.0, 0.6, 0.6), ('Cone', 20.0, 0.6, 1.2)]
    >>> circuit.simulator.fmax
    1000.0
    """
    return _read_bore_list(path, Simulator(**settings))


def read_instrument(path, **settings):
    r"""The circuit of an instrument file, its branch files read as side-branch circuits.

    A relative branch file name is looked for as written, then beside the file naming it. The
    circuit is made in a new Simulator(**settings), its .simulator.

    Parameters
    ----------
    path : str or path-like
    **settings
        fmin, fmax, fstep, modes, temperature, losses, as Simulator takes them.

    Returns
    -------
    Circuit

    Raises
    ------
    vum.Error
        When the file is unreadable or describes no element, or a setting is refused.
    TypeError
        When a setting is unknown, or is neither a number nor an expression text.

    Warns
    -----
    vum.ReadWarning
        For lines skipped.

    Examples
    --------
    >>> import pathlib, tempfile
    >>> with tempfile.TemporaryDirectory() as folder:
    ...     _ = pathlib.Path(folder, "hole.ins").write_text("Tone hole\n1, 0.4, 0.4\n7, 1\n")
    ...     tube = pathlib.Path(folder, "tube.ins")
    ...     _ = tube.write_text("Tube\n1, 30, 0.75\n4, hole.ins\n1, 25, 0.75\n7, 1\n")
    ...     circuit = vum.read_instrument(tube)
    >>> [part.name for part in circuit.parts]
    ['Cyl', 'BranchCircuit0', 'Cyl2', 'Term1']
    >>> circuit.parts[1].parts
    [<vum.Element 'Cyl1'>, <vum.Element 'Term'>]
    """
    return _read_instrument(path, Simulator(**settings))


def read_circuit(path, start=None, **settings):
    """The circuit of a circuit file (.kalvori), built as vum-impedance --circuit builds it.

    The calculated chain starts at the block named start, by default the one block that no wire
    feeds, and follows the wires: the last wire of an output continues the chain, every earlier
    one starts a side branch. Every block with a prototype becomes an element named after it, in
    a new Simulator (the circuit's .simulator) with the file's settings; settings given here
    (fmin, fmax, fstep, modes, temperature, losses) override them.

    Parameters
    ----------
    path : str or path-like
    start : str, optional
        The name of the block the chain starts at.
    **settings
        fmin, fmax, fstep, modes, temperature, losses, as Simulator takes them.

    Returns
    -------
    Circuit

    Raises
    ------
    vum.Error
        For an unreadable or malformed file, a block or parameter the library refuses, and a
        start that is unknown or, when not given, ambiguous.
    TypeError
        When a setting is unknown, or is neither a number nor an expression text.

    Warns
    -----
    vum.ReadWarning
        For a block reached a second time, which is left out.

    Examples
    --------
    >>> import json, pathlib, tempfile
    >>> tube = {"name": "Tube", "prototype": "Cylinder", "left": 50, "top": 60,
    ...         "parameters": {"length": "30", "radius": "0.75"}}
    >>> document = {"format": "kalvori-circuit", "version": 1, "snapToGrid": False,
    ...             "simulator": {"FrequencyStep": "1"}, "blocks": [tube], "wires": []}
    >>> with tempfile.TemporaryDirectory() as folder:
    ...     path = pathlib.Path(folder, "tube.kalvori")
    ...     _ = path.write_text(json.dumps(document))
    ...     circuit = vum.read_circuit(path, fmax=1000)
    >>> circuit.parts, circuit.simulator.fstep, circuit.simulator.fmax
    ([<vum.Element 'Tube'>], 1.0, 1000.0)
    """
    return _read_circuit(path, Simulator(), start, settings)


def read_measured(path, *, form=None):
    """A measured input impedance, read from a CSV or text file into impedance()'s fields.

    Each line gives a frequency (Hz) with the real and imaginary parts of Z, or with |Z| and its
    phase in degrees (acoustic ohms). Columns are separated by commas, semicolons, tabs or
    blanks, whichever the file uses; with any but commas a decimal comma reads as a point. A
    header line names the columns ("frequency", "re"/"real", "im"/"imag", "mag"/"abs"/"|Z|",
    "phase"/"deg", "rad" for radians) and may give units ("kHz", "kOhm", "MOhm"); without one
    the first three columns are read in the form given, by default real and imaginary parts.
    Lines starting with "#" or "%" are comments.

    Parameters
    ----------
    path : str or path-like
    form : {None, "re-im", "mag-phase"}, optional
        The form of a file whose header names none.

    Returns
    -------
    numpy.ndarray
        Fields "frequency" (Hz, rising) and "impedance" (complex, Pa s/m^3), as
        Circuit.impedance() returns them; vum.peaks(curve, measured=True) finds its resonances
        despite its noise.

    Raises
    ------
    vum.Error
        When the file cannot be read, gives fewer than 3 points or frequencies out of order, or
        form is none of those above.

    Warns
    -----
    vum.ReadWarning
        For the lines skipped (not numbers, not finite, a repeated frequency), and for a file
        without header read in the default form.

    Examples
    --------
    >>> import pathlib, tempfile
    >>> with tempfile.TemporaryDirectory() as folder:
    ...     path = pathlib.Path(folder, "measured.csv")
    ...     _ = path.write_text("Frequency (Hz);|Z| (MOhm);Phase (deg)\\n"
    ...                         "100;1,5;0\\n101;2,5;90\\n102;2;-90\\n")
    ...     curve = vum.read_measured(path)
    >>> simulator = vum.Simulator(fmax=20)
    >>> curve.dtype == simulator.circuit(simulator.element("Cylinder")).impedance().dtype
    True
    >>> curve["frequency"].tolist(), curve["impedance"][1].round(3)
    ([100.0, 101.0, 102.0], 2500000j)
    """
    return _read_measured(path, form)


def peaks(result, minima=False, a4=440.0, measured=False):
    """The resonances of a calculated curve, found as the program and vum-impedance find them.

    result is what Circuit.impedance() returns (or anything with its "frequency" and
    "impedance" fields). The answer is a structured array in order of frequency with the fields
    kind ("peak", or "minimum" when minima are asked for), frequency (Hz, interpolated between
    the samples), magnitude (|Z|, acoustic ohms), q (quality factor), note (nearest
    equal-tempered note, A4 tuned to a4 Hz) and cents (the deviation from it), ratio (frequency
    over the first peak's) and ratio_cents (its deviation from the nearest whole number).

    result may also be a list of curves (those of Circuit.impedances(), its refusals left out):
    the answer is then a list of tables, in order, found with the GIL released once.

    A measured curve (read_measured's) is noisy: with measured=True a peak counts only where
    |Z| falls by 3 dB on each side before a higher one, and its frequency, height and Q come
    from a least-squares fit over its half-power band instead of its three nearest points.

    Parameters
    ----------
    result : numpy.ndarray, or a list or tuple of them
    minima : bool, default False
    a4 : float, default 440.0
    measured : bool, default False

    Returns
    -------
    numpy.ndarray, or a list of them
        The fields are those of PEAK_FIELDS.

    Raises
    ------
    vum.Error
        When result has no "frequency" or "impedance" field, when its frequencies do not rise
        or are not finite, when an impedance is not finite, and when a4 is not above 0.
    TypeError
        When a "frequency" or "impedance" field is not a one-dimensional array of numbers.

    Examples
    --------
    >>> simulator = vum.Simulator(fmin=100, fmax=1000)
    >>> pipe = simulator.element("Cylinder", length=30, radius=0.75)
    >>> result = simulator.circuit(pipe).impedance()
    >>> table = vum.peaks(result)
    >>> table.dtype.names == tuple(name for name, _ in vum.PEAK_FIELDS)
    True
    >>> first, second = table[:2]
    >>> print(f"{first['frequency']:.0f} Hz {first['note']}, then {second['ratio']:.2f} times")
    277 Hz C#4, then 3.02 times
    >>> len(vum.peaks([result, result]))
    2
    """
    if isinstance(result, (list, tuple)):
        return _resonances_of_each(result, minima, a4, measured, _PEAK_DTYPE)
    return _resonances(result, minima, a4, measured, _PEAK_DTYPE)
