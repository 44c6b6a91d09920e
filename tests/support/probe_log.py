"""The probe log that test builds of both programs write.

The file is named by VELMORA_PROBE_LOG (under Wine: its Windows path). Each
entry is one UTF-8 line

    <seconds> <event> <fields...>

seconds on a monotonic clock with six decimals, then the event's name, then
its fields separated by spaces; a URL or a text comes last, as it is, spaces
and all. A text that holds a line break (a message box's, say) goes on over
the following lines, which have no time of their own.

The program appends while the tests read: a last line without its line end
is still being written and is left for the next reading.
"""
import collections
import re

ENTRY_START = re.compile(r'(\d+\.\d{6}) (\S+)(?: (.*))?$', re.DOTALL)


class ProbeEntry(collections.namedtuple('ProbeEntry', 'time event rest')):
    """One entry: its time (float seconds), its event's name and everything
    after the name (empty when there is nothing)."""

    @property
    def line(self):
        """The entry as the program wrote it, without its time."""
        return f'{self.event} {self.rest}' if self.rest else self.event

    def take(self, *names):
        """The leading name=value fields, in the order given, and after them
        the rest of the entry (the URL, say): a list of len(names) + 1
        strings. An entry that does not start with those fields is an error
        in the program's probe, and raises ValueError."""
        fields = self.rest.split(' ', len(names))
        values = []
        for i, name in enumerate(names):
            key, equals, value = fields[i].partition('=') if i < len(fields) else ('', '', '')
            if key != name or not equals:
                raise ValueError(f'probe entry {self.line!r}: expected {name}= as field {i + 1}')
            values.append(value)
        values.append(fields[len(names)] if len(fields) > len(names) else '')
        return values


def before_navigate(entry):
    """(cancelled, url) of a before-navigate entry: whether the program
    cancelled the navigation, and the URL as the engine gave it."""
    if entry.event != 'before-navigate':
        raise ValueError(f'not a before-navigate entry: {entry.line!r}')
    cancel, url = entry.take('cancel')
    if cancel not in ('0', '1'):
        raise ValueError(f'probe entry {entry.line!r}: cancel= is neither 0 nor 1')
    return cancel == '1', url


def parse(text):
    """The complete entries of a probe log's text."""
    lines = text.split('\n')
    lines.pop()  # the unfinished line, or the empty string after the last line end
    entries = []
    for line in lines:
        line = line.removesuffix('\r')
        m = ENTRY_START.match(line)
        if m:
            entries.append(ProbeEntry(float(m.group(1)), m.group(2), m.group(3) or ''))
        elif entries:
            last = entries[-1]
            entries[-1] = last._replace(rest=last.rest + '\n' + line)
        else:
            raise ValueError(f'the probe log starts with a line that is not an entry: {line!r}')
    return entries


class ProbeLog:
    """A probe log file, read afresh at every question. A log the program
    has not written yet (or never will) has no entries."""

    def __init__(self, path):
        self.path = path

    def entries(self):
        try:
            with open(self.path, encoding='utf-8', errors='replace', newline='') as f:
                return parse(f.read())
        except FileNotFoundError:
            return []

    def lines(self):
        """Every entry as the program wrote it, without its time."""
        return [e.line for e in self.entries()]

    def events(self, name):
        return [e for e in self.entries() if e.event == name]

    def navigations(self):
        """(cancelled, url) of every before-navigate entry, in order."""
        return [before_navigate(e) for e in self.events('before-navigate')]
