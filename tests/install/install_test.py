#!/usr/bin/env python3
"""The library as its users get it. The build tree is installed into a fresh
prefix (cmake --install BUILD --prefix P); then, against that tree only:

- the README's consumer project (its CMakeLists.txt and navi.cpp blocks) builds with
  find_package(ztrfx CONFIG) and runs ztRFXData on the C++ example;
- the same source builds with the flags of `pkg-config --cflags --libs ztrfx` and runs;
- the shared library carries a versioned SONAME with the usual links, exports the
  functions the public header declares ZTRFX_API and nothing else, needs no static TLS
  block, and loads with dlopen;
- every installed program has a man page, which renders without a warning.

    python3 tests/install/install_test.py --build build [-k NAME]
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
HEADER = os.path.join(SOURCE, "include", "ztrfx", "ztrfx.h")
BUILD = None


def run(args, **kwargs):
    """Runs a command; returns (exit status, standard output and error together)."""
    proc = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=300, **kwargs)
    return proc.returncode, proc.stdout.decode(errors="replace")


def readme_block(name):
    """The fenced block of README.md that follows the line `<!-- consumer: NAME -->`."""
    with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
        text = f.read()
    m = re.search(r"<!-- consumer: %s -->\n```[a-z]*\n(.*?)```\n" % re.escape(name), text, re.S)
    if not m:
        raise AssertionError("README.md has no consumer block %s" % name)
    return m.group(1)


def header_exports():
    """Names of the functions the public header declares ZTRFX_API."""
    with open(HEADER, encoding="utf-8") as f:
        return sorted(re.findall(r"^ZTRFX_API [^(]* ([A-Za-z_]\w*)\(", f.read(), re.M))


def header_version():
    with open(HEADER, encoding="utf-8") as f:
        text = f.read()
    return tuple(int(re.search(r"^#define ZTRFX_VERSION_%s (\d+)$" % part, text, re.M).group(1))
                 for part in ("MAJOR", "MINOR", "PATCH"))


class InstalledLibrary(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="ztrfx-install-")
        cls.prefix = os.path.join(cls.tmp, "prefix")
        cmake = os.environ.get("ZTRFX_CMAKE") or shutil.which("cmake")
        status, out = run([cmake, "--install", BUILD, "--prefix", cls.prefix])
        if status != 0:
            raise AssertionError("cmake --install failed:\n" + out)
        cls.cmake = cmake
        cls.static = os.environ.get("ZTRFX_STATIC", "0") in ("1", "ON", "TRUE")
        libs = [os.path.join(d, n) for d, _, names in os.walk(cls.prefix) for n in names
                if n in ("libztrfx.so", "libztrfx.a")]
        if len(libs) != 1:
            raise AssertionError("expected one libztrfx.so or libztrfx.a under the prefix: %s" % libs)
        cls.library = libs[0]
        cls.libdir = os.path.dirname(cls.library)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def setUp(self):
        self.work = tempfile.mkdtemp(dir=self.tmp)

    def stage_example(self):
        """A fresh copy of the C++ example: the documentation directory of a run."""
        doc = os.path.join(self.work, "refman")
        shutil.copytree(os.path.join(SOURCE, "examples", "cpp"), doc)
        return doc

    def assertRunWritesPages(self, command, env=None):
        doc = self.stage_example()
        status, out = run(command + [doc], env=env)
        self.assertEqual(status, 0, out)
        self.assertTrue(os.path.isfile(os.path.join(doc, "_index", "main.htm")), out)
        self.assertTrue(os.path.isfile(os.path.join(doc, "_index", "jslink.js")), out)

    def clean_env(self):
        return {k: v for k, v in os.environ.items() if k not in ("LD_LIBRARY_PATH", "PKG_CONFIG_PATH", "CMAKE_PREFIX_PATH")}

    def test_find_package_consumer_from_readme(self):
        project = os.path.join(self.work, "navi")
        os.makedirs(project)
        for name in ("CMakeLists.txt", "navi.cpp"):
            with open(os.path.join(project, name), "w", encoding="utf-8") as f:
                f.write(readme_block(name))
        build = os.path.join(project, "build")
        status, out = run([self.cmake, "-S", project, "-B", build, "-DCMAKE_PREFIX_PATH=" + self.prefix],
                          env=self.clean_env())
        self.assertEqual(status, 0, out)
        status, out = run([self.cmake, "--build", build], env=self.clean_env())
        self.assertEqual(status, 0, out)
        # The build tree's run path names the installed library: nothing else is needed.
        self.assertRunWritesPages([os.path.join(build, "navi")], env=self.clean_env())

    def test_pkg_config_consumer(self):
        env = self.clean_env()
        env["PKG_CONFIG_PATH"] = os.path.join(self.libdir, "pkgconfig")
        pkg = ["pkg-config"] + (["--static"] if self.static else [])
        status, version = run(pkg + ["--modversion", "ztrfx"], env=env)
        self.assertEqual((status, version.strip()), (0, "%d.%d.%d" % header_version()), version)
        status, flags = run(pkg + ["--cflags", "--libs", "ztrfx"], env=env)
        self.assertEqual(status, 0, flags)
        source = os.path.join(self.work, "navi.cpp")
        with open(source, "w", encoding="utf-8") as f:
            f.write(readme_block("navi.cpp"))
        program = os.path.join(self.work, "navi")
        cxx = os.environ.get("CXX") or "c++"
        status, out = run([cxx, "-std=c++17", "-Wall", "-Wextra", "-Werror", source, "-o", program] + flags.split(),
                          env=env)
        self.assertEqual(status, 0, out)
        env["LD_LIBRARY_PATH"] = self.libdir
        self.assertRunWritesPages([program], env=env)

    def shared_only(self):
        if self.static:
            self.skipTest("static build (ZTRFX_STATIC): no shared library installed")

    def test_versioned_soname_and_links(self):
        self.shared_only()
        major, minor, patch = header_version()
        soname = "libztrfx.so.%d" % major
        status, out = run(["readelf", "-d", self.library])
        self.assertEqual(status, 0, out)
        self.assertRegex(out, r"\(SONAME\)\s+Library soname: \[%s\]" % re.escape(soname))
        # The dynamic loader must not need room in the static TLS block: such a
        # library may fail to load with dlopen.
        self.assertNotIn("STATIC_TLS", out)
        self.assertEqual(os.readlink(self.library), soname)
        self.assertEqual(os.readlink(os.path.join(self.libdir, soname)), "%s.%d.%d" % (soname, minor, patch))
        self.assertTrue(os.path.isfile(os.path.join(self.libdir, "%s.%d.%d" % (soname, minor, patch))))

    def test_exports_only_the_public_api(self):
        self.shared_only()
        status, out = run(["nm", "-D", "--defined-only", self.library])
        self.assertEqual(status, 0, out)
        symbols = sorted(line.split()[-1] for line in out.splitlines() if line.strip())
        public = header_exports()
        self.assertTrue(public, "no ZTRFX_API declaration in " + HEADER)
        # A C++ function's symbol is "_Z", the length of its name, its name, its parameters.
        prefixes = {"_Z%d%s" % (len(name), name): name for name in public}
        exported = []
        for symbol in symbols:
            names = [name for prefix, name in prefixes.items() if symbol.startswith(prefix)]
            self.assertTrue(names, "exported but not in the public header: %s\n%s" % (symbol, out))
            exported += names
        self.assertEqual(sorted(exported), public, out)

    def test_loads_with_dlopen(self):
        self.shared_only()
        program = os.path.join(self.work, "dlopen_consumer")
        cxx = os.environ.get("CXX") or "c++"
        status, out = run([cxx, "-std=c++17", "-Wall", "-Wextra", "-Werror", os.path.join(HERE, "dlopen_consumer.cpp"),
                           "-o", program, "-ldl"])
        self.assertEqual(status, 0, out)
        self.assertRunWritesPages([program, self.library], env=self.clean_env())

    def test_every_program_has_a_man_page_that_renders(self):
        programs = sorted(os.listdir(os.path.join(self.prefix, "bin")))
        self.assertTrue({"ztRFXData", "idlRFXData", "ztRFXSearch"} <= set(programs), programs)
        for program in programs:
            with self.subTest(program=program):
                page = os.path.join(self.prefix, "share", "man", "man1", program + ".1")
                self.assertTrue(os.path.isfile(page), page)
                proc = subprocess.run(["groff", "-man", "-Tutf8", "-ww", page], stdout=subprocess.PIPE,
                                      stderr=subprocess.PIPE, timeout=60)
                self.assertEqual((proc.returncode, proc.stderr.decode(errors="replace")), (0, ""))
                text = re.sub(r".\x08", "", proc.stdout.decode(errors="replace"))
                for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "FILES", "EXAMPLE"):
                    self.assertRegex(text, r"(?m)^%s$" % section)
                self.assertRegex(text, r"%s (\[--idl\] )?DocDirectory" % program)


def main():
    global BUILD
    argv = list(sys.argv)
    if "--build" not in argv:
        sys.exit("usage: install_test.py --build BUILD_DIR [unittest arguments]")
    i = argv.index("--build")
    BUILD = os.path.abspath(argv[i + 1])
    del argv[i:i + 2]
    unittest.main(argv=argv, verbosity=2)


if __name__ == "__main__":
    main()
