"""The SHA-1 paths this CPU has, by the flags the kernel reports (it leaves out AVX ones whose
registers it does not save), in the order Sha1Dispatch prefers them, best first. vanteo-cli
quietly takes another path when the named one is missing, so a missing one would only run the
default again."""

NEEDS = {"avx512": {"avx512f", "avx512bw"}, "avx2": {"avx2"},
         "sha-ni": {"sha_ni", "ssse3", "sse4_1"}, "portable": set()}


def available_paths():
    flags = set()
    with open("/proc/cpuinfo") as cpuinfo:
        for line in cpuinfo:
            if line.startswith("flags"):
                flags.update(line.split(":", 1)[1].split())
                break
    return [path for path, wanted in NEEDS.items() if wanted <= flags]
