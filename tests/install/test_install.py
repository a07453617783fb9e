#!/usr/bin/env python3
"""Checks what `cmake --install` and the Debian packages put on a machine.

Run by ctest, which passes the source and build trees, the build type, the project version, and
whether the window program and the hardening were built in VANTEO_SOURCE_DIR, VANTEO_BUILD_DIR,
VANTEO_BUILD_TYPE, VANTEO_VERSION, VANTEO_GUI and VANTEO_HARDENING.
"""

import configparser
import gzip
import io
import json
import os
import pathlib
import re
import shutil
import struct
import subprocess
import tarfile
import tempfile
import unittest
import xml.etree.ElementTree as ET

SOURCE_DIR = pathlib.Path(os.environ["VANTEO_SOURCE_DIR"])
BUILD_DIR = pathlib.Path(os.environ["VANTEO_BUILD_DIR"])
BUILD_TYPE = os.environ["VANTEO_BUILD_TYPE"]
VERSION = os.environ["VANTEO_VERSION"]
GUI = os.environ["VANTEO_GUI"] == "ON"
HARDENING = os.environ["VANTEO_HARDENING"] == "ON"

APP_ID = "at.vanteo.Vanteo"
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
PACKAGES = ("vanteo-cli", "vanteo") if GUI else ("vanteo-cli",)
# What a machine without Qt already has, or gets with the C++ run time.
LIBC_LEVEL = {"libc6", "libgcc-s1", "libstdc++6"}


def package_files(package):
    """Paths below the install root: FHS and freedesktop places, nothing more."""
    files = {
        f"usr/bin/{package}",
        f"usr/share/man/man1/{package}.1.gz",
        f"usr/share/man/de/man1/{package}.1.gz",
        f"usr/share/doc/{package}/copyright",
        f"usr/share/doc/{package}/changelog.gz",
        f"usr/share/lintian/overrides/{package}",
    }
    if package == "vanteo":
        icons = "usr/share/icons/hicolor"
        files |= {
            f"usr/share/applications/{APP_ID}.desktop",
            f"usr/share/metainfo/{APP_ID}.metainfo.xml",
            f"{icons}/scalable/apps/{APP_ID}.svg",
        }
        files |= {f"{icons}/{n}x{n}/apps/{APP_ID}.png" for n in ICON_SIZES}
    return files


def run(*command, **kwargs):
    return subprocess.run(command, check=True, capture_output=True, text=True, **kwargs)


def run_bytes(*command):
    return subprocess.run(command, check=True, capture_output=True).stdout


def files_below(root):
    return {str(p.relative_to(root)) for p in root.rglob("*") if not p.is_dir()}


def png_size(path):
    # Width and height are the first fields of the IHDR chunk right after the signature.
    header = path.read_bytes()[:24]
    if header[:8] != b"\x89PNG\r\n\x1a\n" or header[12:16] != b"IHDR":
        raise ValueError(f"{path} is not a PNG file")
    return struct.unpack(">II", header[16:24])


def deb822_paragraphs(text):
    """Paragraphs of a Debian control-style file as dicts; continuation lines unfolded."""
    paragraphs = []
    for block in re.split(r"\n\s*\n", text.strip("\n")):
        fields = {}
        name = None
        for line in block.splitlines():
            if line.startswith((" ", "\t")):
                fields[name] += "\n" + ("" if line.strip() == "." else line[1:])
            else:
                name, _, value = line.partition(":")
                fields[name] = value.strip()
        paragraphs.append(fields)
    return paragraphs


def package_epoch():
    """The time the packages' files carry: the last commit's, else the changelog's newest."""
    git = subprocess.run(["git", "-C", str(SOURCE_DIR), "log", "-1", "--format=%ct"],
                         capture_output=True, text=True)
    if git.returncode == 0 and git.stdout.strip():
        return int(git.stdout)
    changelog = SOURCE_DIR / "packaging/changelog"
    return int(run("dpkg-parsechangelog", "-l", str(changelog), "-S", "Timestamp").stdout)


def build_packages(build_dir, output_dir, environment=None):
    run("cpack", "-G", "DEB", "--config", str(build_dir / "CPackConfig.cmake"),
        "-B", str(output_dir), env={**os.environ, **(environment or {})})
    architecture = run("dpkg", "--print-architecture").stdout.strip()
    return {p: output_dir / f"{p}_{VERSION}_{architecture}.deb" for p in PACKAGES}


class InstalledTree(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.root = pathlib.Path(cls.scratch.name)
        run("cmake", "--install", str(BUILD_DIR), "--prefix", "/usr",
            env={**os.environ, "DESTDIR": cls.scratch.name})

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def man_page(self, path):
        return gzip.decompress((self.root / path).read_bytes()).decode("utf-8")

    def test_installs_exactly_the_files_of_the_packages(self):
        expected = set().union(*(package_files(p) for p in PACKAGES))
        self.assertEqual(files_below(self.root), expected)

    def test_man_pages_german_and_english_say_the_same(self):
        for program in PACKAGES:
            with self.subTest(program=program):
                german = self.man_page(f"usr/share/man/de/man1/{program}.1.gz")
                english = self.man_page(f"usr/share/man/man1/{program}.1.gz")
                for page in (german, english):
                    self.assertRegex(page, rf"(?m)^\.TH {program.upper()} 1 ")
                self.assertRegex(german, r"(?m)^\.SH BESCHREIBUNG$")
                self.assertRegex(english, r"(?m)^\.SH DESCRIPTION$")
                # A translation that lags behind misses a section, an option or an example.
                sections = r"(?m)^\.SH "
                self.assertEqual(len(re.findall(sections, german)),
                                 len(re.findall(sections, english)))
                options = r"\\-(?:\\-)?[A-Za-z][\w-]*"
                self.assertEqual(set(re.findall(options, german)),
                                 set(re.findall(options, english)))
                examples = r"(?ms)^\.EX$.*?^\.EE$"
                self.assertEqual(re.findall(examples, german), re.findall(examples, english))

    def test_copyright_is_machine_readable_and_carries_the_licence(self):
        licence = (SOURCE_DIR / "LICENSE").read_text(encoding="utf-8").rstrip("\n")
        for package in PACKAGES:
            with self.subTest(package=package):
                text = (self.root / f"usr/share/doc/{package}/copyright").read_text("utf-8")
                header, *paragraphs = deb822_paragraphs(text)
                self.assertEqual(header["Format"],
                                 "https://www.debian.org/doc/packaging-manuals/"
                                 "copyright-format/1.0/")
                files = [p for p in paragraphs if "Files" in p]
                self.assertEqual([(p["Files"], p["License"]) for p in files],
                                 [("*", "EUPL-1.2")])
                self.assertIn("Vanteo-Entwicklerteam", files[0]["Copyright"])
                stand_alone = [p for p in paragraphs if "Files" not in p]
                self.assertEqual(len(stand_alone), 1)
                name, text = stand_alone[0]["License"].split("\n", 1)
                self.assertEqual(name, "EUPL-1.2")
                self.assertEqual(text, licence)

    def test_changelog_is_a_debian_changelog_of_this_version(self):
        for package in PACKAGES:
            with self.subTest(package=package), tempfile.NamedTemporaryFile() as changelog:
                changelog.write(
                    gzip.decompress(
                        (self.root / f"usr/share/doc/{package}/changelog.gz").read_bytes()))
                changelog.flush()
                fields = deb822_paragraphs(run("dpkg-parsechangelog", "-l", changelog.name).stdout)
                self.assertEqual(fields[0]["Source"], "vanteo")
                self.assertEqual(fields[0]["Version"], VERSION)

    def test_installed_command_line_program_answers_its_version(self):
        answer = run(str(self.root / "usr/bin/vanteo-cli"), "--version").stdout
        self.assertIn(VERSION, answer)

    @unittest.skipUnless(GUI, "no window program in this build")
    def test_desktop_entry_is_valid_and_names_installed_program_and_icon(self):
        entry_path = self.root / f"usr/share/applications/{APP_ID}.desktop"
        run("desktop-file-validate", str(entry_path))
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(entry_path, encoding="utf-8")
        section = entry["Desktop Entry"]
        self.assertTrue((self.root / "usr/bin" / section["Exec"]).is_file())
        self.assertEqual(section["Icon"], APP_ID)

    @unittest.skipUnless(GUI, "no window program in this build")
    def test_metainfo_is_valid_and_its_newest_release_is_this_version(self):
        # validate-tree also checks that the metainfo's launchable desktop entry is installed.
        run("appstreamcli", "validate-tree", "--no-net", "--explain", str(self.root))
        component = ET.parse(self.root / f"usr/share/metainfo/{APP_ID}.metainfo.xml").getroot()
        self.assertEqual(component.findtext("id"), APP_ID)
        self.assertEqual(component.findtext("project_license"), "EUPL-1.2")
        self.assertEqual(component.find("releases/release").get("version"), VERSION)
        # The window's package ships no command line.
        self.assertEqual([b.text for b in component.iterfind("provides/binary")], ["vanteo"])

    @unittest.skipUnless(GUI, "no window program in this build")
    def test_each_icon_has_the_size_its_folder_names(self):
        icons = self.root / "usr/share/icons/hicolor"
        for n in ICON_SIZES:
            with self.subTest(size=n):
                self.assertEqual(png_size(icons / f"{n}x{n}/apps/{APP_ID}.png"), (n, n))


class DebianPackages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        scratch = pathlib.Path(cls.scratch.name)
        cls.packages = build_packages(BUILD_DIR, scratch / "packages")
        cls.architecture = run("dpkg", "--print-architecture").stdout.strip()
        cls.unpacked = {}
        for package, path in cls.packages.items():
            cls.unpacked[package] = scratch / "unpacked" / package
            cls.unpacked[package].mkdir(parents=True)
            run("dpkg-deb", "--extract", str(path), str(cls.unpacked[package]))

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def field(self, package, name):
        return run("dpkg-deb", "--field", str(self.packages[package]), name).stdout.strip()

    def relations(self, package, name):
        """Package names of a relationship field, without versions."""
        value = self.field(package, name)
        return {re.sub(r"\s*\(.*\)", "", r).strip() for r in value.split(",")} if value else set()

    def program(self, package):
        return str(self.unpacked[package] / "usr/bin" / package)

    def test_control_fields(self):
        for package in PACKAGES:
            with self.subTest(package=package):
                self.assertEqual(self.field(package, "Package"), package)
                self.assertEqual(self.field(package, "Version"), VERSION)
                self.assertEqual(self.field(package, "Architecture"), self.architecture)
                self.assertEqual(self.field(package, "Maintainer"),
                                 "Vanteo-Entwicklerteam <dev@vanteo.at>")
                summary, *long_description = self.field(package, "Description").splitlines()
                self.assertIn("bPK", summary)
                self.assertTrue(long_description, "the description has no extended part")
                for line in long_description:
                    self.assertLessEqual(len(line), 80, "Debian wants lines of 80 at most")

    def test_command_line_depends_on_nothing_beyond_the_cpp_run_time(self):
        depends = self.relations("vanteo-cli", "Depends")
        self.assertIn("libc6", depends)
        self.assertIn("libstdc++6", depends)
        self.assertLessEqual(depends, LIBC_LEVEL)
        self.assertEqual(self.relations("vanteo-cli", "Recommends"), set())

    @unittest.skipUnless(GUI, "no window program in this build")
    def test_window_depends_on_qt_and_its_translations_but_not_on_the_command_line(self):
        depends = self.relations("vanteo", "Depends")
        self.assertLessEqual({"libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6",
                              "qt6-translations-l10n", "qt6-qpa-plugins"}, depends)
        self.assertNotIn("vanteo-cli", depends)
        self.assertEqual(self.relations("vanteo", "Recommends"), {"fonts-liberation"})

    def test_contents_owned_by_root_with_usual_modes_and_the_commit_time(self):
        epoch = package_epoch()
        for package, path in self.packages.items():
            with self.subTest(package=package):
                archive = run_bytes("dpkg-deb", "--fsys-tarfile", str(path))
                with tarfile.open(fileobj=io.BytesIO(archive)) as data:
                    members = data.getmembers()
                files = {m.name.removeprefix("./") for m in members if m.isfile()}
                self.assertEqual(files, package_files(package))
                for member in members:
                    self.assertEqual((member.uname, member.gname, member.uid, member.gid),
                                     ("root", "root", 0, 0), member.name)
                    self.assertEqual(member.mtime, epoch, member.name)
                    executable = member.isdir() or member.name.startswith("./usr/bin/")
                    self.assertEqual(member.mode, 0o755 if executable else 0o644, member.name)

    def test_programs_are_stripped_of_symbols_and_compiler_notes(self):
        for package in PACKAGES:
            with self.subTest(package=package):
                program = self.program(package)
                self.assertRegex(run("file", "-b", program).stdout, r", stripped")
                self.assertNotIn(".comment", run("readelf", "-SW", program).stdout)

    @unittest.skipUnless(HARDENING, "built without hardening")
    def test_programs_are_hardened(self):
        for package in PACKAGES:
            with self.subTest(package=package):
                program = self.program(package)
                self.assertIn("DYN (Position-Independent Executable file)",
                              run("readelf", "-h", program).stdout)
                self.assertIn("GNU_RELRO", run("readelf", "-lW", program).stdout)
                self.assertRegex(run("readelf", "-d", program).stdout, r"FLAGS_1\).*\bNOW\b")
                self.assertIn("__stack_chk_fail", run("nm", "-D", program).stdout)

    @unittest.skipUnless(HARDENING, "built without hardening")
    def test_every_compile_command_has_the_flags_the_binaries_cannot_show(self):
        # Checked functions appear only where a length is not proven to fit, and bookworm's
        # start files keep the linker from marking a program as CET-protected.
        wanted = ["-fstack-protector-strong"]
        if BUILD_TYPE != "Debug":
            wanted.append("-D_FORTIFY_SOURCE=2")
        if self.architecture == "amd64":
            wanted.append("-fcf-protection")
        commands = json.loads((BUILD_DIR / "compile_commands.json").read_text())
        self.assertTrue(commands)
        for command in commands:
            for flag in wanted:
                self.assertIn(flag, command["command"].split(), command["file"])

    def test_lintian_finds_nothing(self):
        report = subprocess.run(
            ["lintian", "--pedantic", "--display-info", *map(str, self.packages.values())],
            capture_output=True, text=True)
        findings = [l for l in report.stdout.splitlines() if re.match(r"[EWIPX]: ", l)]
        self.assertEqual(findings, [], report.stdout + report.stderr)
        self.assertEqual(report.returncode, 0, report.stdout + report.stderr)


class ReproduciblePackages(unittest.TestCase):
    """A second build from a copy of the sources, in other folders and later, gives the same
    bytes."""

    def copy_sources(self, target):
        listed = subprocess.run(
            ["git", "-C", str(SOURCE_DIR), "ls-files", "-z", "--cached", "--others",
             "--exclude-standard"], capture_output=True)
        if listed.returncode != 0:
            shutil.copytree(SOURCE_DIR, target, ignore=shutil.ignore_patterns("build", ".git"))
            return
        for name in filter(None, listed.stdout.decode().split("\0")):
            source = SOURCE_DIR / name
            if source.is_file():
                (target / name).parent.mkdir(parents=True, exist_ok=True)
                shutil.copy(source, target / name)

    def test_second_build_gives_identical_packages(self):
        with tempfile.TemporaryDirectory() as scratch:
            scratch = pathlib.Path(scratch)
            sources, build = scratch / "sources", scratch / "build"
            self.copy_sources(sources)
            options = [f"-DCMAKE_BUILD_TYPE={BUILD_TYPE}", "-DVANTEO_TESTS=OFF",
                       "-DVANTEO_BENCH=OFF", f"-DVANTEO_GUI={'ON' if GUI else 'OFF'}",
                       f"-DVANTEO_HARDENING={'ON' if HARDENING else 'OFF'}"]
            run("cmake", "-S", str(sources), "-B", str(build), *options)
            run("cmake", "--build", str(build), "-j", str(os.cpu_count() or 1))
            # The copy has no history: it is given the time, as a build from a release would be.
            epoch = {"SOURCE_DATE_EPOCH": str(package_epoch())}
            first = build_packages(BUILD_DIR, scratch / "first", epoch)
            second = build_packages(build, scratch / "second", epoch)
            for package in PACKAGES:
                with self.subTest(package=package):
                    same = first[package].read_bytes() == second[package].read_bytes()
                    self.assertTrue(same, self.differing_members(first[package], second[package]))

    @staticmethod
    def differing_members(first, second):
        sums = [run("dpkg-deb", "--info", str(p), "md5sums").stdout.splitlines()
                for p in (first, second)]
        return "differing files: " + ", ".join(
            sorted(set(sums[0]) ^ set(sums[1])) or ["none; the archives themselves differ"])


if __name__ == "__main__":
    unittest.main()
