# Shared by the Python tests: the examples folder and vum-impedance, which ctest names in the
# environment, a tolerant import of the module, and circuit files written for a test.
import json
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


@pytest.fixture
def circuit_file(tmp_path):
    """write(blocks, wires, settings={}, name=...) writes a circuit file and returns its path.

    blocks: (name, prototype, {parameter: value text}); wires: (from, to), each from output 0
    to input 0, in the order the output holds them (the last continues the chain).
    """
    def write(blocks, wires, settings=None, name="circuit.kalvori"):
        document = {
            "format": "kalvori-circuit", "version": 1, "simulator": settings or {},
            "snapToGrid": False,
            "blocks": [{"name": block, "prototype": prototype, "left": 100 * i, "top": 60,
                        "parameters": parameters}
                       for i, (block, prototype, parameters) in enumerate(blocks)],
            "wires": [{"from": source, "output": 0, "to": target, "input": 0}
                      for source, target in wires],
        }
        path = tmp_path / name
        path.write_text(json.dumps(document, indent=2))
        return path
    return write
