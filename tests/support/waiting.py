"""Waiting on a condition with a time limit: the only way the tests wait.

A limit that runs out is a test failure like any other, with what was being
waited for in its message, never a test error.
"""
import os
import time

# A program built with the sanitizers runs several times slower.
DEFAULT_TIMEOUT = 60.0 if os.environ.get('VELMORA_SANITIZED') == '1' else 20.0


class WaitTimeout(AssertionError):
    """What was waited for did not come within its time limit."""


def wait_until(condition, timeout=None, interval=0.05, what='condition'):
    """Calls condition every interval seconds until it returns something
    true, and returns that; timeout None is the default limit."""
    limit = DEFAULT_TIMEOUT if timeout is None else timeout
    deadline = time.monotonic() + limit
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise WaitTimeout(f'timed out after {limit:.1f} s waiting for {what}')
        time.sleep(interval)
