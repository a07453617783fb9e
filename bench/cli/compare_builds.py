#!/usr/bin/env python3
"""CPU time (user + system) of two vanteo-cli builds on the same batch, for telling whether a
change of build flags or code costs speed.

    bench/cli/compare_builds.py BASELINE CANDIDATE [--lines N] [--rounds R] [--csv]

Each round runs both builds once on N Stammzahlen through `bpk -b BW` (with --csv: N rows of a
spreadsheet export through `bpk -b BW --csv`), taking turns at going first, so that both meet the same load on a shared machine. Prints median and range of each and of
the per-round ratio; the outputs must be the same bytes.
"""

import argparse
import base64
import os
import random
import statistics
import subprocess
import sys
import tempfile


def write_stammzahlen(path, lines):
    # Stammzahlen of 24 characters: the Base64 form of 16 random bytes, as real ones are.
    rng = random.Random(20040603)
    with open(path, "wb") as out:
        for _ in range(lines):
            out.write(base64.b64encode(rng.randbytes(16)) + b"\n")


CSV_ARGUMENTS = ["--csv", "-d", ";", "-c", "Stammzahl"]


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


def cpu_seconds(program, arguments, input_path, output_path):
    with open(input_path, "rb") as stdin, open(output_path, "wb") as stdout:
        process = subprocess.Popen([program, "bpk", "-b", "BW", *arguments], stdin=stdin,
                                   stdout=stdout)
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"{program} ended with {process.returncode}")
    return usage.ru_utime + usage.ru_stime


def describe(values, unit):
    return (f"median {statistics.median(values):.3f}{unit}, "
            f"range {min(values):.3f}{unit} .. {max(values):.3f}{unit}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("baseline")
    parser.add_argument("candidate")
    parser.add_argument("--lines", type=int, default=1_000_000)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--csv", action="store_true")
    args = parser.parse_args()
    arguments = CSV_ARGUMENTS if args.csv else []
    builds = (args.baseline, args.candidate)

    with tempfile.TemporaryDirectory() as work:
        input_path = os.path.join(work, "input")
        (write_export if args.csv else write_stammzahlen)(input_path, args.lines)
        outputs = [os.path.join(work, f"output{i}") for i in range(2)]
        times = ([], [])
        for round_number in range(args.rounds):
            order = (0, 1) if round_number % 2 == 0 else (1, 0)
            for i in order:
                times[i].append(cpu_seconds(builds[i], arguments, input_path, outputs[i]))
            with open(outputs[0], "rb") as first, open(outputs[1], "rb") as second:
                if first.read() != second.read():
                    sys.exit("the two builds give different output")

    what = "rows through bpk -b BW " + " ".join(arguments) if args.csv else \
        "Stammzahlen through bpk -b BW"
    print(f"{args.lines} {what}, {args.rounds} interleaved rounds, CPU time (user + system)")
    for name, build, build_times in zip(("baseline ", "candidate"), builds, times):
        print(f"{name}  {describe(build_times, ' s')}  ({build})")
    ratios = [c / b for b, c in zip(*times)]
    print(f"candidate / baseline  {describe(ratios, '')}")


if __name__ == "__main__":
    main()
