#!/usr/bin/env python3
"""CPU time (user + system) of two vanteo-cli builds on the same batch, for telling whether a
change of build flags or code costs speed.

    bench/cli/compare_builds.py BASELINE CANDIDATE [--lines N] [--rounds R]
                                [--modes MODE,...|all] [--path SHA1_PATH]

The modes: line (N Stammzahlen through `bpk -b BW`), csv (N rows of a spreadsheet export
through `bpk -b BW --csv`), wbpk, two-sectors (`-b BW -b AB`) and hex. Each round runs both
builds once in every mode, taking turns at going first, so that both meet the same load on a
shared machine; --path names the SHA-1 path both take (VANTEO_SHA1_PATH). Prints, per mode,
median and range of each and of the per-round ratio; the outputs must be the same bytes.
"""

import argparse
import base64
import os
import random
import statistics
import subprocess
import sys
import tempfile

from sha1_paths import available_paths


def write_stammzahlen(path, lines):
    # Stammzahlen of 24 characters: the Base64 form of 16 random bytes, as real ones are.
    rng = random.Random(20040603)
    with open(path, "wb") as out:
        for _ in range(lines):
            out.write(base64.b64encode(rng.randbytes(16)) + b"\n")


# mode: (arguments, whether its input is the spreadsheet export)
MODES = {
    "line": (["bpk", "-b", "BW"], False),
    "csv": (["bpk", "-b", "BW", "--csv", "-d", ";", "-c", "Stammzahl"], True),
    "wbpk": (["wbpk", "-t", "FN", "-n", "123456a"], False),
    "two-sectors": (["bpk", "-b", "BW", "-b", "AB"], False),
    "hex": (["bpk", "-b", "BW", "--hex"], False),
}


def write_export(path, rows):
    # As a spreadsheet saves a register extract: semicolons, CR LF, a quoted cell now and then
    # with the delimiter and a line break in it.
    rng = random.Random(20040603)
    with open(path, "wb") as out:
        out.write(b"Name;Anmerkung;Stammzahl\r\n")
        for number in range(rows):
            remark = b'"Adresse;\r\nWien"' if number % 4 == 0 else b"keine"
            out.write(b"M\xc3\xbcller " + str(number).encode() + b";" + remark + b";" +
                      base64.b64encode(rng.randbytes(16)) + b"\r\n")


def cpu_seconds(program, arguments, input_path, output_path, env):
    with open(input_path, "rb") as stdin, open(output_path, "wb") as stdout:
        process = subprocess.Popen([program, *arguments], stdin=stdin, stdout=stdout, env=env)
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"{program} ended with {process.returncode}")
    return usage.ru_utime + usage.ru_stime


def describe(values, unit):
    return (f"median {statistics.median(values):.3f}{unit}, "
            f"range {min(values):.3f}{unit} .. {max(values):.3f}{unit}")


def mode_list(text):
    modes = list(MODES) if text == "all" else text.split(",")
    unknown = [mode for mode in modes if mode not in MODES]
    if unknown:
        raise argparse.ArgumentTypeError(f"no mode {', '.join(unknown)}; "
                                         f"modes: {', '.join(MODES)} or all")
    return modes


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("baseline")
    parser.add_argument("candidate")
    parser.add_argument("--lines", type=int, default=1_000_000)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--modes", type=mode_list, default=["line"])
    parser.add_argument("--path", help="the SHA-1 path of both builds, e.g. portable")
    args = parser.parse_args()
    builds = (args.baseline, args.candidate)
    # Nothing else inherited, so that both builds run alike.
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8"}
    if args.path:
        # vanteo-cli quietly takes another path when the named one is missing.
        if args.path not in available_paths():
            sys.exit(f"no SHA-1 path {args.path} on this CPU; it has "
                     f"{', '.join(available_paths())}")
        env["VANTEO_SHA1_PATH"] = args.path

    with tempfile.TemporaryDirectory() as work:
        inputs = {False: os.path.join(work, "lines"), True: os.path.join(work, "export")}
        write_stammzahlen(inputs[False], args.lines)
        write_export(inputs[True], args.lines)
        outputs = [os.path.join(work, f"output{i}") for i in range(2)]
        times = {mode: ([], []) for mode in args.modes}
        for round_number in range(args.rounds):
            order = (0, 1) if round_number % 2 == 0 else (1, 0)
            for mode in args.modes:
                arguments, export = MODES[mode]
                for i in order:
                    times[mode][i].append(cpu_seconds(builds[i], arguments, inputs[export],
                                                      outputs[i], env))
                with open(outputs[0], "rb") as first, open(outputs[1], "rb") as second:
                    if first.read() != second.read():
                        sys.exit(f"{mode}: the two builds give different output")

    print(f"{args.lines} Stammzahlen (csv: rows of an export), {args.rounds} interleaved rounds, "
          f"CPU time (user + system), SHA-1 path {args.path or 'picked by the CPU'}")
    print(f"baseline  {builds[0]}\ncandidate {builds[1]}")
    for mode in args.modes:
        arguments, _ = MODES[mode]
        print(f"{mode}: {' '.join(arguments)}")
        for name, build_times in zip(("baseline ", "candidate"), times[mode]):
            print(f"  {name}  {describe(build_times, ' s')}")
        ratios = [c / b for b, c in zip(*times[mode])]
        print(f"  candidate / baseline  {describe(ratios, '')}")


if __name__ == "__main__":
    main()
