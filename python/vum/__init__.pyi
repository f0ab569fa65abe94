# Type stubs of the vum package. Their docstrings are summaries; those of the package itself
# give the parameters, what is raised, and examples.
from typing import Any, Optional, overload

import numpy as np
import numpy.typing as npt

from ._vum import Circuit as Circuit, Element as Element, Error as Error
from ._vum import Path, ReadWarning as ReadWarning, Simulator as Simulator, version as version
from ._vum import prototypes as prototypes

def read_bore_list(path: Path, *, fmin: Optional[float] = ..., fmax: Optional[float] = ...,
                   fstep: Optional[float] = ..., modes: Optional[int] = ...,
                   temperature: Optional[float] = ..., losses: Optional[bool] = ...) -> Circuit:
    """The circuit of a bore list, made in a new Simulator with the settings given."""

def read_instrument(path: Path, *, fmin: Optional[float] = ..., fmax: Optional[float] = ...,
                    fstep: Optional[float] = ..., modes: Optional[int] = ...,
                    temperature: Optional[float] = ..., losses: Optional[bool] = ...) -> Circuit:
    """The circuit of an instrument file, branch files as side branches, in a new Simulator."""

def read_circuit(path: Path, start: Optional[str] = None, *, fmin: Optional[float] = ...,
                 fmax: Optional[float] = ..., fstep: Optional[float] = ...,
                 modes: Optional[int] = ..., temperature: Optional[float] = ...,
                 losses: Optional[bool] = ...) -> Circuit:
    """The circuit of a circuit file (.kalvori) from its start block, in a new Simulator with
    the file's settings, the settings given overriding them."""

def read_measured(path: Path, *, form: Optional[str] = None) -> npt.NDArray[np.void]:
    """A measured input impedance from a CSV or text file, in impedance()'s fields; form
    ("re-im" or "mag-phase") when its header names none."""

PEAK_FIELDS: list[tuple[str, str]]
TUNING_FIELDS: list[tuple[str, str]]
PLAYED_FIELDS: list[tuple[str, str]]

@overload
def peaks(result: list[Any] | tuple[Any, ...], minima: bool = False,
          a4: float = 440.0, measured: bool = False) -> list[npt.NDArray[np.void]]:
    """The resonances of each curve, found with the GIL released once."""
@overload
def peaks(result: Any, minima: bool = False, a4: float = 440.0,
          measured: bool = False) -> npt.NDArray[np.void]:
    """The resonances of a calculated curve: kind, frequency, magnitude, q, note, cents, ratio,
    ratio_cents."""
