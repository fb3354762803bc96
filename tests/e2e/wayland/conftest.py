import pathlib
import sys

import pytest

# The helpers one folder up are shared with the other end-to-end tests.
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))

import wayland_harness  # noqa: E402


@pytest.fixture(autouse=True)
def end_every_program():
    """No run outlives its test."""
    yield
    wayland_harness.end_programs()


def pytest_sessionfinish():
    """Nor a compositor its file."""
    wayland_harness.end_all()
