"""Waiting for a state with a deadline, never for a fixed time."""

import time


class WaitTimeout(AssertionError):
    pass


def wait_until(predicate, timeout, what, interval=0.05):
    """Calls predicate until it returns a true value, and returns that value.

    Raises WaitTimeout (an AssertionError) naming `what` when the deadline
    passes; the last value or exception seen is part of the message.
    """
    deadline = time.monotonic() + timeout
    last = None
    while True:
        try:
            value = predicate()
            if value:
                return value
            last = value
        except Exception as error:  # the state may not exist yet
            last = error
        if time.monotonic() >= deadline:
            raise WaitTimeout("timed out after %.1f s waiting for %s (last: %r)" % (timeout, what, last))
        time.sleep(interval)
