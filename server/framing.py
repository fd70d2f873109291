"""The reply framing the game client reads, and the text codecs of its messages.

A reply body is the decimal byte length of a JSON text, one space, and the
zlib stream of that text. Several messages travel as one "cmbmsg" object whose
members "c0" .. "c<n-1>" are the messages and "nums" their count.
"""

import base64
import json
import zlib

BATCH_CID = "cmbmsg"

# Bytes the client's decoder keeps as escapes when they arrive escaped, so they
# must travel raw; "+" cannot travel at all (raw it reads as a space).
_RAW_PUNCTUATION = set("!$&'()*,-./:;=?_@")


def encode_text(message):
    """The JSON text of one message, UTF-8, without needless spaces."""
    return json.dumps(message, ensure_ascii=False, separators=(",", ":")).encode("utf-8")


def frame_text(text):
    """Frames an already encoded text (bytes)."""
    return b"%d " % len(text) + zlib.compress(text)


def frame(message):
    return frame_text(encode_text(message))


def unframe(body):
    """Reads a body as the client does: the text cut at the declared length,
    or the whole body when the length reads as 0. None when the stream does
    not inflate."""
    space = body.find(b" ")
    if space < 0:
        return body
    length = _leading_number(body[:space])
    if length == 0:
        return body
    try:
        inflated = zlib.decompress(body[space + 1:])
    except zlib.error:
        return None
    return inflated[:length]


def _leading_number(text):
    digits = b""
    for byte in text:
        if not 48 <= byte <= 57:
            break
        digits += bytes([byte])
    return int(digits) if digits else 0


def batch(messages, nums=None):
    """One "cmbmsg" object; `nums` overrides the count (to make it lie)."""
    combined = {"cid": BATCH_CID, "nums": len(messages) if nums is None else nums}
    for index, message in enumerate(messages):
        combined["c%d" % index] = message
    return combined


def split(message):
    """The messages a reply object carries: the members of a batch, or itself."""
    if isinstance(message, dict) and message.get("cid") == BATCH_CID:
        count = message.get("nums", 0)
        count = count if isinstance(count, int) else 0
        return [message["c%d" % i] for i in range(count) if "c%d" % i in message]
    return [message]


def reply_object(messages):
    """A single message goes out as itself, several as one batch."""
    return messages[0] if len(messages) == 1 else batch(messages)


def base32_text(data):
    """RFC 4648 Base32 without padding, as the client's decoder reads it."""
    return base64.b32encode(data).decode("ascii").rstrip("=")


def wire_text(text):
    """Encodes a text that the client URL-decodes on receipt."""
    out = []
    for byte in text.encode("utf-8"):
        char = chr(byte)
        if byte < 128 and (char.isalnum() or char in _RAW_PUNCTUATION):
            out.append(char)
        elif char == " ":
            out.append("+")
        else:
            out.append("%%%02X" % byte)
    return "".join(out)


# Malformed bodies for fault injection, each made from the text that would
# have been sent.

def bad_length_frame(text):
    """A length text that is not a number: the client takes the whole body."""
    return b"x%d " % len(text) + zlib.compress(text)


def huge_length_frame(text, length=2147483647):
    """A declared length far beyond the text, to tempt a huge allocation."""
    return b"%d " % length + zlib.compress(text)


def bad_stream_frame(text):
    """A stream that is not zlib at all."""
    return b"%d " % len(text) + b"\x00\xffnot a zlib stream\xfe" * 4


def truncated_stream_frame(text):
    """A zlib stream cut in half: inflation ends early with an error."""
    stream = zlib.compress(text)
    return b"%d " % len(text) + stream[: max(1, len(stream) // 2)]
