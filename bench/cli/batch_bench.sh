#!/usr/bin/env bash
# The batch benchmark: vanteo-cli against Python scripts doing the same job, line mode and CSV
# mode, on the same input. Measures CPU time (user + system) of each run and its peak memory,
# in interleaved rounds, and reports median and range.
#   bench/cli/batch_bench.sh [path/to/vanteo-cli] [lines] [rounds]
# Build vanteo-cli as Release first (see README).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
cli="${1:-$here/../../build/release/cli/vanteo-cli}"
lines="${2:-1000000}"
rounds="${3:-5}"
[[ -x "$cli" ]] || { echo "no vanteo-cli at $cli (build it first)" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "needs GNU time (apt-get install time)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$here" "$cli" "$lines" "$rounds" "$work" <<'PY'
import base64, os, random, statistics, sys

here, cli, lines, rounds, work = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]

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

jobs = {
    "vanteo-cli": ("lines", [cli, "bpk", "-b", "BW"]),
    "Python": ("lines", ["python3", f"{here}/bpk_batch.py", "BW"]),
    "vanteo-cli --csv": ("csv", [cli, "bpk", "-b", "BW", "--csv", "-d", ";", "-c", "Stammzahl"]),
    "Python csv": ("csv", ["python3", f"{here}/bpk_csv.py", "BW", "Stammzahl"]),
}

# CPU time from wait4 (GNU time's own share is about a millisecond). The peak memory comes from
# GNU time: the figure wait4 gives a child includes that of the process that started it.
def run(name, source, argv):
    actions = [(os.POSIX_SPAWN_OPEN, 0, f"{work}/{source}", os.O_RDONLY, 0),
               (os.POSIX_SPAWN_OPEN, 1, f"{work}/{name}.out",
                os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)]
    timed = ["/usr/bin/time", "-q", "-f", "%M", "-o", f"{work}/peak"] + argv
    pid = os.posix_spawn(timed[0], timed, os.environ, file_actions=actions)
    _, status, usage = os.wait4(pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{name} failed")
    with open(f"{work}/peak") as peak_file:
        return usage.ru_utime + usage.ru_stime, int(peak_file.read())

# Interleaved, so that every job meets the same load on a shared machine.
seconds = {name: [] for name in jobs}
peak = {name: 0 for name in jobs}
for _ in range(rounds):
    for name, (source, argv) in jobs.items():
        cpu, rss = run(name, source, argv)
        seconds[name].append(cpu)
        peak[name] = max(peak[name], rss)

def same(a, b):
    with open(f"{work}/{a}.out", "rb") as x, open(f"{work}/{b}.out", "rb") as y:
        return x.read() == y.read()
if not same("vanteo-cli", "Python") or not same("vanteo-cli --csv", "Python csv"):
    sys.exit("outputs differ")

print(f"{lines:,} Stammzahlen of 24 characters, bpk -b BW; CPU time (user + system), "
      f"{rounds} interleaved rounds: median [min - max]")
rate = {}
for name, values in seconds.items():
    rate[name] = lines / statistics.median(values)
    print(f"{name:17} {rate[name]:>11,.0f} lines/s   {statistics.median(values):6.3f} s "
          f"[{min(values):.3f} - {max(values):.3f}]   peak {peak[name] / 1024:6.1f} MiB")
print(f"line mode: {rate['vanteo-cli'] / rate['Python']:.1f}x Python; "
      f"CSV mode: {rate['vanteo-cli --csv'] / rate['Python csv']:.1f}x Python csv, "
      f"{rate['vanteo-cli --csv'] / rate['vanteo-cli']:.2f}x the line mode")
print(f"targets: line mode >= 2,000,000 lines/s "
      f"{'met' if rate['vanteo-cli'] >= 2e6 else 'MISSED'}, >= 5x Python "
      f"{'met' if rate['vanteo-cli'] >= 5 * rate['Python'] else 'MISSED'}")
PY
