#!/usr/bin/env python3
"""The set-up scripts: scripts/install-missing.sh reads its groups from
scripts/packages, installs what is missing (against stand-ins for dpkg-query
and apt-get: the test installs nothing), does nothing when all is there,
refuses a group it does not know; the README's line for those who install by hand names the same packages
as the two README commands install.

    python3 tests/scripts/scripts_test.py [-k NAME]
"""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
INSTALL_MISSING = os.path.join(SOURCE, "scripts", "install-missing.sh")


def install_missing(*args, env=None):
    proc = subprocess.run([INSTALL_MISSING] + list(args), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          timeout=120, stdin=subprocess.DEVNULL, env=env)
    return proc.returncode, proc.stdout.decode(), proc.stderr.decode()


class FakeSystem:
    """Stand-ins for dpkg-query, apt-get and id on PATH: the script sees the
    given packages as installed (each "name" or "name:provided,provided"), runs
    as root, and every apt-get call is written down instead of run."""

    def __init__(self, installed, apt_status=0):
        self.dir = tempfile.mkdtemp(prefix="ztrfx-fake-system-")
        self.calls = os.path.join(self.dir, "apt-get.calls")
        rows = "".join("ii |%s|%s\n" % (entry.partition(":")[0], entry.partition(":")[2].replace(",", ", "))
                       for entry in installed)
        self.write("dpkg-query", "cat <<'ROWS'\n%sROWS\n" % rows)
        self.write("apt-get", 'echo "$*" >> %s\necho "apt-get says hello"\nexit %d\n' % (self.calls, apt_status))
        self.write("id", "echo 0\n")
        self.env = dict(os.environ, PATH=self.dir + os.pathsep + os.environ["PATH"])

    def write(self, name, body):
        path = os.path.join(self.dir, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write("#!/bin/sh\n" + body)
        os.chmod(path, 0o755)

    def apt_calls(self):
        if not os.path.exists(self.calls):
            return []
        with open(self.calls, encoding="utf-8") as f:
            return f.read().splitlines()

    def close(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def groups():
    """The groups of scripts/packages, each with its packages."""
    table = {}
    with open(os.path.join(SOURCE, "scripts", "packages"), encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                name, _, packages = line.partition(":")
                table[name] = packages.split()
    return table


class InstallMissing(unittest.TestCase):
    def test_list_names_the_packages_of_the_groups_in_order(self):
        table = groups()
        self.assertTrue({"build", "test", "ci"} <= set(table), table)
        for chosen in (["build"], ["build", "test"], ["test", "ci"]):
            with self.subTest(groups=chosen):
                expected = " ".join(p for g in chosen for p in table[g]) + "\n"
                self.assertEqual(install_missing("--list", *chosen), (0, expected, ""))

    def test_build_tool_is_named_explicitly(self):
        # cmake only recommends make: without recommends, configuring fails.
        self.assertIn("make", groups()["build"])
        self.assertIn("cmake", groups()["build"])

    def fake(self, installed, apt_status=0):
        system = FakeSystem(installed, apt_status)
        self.addCleanup(system.close)
        return system

    def test_nothing_said_or_done_when_all_is_there(self):
        build = groups()["build"]
        system = self.fake(build + ["unrelated"])
        self.assertEqual(install_missing("build", env=system.env), (0, "", ""))
        self.assertEqual(system.apt_calls(), [])

    def test_a_package_provided_by_another_counts_as_there(self):
        # A nodejs build that carries npm provides "npm" and conflicts with Debian's npm.
        build = groups()["build"]
        system = self.fake(build[1:] + ["other:tool," + build[0] + ",more"])
        self.assertEqual(install_missing("build", env=system.env), (0, "", ""))
        self.assertEqual(system.apt_calls(), [])

    def test_missing_ones_installed_in_one_line_without_recommends(self):
        build = groups()["build"]
        system = self.fake(build[1:-1])
        missing = [build[0], build[-1]]
        self.assertEqual(install_missing("build", env=system.env),
                         (0, "installing Debian packages: %s\n" % " ".join(missing), ""))
        self.assertEqual(system.apt_calls(), ["update", "install -y --no-install-recommends " + " ".join(missing)])

    def test_failed_apt_get_fails_and_shows_its_output(self):
        system = self.fake([], apt_status=100)
        status, out, err = install_missing("build", env=system.env)
        self.assertEqual((status, out), (1, "installing Debian packages: %s\n" % " ".join(groups()["build"])))
        self.assertIn("apt-get says hello", err)
        self.assertIn("apt-get failed", err)

    def test_unknown_group_or_none_is_refused(self):
        for args in (["nope"], ["build", "nope"], [], ["--list"]):
            with self.subTest(args=args):
                status, out, err = install_missing(*args)
                self.assertEqual((status, out), (2, ""))
                self.assertTrue(err.strip(), err)


class ReadmeInstructions(unittest.TestCase):
    def test_hand_install_line_lists_what_the_commands_install(self):
        with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
            lines = re.findall(r"^ {4}apt-get install --no-install-recommends (.+)$", f.read(), re.M)
        self.assertEqual(len(lines), 1, lines)
        table = groups()
        self.assertEqual(lines[0].split(), table["build"] + table["test"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
