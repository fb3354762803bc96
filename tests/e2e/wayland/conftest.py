import pytest

from drive import wayland as wayland_harness


@pytest.fixture(autouse=True)
def end_every_program():
    """No run outlives its test."""
    yield
    wayland_harness.end_programs()


def pytest_sessionfinish():
    """Nor a compositor its file."""
    wayland_harness.end_all()
