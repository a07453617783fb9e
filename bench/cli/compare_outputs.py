#!/usr/bin/env python3
"""Whether two vanteo-cli builds give the same bytes: standard output, standard error and exit
status, in every batch mode, on every SHA-1 path and thread count, over mixed inputs.

    bench/cli/compare_outputs.py OLD_CLI NEW_CLI [--inputs DIR] [--lines N] [--rows N]
                                 [--paths LIST|all] [--jobs 1,2,3,8] [--keep]

The inputs come from mixed_inputs.py: made in a temporary folder, or with --inputs taken from
DIR (and made there first if DIR holds none). Runs go one at a time. Outputs are compared by
SHA-256 and deleted after each run; with --keep the outputs of differing runs and made inputs
stay, in a folder named at the end. Exit status 1 when any run differs.
"""

import argparse
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mixed_inputs  # noqa: E402
from sha1_paths import NEEDS, available_paths  # noqa: E402

# name: (arguments, standard input); {lines}, {csv} and {missing} stand for the inputs.
MODES = {
    "bpk": (["bpk", "-b", "BW", "{lines}"], None),
    "bpk two sectors": (["bpk", "-b", "BW", "-b", "AB", "{lines}"], None),
    "bpk hex": (["bpk", "-b", "BW", "--hex", "{lines}"], None),
    "wbpk": (["wbpk", "-t", "FN", "-n", "123456a", "{lines}"], None),
    "wbpk number cleaned": (["wbpk", "-t", "FN", "-n", "0098.765b/X", "{lines}"], None),
    "bpk report": (["bpk", "-b", "BW", "-r", "{lines}"], None),
    "wbpk report": (["wbpk", "-t", "ZMR", "-n", "0987x", "-r", "{lines}"], None),
    "csv": (["bpk", "-b", "BW", "--csv", "-d", ";", "-c", "Stammzahl", "{csv}"], None),
    "csv replace": (["bpk", "-b", "BW", "-b", "AB", "--csv", "-d", ";", "-c", "Stammzahl",
                     "--replace", "{csv}"], None),
    "csv wbpk hex": (["wbpk", "-t", "FN", "-n", "123456a", "--hex", "--csv", "-d", ";", "-c",
                      "2", "{csv}"], None),
    "any text": (["bpk", "-b", "BW", "--any-text", "{lines}"], None),
    "standard input": (["bpk", "-b", "BW"], "{lines}"),
    "two files and a missing one": (["bpk", "-b", "BW", "{lines}", "{missing}", "{csv}"], None),
}

MISSING_FILE = "nicht-vorhanden.txt"


def parse_jobs(text):
    try:
        return [int(part) for part in text.split(",")]
    except ValueError:
        raise argparse.ArgumentTypeError(f"not a list of numbers: {text}")


def chosen_modes(text):
    modes = [mode.strip() for mode in text.split(",")]
    unknown = [mode for mode in modes if mode not in MODES]
    if unknown:
        raise argparse.ArgumentTypeError(f"no mode {', '.join(unknown)}; there are "
                                         f"{', '.join(MODES)}")
    return modes


def chosen_paths(text):
    available = available_paths()
    if text is None or text == "all":
        return available
    paths = text.split(",")
    unknown = [path for path in paths if path not in NEEDS]
    if unknown:
        sys.exit(f"no SHA-1 path {', '.join(unknown)}; there are {', '.join(NEEDS)}")
    # vanteo-cli quietly falls back from a path the CPU lacks, which would only repeat another.
    missing = [path for path in paths if path not in available]
    if missing:
        sys.exit(f"this CPU lacks SHA-1 path {', '.join(missing)}; it has "
                 f"{', '.join(available)}")
    return paths


def prepare_inputs(args, work):
    """The folder of the inputs, made when missing."""
    directory = args.inputs or os.path.join(work, "inputs")
    made = mixed_inputs.read_manifest(directory)
    lines = args.lines or 10_000_000
    rows = args.rows or 1_000_000
    if made is None:
        print(f"making {lines:,} lines and {rows:,} CSV rows in {directory}", flush=True)
        start = time.monotonic()
        mixed_inputs.write_inputs(directory, lines, rows)
        print(f"  took {time.monotonic() - start:.1f} s", flush=True)
    elif (args.lines and args.lines != made["lines"]) or (args.rows and args.rows != made["rows"]):
        sys.exit(f"{directory} holds {made['lines']:,} lines and {made['rows']:,} rows, not the "
                 f"sizes asked for; name another folder or leave out --lines and --rows")
    else:
        print(f"using {made['lines']:,} lines and {made['rows']:,} CSV rows in {directory}")
    if os.path.exists(os.path.join(directory, MISSING_FILE)):
        sys.exit(f"{os.path.join(directory, MISSING_FILE)} must not exist")
    return directory


def run(program, arguments, stdin_path, env, output_prefix):
    """Runs once; answers exit status, CPU seconds (user + system) and the output paths."""
    stdout_path, stderr_path = output_prefix + ".stdout", output_prefix + ".stderr"
    with (open(stdin_path, "rb") if stdin_path else open(os.devnull, "rb")) as stdin, \
            open(stdout_path, "wb") as stdout, open(stderr_path, "wb") as stderr:
        process = subprocess.Popen([program, *arguments], stdin=stdin, stdout=stdout,
                                   stderr=stderr, env=env)
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
    return process.returncode, usage.ru_utime + usage.ru_stime, (stdout_path, stderr_path)


def digest(path):
    with open(path, "rb") as file:
        return hashlib.file_digest(file, "sha256").digest()


def first_difference(old_path, new_path):
    """Byte offset of the first difference of two files that are known to differ."""
    offset = 0
    with open(old_path, "rb") as old, open(new_path, "rb") as new:
        while True:
            old_block, new_block = old.read(1 << 20), new.read(1 << 20)
            if old_block != new_block:
                return offset + next((i for i, (a, b) in enumerate(zip(old_block, new_block))
                                      if a != b), min(len(old_block), len(new_block)))
            offset += len(old_block)


def status_text(status):
    return f"signal {-status}" if status < 0 else str(status)


def compare(old, new):
    """What differs between two runs, as texts; empty when nothing does."""
    differences = []
    for stream, old_path, new_path in zip(("stdout", "stderr"), old[2], new[2]):
        if digest(old_path) != digest(new_path):
            differences.append(
                f"{stream} from byte {first_difference(old_path, new_path):,} "
                f"(OLD {os.path.getsize(old_path):,} bytes, NEW {os.path.getsize(new_path):,})")
    if old[0] != new[0]:
        differences.append(f"exit status OLD {status_text(old[0])}, NEW {status_text(new[0])}")
    return differences


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--inputs", metavar="DIR")
    parser.add_argument("--lines", type=int, help="lines of the line file (10,000,000)")
    parser.add_argument("--rows", type=int, help="rows of the CSV (1,000,000)")
    parser.add_argument("--paths", help="SHA-1 paths, comma-separated, or all (all the CPU has)")
    parser.add_argument("--jobs", type=parse_jobs, default=[1, 2, 3, 8], help="-j values")
    parser.add_argument("--modes", type=chosen_modes, default=list(MODES),
                        help="modes of the table, comma-separated (all)")
    parser.add_argument("--keep", action="store_true",
                        help="keep the outputs of differing runs and made inputs")
    args = parser.parse_args()
    builds = {"OLD": os.path.abspath(args.old), "NEW": os.path.abspath(args.new)}
    for name, program in builds.items():
        if not os.access(program, os.X_OK):
            sys.exit(f"{name}: no program at {program}")
    paths = chosen_paths(args.paths)

    work = tempfile.mkdtemp(prefix="compare_outputs.")
    try:
        inputs = prepare_inputs(args, work)
        places = {"lines": os.path.join(inputs, mixed_inputs.LINES_FILE),
                  "csv": os.path.join(inputs, mixed_inputs.CSV_FILE),
                  "missing": os.path.join(inputs, MISSING_FILE)}
        plan = [(mode, path, jobs) for mode in args.modes for path in paths for jobs in args.jobs]
        base_env = {k: v for k, v in os.environ.items() if k != "VANTEO_SHA1_PATH"}
        differing = []
        cpu = {name: 0.0 for name in builds}
        start = time.monotonic()
        for number, (mode, path, jobs) in enumerate(plan, 1):
            arguments, stdin = MODES[mode]
            command, *options = [a.format(**places) for a in arguments]
            arguments = [command, "-j", str(jobs), *options]
            stdin = stdin and stdin.format(**places)
            title = f"{mode}, {path}, -j {jobs}"
            prefix = os.path.join(work, f"run{number}")
            env = dict(base_env, VANTEO_SHA1_PATH=path)
            results = {}
            for name, program in builds.items():
                results[name] = run(program, arguments, stdin, env, f"{prefix}.{name}")
                cpu[name] += results[name][1]
            differences = compare(results["OLD"], results["NEW"])
            timing = (f"CPU OLD {results['OLD'][1]:.2f} s, NEW {results['NEW'][1]:.2f} s, "
                      f"exit {status_text(results['OLD'][0])}")
            if differences:
                differing.append((title, differences))
                print(f"[{number}/{len(plan)}] {title}: DIFFERENT: {'; '.join(differences)}  "
                      f"({timing})", flush=True)
            else:
                print(f"[{number}/{len(plan)}] {title}: same  ({timing})", flush=True)
            if not (differences and args.keep):
                for result in results.values():
                    for output in result[2]:
                        os.remove(output)
        elapsed = time.monotonic() - start
        print(f"{len(plan)} runs in {elapsed:.0f} s; CPU time (user + system) OLD "
              f"{cpu['OLD']:.1f} s, NEW {cpu['NEW']:.1f} s")
        if differing:
            print(f"DIFFERENT bytes in {len(differing)} of {len(plan)} runs:")
            for title, differences in differing:
                print(f"  {title}: {'; '.join(differences)}")
            return 1
        print(f"all the same bytes: {len(plan)} runs")
        return 0
    finally:
        if args.keep:
            made = "" if args.inputs else "the inputs, "
            print(f"kept in {work}: {made}the outputs of differing runs "
                  f"(runN.OLD/NEW.stdout/stderr, N as above)")
        else:
            shutil.rmtree(work)


if __name__ == "__main__":
    sys.exit(main())
