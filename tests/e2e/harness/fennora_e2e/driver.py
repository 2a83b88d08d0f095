"""The Python side of the test driver's line protocol."""

import json
import queue
import subprocess
import threading


class DriverError(RuntimeError):
    pass


def _escape(field):
    return str(field).replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


class Driver:
    """driver.exe under wine (started by `command`, which may wrap it): one
    command per line, one JSON answer per line."""

    def __init__(self, command, env, log_path, preexec_fn=None):
        self._log = open(log_path, "wb")
        self._process = subprocess.Popen(command, env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                         stderr=self._log, preexec_fn=preexec_fn)
        self._answers = queue.Queue()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        self._lock = threading.Lock()

    def _read(self):
        for line in self._process.stdout:
            self._answers.put(line)
        self._answers.put(None)

    def call(self, command, *args, timeout=60):
        """Runs one command and returns its result; raises DriverError on failure."""
        line = "\t".join(_escape(f) for f in (command,) + args) + "\n"
        with self._lock:
            if self._process.poll() is not None:
                raise DriverError("the driver has ended")
            self._process.stdin.write(line.encode("utf-8"))
            self._process.stdin.flush()
            try:
                answer = self._answers.get(timeout=timeout)
            except queue.Empty:
                raise DriverError("no answer to %r within %s s" % (command, timeout)) from None
        if answer is None:
            raise DriverError("the driver ended while answering %r" % command)
        reply = json.loads(answer.decode("utf-8"))
        if not reply["ok"]:
            raise DriverError("%s %r: %s" % (command, args, reply["error"]))
        return reply["result"]

    def close(self):
        """Ends the driver with its input. What runs it may take a while to
        end the rest of the session; a stopped one gets a signal to hurry."""
        if self._process.poll() is None:
            try:
                self._process.stdin.close()
                self._process.wait(60)
            except (OSError, subprocess.TimeoutExpired):
                self._process.terminate()
                try:
                    self._process.wait(30)
                except subprocess.TimeoutExpired:
                    self._process.kill()
                    self._process.wait()
        self._log.close()
