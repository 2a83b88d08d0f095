"""One test session: a private X display, a private Wine prefix and the driver.

scripts/with-display.sh starts the display and the prefix and runs the
driver in them; it ends them all when the driver ends, and so when close()
or the atexit hook ends the driver, or, should the test process itself be
killed, when the death signal of its children reaches the runner.
"""

import atexit
import ctypes
import datetime
import os
import shutil
import signal
import subprocess
import tempfile
import time

from .driver import Driver, DriverError

# Booting the template prefix, when no test has yet, takes up to a minute
# on a busy machine.
START_TIMEOUT = 180
_LIVE_SESSIONS = []


def _die_with_parent():
    # Runs in the child between fork and exec: SIGTERM it when the test dies.
    libc = ctypes.CDLL("libc.so.6", use_errno=True)
    libc.prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def _close_live_sessions():
    for session in list(_LIVE_SESSIONS):
        session.close()


def _exit_on_signal(signum, frame):
    # Turns SIGTERM into an ordinary exit, so that the atexit hook still runs.
    raise SystemExit(128 + signum)


atexit.register(_close_live_sessions)
if signal.getsignal(signal.SIGTERM) in (signal.SIG_DFL, None):
    signal.signal(signal.SIGTERM, _exit_on_signal)


def repo_root():
    return os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "..", ".."))


def artifacts_dir():
    path = os.environ.get("FENNORA_E2E_ARTIFACTS") or os.path.join(repo_root(), "build", "e2e-artifacts")
    os.makedirs(path, exist_ok=True)
    return path


def _read_env_file(path):
    with open(path) as f:
        return dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)


class Session:
    """Xvfb on a free display, a copied Wine prefix, and the driver inside it.

    With faked_clock, wine's server and every program of the session read a
    clock that set_clock moves (see with-display.sh --faketime); it starts
    at the real time. With server_log, wine's server writes every request
    it handles to the file self.server_log (with-display.sh --server-log)."""

    def __init__(self, name, faked_clock=False, server_log=False):
        self.name = name
        self.root = tempfile.mkdtemp(prefix="fennora-e2e-")
        self.driver = None
        self._closed = False
        self._clock_file = None
        self._clock_offset = 0
        _LIVE_SESSIONS.append(self)
        try:
            env_file = os.path.join(self.root, "env")
            log = os.path.join(self.root, "driver.log")
            runner = ["bash", os.path.join(repo_root(), "scripts", "with-display.sh"), "--env-file", env_file]
            if faked_clock:
                self._clock_file = os.path.join(self.root, "clock")
                self._write_clock_offset(0)
                runner += ["--faketime", self._clock_file]
            self.server_log = os.path.join(self.root, "server.log") if server_log else None
            if server_log:
                runner += ["--server-log", self.server_log]
            self.driver = Driver(runner + self.wine_command(os.environ["FENNORA_DRIVER"]), dict(os.environ), log,
                                 _die_with_parent)
            try:
                # One question, answered once the display, the prefix and the driver are up.
                self.driver.call("ping", timeout=START_TIMEOUT)
            except DriverError as error:
                with open(log, errors="replace") as f:
                    raise RuntimeError("the session did not start (%s): %s" % (error, f.read()[-2000:])) from None
            # What the runner set up, for the programs started besides the driver.
            self._wine_env = _read_env_file(env_file)
            self.display = self._wine_env["DISPLAY"]
            self.prefix = self._wine_env["WINEPREFIX"]
        except BaseException:
            self.close()
            raise

    def env(self):
        return dict(os.environ, **self._wine_env)

    @staticmethod
    def wine_command(exe, *args):
        return ["wine", exe] + list(args)

    # --- the faked clock ------------------------------------------------------

    def _write_clock_offset(self, seconds):
        # Replaced whole: the processes read the file at every look at the clock.
        with open(self._clock_file + ".new", "w") as f:
            f.write("%+d\n" % seconds)
        os.replace(self._clock_file + ".new", self._clock_file)

    def set_clock(self, moment):
        """Moves every clock of the session so that it shows `moment` (a
        local date and time) now, and runs on from there. No program hears
        of it, as after a sleep; a change of the clock by the user would
        also broadcast WM_TIMECHANGE."""
        assert self._clock_file, "the session's clock is not faked"
        self._clock_offset = round(moment.timestamp() - time.time())
        self._write_clock_offset(self._clock_offset)

    def clock(self):
        """The local date and time the session's programs read now."""
        return datetime.datetime.now() + datetime.timedelta(seconds=self._clock_offset)

    # --- the prefix's file system ------------------------------------------

    def unix_path(self, windows_path):
        """C:\\a\\b -> the file in the prefix's drive_c."""
        drive, rest = windows_path.split(":", 1)
        if drive.upper() != "C":
            raise ValueError("only drive C is mapped here")
        return os.path.join(self.prefix, "drive_c", *[p for p in rest.split("\\") if p])

    # --- running Windows programs -----------------------------------------

    def run_wine(self, exe, *args, timeout=60):
        """Runs a console program to its end; returns (exit code, stdout bytes)."""
        done = subprocess.run(self.wine_command(exe, *args), env=self.env(), stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, timeout=timeout,
                              preexec_fn=_die_with_parent)
        return done.returncode, done.stdout

    def set_log_pixels(self, dpi):
        """Sets the prefix's display scaling for the programs started after:
        wine 8 reads the DPI from the user's desktop settings (see the
        README)."""
        code, _ = self.run_wine("reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                                "/d", str(dpi), "/f")
        if code != 0:
            raise RuntimeError("cannot set LogPixels")

    # --- X side -------------------------------------------------------------

    def screenshot(self, name):
        """Saves the whole screen as a PNG among the artifacts; returns its path."""
        path = os.path.join(artifacts_dir(), "%s.png" % name)
        subprocess.run(["import", "-display", self.display, "-window", "root", path], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
        return path

    def xdotool(self, *args):
        subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env(), check=True, timeout=30,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    # --- tear-down ----------------------------------------------------------

    def close(self):
        if self._closed:
            return
        self._closed = True
        if self in _LIVE_SESSIONS:
            _LIVE_SESSIONS.remove(self)
        if self.driver is not None:
            self.driver.close()
        shutil.rmtree(self.root, ignore_errors=True)
