#!/usr/bin/env bash
# The batch benchmark: vanteo-cli on one and two threads and on every SHA-1 path the CPU has,
# beside an OpenSSL loop in C++ (vanteo_openssl_batch) and Python scripts doing the same job,
# line mode and CSV mode, on the same input. Measures CPU time (user + system) of each run and
# its peak memory, in interleaved rounds, and reports median and range; for two threads also the
# wall-clock speed-up over one.
#   bench/cli/batch_bench.sh [path/to/vanteo-cli] [lines] [rounds] [path/to/vanteo_openssl_batch]
# Build both as Release first (see README); the yardstick is looked for in the same build tree.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
cli="${1:-$here/../../build/bench/cli/vanteo-cli}"
lines="${2:-1000000}"
rounds="${3:-5}"
yardstick="${4:-$(dirname "$cli")/../bench/cli/vanteo_openssl_batch}"
[[ -x "$cli" ]] || { echo "no vanteo-cli at $cli (build it first)" >&2; exit 2; }
[[ -x "$yardstick" ]] || { echo "no vanteo_openssl_batch at $yardstick (build it first)" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "needs GNU time (apt-get install time)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$here" "$cli" "$lines" "$rounds" "$work" "$yardstick" <<'PY'
import base64, os, random, statistics, sys, time

here, cli, lines, rounds, work, yardstick = sys.argv[1:7]
sys.path.insert(0, here)
from sha1_paths import NEEDS, cpu_sha1_paths
lines, rounds = int(lines), int(rounds)

# Stammzahlen of 24 characters: the Base64 form of 16 random bytes, as real ones are. The CSV
# is a spreadsheet export: byte order mark, header, semicolons, CR LF, a quoted cell with an
# umlaut and the delimiter.
rng = random.Random(20040603)
stammzahlen = [base64.b64encode(rng.randbytes(16)) for _ in range(lines)]
with open(f"{work}/lines", "wb") as file:
    file.writelines(s + b"\n" for s in stammzahlen)
with open(f"{work}/csv", "wb") as file:
    file.write("\ufeffName;Geburtsdatum;Stammzahl;Ort\r\n".encode())
    file.writelines(b'"M\xc3\xbcller, Anna";1970-01-01;' + s + b";Wien\r\n" for s in stammzahlen)
del stammzahlen

paths = cpu_sha1_paths()

bpk = [cli, "bpk", "-b", "BW"]
default_env = {k: v for k, v in os.environ.items() if k != "VANTEO_SHA1_PATH"}
# name: (input, argv, environment, line mode)
jobs = {
    "vanteo-cli -j 1": ("lines", bpk + ["-j", "1"], default_env, True),
    "vanteo-cli -j 2": ("lines", bpk + ["-j", "2"], default_env, True),
    # Without the Stammzahl check: what the check costs.
    "vanteo-cli -j 1 any-text": ("lines", bpk + ["-j", "1", "--any-text"], default_env, True),
}
for path in paths:
    jobs[f"vanteo-cli -j 1 {path}"] = ("lines", bpk + ["-j", "1"],
                            dict(default_env, VANTEO_SHA1_PATH=path), True)
jobs.update({
    "OpenSSL C++ loop": ("lines", [yardstick, "BW"], default_env, True),
    "Python": ("lines", ["python3", f"{here}/bpk_batch.py", "BW"], default_env, True),
    "vanteo-cli --csv -j 1": ("csv", bpk + ["-j", "1", "--csv", "-d", ";", "-c", "Stammzahl"],
                         default_env, False),
    "Python csv": ("csv", ["python3", f"{here}/bpk_csv.py", "BW", "Stammzahl"], default_env,
                   False),
})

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

def output(name):
    with open(f"{work}/{name}.out", "rb") as file:
        return file.read()

# Interleaved, every other round backwards, so that every job meets the same load on a shared
# machine.
load_before = os.getloadavg()
seconds = {name: [] for name in jobs}
wall = {name: [] for name in jobs}
peak = {name: 0 for name in jobs}
for round_number in range(rounds):
    order = list(jobs) if round_number % 2 == 0 else list(reversed(jobs))
    for name in order:
        source, argv, env, _ = jobs[name]
        cpu, elapsed, rss = run(name, source, argv, env)
        seconds[name].append(cpu)
        wall[name].append(elapsed)
        peak[name] = max(peak[name], rss)
    expected = output("Python")
    if any(output(name) != expected for name, job in jobs.items() if job[3]):
        sys.exit("line mode: outputs differ")
    if output("vanteo-cli --csv -j 1") != output("Python csv"):
        sys.exit("CSV mode: outputs differ")
load_after = os.getloadavg()

def describe(values, unit, width=6):
    return (f"{statistics.median(values):{width}.3f}{unit} "
            f"[{min(values):.3f} - {max(values):.3f}]")

print(f"{lines:,} Stammzahlen of 24 characters, bpk -b BW; CPU time (user + system), "
      f"{rounds} interleaved rounds: median [min - max]; lines/s per core = lines / CPU time")
print(f"SHA-1 paths of this CPU: {', '.join(paths)} (not measured: "
      f"{', '.join(p for p in NEEDS if p not in paths) or 'none'}); "
      f"-j 1 PATH runs with VANTEO_SHA1_PATH=PATH")
rate = {}
for name, values in seconds.items():
    rate[name] = lines / statistics.median(values)
    print(f"{name:24} {rate[name]:>11,.0f} lines/s   {describe(values, ' s')}   "
          f"peak {peak[name] / 1024:6.1f} MiB")

speedups = [one / two for one, two in zip(wall["vanteo-cli -j 1"], wall["vanteo-cli -j 2"])]
speedup = statistics.median(speedups)
print(f"WALL CLOCK, -j 2 over -j 1 (per-round ratio of elapsed time): {describe(speedups, 'x', 0)}; "
      f"load average {load_before[0]:.2f} before, {load_after[0]:.2f} after on "
      f"{os.cpu_count()} CPUs")
print(f"line mode: {rate['vanteo-cli -j 1'] / rate['OpenSSL C++ loop']:.2f}x the OpenSSL C++ "
      f"loop, {rate['vanteo-cli -j 1'] / rate['Python']:.1f}x Python; CSV mode: "
      f"{rate['vanteo-cli --csv -j 1'] / rate['Python csv']:.1f}x Python csv, "
      f"{rate['vanteo-cli --csv -j 1'] / rate['vanteo-cli -j 1']:.2f}x the line mode")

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
      f"(meaningful only when two cores are free)")
check_cost = rate["vanteo-cli -j 1 any-text"] / default - 1
print(f"  Stammzahl check <= 5 % CPU time          {verdict(check_cost <= 0.05)} "
      f"({check_cost:+.1%} against --any-text)")
PY
