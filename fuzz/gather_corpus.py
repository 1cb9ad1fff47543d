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


# Every attribute the record builder reads, per element, with a short value
# (fw settings must be numbers to be read as such).
ELEMENTS = {
    "fw": dict(name="F", footer="foot", inNQ="1", maskFw="3", depth="2", htmlProductID="P"),
    "class": dict(name="C", fatherClass="B", NQCharacteristic="interface", id="1", htmlFileName="c",
                  doublonFileName="dc", abstract="a", deprecated="V5R1"),
    "method": dict(name="m", id="2", isProperty="1", htmlFileName="c", doublonFileName="dm", argList="()",
                   abstract="a", deprecated="V6", containerName="C", containerType="class"),
    "function": dict(name="f", id="3", htmlFileName="g", doublonFileName="df", argList="(int)", abstract="a",
                     deprecated="x"),
    "data": dict(name="d", container="C", id="4", htmlFileName="c", doublonFileName="dd", containerType="class",
                 abstract="a", deprecated="V4"),
    "define": dict(name="D", id="5", htmlFileName="h", doublonFileName="dD", abstract="a", deprecated="v5"),
    "enum": dict(name="E", id="6", htmlFileName="h", doublonFileName="dE", abstract="a", deprecated="V5",
                 containerName="C", containerType="class"),
    "struct": dict(name="S", id="7", htmlFileName="s", doublonFileName="dS", abstract="a", deprecated="V5"),
    "typedef": dict(name="T", id="8", htmlFileName="t", doublonFileName="dT", abstract="a", deprecated="V5"),
}
# Characters escaped in XML or by the link script, and bytes of 0x80 and above.
ESCAPED = "&amp;&lt;&gt;&apos;&quot;\\\u00e9"


def long_documents():
    """Documents with one attribute long (300 bytes of escaped characters, 64 KiB of
    plain ones), and one of nearly 1 MiB with every attribute long."""
    def document(long_element, long_attribute, value):
        lines = ["<r>", '<class name="B" htmlFileName="b"/>']
        for element, attributes in ELEMENTS.items():
            values = dict(attributes)
            if long_element in (element, "*") and long_attribute in (None, "*"):
                values = {k: value for k in values}
            elif element == long_element:
                values[long_attribute] = value
            text = " ".join('%s="%s"' % item for item in values.items())
            lines.insert(1, "<fw %s/>" % text) if element == "fw" else lines.append("<%s %s/>" % (element, text))
        lines.append("</r>\n")
        return "\n".join(lines).encode("utf-8")

    for element, attributes in ELEMENTS.items():
        for attribute in attributes:
            yield document(element, attribute, (ESCAPED * 40)[:300])
            yield document(element, attribute, "x" * 65536)
    yield document("*", "*", "y" * 16000)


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
    for i, doc in enumerate(long_documents()):
        write(index_dir, bytes([i & 1]) + doc)
        count += 1
    for name in names | {b"a&b<c>d'e\"f", b"\\\"\t\x80\xff", b"n" * 300, b"&" * 300}:
        write(escapes_dir, b"\xff\0" + name)
        write(escapes_dir, b"\x08\x03" + name)
    print(f"{count} documents, {len(names)} names")


if __name__ == "__main__":
    main()
