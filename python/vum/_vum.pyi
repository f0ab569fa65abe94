# Type stubs of the compiled part of the vum package. Their docstrings are summaries; those of
# the module itself give the parameters, what is raised, and examples.
from os import PathLike
from typing import Callable, Mapping, Optional, Sequence, Union

import numpy as np
import numpy.typing as npt

version: str

def prototypes() -> dict[str, dict[str, str]]:
    """The library's prototypes, each with its parameters' descriptions."""
"""The library's name and version, e.g. "VUM 1.0"."""

Value = Union[float, int, str]
"""A parameter value: a number, or an expression text naming other parameters."""

Path = Union[str, bytes, PathLike[str], PathLike[bytes]]

ProgressFunction = Callable[[float, str], Optional[bool]]
"""Called as progress(fraction, message); returning False stops the calculation."""

class Error(ValueError):
    """A refusal of the simulation library, with its message; a ValueError."""

class ReadWarning(UserWarning):
    """A line of a bore list or instrument file that was skipped or read doubtfully, or a block
    of a circuit file left out of the calculated chain."""

class Simulator:
    """Frequency range, calculation settings, and the elements and circuits made in it."""
    def __init__(
        self,
        *,
        fmin: Optional[float] = None,
        fmax: Optional[float] = None,
        fstep: Optional[float] = None,
        modes: Optional[int] = None,
        temperature: Optional[float] = None,
        losses: Optional[bool] = None,
    ) -> None: ...
    fmin: float
    """The lower frequency limit in Hz (LowerFrequencyLimit, 10 by default)."""
    fmax: float
    """The higher frequency limit in Hz (HigherFrequencyLimit, 1800 by default)."""
    fstep: float
    """The frequency step in Hz (FrequencyStep, 2 by default)."""
    modes: int
    """The number of modes (NumberOfModes, 1: plane waves)."""
    temperature: float
    """The air temperature in degrees Celsius (Temperature, 20 by default)."""
    losses: bool
    """Whether visco-thermal losses are computed (Losses, True by default)."""
    @property
    def closed(self) -> bool: ...
    def assign(self, assignments: str) -> None:
        """Applies "target = expression; ..." as a whole or not at all."""
    def element(self, prototype: str, /, *, name: Optional[str] = None,
                **parameters: Value) -> Element:
        """A new element of a prototype, with the parameters given."""
    def circuit(self, *parts: Union[Element, Circuit], name: Optional[str] = None) -> Circuit:
        """A new circuit holding the parts in order; circuits join as side branches."""
    def close(self) -> None:
        """Destroys the simulator with its elements and circuits now."""
    def __enter__(self) -> Simulator: ...
    def __exit__(self, *exception: object) -> None: ...

class Element:
    """An element: a prototype's model with its parameters."""
    name: str
    """The name, unique within the simulator; assigning renames."""
    @property
    def prototype(self) -> str: ...
    @property
    def simulator(self) -> Simulator: ...
    @property
    def alive(self) -> bool: ...
    @property
    def parameters(self) -> Mapping[str, Union[float, str]]: ...
    def set(self, **parameters: Value) -> None:
        """Sets parameters, as a whole or not at all."""
    def __getitem__(self, parameter: str) -> Union[float, str]:
        """A parameter's value: a number, or the termination's chosen text."""
    def definition(self, parameter: str) -> str:
        """A parameter's assignment as written, e.g. "Bell.r1 = Pipe.radius"."""
    def change_model(self, prototype: str) -> None:
        """A new model of the prototype, with its defaults; the name stays."""
    def destroy(self) -> None:
        """Destroys the element and removes it from every circuit."""

class Circuit:
    """An ordered chain of elements, with circuits joined as side branches."""
    @property
    def name(self) -> str: ...
    @property
    def simulator(self) -> Simulator: ...
    @property
    def alive(self) -> bool: ...
    @property
    def parts(self) -> list[Union[Element, Circuit]]: ...
    def append(self, *parts: Union[Element, Circuit]) -> None:
        """Appends elements, and circuits as side branches."""
    def clear(self) -> None:
        """Empties the chain; its parts live on."""
    def impedance(self, progress: Optional[ProgressFunction] = None, *,
                  threads: int = 0,
                  frequencies: Optional[npt.ArrayLike] = None) -> npt.NDArray[np.void]:
        """The input impedance: fields "frequency" (Hz) and "impedance" (complex, Pa s/m^3).

        threads: 1 computes on this thread alone, 0 on as many as the process may run on.
        frequencies: increasing frequencies (Hz) to calculate at; None: the simulator's range."""
    def impedances(self, parameters: Sequence[str], values: npt.ArrayLike, *,
                   threads: int = 0) -> list[Union[npt.NDArray[np.void], Error]]:
        """The impedance of each variant: row k of values (a column per "Element.parameter")
        assigned, then calculated; a refused row gives its vum.Error in its place."""
    @property
    def fingerings(self) -> list[str]: ...
    def apply_fingering(self, name: str) -> None:
        """Sets the tone holes the fingering names to its states."""
    def tuning(self, *, threads: int = 0, played: bool = False) -> npt.NDArray[np.void]:
        """The tuning table of the circuit file's fingerings (fields of TUNING_FIELDS, and with
        played those of PLAYED_FIELDS)."""
    def optimise(self, free: Optional[Mapping[str, tuple[float, float]]] = None, *,
                 global_search: bool = False, threads: int = 0, max_evaluations: int = 0,
                 progress: Optional[Callable[[int, float, float], Optional[bool]]] = None,
                 measured: Optional[npt.NDArray[np.void]] = None) -> dict[str, object]:
        """The circuit file's design in tune: "values" ({"Block.parameter": value}), "before"
        and "after" (tuning tables), "evaluations", "cancelled"; the circuit is left as it is."""
    def play(self, fingering: Optional[str] = None, *, player: Optional[str] = None,
             pressure: float = 0.0, seconds: float = 1.0, sample_rate: float = 44100.0,
             threads: int = 0) -> tuple[npt.NDArray[np.float64], float, float]:
        """The circuit played in the time domain: (signal in Pa, sample rate, frequency)."""
    def destroy(self) -> None:
        """Destroys the circuit and removes it from every circuit holding it."""

def _read_bore_list(path: Path, simulator: Simulator) -> Circuit: ...
def _read_instrument(path: Path, simulator: Simulator) -> Circuit: ...
def _read_circuit(path: Path, simulator: Simulator, start: Optional[str],
                  settings: dict[str, object]) -> Circuit: ...
def _read_measured(path: Path, form: Optional[str]) -> npt.NDArray[np.void]: ...
def _resonances(result: object, minima: bool, a4: float, measured: bool,
                fields: np.dtype[np.void]) -> npt.NDArray[np.void]: ...
def _resonances_of_each(results: Sequence[object], minima: bool, a4: float, measured: bool,
                        fields: np.dtype[np.void]) -> list[npt.NDArray[np.void]]: ...
