#!/usr/bin/env python3
"""The Windows installer under Wine, used as a user would: "setup.exe /S" installs the files of
the zip into %LOCALAPPDATA%\\Programs\\Vanteo with a Start-menu entry and an uninstall entry for
"Apps & Features"; the installed window computes the default bPK; vanteo.exe stays within its
size; the uninstaller removes every file and registry key the installer made.

usage: installer_under_wine.py WINE_RUN WINE_PREFIX SETUP.exe DOWNLOAD.zip
       (needs DISPLAY, xdotool and xclip; the version in VANTEO_VERSION)
"""

import os
import pathlib
import subprocess
import sys
import tempfile
import time
import zipfile

from window_under_wine import CAPTION, PATIENCE, clipboard, geometry, click, keys, start
from window_under_wine import visible_window, wait_for

UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vanteo"
# Known answer: SHA-1 of "Tm9Wx4Ju7LpRb2EsYk8NvA==+urn:publicid:gv.at:cdid+BW" with python3
# hashlib, as Base64.
DEFAULT_BPK_LINE = "bPK  (B64): 7oyG6n9ng/n7ElwxwYFhhLUuhfc="
WINDOW_PROGRAM_LIMIT = 12_000_000


class Failure(Exception):
    pass


def wine(wine_run: str, *arguments: str) -> subprocess.CompletedProcess:
    return subprocess.run([wine_run, *arguments], capture_output=True, timeout=PATIENCE,
                          check=False)


def registry_values(wine_run: str) -> dict[str, str] | None:
    """The uninstall entry's values, or None when the key is not there."""
    answer = wine(wine_run, "reg", "query", UNINSTALL_KEY)
    if answer.returncode != 0:
        return None
    values = {}
    for line in answer.stdout.decode("utf-8", "replace").splitlines():
        name, kind, value = (line.split(maxsplit=2) + ["", "", ""])[:3]
        if kind.startswith("REG_"):
            values[name] = value.strip()
    return values


def files_below(folder: pathlib.Path) -> set[pathlib.Path]:
    """Every file under the prefix's drive but in Wine's own folder and the temporary folders,
    which programs running beside this test use too."""
    return {path for path in folder.rglob("*")
            if path.is_file() and "Temp" not in path.parts and "windows" not in path.parts}


def check_installed(wine_run: str, user: pathlib.Path, program_dir: pathlib.Path,
                    zip_names: set[str], version: str) -> None:
    installed = {path.name for path in program_dir.iterdir()}
    if installed != zip_names | {"uninstall.exe"}:
        raise Failure(f"installed {sorted(installed)}, the zip holds {sorted(zip_names)}")
    size = (program_dir / "vanteo.exe").stat().st_size
    if size > WINDOW_PROGRAM_LIMIT:
        raise Failure(f"vanteo.exe has {size:,} bytes, more than {WINDOW_PROGRAM_LIMIT:,}")

    shortcut = user / "AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Vanteo.lnk"
    if not shortcut.is_file() or "vanteo.exe".encode("utf-16-le") not in shortcut.read_bytes():
        raise Failure(f"no Start-menu entry for vanteo.exe at {shortcut}")

    values = registry_values(wine_run)
    if values is None:
        raise Failure(f"no uninstall entry {UNINSTALL_KEY}")
    expected = {"DisplayName": "Vanteo", "DisplayVersion": version,
                "Publisher": "Vanteo-Entwicklerteam"}
    for name, value in expected.items():
        if values.get(name) != value:
            raise Failure(f"uninstall entry {name} is {values.get(name)!r}, not {value!r}")
    if not values.get("UninstallString", "").endswith('\\Programs\\Vanteo\\uninstall.exe"'):
        raise Failure(f"UninstallString is {values.get('UninstallString')!r}")


def check_window(wine_run: str, program: pathlib.Path) -> None:
    """The installed window, started from its folder, computes the default bPK."""
    # Whatever an earlier test left on the clipboard must not pass for this window's report.
    subprocess.run(["xclip", "-selection", "clipboard"], input=b"", timeout=30, check=True)
    with tempfile.TemporaryDirectory(prefix="vanteo-browser-") as browser_dir:
        running = start(wine_run, str(program), pathlib.Path(browser_dir))
        try:
            window = wait_for(f'the window "{CAPTION}"', lambda: visible_window(CAPTION),
                              running)
            dialog = wait_for("the info dialog", lambda: visible_window("Info"), running)
            keys(dialog, "Return")
            wait_for("the info dialog to close", lambda: not visible_window("Info"), running)
            keys(window, "alt+b")
            size = geometry(window)
            click(window, size["WIDTH"] // 2, size["HEIGHT"] * 3 // 4)
            keys(window, "ctrl+a", "ctrl+c")
            memo = wait_for("the memo's text on the clipboard", clipboard, running)
            if DEFAULT_BPK_LINE not in memo.splitlines():
                raise Failure(f"the installed window's report:\n{memo}")
            keys(window, "alt+d", "b")
            if running.wait(timeout=PATIENCE) != 0:
                raise Failure(f"the installed window ended with status {running.returncode}")
        finally:
            if running.poll() is None:
                running.kill()
                running.wait()


def uninstall(wine_run: str, program_dir: pathlib.Path) -> None:
    # The uninstaller runs on from a copy of itself in the temporary folder, so that it can
    # remove itself, and returns at once.
    answer = wine(wine_run, str(program_dir / "uninstall.exe"), "/S")
    if answer.returncode != 0:
        raise Failure(f"uninstall.exe /S ended with status {answer.returncode}")
    deadline = time.monotonic() + PATIENCE
    while program_dir.exists() or registry_values(wine_run) is not None:
        if time.monotonic() > deadline:
            raise Failure(f"{program_dir} or the uninstall entry still there after {PATIENCE} s")
        time.sleep(1)


def main() -> int:
    wine_run, prefix, setup, download = sys.argv[1], pathlib.Path(sys.argv[2]), *sys.argv[3:]
    version = os.environ["VANTEO_VERSION"]
    with zipfile.ZipFile(download) as zipped:
        zip_names = {pathlib.PurePosixPath(name).name for name in zipped.namelist()
                     if not name.endswith("/")}
    drive = prefix / "drive_c"
    (user,) = (path for path in (drive / "users").iterdir()
               if path.name != "Public" and not path.is_symlink())
    program_dir = user / "AppData/Local/Programs/Vanteo"
    before = files_below(drive)
    try:
        answer = wine(wine_run, setup, "/S")
        if answer.returncode != 0:
            raise Failure(f"setup /S ended with status {answer.returncode}")
        check_installed(wine_run, user, program_dir, zip_names, version)
        check_window(wine_run, program_dir / "vanteo.exe")
        uninstall(wine_run, program_dir)
        left = sorted(str(path.relative_to(drive)) for path in files_below(drive) - before)
        if left:
            raise Failure(f"left behind after uninstalling: {left}")
    except Failure as failure:
        print(failure)
        return 1
    print(f"setup /S installed {sorted(zip_names)} with a Start-menu entry and an uninstall "
          "entry; the installed window computed the default bPK; the uninstaller left nothing")
    return 0


if __name__ == "__main__":
    sys.exit(main())
