#!/usr/bin/env python3
"""vanteo-cli stopped by SIGTERM at a random moment while its input pipe stays open, so that no
run can finish first: it must exit 143, name the line it stopped after, and have written exactly
the identifiers of the lines before (checked against hashlib and base64), or with -o have left
the output file as it was, with no temporary file beside it.

    interruption.py path/to/vanteo-cli
"""
import base64
import hashlib
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

CLI = sys.argv.pop(1) if len(sys.argv) > 1 else "vanteo-cli"
RUNS = 20
BPK_BW_TAIL = b"+urn:publicid:gv.at:cdid+BW"
STOPPED = re.compile(r"vanteo-cli: Standardeingabe: abgebrochen nach Zeile (\d+)\n")


def bpk_bw(stammzahl):
    return base64.b64encode(hashlib.sha1(stammzahl + BPK_BW_TAIL).digest())


def stammzahlen(rng, count):
    return [base64.b64encode(rng.randbytes(rng.choice((15, 18)))) for _ in range(count)]


def feed(pipe, data, rng, done):
    """Writes `data` in random pieces at random pace, then holds the pipe open until `done`."""
    at = 0
    try:
        while at < len(data) and not done.is_set():
            at += os.write(pipe, data[at : at + rng.randint(1, 4096)])
            time.sleep(rng.random() * 0.002)
    except BrokenPipeError:
        return
    done.wait()


def wait_until_it_catches_sigterm(pid):
    """A signal that comes before the program has set up its handler ends it the default way."""
    caught = 1 << (signal.SIGTERM - 1)
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("SigCgt:") and int(line.split()[1], 16) & caught:
                    return
        time.sleep(0.001)
    raise AssertionError("vanteo-cli does not catch SIGTERM")


class Interruption(unittest.TestCase):
    def test_a_stop_ends_the_output_at_a_whole_record(self):
        rng = random.Random(20261217)
        for run in range(RUNS):
            mode = ("-j 1", "-j 2", "--csv")[run % 3]
            to_file = run % 4 == 3
            with self.subTest(run=run, mode=mode, output_file=to_file):
                self.interrupt(rng, mode, to_file)

    def stop(self, process, data, rng):
        """Feeds `data` until a random moment after the program is ready, then sends SIGTERM:
        its messages and its exit status."""
        done = threading.Event()
        writer = threading.Thread(
            target=feed, args=(process.stdin.fileno(), data, random.Random(rng.random()), done)
        )
        writer.start()
        try:
            wait_until_it_catches_sigterm(process.pid)
            time.sleep(rng.uniform(0, 0.5))
            process.send_signal(signal.SIGTERM)
            error = process.stderr.read().decode()
            return error, process.wait(timeout=30)
        finally:
            done.set()
            writer.join()

    def interrupt(self, rng, mode, to_file):
        lines = stammzahlen(rng, rng.randint(2000, 60000))
        csv = mode == "--csv"
        header = [b"Stammzahl"] if csv else []
        data = b"".join(line + b"\n" for line in header + lines)
        with tempfile.TemporaryDirectory() as directory:
            output_path = os.path.join(directory, "out.txt")
            old = b"what was there before\n"
            with open(output_path, "wb") as old_file:
                old_file.write(old)
            arguments = [CLI, "bpk", "-b", "BW"] + mode.split()
            if to_file:
                arguments += ["-o", output_path]
            with open(os.path.join(directory, "stdout"), "w+b") as stdout:
                with subprocess.Popen(
                    arguments,
                    stdin=subprocess.PIPE,
                    stdout=stdout,
                    stderr=subprocess.PIPE,
                    bufsize=0,
                ) as process:
                    error, status = self.stop(process, data, rng)
                stdout.seek(0)
                written = stdout.read()

            self.assertEqual(status, 143, error)
            stopped = STOPPED.search(error)
            self.assertIsNotNone(stopped, error)
            after = int(stopped.group(1))
            if to_file:
                self.assertTrue(error.endswith(f"vanteo-cli: {output_path}: bleibt unverändert\n"))
                self.assertEqual(written, b"")
                with open(output_path, "rb") as output:
                    self.assertEqual(output.read(), old)
                self.assertEqual(sorted(os.listdir(directory)), ["out.txt", "stdout"])
                return
            if csv:
                expected = [b"Stammzahl,bPK_BW"][:after] + [
                    line + b"," + bpk_bw(line) for line in lines[: max(after - 1, 0)]
                ]
            else:
                expected = [bpk_bw(line) for line in lines[:after]]
            self.assertEqual(written, b"".join(line + b"\n" for line in expected))


if __name__ == "__main__":
    unittest.main()
