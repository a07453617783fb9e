"""The SHA-1 paths vanteo-cli can take (VANTEO_SHA1_PATH), and which of them this CPU has."""

# What each path needs, by the flags the kernel reports in /proc/cpuinfo (it leaves out AVX ones
# whose registers it does not save).
NEEDS = {"portable": set(), "sha-ni": {"sha_ni", "ssse3", "sse4_1"}, "avx2": {"avx2"},
         "avx512": {"avx512f", "avx512bw"}}


def cpu_sha1_paths():
    """The paths this CPU has, in the order of NEEDS. vanteo-cli quietly takes another path when
    the named one is missing, so a missing one would only run the default again."""
    flags = set()
    with open("/proc/cpuinfo") as cpuinfo:
        for line in cpuinfo:
            if line.startswith("flags"):
                flags.update(line.split(":", 1)[1].split())
                break
    return [path for path, wanted in NEEDS.items() if wanted <= flags]
