"""The server set-up a play script names in its own lines:

    # server set-up: ACTION {JSON object}

each the body of a POST to /_control/ACTION, applied in order before the
client starts (vellum_server.py --setup FILE, or POST /_control/setup with
the script's text). To the client the lines are comments."""

import json
import re

# What a script may set up: the state of the server, never its life.
ACTIONS = {"config", "army", "cards", "opponent", "reply", "push", "fault", "rewards"}

_LINE = re.compile(r"#\s*server set-up:\s*(\S+)\s*(.*)")


class SetUpError(ValueError):
    pass


def set_up_lines(text):
    """(line number, action, request) of every set-up line of the text."""
    found = []
    for number, line in enumerate(text.splitlines(), 1):
        match = _LINE.fullmatch(line.strip())
        if not match:
            continue
        action, body = match.groups()
        if action not in ACTIONS:
            raise SetUpError("line %d: %r is not a set-up action" % (number, action))
        try:
            request = json.loads(body) if body else {}
        except ValueError as error:
            raise SetUpError("line %d: %s" % (number, error)) from None
        if not isinstance(request, dict):
            raise SetUpError("line %d: the set-up must be a JSON object" % number)
        found.append((number, action, request))
    return found
