"""A run of the Linux program, however it is started (on an X display, under a
compositor, as another account), and what a run is measured by: the
process's CPU time and memory, read from /proc."""

import glob
import os
import pathlib
import shutil
import subprocess

from drive.pictures import wait_until

# Ending a run under the sanitizers checks the whole heap, which takes a
# while on a loaded machine.
EXIT_ALLOWANCE = 15
SANITIZER_WORDS = ("AddressSanitizer", "LeakSanitizer", "runtime error:")


def sanitizer_preload(sanitized):
    """LD_PRELOAD for a program built with AddressSanitizer, or None.
    LeakSanitizer checks at exit, after the OpenGL dispatch library (GLX or
    EGL alike) has unloaded Mesa's software driver: what the driver's globals
    still point at would then look lost. Keeping the driver loaded lets the
    check see them."""
    if not sanitized:
        return None
    runtime = subprocess.run(["gcc", "-print-file-name=libasan.so"], capture_output=True,
                             text=True, check=True).stdout.strip()
    drivers = sorted(glob.glob("/usr/lib/*/dri/swrast_dri.so"))
    return " ".join([runtime] + drivers[:1])


def cpu_seconds(pid):
    """User and system time of a process and all its threads (the renderer's
    among them), or None once it is gone. Unlike the frame rate this hardly
    depends on what else the machine is doing."""
    try:
        stat = (pathlib.Path("/proc") / str(pid) / "stat").read_text()
    except (OSError, TypeError):
        return None
    fields = stat.rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def memory_status(pid):
    """VmRSS and VmHWM of a process in kB, or None once it is gone."""
    try:
        text = (pathlib.Path("/proc") / str(pid) / "status").read_text()
    except OSError:
        return None
    values = {}
    for line in text.splitlines():
        name, _, rest = line.partition(":")
        if name in ("VmRSS", "VmHWM"):
            values[name] = int(rest.split()[0])
    return values if len(values) == 2 else None


class ProgramRun:
    """One run of a program in a folder of its own, which holds its output
    and, unless log is false, the debug log it is asked to write."""

    def __init__(self, argv, env, folder, log=True, **popen):
        self.dir = pathlib.Path(folder)
        self.log_path = self.dir / "debug.log" if log else None
        argv = [str(word) for word in argv]
        if log:
            argv += ["--debug-log", str(self.log_path)]
        self.stdout = open(self.dir / "stdout", "w+b")
        self.stderr = open(self.dir / "stderr", "w+b")
        self.process = subprocess.Popen(argv, env=env, stdout=self.stdout, stderr=self.stderr,
                                        stdin=subprocess.DEVNULL, **popen)

    @property
    def pid(self):
        return self.process.pid

    def running(self):
        return self.process.poll() is None

    def wait(self, timeout=EXIT_ALLOWANCE):
        """The exit code, or None when the program still runs after timeout."""
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    def signal(self, number):
        self.process.send_signal(number)

    def output(self):
        self.stdout.seek(0)
        return self.stdout.read().decode()

    def errors(self):
        self.stderr.seek(0)
        return self.stderr.read().decode()

    def log_lines(self):
        if self.log_path is None or not self.log_path.exists():
            return []
        return self.log_path.read_text().splitlines()

    def wait_for_frames(self, timeout=30):
        """Waits until the main loop runs (its log line is written)."""
        return wait_until(lambda: "Entering main loop" in self.log_lines() or not self.running(),
                          timeout=timeout) and self.running()

    def finish(self, timeout=EXIT_ALLOWANCE):
        """Waits for the exit and checks that the sanitizers found nothing;
        returns the exit code."""
        code = self.wait(timeout)
        assert code is not None, "the program did not end"
        errors = self.errors()
        for word in SANITIZER_WORDS:
            assert word not in errors, errors
        return code

    def kill(self):
        if self.running():
            self.process.kill()
            self.process.wait()

    def stop(self):
        """Ends the run and removes its folder."""
        self.kill()
        self.stdout.close()
        self.stderr.close()
        shutil.rmtree(self.dir, ignore_errors=True)
