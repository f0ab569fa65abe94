# The examples of the module's docstrings run as doctests, with vum imported, and every public
# name of the module has examples that run.
import doctest

import pytest

import vum
import vum._vum

DOCTESTS = [test for module in (vum, vum._vum)
            for test in doctest.DocTestFinder().find(module, extraglobs={"vum": vum})
            if test.examples]


def public_names():
    # version is a str: it has no docstring of its own, the package's examples show it.
    for name in sorted(set(vum.__all__) - {"version"}):
        yield name
        value = getattr(vum, name)
        if isinstance(value, type):
            yield from (f"{name}.{member}" for member in vars(value) if not member.startswith("_"))


def test_every_public_name_has_examples_that_run():
    examined = {test.name.removeprefix("vum._vum.").removeprefix("vum.") for test in DOCTESTS}
    assert set(public_names()) - examined == set()


@pytest.mark.parametrize("test", DOCTESTS, ids=lambda test: test.name)
def test_docstring_examples_hold(test):
    # The runner prints each failing example with what it gave instead.
    failed, attempted = doctest.DocTestRunner(verbose=False).run(test)
    assert (failed, attempted) == (0, len(test.examples))
