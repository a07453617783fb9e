#!/usr/bin/env python3
"""The floor of the batch benchmark gives the same bytes as vanteo-cli on valid Stammzahlen,
for every form of output and on every SHA-1 path this CPU has; otherwise its figures would
measure another job.

    floor_matches_cli.py path/to/vanteo_floor_batch path/to/vanteo-cli
"""
import base64
import os
import random
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench",
                                "cli"))
from sha1_paths import available_paths  # noqa: E402

FLOOR, CLI = sys.argv.pop(1), sys.argv.pop(1)
JOBS = {
    "one sector": ["bpk", "-b", "BW"],
    "two sectors": ["bpk", "-b", "BW", "-b", "AB"],
    "hex": ["bpk", "-b", "BW", "--hex"],
    "wbpk": ["wbpk", "-t", "FN", "-n", "0123456a"],
}


def stammzahlen():
    """Base64 texts of 1 to 60 random bytes, so that messages fill one to three hash blocks;
    every fifth line ends in CR LF, and the last one has no line end. Over 64 KiB, so that reads
    cut lines."""
    rng = random.Random(20261217)
    lines = [base64.b64encode(rng.randbytes(rng.randint(1, 60))) +
             (b"\r\n" if rng.random() < 0.2 else b"\n") for _ in range(4000)]
    lines[-1] = lines[-1].rstrip(b"\r\n")
    return b"".join(lines)


class FloorMatchesCli(unittest.TestCase):
    def test_every_job_on_every_path(self):
        with tempfile.TemporaryFile() as source:
            source.write(stammzahlen())
            for path in available_paths():
                env = dict(os.environ, VANTEO_SHA1_PATH=path)
                for job, arguments in JOBS.items():
                    with self.subTest(path=path, job=job):
                        outputs = []
                        for program in (FLOOR, CLI):
                            source.seek(0)
                            outputs.append(subprocess.run([program, *arguments], stdin=source,
                                                          capture_output=True, env=env,
                                                          check=True).stdout)
                        self.assertEqual(outputs[0].count(b"\n"), 4000)
                        self.assertTrue(outputs[0] == outputs[1], "outputs differ")


if __name__ == "__main__":
    unittest.main()
