#!/usr/bin/env python3
"""Turns a headless key script into fuzzer input bytes, one byte a key token,
as fuzz_story_file reads them after a Ctrl-Z and fuzz_activities after its
first byte (see KeyToken in story_run.h):

  keys_to_seed.py SCRIPT [STORY_FILE] > SEED

With STORY_FILE the seed is that file, a Ctrl-Z and the keys (for
fuzz_story_file); without it, the keys alone. Only the tokens KeyToken can
give are accepted: characters, the named keys it lists, wait:40, wait:2000.
"""
import re
import sys

NAMED = ["ENTER", "ESC", "SPACE", "BKSP", "TAB", "DEL", "INS", "UP", "DOWN", "LEFT", "RIGHT", "HOME",
         "END", "PGUP", "PGDN", "F1", "F10", "KP0", "KP2", "KP4", "KP5", "KP6", "KP8", "KP9",
         "NUMLOCK", "wait:40", "wait:2000"]


def key_bytes(script):
    out = bytearray()
    text = re.sub(r"#[^\n]*", "", script)
    for token in re.findall(r'"(?:[^"]|"")*"|\S+', text):
        if token.startswith('"'):
            for c in token[1:-1].replace('""', '"'):
                out.append(95 + NAMED.index("SPACE") if c == " " else ord(c) - 32)
        elif token in NAMED:
            out.append(95 + NAMED.index(token))
        elif len(token) == 1 and " " < token <= "~":
            out.append(ord(token) - 32)
        else:
            sys.exit(f"keys_to_seed.py: no byte gives the token {token}")
    return bytes(out)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    keys = key_bytes(open(sys.argv[1]).read())
    story = open(sys.argv[2], "rb").read() + b"\x1a" if len(sys.argv) == 3 else b""
    sys.stdout.buffer.write(story + keys)


main()
