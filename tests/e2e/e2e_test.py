#!/usr/bin/env python3
"""End-to-end tests of ztRFXData and idlRFXData.

Each test copies an example documentation set (examples/cpp, examples/idl)
into a fresh temporary directory, laid out as Doc/Generated/<name> with the
style sheet in Doc/ (where the pages' default link ../../../pyqdoc.css finds
it), runs the built program on it and checks the exit status, both output
streams and the files written into _index.

Usage:
    e2e_test.py --bin BUILD_DIR [unittest arguments]
    e2e_test.py --bin build GoldenRuns            # one group
    e2e_test.py --bin build -k idl                # tests whose name holds idl

Time stamps of progress lines are masked as MM-DD.hh:mm and the temporary
directory as $TMP before streams are compared.
"""

import difflib
import errno
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
EXAMPLES = os.path.join(SOURCE, "examples")
EXPECTED = os.path.join(HERE, "expected")
BIN = None  # set from --bin

FLAVOURS = {
    "cpp": dict(program="ztRFXData", example="cpp", docname="refman", errors_on_stdout=False),
    "idl": dict(program="idlRFXData", example="idl", docname="interfaces", errors_on_stdout=True),
}

STAMP = re.compile(rb" at \d\d-\d\d\.\d\d:\d\d \n")


def read(path):
    with open(path, "rb") as f:
        return f.read()


def expected_text(name):
    return read(os.path.join(EXPECTED, name))


def tree_bytes(root):
    """Every file under root, keyed by its path relative to root."""
    files = {}
    for dirpath, _, names in os.walk(root):
        for name in names:
            path = os.path.join(dirpath, name)
            files[os.path.relpath(path, root)] = read(path)
    return files


class Run:
    def __init__(self, status, out, err, tmp):
        self.status, self.out, self.err, self.tmp = status, out, err, tmp

    def masked(self, data):
        data = STAMP.sub(b" at MM-DD.hh:mm \n", data)
        return data.replace(os.fsencode(self.tmp), b"$TMP")

    @property
    def mout(self):
        return self.masked(self.out)

    @property
    def merr(self):
        return self.masked(self.err)


class E2ECase(unittest.TestCase):
    maxDiff = None

    def setUp(self):
        self.tmp = os.path.realpath(tempfile.mkdtemp(prefix="ztrfx-e2e-"))
        self.addCleanup(shutil.rmtree, self.tmp, ignore_errors=True)

    # --- staging -----------------------------------------------------------

    def stage(self, flavour, content="example"):
        """Lays out $TMP/Doc/Generated/<docname>; returns the doc directory.

        content: "example" copies the flavour's example, "empty" makes an
        empty object-index directory, "bare" makes an empty directory.
        """
        info = FLAVOURS[flavour]
        generated = os.path.join(self.tmp, "Doc", "Generated")
        os.makedirs(generated, exist_ok=True)
        shutil.copy(os.path.join(EXAMPLES, "pyqdoc.css"), os.path.join(self.tmp, "Doc", "pyqdoc.css"))
        doc = os.path.join(generated, info["docname"])
        if content == "example":
            shutil.copytree(os.path.join(EXAMPLES, info["example"]), doc)
        elif content == "empty":
            os.makedirs(os.path.join(doc, "_xml", "fwIdx"))
        else:
            os.makedirs(doc)
        return doc

    def run_program(self, flavour, args, cwd=None, stdin_pipe=False):
        program = os.path.join(BIN, FLAVOURS[flavour]["program"])
        proc = subprocess.run([program] + args, cwd=cwd or self.tmp, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, timeout=120)
        return Run(proc.returncode, proc.stdout, proc.stderr, self.tmp)

    def run_on(self, flavour, doc):
        """Runs the flavour's program from the doc directory's parent with its relative name."""
        return self.run_program(flavour, [os.path.basename(doc)], cwd=os.path.dirname(doc))

    # --- comparisons -------------------------------------------------------

    def assertSameBytes(self, actual, expected, what):
        if actual == expected:
            return
        diff = difflib.unified_diff(expected.decode("latin-1").splitlines(True),
                                    actual.decode("latin-1").splitlines(True), "expected", "actual")
        self.fail("%s differs:\n%s" % (what, "".join(diff)))

    def assertIndexEquals(self, index_dir, expected_dir):
        actual, expected = tree_bytes(index_dir), tree_bytes(expected_dir)
        self.assertEqual(sorted(actual), sorted(expected), "files in _index")
        for name in sorted(expected):
            self.assertSameBytes(actual[name], expected[name], "_index/" + name)

    def streams(self, flavour, message):
        """(stdout, stderr) of a command-line or _index message of this flavour."""
        return (message, b"") if FLAVOURS[flavour]["errors_on_stdout"] else (b"", message)


class GoldenRuns(E2ECase):
    """The examples and an empty object-index directory, compared byte for byte."""

    def check_golden(self, flavour, content, expected_name):
        doc = self.stage(flavour, content)
        before = tree_bytes(doc)
        run = self.run_on(flavour, doc)
        self.assertSameBytes(run.err, b"", "standard error")
        self.assertSameBytes(run.mout, expected_text("run-stdout.txt"), "standard output")
        self.assertEqual(run.status, 0)
        self.assertIndexEquals(os.path.join(doc, "_index"), os.path.join(EXPECTED, expected_name, "_index"))
        after = tree_bytes(doc)
        self.assertEqual({k: v for k, v in after.items() if not k.startswith("_index" + os.sep)}, before,
                         "a run changes nothing outside _index")

    def test_cpp_example(self):
        self.check_golden("cpp", "example", "cpp")

    def test_idl_example(self):
        self.check_golden("idl", "example", "idl")

    def test_cpp_empty_object_index_directory(self):
        self.check_golden("cpp", "empty", "cpp-empty")

    def test_idl_empty_object_index_directory(self):
        self.check_golden("idl", "empty", "idl-empty")

    def test_existing_empty_index_directory_is_filled(self):
        for flavour in FLAVOURS:
            with self.subTest(flavour=flavour):
                doc = self.stage(flavour)
                os.mkdir(os.path.join(doc, "_index"))
                run = self.run_program(flavour, [doc])
                self.assertEqual((run.status, run.err), (0, b""))
                self.assertIndexEquals(os.path.join(doc, "_index"), os.path.join(EXPECTED, flavour, "_index"))


class RepeatableRuns(E2ECase):
    """The same input gives the same bytes in every file, whatever the path typed."""

    def test_two_runs_write_the_same_bytes(self):
        for flavour in FLAVOURS:
            with self.subTest(flavour=flavour):
                first = self.stage(flavour)
                self.assertEqual(self.run_on(flavour, first).status, 0)
                second = os.path.join(self.tmp, "again", flavour, "copy")
                shutil.copytree(os.path.join(EXAMPLES, FLAVOURS[flavour]["example"]), second)
                self.assertEqual(self.run_program(flavour, [second]).status, 0)
                one, two = tree_bytes(os.path.join(first, "_index")), tree_bytes(os.path.join(second, "_index"))
                self.assertEqual(sorted(one), sorted(two))
                for name in one:
                    self.assertSameBytes(two[name], one[name], name)


def long_directory(root, total):
    """Creates a directory whose path, relative to root, is exactly `total` bytes long."""
    parts, left = [], total
    while left > 0:
        if parts:
            left -= 1  # the separator
        parts.append("d" * min(100, left))
        left -= len(parts[-1])
    rel = "/".join(parts)
    assert len(rel) == total and all(parts), (len(rel), total)
    os.makedirs(os.path.join(root, rel))
    return rel


class FailureRuns(E2ECase):
    """Refused command lines and unusable directories: message, stream and exit status."""

    def usage(self, flavour):
        return expected_text("usage-%s.txt" % flavour)

    def check(self, run, status, out, err):
        self.assertSameBytes(run.merr, err, "standard error")
        self.assertSameBytes(run.mout, out, "standard output")
        self.assertEqual(run.status, status)

    def test_argument_count(self):
        for flavour, info in FLAVOURS.items():
            message = b"##Error: %s requires one argument \n" % info["program"].encode()
            for args in ([], ["a", "b"]):
                with self.subTest(flavour=flavour, args=args):
                    out, err = self.streams(flavour, message)
                    self.check(self.run_program(flavour, args), 1, out + self.usage(flavour), err)

    def test_help_prints_the_usage_only(self):
        for flavour in FLAVOURS:
            with self.subTest(flavour=flavour):
                self.check(self.run_program(flavour, ["-h"]), 1, self.usage(flavour), b"")

    def test_path_that_does_not_resolve(self):
        for flavour in FLAVOURS:
            with self.subTest(flavour=flavour):
                out, err = self.streams(flavour, b"##Error: Error when getting RealPath nowhere/doc\n")
                self.check(self.run_program(flavour, ["nowhere/doc"]), 1, out + self.usage(flavour), err)

    def test_path_that_is_not_a_directory(self):
        with open(os.path.join(self.tmp, "notes.txt"), "w") as f:
            f.write("not a directory\n")
        for flavour in FLAVOURS:
            with self.subTest(flavour=flavour):
                out, err = self.streams(flavour, b"#error while open directory notes.txt \n. See usage -h\n")
                self.check(self.run_program(flavour, ["notes.txt"]), 1, out, err)

    def test_path_of_255_bytes_is_refused(self):
        rel = long_directory(self.tmp, 255)
        for flavour in FLAVOURS:
            with self.subTest(flavour=flavour):
                # The run context's own message goes to standard error in both flavours.
                message = b"Error: Bad Output PathName. Check length value: %s\n" % rel.encode()
                self.check(self.run_program(flavour, [rel]), 1, self.usage(flavour), message)
                self.assertFalse(os.path.exists(os.path.join(self.tmp, rel, "_index")))

    def test_non_empty_index_directory_is_left_untouched(self):
        for flavour in FLAVOURS:
            with self.subTest(flavour=flavour):
                doc = self.stage(flavour)
                os.mkdir(os.path.join(doc, "_index"))
                with open(os.path.join(doc, "_index", "main.htm"), "w") as f:
                    f.write("an earlier run\n")
                name = FLAVOURS[flavour]["docname"]
                for typed, shown in ((name, name + "/_index"), (name + "/", name + "//_index")):
                    out, err = self.streams(
                        flavour, b"#Error le directory _index:%s already existe. Please delete it\n" % shown.encode())
                    self.check(self.run_program(flavour, [typed], cwd=os.path.dirname(doc)), 1, out, err)
                    self.assertEqual(tree_bytes(os.path.join(doc, "_index")), {"main.htm": b"an earlier run\n"})
                shutil.rmtree(os.path.join(self.tmp, "Doc"))

    def test_missing_object_index_directory_creates_nothing(self):
        for flavour in FLAVOURS:
            for layout in ("no _xml", "_xml without fwIdx"):
                with self.subTest(flavour=flavour, layout=layout):
                    doc = self.stage(flavour, "bare")
                    if layout != "no _xml":
                        os.mkdir(os.path.join(doc, "_xml"))
                    out, err = self.streams(flavour, b"_xml directory must exist\n")
                    self.check(self.run_on(flavour, doc), 1, out, err)
                    self.assertFalse(os.path.exists(os.path.join(doc, "_index")))
                    shutil.rmtree(os.path.join(self.tmp, "Doc"))

    def test_empty_index_directory_without_object_index_directory(self):
        for flavour in FLAVOURS:
            with self.subTest(flavour=flavour):
                doc = self.stage(flavour, "bare")
                os.mkdir(os.path.join(doc, "_index"))
                name = FLAVOURS[flavour]["docname"]
                # The scan reports on standard error in both flavours; no page is written.
                self.check(self.run_on(flavour, doc), 1, expected_text("parse-stdout.txt"),
                           b"#Error: The directory _xml doesn't exist :%s/_xml/fwIdx\n" % name.encode())
                self.assertEqual(os.listdir(os.path.join(doc, "_index")), [])
                shutil.rmtree(os.path.join(self.tmp, "Doc"))

    def test_index_path_taken_by_a_file(self):
        for flavour in FLAVOURS:
            with self.subTest(flavour=flavour):
                doc = self.stage(flavour)
                with open(os.path.join(doc, "_index"), "w") as f:
                    f.write("")
                name = FLAVOURS[flavour]["docname"]
                out, err = self.streams(flavour, b"#Error while creating directory %s/_index \n" % name.encode())
                self.check(self.run_on(flavour, doc), 1, out, err)
                shutil.rmtree(os.path.join(self.tmp, "Doc"))

    def test_malformed_object_index_file_stops_the_run_before_any_page(self):
        for flavour in FLAVOURS:
            with self.subTest(flavour=flavour):
                doc = self.stage(flavour, "empty")
                with open(os.path.join(doc, "_xml", "fwIdx", "Broken.xml"), "w") as f:
                    f.write('<objectIndex>\n  <fw name="GeoBase">\n</objectIndex>\n')
                name = FLAVOURS[flavour]["docname"]
                # The parser stops at the name inside the end tag that does not match the
                # open "fw" element: line 3, third byte (columns are counted from 1).
                message = (b"##Error SAX: SAX Parse File %s/_xml/fwIdx/Broken.xml  Failed in ztRFXParseAndCreateNaviData :"
                           b"  mismatched tag at line 3, column 3 \n" % name.encode())
                self.check(self.run_on(flavour, doc), 255, expected_text("parse-stdout.txt"), message)
                self.assertEqual(os.listdir(os.path.join(doc, "_index")), [])
                shutil.rmtree(os.path.join(self.tmp, "Doc"))

    def test_file_cut_short_is_a_parse_failure(self):
        for flavour in FLAVOURS:
            with self.subTest(flavour=flavour):
                doc = self.stage(flavour, "empty")
                with open(os.path.join(doc, "_xml", "fwIdx", "Cut.xml"), "w") as f:
                    f.write('<objectIndex>\n  <fw name="GeoBase"/>\n')
                name = FLAVOURS[flavour]["docname"]
                message = (b"##Error SAX: SAX Parse File %s/_xml/fwIdx/Cut.xml  Failed in ztRFXParseAndCreateNaviData :"
                           b"  no element found at line 3, column 1 \n" % name.encode())
                self.check(self.run_on(flavour, doc), 255, expected_text("parse-stdout.txt"), message)
                shutil.rmtree(os.path.join(self.tmp, "Doc"))

    def test_only_files_ending_in_xml_are_read(self):
        for flavour in FLAVOURS:
            with self.subTest(flavour=flavour):
                doc = self.stage(flavour, "empty")
                for name in ("Notes.XML", "Old.xml.bak", ".xml"):
                    with open(os.path.join(doc, "_xml", "fwIdx", name), "w") as f:
                        f.write("this is not XML\n")
                run = self.run_on(flavour, doc)
                self.check(run, 0, expected_text("run-stdout.txt"), b"")
                self.assertIndexEquals(os.path.join(doc, "_index"),
                                       os.path.join(EXPECTED, flavour + "-empty", "_index"))
                shutil.rmtree(os.path.join(self.tmp, "Doc"))

    def test_object_index_path_too_long(self):
        # 240 bytes: the path itself is accepted but "<path>/_xml/fwIdx" would not fit in 255 bytes.
        rel = long_directory(self.tmp, 240)
        message = b"Error: Cannot create directory: _xml/fwIdx. Check length value: %s/_xml\n" % rel.encode()
        for flavour in FLAVOURS:
            with self.subTest(flavour=flavour, index="absent"):
                out, err = self.streams(flavour, b"_xml directory must exist\n")
                self.check(self.run_program(flavour, [rel]), 1, out, message + err)
            with self.subTest(flavour=flavour, index="empty"):
                os.mkdir(os.path.join(self.tmp, rel, "_index"))
                self.check(self.run_program(flavour, [rel]), 255, expected_text("parse-stdout.txt"), message)
                os.rmdir(os.path.join(self.tmp, rel, "_index"))


class ConcurrentChanges(E2ECase):
    """Changes made while the object-index file is being read.

    The object-index file is a named pipe: the program blocks reading it while
    the test changes the directory, then the test writes the example's object
    index into the pipe and the run goes on.
    """

    def run_with_change(self, flavour, change):
        doc = self.stage(flavour)
        fwidx = os.path.join(doc, "_xml", "fwIdx")
        (source,) = [os.path.join(fwidx, n) for n in os.listdir(fwidx)]
        content = read(source)
        os.remove(source)
        os.mkfifo(source)
        program = os.path.join(BIN, FLAVOURS[flavour]["program"])
        proc = subprocess.Popen([program, os.path.basename(doc)], cwd=os.path.dirname(doc),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL)
        try:
            fd = None
            deadline = time.monotonic() + 60
            while fd is None:
                try:
                    fd = os.open(source, os.O_WRONLY | os.O_NONBLOCK)
                except OSError as e:  # ENXIO: the program has not opened the pipe yet
                    if e.errno != errno.ENXIO or proc.poll() is not None or time.monotonic() > deadline:
                        raise
                    time.sleep(0.01)
            os.set_blocking(fd, True)
            change(doc)
            os.write(fd, content)
            os.close(fd)
            out, err = proc.communicate(timeout=120)
        finally:
            if proc.poll() is None:
                proc.kill()
                proc.wait()
        return doc, Run(proc.returncode, out, err, self.tmp)

    def test_index_directory_removed_before_the_pages(self):
        for flavour in FLAVOURS:
            with self.subTest(flavour=flavour):
                doc, run = self.run_with_change(flavour, lambda d: os.rmdir(os.path.join(d, "_index")))
                self.assertSameBytes(run.err, b"", "standard error")
                self.assertSameBytes(run.mout, expected_text("parse-stdout.txt")
                                     + b"#Error while open _index directory $TMP/Doc/Generated/%s/_index \n"
                                     % FLAVOURS[flavour]["docname"].encode(), "standard output")
                self.assertEqual(run.status, 1)
                self.assertFalse(os.path.exists(os.path.join(doc, "_index")))
                shutil.rmtree(os.path.join(self.tmp, "Doc"))

    def test_documentation_directory_moved_away_before_the_pages(self):
        for flavour in FLAVOURS:
            with self.subTest(flavour=flavour):
                moved = os.path.join(self.tmp, "moved")
                doc, run = self.run_with_change(flavour, lambda d: os.rename(d, moved))
                name = FLAVOURS[flavour]["docname"].encode()
                self.assertSameBytes(run.mout, expected_text("parse-stdout.txt")
                                     + b"#Error while open directory %s \n" % name, "standard output")
                self.assertEqual((run.status, run.err), (1, b""))
                self.assertEqual(os.listdir(os.path.join(moved, "_index")), [])
                shutil.rmtree(moved)
                shutil.rmtree(os.path.join(self.tmp, "Doc"))

    def blocked_file_run(self, flavour, blocked, step, message):
        """A directory in the way of one output file: that step says so, every other file is written."""
        doc, run = self.run_with_change(flavour, lambda d: os.mkdir(os.path.join(d, "_index", blocked)))
        lines = expected_text("run-stdout.txt")
        start = b"## start step: %s at MM-DD.hh:mm \n" % step
        self.assertIn(start, lines)
        where = os.fsencode(os.path.join("$TMP", "Doc", "Generated", FLAVOURS[flavour]["docname"], "_index", blocked))
        self.assertSameBytes(run.mout, lines.replace(start, start + message % where), "standard output")
        self.assertEqual((run.status, run.err), (1, b""))  # a step that failed fails the run
        expected = tree_bytes(os.path.join(EXPECTED, flavour, "_index"))
        actual = tree_bytes(os.path.join(doc, "_index"))
        del expected[blocked]
        self.assertEqual(sorted(actual), sorted(expected))
        for name in expected:
            self.assertSameBytes(actual[name], expected[name], name)
        shutil.rmtree(os.path.join(self.tmp, "Doc"))

    def test_entry_page_that_cannot_be_written(self):
        for flavour in FLAVOURS:
            with self.subTest(flavour=flavour):
                self.blocked_file_run(flavour, "main.htm", b"writing Main EntryPoint", b"Cannot open file %s \n")

    def test_link_script_that_cannot_be_written(self):
        for flavour in FLAVOURS:
            with self.subTest(flavour=flavour):
                self.blocked_file_run(flavour, "jslink.js", b"writing editJSDB", b"Cannot open js file: %s \n")


HREF = re.compile(rb"""\b(?:href|src)\s*=\s*["']([^"']*)["']""", re.I)
SCRIPT_ADDRESS = re.compile(rb'objetIdx\["[^"]*"\]="([^"]*)";|<a href=\\"([^"\\]*)\\">')


def link_target(base_dir, address):
    """The file an address names, or None for anchors within a page and script links."""
    address = address.decode()
    if not address or address.startswith("#") or address.lower().startswith("javascript:"):
        return None
    return os.path.normpath(os.path.join(base_dir, address.split("#", 1)[0]))


class LinkTargets(E2ECase):
    """Every address of the generated pages and of the reference pages names an existing file."""

    def check_links(self, flavour):
        doc = self.stage(flavour)
        self.assertEqual(self.run_on(flavour, doc).status, 0)
        framework_dirs = [os.path.join(doc, d) for d in os.listdir(doc)
                          if os.path.isdir(os.path.join(doc, d)) and not d.startswith("_")]
        self.assertTrue(framework_dirs)
        broken, checked = [], 0
        for dirpath, _, names in os.walk(os.path.dirname(doc)):
            for name in names:
                path = os.path.join(dirpath, name)
                if name.endswith(".htm"):
                    bases = [dirpath]
                    addresses = HREF.findall(read(path))
                elif name.endswith(".js"):
                    # Script addresses are relative to the reference page that loads the script.
                    bases = framework_dirs
                    addresses = [a or b for a, b in SCRIPT_ADDRESS.findall(read(path))]
                else:
                    continue
                for address in addresses:
                    for base in bases:
                        target = link_target(base, address)
                        if target is None:
                            continue
                        checked += 1
                        if not os.path.isfile(target):
                            broken.append("%s: %s" % (os.path.relpath(path, self.tmp), address.decode()))
        self.assertGreater(checked, 100)
        self.assertEqual(broken, [])

    def test_cpp_links(self):
        self.check_links("cpp")

    def test_idl_links(self):
        self.check_links("idl")


class LinkScripts(E2ECase):
    """jslink.js and jsTree.js run in node, as the reference pages use them."""

    def test_scripts_in_node(self):
        node = shutil.which("node") or shutil.which("nodejs")
        if not node:
            self.fail("node is needed for this test (Debian package nodejs)")
        for flavour in FLAVOURS:
            with self.subTest(flavour=flavour):
                doc = self.stage(flavour)
                self.assertEqual(self.run_on(flavour, doc).status, 0)
                proc = subprocess.run([node, os.path.join(HERE, "link_scripts_test.js"), flavour, doc],
                                      stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
                self.assertEqual(proc.returncode, 0, proc.stdout.decode(errors="replace"))


# Names, page file names and framework names that would end a script string
# or break the script if written as they are: (element, attributes).
HOSTILE_FWS = ['F"w\\', '";alert(1);//']
HOSTILE_MEMBERS = [
    (0, "class", dict(name='Base";alert(1);//', htmlFileName='b"s\\u0041')),
    (0, "class", dict(name="Mid\\", htmlFileName="m\nx", fatherClass='Base";alert(1);//')),
    (1, "class", dict(name="Leaf\r", htmlFileName='l\r"x\\', fatherClass="Mid\\")),
    (1, "typedef", dict(name="T\\u0022", htmlFileName='t\\"\n')),
    (1, "function", dict(name='f";alert(1);//', htmlFileName="s", doublonFileName='d"\\\n&')),
]


def link_key(name):
    """The jslink.js key of a name: printable ASCII without quote and backslash."""
    return "".join(c for c in name if 0x20 <= ord(c) <= 0x7E and c not in '"\\')


def html_escaped(text):
    return "".join({"&": "&amp;", "<": "&lt;", ">": "&gt;", "'": "&apos;", '"': "&quot;"}.get(c, c) for c in text)


def hostile_object_index():
    """The object-index document of the hostile names and what the scripts must hold."""
    from xml.sax.saxutils import quoteattr
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<objectIndex>"]
    links, father_links, fathers, classes = {}, {}, {}, {}
    for i, fw in enumerate(HOSTILE_FWS):
        lines.append("<fw name=%s/>" % quoteattr(fw))
        for owner, element, attributes in HOSTILE_MEMBERS:
            if owner != i:
                continue
            lines.append("<%s %s/>" % (element, " ".join("%s=%s" % (k, quoteattr(v)) for k, v in attributes.items())))
            stem = attributes.get("doublonFileName", attributes["htmlFileName"])
            links[link_key(attributes["name"])] = "../%s/%s.htm" % (fw, html_escaped(stem))
            if element == "class":
                classes[attributes["name"]] = (fw, attributes["htmlFileName"])
                parent = attributes.get("fatherClass")
                if parent:
                    parent_fw, parent_stem = classes[parent]
                    father_links[attributes["htmlFileName"]] = parent_stem
                    fathers[attributes["htmlFileName"]] = '<a href="../%s/%s.htm">%s.%s</a>' % (
                        parent_fw, parent_stem, parent_fw, parent)
    lines.append("</objectIndex>\n")
    expected = dict(links=links, fatherLinks=father_links, fathers=fathers)
    return "\n".join(lines).encode("utf-8"), expected


class HostileScripts(E2ECase):
    """Quotes, backslashes, line feeds and script text in names, page file names and
    framework names: jslink.js and jsTree.js still parse in node, run nothing, and
    hold those texts."""

    def test_hostile_texts_in_node(self):
        import json
        node = shutil.which("node") or shutil.which("nodejs")
        if not node:
            self.fail("node is needed for this test (Debian package nodejs)")
        document, expected = hostile_object_index()
        expected_file = os.path.join(self.tmp, "expected.json")
        with open(expected_file, "w", encoding="latin-1") as f:
            json.dump(expected, f)
        for flavour in FLAVOURS:
            with self.subTest(flavour=flavour):
                doc = self.stage(flavour, "empty")
                with open(os.path.join(doc, "_xml", "fwIdx", "hostile.xml"), "wb") as f:
                    f.write(document)
                run = self.run_on(flavour, doc)
                self.assertEqual((run.status, run.err), (0, b""))
                proc = subprocess.run([node, os.path.join(HERE, "hostile_scripts_test.js"),
                                       os.path.join(doc, "_index"), expected_file],
                                      stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
                self.assertEqual(proc.returncode, 0, proc.stdout.decode(errors="replace"))


class InstalledPrograms(E2ECase):
    """cmake --install puts the library, its public header and both programs under a prefix,
    and the installed programs run from there."""

    def test_install_and_run(self):
        cmake = os.environ.get("ZTRFX_CMAKE") or shutil.which("cmake")
        if not cmake:
            self.fail("cmake is needed for this test")
        prefix = os.path.join(self.tmp, "prefix")
        proc = subprocess.run([cmake, "--install", BIN, "--prefix", prefix], stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=300)
        self.assertEqual(proc.returncode, 0, proc.stdout.decode(errors="replace"))
        installed = set()
        for dirpath, _, names in os.walk(prefix):
            installed.update(os.path.relpath(os.path.join(dirpath, n), prefix) for n in names)
        self.assertTrue({"bin/ztRFXData", "bin/idlRFXData"} <= installed, sorted(installed))
        self.assertTrue(any(re.fullmatch(r"lib[^/]*(/[^/]+)?/libztrfx\.(so|a)", f) for f in installed), sorted(installed))
        # The internal headers stay in the source tree.
        self.assertEqual(sorted(f for f in installed if f.startswith("include/")), ["include/ztrfx/ztrfx.h"])
        for flavour, info in FLAVOURS.items():
            with self.subTest(flavour=flavour):
                doc = self.stage(flavour)
                proc = subprocess.run([os.path.join(prefix, "bin", info["program"]), os.path.basename(doc)],
                                      cwd=os.path.dirname(doc), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                      timeout=120, env={k: v for k, v in os.environ.items() if k != "LD_LIBRARY_PATH"})
                self.assertEqual((proc.returncode, proc.stderr), (0, b""))
                self.assertIndexEquals(os.path.join(doc, "_index"), os.path.join(EXPECTED, flavour, "_index"))


def main():
    global BIN
    argv = list(sys.argv)
    if "--bin" in argv:
        i = argv.index("--bin")
        BIN = os.path.abspath(argv[i + 1])
        del argv[i:i + 2]
    else:
        BIN = os.environ.get("ZTRFX_BIN", os.path.join(SOURCE, "build"))
    for program in ("ztRFXData", "idlRFXData"):
        if not os.access(os.path.join(BIN, program), os.X_OK):
            sys.exit("e2e_test.py: %s not found in %s (give the build directory with --bin)" % (program, BIN))
    unittest.main(argv=argv, verbosity=2)


if __name__ == "__main__":
    main()
