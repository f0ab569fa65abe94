# Shared by the Python tests: the examples folder and vum-impedance, which ctest names in the
# environment, and a tolerant import of the module.
import os
import pathlib

import pytest

EXAMPLES = pathlib.Path(os.environ.get("KALVORI_EXAMPLES",
                                       pathlib.Path(__file__).resolve().parents[2] / "examples"))


@pytest.fixture
def examples():
    return EXAMPLES


@pytest.fixture
def vum_impedance():
    program = os.environ.get("VUM_IMPEDANCE")
    if not program:
        pytest.skip("VUM_IMPEDANCE does not name vum-impedance (run the tests through ctest)")
    return program
