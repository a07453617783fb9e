#!/usr/bin/env bash
# The batch benchmark: vanteo-cli on one and two threads and on every SHA-1 path the CPU has,
# beside its floor (vanteo_floor_batch: the same job with the project's kernels and nothing
# else), an OpenSSL loop in C++ (vanteo_openssl_batch) and Python scripts doing the same job,
# line mode and CSV mode, bPK with one and two sectors and wbPK, on the same Stammzahlen.
# Measures CPU time (user + system) of each run and its peak memory, in interleaved rounds, and
# reports median and range; for two threads also the wall-clock speed-up over one, beside what
# two spin loops got of the machine in the same round. Then the targets, met or MISSED.
#   bench/cli/batch_bench.sh [-p PATH|all] [path/to/vanteo-cli] [lines] [rounds]
#                            [path/to/vanteo_openssl_batch]
# -p runs the targets that compare vanteo-cli with its floor and with itself on the named SHA-1
# path (VANTEO_SHA1_PATH), or on each path in turn; without it, on the path the CPU picks.
# Build all three as Release first (see README); the floor and the yardstick are looked for in
# the same build tree. Every run gets a clean environment: PATH, HOME and LANG=C.UTF-8 only.
set -euo pipefail

target_path=""
while getopts "p:" option; do
    case "$option" in
        p) target_path="$OPTARG" ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))

here="$(cd "$(dirname "$0")" && pwd)"
cli="${1:-$here/../../build/bench/cli/vanteo-cli}"
lines="${2:-1000000}"
rounds="${3:-5}"
yardstick="${4:-$(dirname "$cli")/../bench/cli/vanteo_openssl_batch}"
floor="$(dirname "$yardstick")/vanteo_floor_batch"
[[ -x "$cli" ]] || { echo "no vanteo-cli at $cli (build it first)" >&2; exit 2; }
[[ -x "$yardstick" ]] || { echo "no vanteo_openssl_batch at $yardstick (build it first)" >&2; exit 2; }
[[ -x "$floor" ]] || { echo "no vanteo_floor_batch at $floor (build it first)" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "needs GNU time (apt-get install time)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$here" "$cli" "$lines" "$rounds" "$work" "$yardstick" "$floor" "$target_path" <<'PY'
import base64, os, random, statistics, sys, time

here, cli, lines, rounds, work, yardstick, floor, target_path = sys.argv[1:9]
lines, rounds = int(lines), int(rounds)

# Stammzahlen of 24 characters: the Base64 form of 16 random bytes, as real ones are. Two CSVs:
# a table of the usual shape, id;Stammzahl;name, which the CSV target compares with line mode,
# and a spreadsheet export (byte order mark, header, semicolons, CR LF, a quoted cell with an
# umlaut and the delimiter), which Python's csv module reads as well.
rng = random.Random(20040603)
stammzahlen = [base64.b64encode(rng.randbytes(16)) for _ in range(lines)]
with open(f"{work}/lines", "wb") as file:
    file.writelines(s + b"\n" for s in stammzahlen)
with open(f"{work}/csv", "wb") as file:
    file.write("\ufeffName;Geburtsdatum;Stammzahl;Ort\r\n".encode())
    file.writelines(b'"M\xc3\xbcller, Anna";1970-01-01;' + s + b";Wien\r\n" for s in stammzahlen)
with open(f"{work}/table", "wb") as file:
    file.write(b"id;Stammzahl;name\n")
    file.writelines(b"%d;%s;Anna\n" % (i, s) for i, s in enumerate(stammzahlen))
del stammzahlen

sys.path.insert(0, here)
from sha1_paths import NEEDS as needs, available_paths
paths = available_paths()
if target_path == "all":
    table_paths = paths
elif target_path:
    if target_path not in paths:
        sys.exit(f"no SHA-1 path {target_path} on this CPU; it has {', '.join(paths)}")
    table_paths = [target_path]
else:
    table_paths = [None]  # the one the CPU picks

# Nothing inherited: PYTHONUNBUFFERED and the like would slow the Python yardsticks.
clean_env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": os.environ.get("HOME", "/"),
             "LANG": "C.UTF-8"}
BPK = ["bpk", "-b", "BW"]
TWO_SECTORS = ["bpk", "-b", "BW", "-b", "AB"]
WBPK = ["wbpk", "-t", "FN", "-n", "123456a"]
CSV = ["--csv", "-d", ";", "-c", "Stammzahl"]

def named(name, path):
    return name if path is None else f"{name} {path}"

# name: (input, argv, environment, identifiers per line, kind of output); the runs of a kind
# must give the same bytes.
jobs = {}
def job(name, source, argv, output, path=None, per_line=1):
    env = clean_env if path is None else dict(clean_env, VANTEO_SHA1_PATH=path)
    jobs.setdefault(name, (source, argv, env, per_line, output))

# What the targets compare, all on one SHA-1 path.
def target_jobs(path):
    job(named("vanteo-cli -j 1", path), "lines", [cli, *BPK, "-j", "1"], "bpk", path)
    job(named("vanteo-cli -j 2", path), "lines", [cli, *BPK, "-j", "2"], "bpk", path)
    job(named("floor", path), "lines", [floor, *BPK], "bpk", path)
    job(named("vanteo-cli --csv -j 1", path), "table", [cli, *BPK, "-j", "1", *CSV], "table",
        path)
    job(named("vanteo-cli wbpk -j 1", path), "lines", [cli, *WBPK, "-j", "1"], "wbpk", path)
    job(named("floor wbpk", path), "lines", [floor, *WBPK], "wbpk", path)
    job(named("vanteo-cli 2 sectors -j 1", path), "lines", [cli, *TWO_SECTORS, "-j", "1"], "two",
        path, 2)
    job(named("floor 2 sectors", path), "lines", [floor, *TWO_SECTORS], "two", path, 2)

target_jobs(None)
# Without the Stammzahl check: what the check costs.
job("vanteo-cli -j 1 any-text", "lines", [cli, *BPK, "-j", "1", "--any-text"], "bpk")
for path in paths:
    job(named("vanteo-cli -j 1", path), "lines", [cli, *BPK, "-j", "1"], "bpk", path)
for path in table_paths:
    target_jobs(path)
job("OpenSSL C++ loop", "lines", [yardstick, "BW"], "bpk")
job("Python", "lines", ["python3", f"{here}/bpk_batch.py", "BW"], "bpk")
job("vanteo-cli --csv -j 1 export", "csv", [cli, *BPK, "-j", "1", *CSV], "csv")
job("Python csv", "csv", ["python3", f"{here}/bpk_csv.py", "BW", "Stammzahl"], "csv")

# CPU time from wait4 (GNU time's own share is about a millisecond). The peak memory comes from
# GNU time: the figure wait4 gives a child includes that of the process that started it.
def run(name, source, argv, env):
    actions = [(os.POSIX_SPAWN_OPEN, 0, f"{work}/{source}", os.O_RDONLY, 0),
               (os.POSIX_SPAWN_OPEN, 1, f"{work}/{name}.out",
                os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)]
    timed = ["/usr/bin/time", "-q", "-f", "%M", "-o", f"{work}/peak"] + argv
    start = time.monotonic()
    pid = os.posix_spawn(timed[0], timed, env, file_actions=actions)
    _, status, usage = os.wait4(pid, 0)
    wall = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{name} failed")
    with open(f"{work}/peak") as peak_file:
        return usage.ru_utime + usage.ru_stime, wall, int(peak_file.read())

# The control for the wall-clock speed-up of two threads: two busy loops of about a second
# each at once, and how many CPUs they got together (CPU time / wall time).
SPIN = [sys.executable, "-c", "for _ in range(20_000_000): pass"]
def cpus_given():
    start = time.monotonic()
    pids = [os.posix_spawn(SPIN[0], SPIN, clean_env) for _ in range(2)]
    cpu = 0.0
    for pid in pids:
        _, status, usage = os.wait4(pid, 0)
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit("spin loop failed")
        cpu += usage.ru_utime + usage.ru_stime
    return cpu / (time.monotonic() - start)

def output(name):
    with open(f"{work}/{name}.out", "rb") as file:
        return file.read()

# Interleaved, every other round backwards, so that every job meets the same load on a shared
# machine.
load_before = os.getloadavg()
seconds = {name: [] for name in jobs}
wall = {name: [] for name in jobs}
peak = {name: 0 for name in jobs}
control = []
for round_number in range(rounds):
    order = list(jobs) if round_number % 2 == 0 else list(reversed(jobs))
    control.append(cpus_given())
    for name in order:
        source, argv, env, _, _ = jobs[name]
        cpu, elapsed, rss = run(name, source, argv, env)
        seconds[name].append(cpu)
        wall[name].append(elapsed)
        peak[name] = max(peak[name], rss)
    first = {}
    for name, (_, _, _, _, kind) in jobs.items():
        if output(name) != first.setdefault(kind, output(name)):
            sys.exit(f"{kind}: outputs differ ({name})")
load_after = os.getloadavg()

def describe(values, unit, width=6):
    return (f"{statistics.median(values):{width}.3f}{unit} "
            f"[{min(values):.3f} - {max(values):.3f}]")

def ns_per_identifier(name):
    return statistics.median(seconds[name]) / (lines * jobs[name][3]) * 1e9

print(f"{lines:,} Stammzahlen of 24 characters, bpk -b BW unless named; CPU time (user + "
      f"system), {rounds} interleaved rounds: median [min - max]; lines/s per core = lines / "
      f"CPU time; each run with only {', '.join(sorted(clean_env))} (and VANTEO_SHA1_PATH) set")
print(f"SHA-1 path of the runs named without one: {paths[0]}, the best this CPU has; "
      f"paths of this CPU: {', '.join(paths)} (not measured: "
      f"{', '.join(p for p in needs if p not in paths) or 'none'}); "
      f"a run named with PATH runs with VANTEO_SHA1_PATH=PATH")
rate = {}
for name, values in seconds.items():
    rate[name] = lines / statistics.median(values)
    print(f"{name:32} {rate[name]:>11,.0f} lines/s {ns_per_identifier(name):5.0f} ns/identifier"
          f"   {describe(values, ' s')}   peak {peak[name] / 1024:6.1f} MiB")

speedups = [one / two for one, two in zip(wall["vanteo-cli -j 1"], wall["vanteo-cli -j 2"])]
speedup = statistics.median(speedups)
print(f"WALL CLOCK, -j 2 over -j 1 (per-round ratio of elapsed time): {describe(speedups, 'x', 0)}; "
      f"control: two spin loops in the same rounds got {describe(control, ' CPUs', 0)}; "
      f"load average {load_before[0]:.2f} before, {load_after[0]:.2f} after on "
      f"{os.cpu_count()} CPUs")
print(f"line mode: {rate['vanteo-cli -j 1'] / rate['OpenSSL C++ loop']:.2f}x the OpenSSL C++ "
      f"loop, {rate['vanteo-cli -j 1'] / rate['Python']:.1f}x Python; CSV mode: "
      f"{rate['vanteo-cli --csv -j 1 export'] / rate['Python csv']:.1f}x Python csv on the "
      f"spreadsheet export")

def verdict(met):
    return "met" if met else "MISSED"
default = rate["vanteo-cli -j 1"]
print("targets (lines/s per core by CPU time, default path unless named):")
print(f"  -j 1 >= 6,000,000 lines/s                {verdict(default >= 6e6)}")
print(f"  -j 1 >= 3x the OpenSSL C++ loop          "
      f"{verdict(default >= 3 * rate['OpenSSL C++ loop'])}")
print(f"  -j 1 >= 40x Python                       {verdict(default >= 40 * rate['Python'])}")
print(f"  portable path >= 2,400,000 lines/s       "
      f"{verdict(rate['vanteo-cli -j 1 portable'] >= 2.4e6)}")
print(f"  -j 2 >= 1.7x -j 1 by wall clock          {verdict(speedup >= 1.7)} "
      f"(meaningful only when two cores are free; see the control above)")
check_cost = rate["vanteo-cli -j 1 any-text"] / default - 1
print(f"  Stammzahl check <= 5 % CPU time          {verdict(check_cost <= 0.05)} "
      f"({check_cost:+.1%} against --any-text)")

# Met when the median of the per-round ratios is within the limit.
def ratio_target(text, limit, ratios, figures):
    print(f"  {text:52} {verdict(statistics.median(ratios) <= limit):6} "
          f"{describe(ratios, 'x', 0)}   {figures}")

def per_round(numerator, denominator, ratio=lambda a, b: a / b):
    return [ratio(a, b) for a, b in zip(seconds[numerator], seconds[denominator])]

def ns_pair(numerator, denominator):
    return (f"{ns_per_identifier(numerator):.0f} against {ns_per_identifier(denominator):.0f} "
            f"ns/identifier")

for path in table_paths:
    print(f"targets on the {path or paths[0]} path{'' if path else ' (picked by the CPU)'}, "
          f"CPU time, median of the per-round ratios [min - max]:")
    one, two = named("vanteo-cli -j 1", path), named("vanteo-cli 2 sectors -j 1", path)
    for mode, floor_mode in (("", ""), (" wbpk", " wbpk"), (" 2 sectors", " 2 sectors")):
        cli_job, floor_job = named(f"vanteo-cli{mode} -j 1", path), named(f"floor{floor_mode}", path)
        ratio_target(f"line mode{mode} -j 1 <= 1.15x the floor", 1.15,
                     per_round(cli_job, floor_job), ns_pair(cli_job, floor_job))
    csv = named("vanteo-cli --csv -j 1", path)
    ratio_target("CSV mode (id;Stammzahl;name) <= 1.3x the line mode", 1.3, per_round(csv, one), ns_pair(csv, one))
    wbpk = named("vanteo-cli wbpk -j 1", path)
    ratio_target("wbPK <= 1.4x a bPK", 1.4, per_round(wbpk, one), ns_pair(wbpk, one))
    extra = (statistics.median(seconds[two]) - statistics.median(seconds[one])) / lines * 1e9
    ratio_target("each extra sector <= 0.6x the first", 0.6,
                 per_round(two, one, lambda a, b: (a - b) / b),
                 f"{extra:.0f} against {ns_per_identifier(one):.0f} ns/identifier")
    j2 = named("vanteo-cli -j 2", path)
    ratio_target("-j 2 <= 1.1x the CPU time of -j 1", 1.1, per_round(j2, one), ns_pair(j2, one))
PY
