"""Our recording program as the handler of web and mail links in the
session's prefix: whatever the shell is asked to open with one of these
schemes ends up as a line in its log."""

import os
import shutil

from .processes import wine_processes
from .waiting import wait_until

FOLDER = "C:\\recorder"
SCHEMES = ("http", "https", "mailto")


class UrlRecorder:

    def __init__(self, session):
        self.session = session
        self.exe = FOLDER + "\\recorder.exe"
        folder = session.unix_path(FOLDER)
        os.makedirs(folder, exist_ok=True)
        shutil.copyfile(os.environ["FENNORA_RECORDER"], session.unix_path(self.exe))
        self.log = os.path.join(folder, "recorder.log")
        command = '"%s" "%%1"' % self.exe
        data = (command + "\0").encode("utf-16-le").hex()
        # Under HKLM: wine does not look at HKCU for these.
        for scheme in SCHEMES:
            key = "HKLM\\Software\\Classes\\%s\\shell\\open\\command" % scheme
            session.driver.call("reg_set", key, "", "REG_SZ", data)

    def lines(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log, "rb") as f:
            return f.read().decode("utf-8").splitlines()

    def wait_settled(self, timeout=20):
        """Waits until no recorder runs any more, so that the log is complete."""
        wait_until(lambda: not wine_processes(self.session, "recorder.exe"), timeout, "the recorders to end")

    def opened(self):
        """The links the shell handed over, in order, as given."""
        out = []
        for line in self.lines():
            quoted = '"%s" ' % self.exe
            assert line.startswith(quoted), line
            argument = line[len(quoted):]
            out.append(argument[1:-1] if argument.startswith('"') and argument.endswith('"') else argument)
        return out
