"""What the tests steer: scripted replies, faults, pushed messages, and the
record of every game request received. Shared by the handler threads."""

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
    def __init__(self):
        self._changed = threading.Condition()
        self.reset()

    def reset(self):
        with self._changed:
            self._record = []
            self._replies = []
            self._faults = []
            self._pushes = []

    def record(self, entry):
        with self._changed:
            entry["seq"] = len(self._record) + 1
            self._record.append(entry)
            self._changed.notify_all()

    def requests(self, wait_for=0, timeout_ms=0):
        """The record; waits up to timeout_ms until it holds wait_for entries."""
        with self._changed:
            self._changed.wait_for(lambda: len(self._record) >= wait_for, timeout_ms / 1000.0)
            return [dict(entry) for entry in self._record], len(self._record) >= wait_for

    def clear_requests(self):
        with self._changed:
            self._record = []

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
