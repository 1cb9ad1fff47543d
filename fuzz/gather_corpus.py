#!/usr/bin/env python3
"""Seed corpora of the fuzz targets, gathered from the examples and the tests.

    python3 fuzz/gather_corpus.py OUT

writes OUT/object_index (each object-index document twice, with the flavour
byte of ztRFXData and of idlRFXData in front) and OUT/link_script_escapes
(every name and page file name found in those documents, behind the two
capacity bytes of that target). The documents are the examples' object-index
files and the XML texts written as string literals in tests/**/*.cpp.
"""

import hashlib
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)

LITERAL = re.compile(rb'"((?:[^"\\\n]|\\.)*)"')
BETWEEN_LITERALS = re.compile(rb"\s*")
SIMPLE_ESCAPES = {b"n": b"\n", b"t": b"\t", b"r": b"\r", b'"': b'"', b"'": b"'", b"\\": b"\\", b"?": b"?", b"0": b"\0"}
ATTRIBUTE = re.compile(rb"""\b(?:name|htmlFileName|doublonFileName)\s*=\s*(?:"([^"]*)"|'([^']*)')""")


def c_unescape(body):
    """Bytes of a C string literal's body (hex escapes take every hex digit)."""
    out, i = bytearray(), 0
    while i < len(body):
        if body[i : i + 1] != b"\\":
            out += body[i : i + 1]
            i += 1
            continue
        if body[i + 1 : i + 2] == b"x":
            m = re.match(rb"[0-9A-Fa-f]+", body[i + 2 :])
            out.append(int(m.group(0), 16) & 0xFF)
            i += 2 + len(m.group(0))
        elif re.match(rb"[0-7]", body[i + 1 : i + 2]):
            m = re.match(rb"[0-7]{1,3}", body[i + 1 :])
            out.append(int(m.group(0), 8) & 0xFF)
            i += 1 + len(m.group(0))
        else:
            out += SIMPLE_ESCAPES.get(body[i + 1 : i + 2], body[i + 1 : i + 2])
            i += 2
    return bytes(out)


def joined_literals(source):
    """Adjacent string literals of a C++ source, joined as the compiler joins them."""
    pos, current, last_end = 0, None, None
    for m in LITERAL.finditer(source):
        if current is not None and BETWEEN_LITERALS.fullmatch(source[last_end : m.start()]):
            current += c_unescape(m.group(1))
        else:
            if current is not None:
                yield current
            current = c_unescape(m.group(1))
        last_end = m.end()
    if current is not None:
        yield current


def documents():
    for flavour in ("cpp", "idl"):
        directory = os.path.join(SOURCE, "examples", flavour, "_xml", "fwIdx")
        for name in sorted(os.listdir(directory)) if os.path.isdir(directory) else []:
            with open(os.path.join(directory, name), "rb") as f:
                yield f.read()
    for root, _, names in sorted(os.walk(os.path.join(SOURCE, "tests"))):
        for name in sorted(names):
            if name.endswith(".cpp"):
                with open(os.path.join(root, name), "rb") as f:
                    for text in joined_literals(f.read()):
                        if text.lstrip().startswith(b"<") and (b"<fw" in text or b"<?xml" in text or b"<!DOCTYPE" in text):
                            yield text


def write(directory, data):
    with open(os.path.join(directory, hashlib.sha1(data).hexdigest()), "wb") as f:
        f.write(data)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    index_dir = os.path.join(out, "object_index")
    escapes_dir = os.path.join(out, "link_script_escapes")
    os.makedirs(index_dir, exist_ok=True)
    os.makedirs(escapes_dir, exist_ok=True)
    names = set()
    count = 0
    for doc in documents():
        write(index_dir, b"\0" + doc)
        write(index_dir, b"\1" + doc)
        count += 1
        for m in ATTRIBUTE.finditer(doc):
            names.add(m.group(1) if m.group(1) is not None else m.group(2))
    for name in names | {b"a&b<c>d'e\"f", b"\\\"\t\x80\xff"}:
        write(escapes_dir, b"\xff\0" + name)
        write(escapes_dir, b"\x08\x03" + name)
    print(f"{count} documents, {len(names)} names")


if __name__ == "__main__":
    main()
