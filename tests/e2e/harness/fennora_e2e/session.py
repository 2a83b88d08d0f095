"""One test session: a private X display, a private Wine prefix and the driver.

Everything started here is ended by close(), by the atexit hook, or, should
the test process itself be killed, by the death signal of its children.
"""

import atexit
import ctypes
import fcntl
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from .driver import Driver
from .waiting import wait_until

SCREEN = (1280, 800)
# Wine's own fonts (Debian's fonts-wine): Tahoma for the dialogs, Marlett for
# the caption buttons. This Wine does not find them where they are installed.
WINE_FONTS = "/usr/share/wine/fonts"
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


def _template_prefix():
    """A booted prefix to copy: the test run's, or one booted here once."""
    template = os.environ.get("FENNORA_WINE_TEMPLATE")
    if template and os.path.isfile(os.path.join(template, ".fennora-booted")):
        return template
    template = template or os.path.join(repo_root(), "build", "e2e-wine-template")
    os.makedirs(os.path.dirname(template), exist_ok=True)
    with open(template + ".lock", "w") as lock:
        # Tests running side by side boot it only once.
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not os.path.isfile(os.path.join(template, ".fennora-booted")):
            subprocess.run(["bash", os.path.join(repo_root(), "scripts", "wine-prefix.sh"), template], check=True)
    return template


class Session:
    """Xvfb on a free display, a copied Wine prefix, and the driver inside it."""

    def __init__(self, name):
        self.name = name
        self.root = tempfile.mkdtemp(prefix="fennora-e2e-")
        self.prefix = os.path.join(self.root, "prefix")
        self._xvfb = None
        self.display = None
        self.driver = None
        self._closed = False
        _LIVE_SESSIONS.append(self)
        try:
            self._start_xvfb()
            self._copy_prefix()
            self.driver = Driver(self.wine_command(os.environ["FENNORA_DRIVER"]), self.env(),
                                 os.path.join(self.root, "driver.log"), _die_with_parent)
            wait_until(lambda: self.driver.call("ping") == "pong", 60, "the driver to answer")
        except BaseException:
            self.close()
            raise

    # --- set-up ---------------------------------------------------------

    def _start_xvfb(self):
        read_fd, write_fd = os.pipe()
        self._xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=_die_with_parent)
        os.close(write_fd)
        data = b""
        deadline = time.monotonic() + 30
        try:
            while not data.endswith(b"\n"):
                remaining = deadline - time.monotonic()
                if remaining <= 0 or self._xvfb.poll() is not None:
                    raise RuntimeError("Xvfb did not report its display")
                ready, _, _ = select.select([read_fd], [], [], remaining)
                if ready:
                    chunk = os.read(read_fd, 64)
                    if not chunk:
                        raise RuntimeError("Xvfb closed its display pipe")
                    data += chunk
        finally:
            os.close(read_fd)
        self.display = ":" + data.decode().strip()

    def _copy_prefix(self):
        subprocess.run(["cp", "-a", _template_prefix(), self.prefix], check=True)
        os.makedirs(os.path.join(self.root, "home"), exist_ok=True)
        self._add_wine_fonts()

    def _add_wine_fonts(self):
        if not os.path.isfile(os.path.join(WINE_FONTS, "tahoma.ttf")):
            sys.stderr.write("warning: %s/tahoma.ttf is missing (package fonts-wine): "
                             "dialogs are drawn with a wider substitute font\n" % WINE_FONTS)
            return
        fonts = os.path.join(self.prefix, "drive_c", "windows", "Fonts")
        os.makedirs(fonts, exist_ok=True)
        present = {name.lower() for name in os.listdir(fonts)}
        for name in os.listdir(WINE_FONTS):
            if name.lower().endswith(".ttf") and name.lower() not in present:
                shutil.copyfile(os.path.join(WINE_FONTS, name), os.path.join(fonts, name))

    def env(self):
        env = dict(os.environ)
        env.update({
            "WINEPREFIX": self.prefix,
            "WINEARCH": "win64",
            "WINEDEBUG": "-all",
            "WINEDLLOVERRIDES": "mscoree,mshtml=",
            "DISPLAY": self.display,
            "HOME": os.path.join(self.root, "home"),
        })
        return env

    @staticmethod
    def wine_command(exe, *args):
        return ["wine", exe] + list(args)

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
        if os.path.isdir(self.prefix):
            subprocess.run(["wineserver", "-k"], env=self.env() if self.display else dict(
                os.environ, WINEPREFIX=self.prefix), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                timeout=60)
            try:
                subprocess.run(["wineserver", "-w"], env=dict(os.environ, WINEPREFIX=self.prefix),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
            except subprocess.TimeoutExpired:
                pass
        if self._xvfb is not None and self._xvfb.poll() is None:
            self._xvfb.terminate()
            try:
                self._xvfb.wait(10)
            except subprocess.TimeoutExpired:
                self._xvfb.kill()
                self._xvfb.wait()
        shutil.rmtree(self.root, ignore_errors=True)
