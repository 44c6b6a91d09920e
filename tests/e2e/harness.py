"""docs/make_screenshots.py still takes the X session and the Linux program
from here; they live in the support package."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # tests/

from support import Program, XSession, wait_until  # noqa: E402,F401

__all__ = ['Program', 'XSession', 'wait_until']
