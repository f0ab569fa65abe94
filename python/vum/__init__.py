"""VUM, the acoustic simulation library of Kalvori, from Python.

Lengths and radii in cm, frequencies in Hz, temperature in degrees Celsius, impedance in
acoustic ohms (Pa s/m^3)::

    import vum
    trumpet = vum.read_bore_list("examples/trumpet.txt", fmin=20, fmax=2000)
    result = trumpet.impedance()      # fields "frequency" and "impedance" (complex)

Every refusal of the library raises vum.Error (a ValueError) with the library's message.
"""

from ._vum import Circuit, Element, Error, ReadWarning, Simulator, version
from ._vum import _read_bore_list, _read_instrument

__all__ = ["Circuit", "Element", "Error", "ReadWarning", "Simulator", "read_bore_list",
           "read_instrument", "version"]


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
