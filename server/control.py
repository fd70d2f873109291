"""What the tests steer: scripted replies, faults, pushed messages, and the
record of the game requests received. Shared by the handler threads."""

import collections
import threading

FAULT_KINDS = {
    "drop",             # close the connection without an answer
    "status",           # answer with an HTTP error status
    "slow",             # wait delay_ms, then answer as usual
    "bad_length",       # length text that is not a number
    "huge_length",      # declared length far beyond the text
    "bad_stream",       # bytes that are not a zlib stream
    "truncated_stream", # a zlib stream cut short
    "not_object",       # a well-framed JSON text that is not an object
    "lying_batch",      # a batch whose "nums" disagrees with its members
}

# What the record keeps at most, counted by the request texts it holds (each
# kept twice: raw and decoded); the oldest entries go first.
RECORD_BYTES = 32 * 1024 * 1024


def _entry_bytes(entry):
    return 2 * len(entry.get("raw", "")) + 256


class _Rule:
    """One scripted entry: matches a script and ctrl (None matches any) a
    number of times."""

    def __init__(self, fields, payload):
        self.script = fields.get("script")
        self.ctrl = fields.get("ctrl")
        self.times = max(1, int(fields.get("times", 1)))
        self.payload = payload

    def matches(self, script, ctrl):
        return (self.script is None or self.script == script) and (self.ctrl is None or self.ctrl == ctrl)


def _take(rules, script, ctrl):
    for rule in rules:
        if rule.matches(script, ctrl):
            rule.times -= 1
            if rule.times == 0:
                rules.remove(rule)
            return rule.payload
    return None


class Control:
    def __init__(self, record_bytes=RECORD_BYTES):
        """`record_bytes`: the record's bound (0: nothing is recorded)."""
        self._changed = threading.Condition()
        self._record_bytes = record_bytes
        self.reset()

    def reset(self):
        with self._changed:
            self.clear_requests()
            self._replies = []
            self._faults = []
            self._pushes = []

    def record(self, entry):
        if self._record_bytes <= 0:
            return
        with self._changed:
            self._received += 1
            entry["seq"] = self._received
            self._record.append(entry)
            self._kept += _entry_bytes(entry)
            while self._kept > self._record_bytes and len(self._record) > 1:
                self._kept -= _entry_bytes(self._record.popleft())
            self._changed.notify_all()

    def requests(self, wait_for=0, timeout_ms=0):
        """The record (its newest entries, as its bound keeps them); waits up
        to timeout_ms until wait_for requests were received since it was cleared."""
        with self._changed:
            self._changed.wait_for(lambda: self._received >= wait_for, timeout_ms / 1000.0)
            return [dict(entry) for entry in self._record], self._received >= wait_for

    def clear_requests(self):
        with self._changed:
            self._record = collections.deque()
            self._received = 0
            self._kept = 0

    def add_reply(self, fields, reply):
        with self._changed:
            self._replies.append(_Rule(fields, reply))

    def take_reply(self, script, ctrl):
        with self._changed:
            return _take(self._replies, script, ctrl)

    def add_fault(self, fields):
        with self._changed:
            self._faults.append(_Rule(fields, dict(fields)))

    def take_fault(self, script, ctrl):
        with self._changed:
            return _take(self._faults, script, ctrl)

    def add_push(self, fields, messages):
        with self._changed:
            self._pushes.append(_Rule(fields, messages))

    def take_pushes(self, script, ctrl):
        """Every push waiting for this request, each taken once."""
        messages = []
        with self._changed:
            for rule in list(self._pushes):
                if rule.matches(script, ctrl):
                    rule.times -= 1
                    if rule.times == 0:
                        self._pushes.remove(rule)
                    messages.extend(rule.payload)
        return messages
