#!/usr/bin/env python3
"""Checks what `cmake --install` and the Debian package put on a machine.

Run by ctest, which passes the build tree, the project version and whether the window program
was built in VANTEO_BUILD_DIR, VANTEO_VERSION and VANTEO_GUI.
"""

import configparser
import os
import pathlib
import re
import struct
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

BUILD_DIR = pathlib.Path(os.environ["VANTEO_BUILD_DIR"])
VERSION = os.environ["VANTEO_VERSION"]
GUI = os.environ["VANTEO_GUI"] == "ON"

APP_ID = "at.vanteo.Vanteo"
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
PREFIX = "usr"


def expected_files():
    """Paths below the install root: FHS and freedesktop places, nothing more."""
    files = {"usr/bin/vanteo-cli", "usr/share/man/man1/vanteo-cli.1.gz"}
    if GUI:
        icons = "usr/share/icons/hicolor"
        files |= {
            "usr/bin/vanteo",
            f"usr/share/applications/{APP_ID}.desktop",
            f"usr/share/metainfo/{APP_ID}.metainfo.xml",
            f"{icons}/scalable/apps/{APP_ID}.svg",
        }
        files |= {f"{icons}/{n}x{n}/apps/{APP_ID}.png" for n in ICON_SIZES}
    return files


def run(*command, **kwargs):
    return subprocess.run(command, check=True, capture_output=True, text=True, **kwargs)


def files_below(root):
    return {str(p.relative_to(root)) for p in root.rglob("*") if not p.is_dir()}


def png_size(path):
    # Width and height are the first fields of the IHDR chunk right after the signature.
    header = path.read_bytes()[:24]
    if header[:8] != b"\x89PNG\r\n\x1a\n" or header[12:16] != b"IHDR":
        raise ValueError(f"{path} is not a PNG file")
    return struct.unpack(">II", header[16:24])


class InstalledTree(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.root = pathlib.Path(cls.scratch.name)
        run("cmake", "--install", str(BUILD_DIR), "--prefix", f"/{PREFIX}",
            env={**os.environ, "DESTDIR": cls.scratch.name})

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def test_installs_exactly_the_expected_files(self):
        self.assertEqual(files_below(self.root), expected_files())

    def test_man_page_is_a_gzipped_roff_page(self):
        page = run("gzip", "-dc", str(self.root / "usr/share/man/man1/vanteo-cli.1.gz")).stdout
        self.assertRegex(page, r"(?im)^\.TH +\"?vanteo-cli\"? +\"?1\"?")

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
        self.assertEqual(component.find("releases/release").get("version"), VERSION)

    @unittest.skipUnless(GUI, "no window program in this build")
    def test_each_icon_has_the_size_its_folder_names(self):
        icons = self.root / "usr/share/icons/hicolor"
        for n in ICON_SIZES:
            with self.subTest(size=n):
                self.assertEqual(png_size(icons / f"{n}x{n}/apps/{APP_ID}.png"), (n, n))


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        scratch = pathlib.Path(cls.scratch.name)
        run("cpack", "-G", "DEB", "--config", str(BUILD_DIR / "CPackConfig.cmake"),
            "-B", str(scratch))
        architecture = run("dpkg", "--print-architecture").stdout.strip()
        cls.package = scratch / f"vanteo_{VERSION}_{architecture}.deb"
        cls.architecture = architecture

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def field(self, name):
        return run("dpkg-deb", "--field", str(self.package), name).stdout.strip()

    def test_control_fields(self):
        self.assertEqual(self.field("Package"), "vanteo")
        self.assertEqual(self.field("Version"), VERSION)
        self.assertEqual(self.field("Architecture"), self.architecture)
        self.assertEqual(self.field("Maintainer"), "Vanteo-Entwicklerteam <dev@vanteo.at>")
        summary, *long_description = self.field("Description").splitlines()
        self.assertIn("bPK", summary)
        self.assertTrue(long_description, "the description has no extended part")
        for line in long_description:
            self.assertLessEqual(len(line), 80, "Debian wants description lines of 80 at most")

    def depends(self):
        """The package names in Depends, without their versions."""
        return {re.sub(r"\s*\(.*\)", "", d).strip() for d in self.field("Depends").split(",")}

    def test_dependencies_are_computed_from_the_binaries(self):
        depends = self.depends()
        expected = {"libc6", "libstdc++6"}
        if GUI:
            expected |= {"libqt6core6", "libqt6gui6", "libqt6widgets6"}
        self.assertLessEqual(expected, depends)

    @unittest.skipUnless(GUI, "no window program in this build")
    def test_depends_on_qts_german_texts(self):
        self.assertIn("qt6-translations-l10n", self.depends())

    @unittest.skipUnless(GUI, "no window program in this build")
    def test_recommends_the_fonts_the_window_is_laid_out_for(self):
        self.assertEqual(self.field("Recommends"), "fonts-liberation")

    def test_contents_are_the_install_tree_owned_by_root_with_usual_modes(self):
        listing = run("dpkg-deb", "--contents", str(self.package)).stdout.splitlines()
        files = {}
        for line in listing:
            mode, owner, _size, _date, _time, path = line.split(maxsplit=5)
            if not mode.startswith("d"):
                files[path.removeprefix("./")] = (mode, owner)
        self.assertEqual(set(files), expected_files())
        for path, (mode, owner) in files.items():
            with self.subTest(path=path):
                self.assertEqual(owner, "root/root")
                executable = path.startswith("usr/bin/")
                self.assertEqual(mode, "-rwxr-xr-x" if executable else "-rw-r--r--")

    def test_programs_are_stripped(self):
        with tempfile.TemporaryDirectory() as unpacked:
            run("dpkg-deb", "--extract", str(self.package), unpacked)
            for program in pathlib.Path(unpacked, "usr/bin").iterdir():
                with self.subTest(program=program.name):
                    self.assertRegex(run("file", "-b", str(program)).stdout, r", stripped")


if __name__ == "__main__":
    unittest.main()
