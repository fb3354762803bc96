import pathlib
import sys

import pytest

# The helpers one folder up are shared with the Windows saver's tests.
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))

import x11_harness  # noqa: E402


@pytest.fixture(autouse=True)
def end_every_program():
    """No run outlives its test."""
    yield
    x11_harness.end_all()


@pytest.fixture
def x():
    """A connection to the virtual display, closed after the test."""
    connection = x11_harness.connect()
    yield connection
    connection.close()
