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


def click_until(click, predicate, timeout, what, clicks=2):
    """Clicks and waits until predicate returns a true value, and returns it.

    Under heavy load this wine now and then drops a click, most often the
    first one after a window has come to the front. When the click shows no
    effect within the timeout, it is made again, as a user would, up to
    `clicks` times in all; the last wait's WaitTimeout is raised.
    """
    for attempt in range(1, clicks + 1):
        click()
        try:
            return wait_until(predicate, timeout, what)
        except WaitTimeout:
            if attempt == clicks:
                raise
