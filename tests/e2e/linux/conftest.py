import pytest

import x11_harness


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
