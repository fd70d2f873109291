"""The last answers given to each account's numbered requests.

The client sends a request again, with the message number it first carried,
when its answer is late or lost: after its time-out, on the return from the
background, and from its journal at the next start (after a new login, so
with new credentials). Such a repeat gets the answer kept and changes
nothing. A repeat is the same number with the same request; a number given
again to another request (the client takes its numbering from a login, and
may hand out a number that a request still queued already carries) is a new
request and is applied.

The answers are rows of the world like the rest of a request's changes, so
they are kept in the same transaction: a request rolled back keeps no answer
and its resend is applied."""

import hashlib
import json

from framing import encode_text
from storage import to_json

# Answers kept per account. The client has one request out at a time, so a
# repeat is of one of its last few.
KEPT = 8

# The prefix the client puts before every request: it changes with the login.
_CREDENTIALS = ("uid", "sid", "handle", "zlib")


def message_number(params):
    """The request's message number, or None when it carries none."""
    try:
        return int(params["msgnums"])
    except (KeyError, TypeError, ValueError):
        return None


def _fingerprint(script, params):
    rest = sorted((key, value) for key, value in params.items() if key not in _CREDENTIALS)
    return hashlib.sha256(to_json([script, rest]).encode("utf-8")).hexdigest()


class Answers:
    def __init__(self):
        # uid -> [(seq, number, fingerprint, answer as JSON text)], oldest first
        self._by_uid = {}

    def kept(self, account, number, script, params):
        """The messages a repeat of this request is answered with, or None
        when it is not one."""
        fingerprint = _fingerprint(script, params)
        for _, kept_number, kept_print, answer in self._by_uid.get(account.uid, ()):
            if kept_number == number and kept_print == fingerprint:
                return json.loads(answer)
        return None

    def keep(self, account, number, script, params, messages):
        entries = self._by_uid.setdefault(account.uid, [])
        seq = entries[-1][0] + 1 if entries else 0
        entries.append((seq, number, _fingerprint(script, params), encode_text(messages).decode("utf-8")))
        del entries[:-KEPT]

    # Storage: one row per slot, so each request rewrites a single row.

    def rows(self):
        return {"answers": {(uid, seq % KEPT): (seq, number, fingerprint, answer)
                            for uid, entries in self._by_uid.items()
                            for seq, number, fingerprint, answer in entries}}

    def restore(self, tables):
        self._by_uid = {}
        for (uid, _), entry in sorted(tables["answers"].items(), key=lambda row: (row[0][0], row[1][0])):
            self._by_uid.setdefault(uid, []).append(tuple(entry))
