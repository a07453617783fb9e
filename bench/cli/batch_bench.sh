#!/usr/bin/env bash
# The batch benchmark: vanteo-cli against the Python script on the same input, side by side.
#   bench/cli/batch_bench.sh [path/to/vanteo-cli] [lines]
# Build vanteo-cli as Release first (./dev.sh run builds build/release).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
cli="${1:-$here/../../build/release/cli/vanteo-cli}"
lines="${2:-1000000}"
rounds=3
[[ -x "$cli" ]] || { echo "no vanteo-cli at $cli (build it first)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Stammzahlen of 24 characters: the Base64 form of 16 random bytes, as real ones are.
python3 -c '
import base64, random, sys
rng = random.Random(20040603)
out = sys.stdout.buffer
for _ in range(int(sys.argv[1])):
    out.write(base64.b64encode(rng.randbytes(16)) + b"\n")
' "$lines" >"$work/input"

seconds() {
    local start end
    start=$(date +%s%N)
    "$@" <"$work/input" >"$work/output"
    end=$(date +%s%N)
    echo "$(((end - start) / 1000))"
}

# Alternating rounds, so that both meet the same load on a shared machine; the best counts.
best_cli=0
best_python=0
for ((round = 1; round <= rounds; round++)); do
    micros=$(seconds "$cli" bpk -b BW)
    if ((best_cli == 0 || micros < best_cli)); then best_cli=$micros; fi
    cp "$work/output" "$work/cli.out"
    micros=$(seconds python3 "$here/bpk_batch.py" BW)
    if ((best_python == 0 || micros < best_python)); then best_python=$micros; fi
done
cmp -s "$work/cli.out" "$work/output" || { echo "outputs differ" >&2; exit 1; }

python3 - "$lines" "$best_cli" "$best_python" <<'PY'
import sys
lines, cli, python = (int(a) for a in sys.argv[1:])
cli_rate, python_rate = lines / (cli / 1e6), lines / (python / 1e6)
print(f"{lines} Stammzahlen of 24 characters through bpk -b BW, best of 3 runs each")
print(f"vanteo-cli  {cli_rate:>12,.0f} lines/s  ({cli / 1e6:.3f} s)")
print(f"Python      {python_rate:>12,.0f} lines/s  ({python / 1e6:.3f} s)")
print(f"ratio       {cli_rate / python_rate:>12.1f}x")
print(f"targets: >= 2,000,000 lines/s {'met' if cli_rate >= 2e6 else 'MISSED'}, "
      f">= 5x Python {'met' if cli_rate >= 5 * python_rate else 'MISSED'}")
PY
