import pytest

from drive import wine as harness


@pytest.fixture(autouse=True)
def clean_session():
    """Every test starts with no settings, no debug log and no saver running."""
    harness.reg_clear()
    harness.remove_log()
    yield
    harness.kill_started()
    # A killed Wine process can leave its windows behind for a moment.
    harness.wait_until(lambda: not harness.saver_window(), timeout=harness.EXIT_ALLOWANCE)
