#!/usr/bin/env python3
"""Runs clang-tidy over the program's sources a few files at a time.

clang-tidy runs its checks over every declaration of every header a file
includes and only then drops what lies outside the header filter, so a file
that includes Qt costs about ten seconds before its own code is looked at.
Sources built with the same flags are therefore checked together, several
in one unit that includes them: the headers are gone through once per unit.
Two files of a unit may each have a helper of the same name (a file's own
constants, its anonymous namespace); such a unit does not compile and is
split in halves until every part does, down to a single file.

  tools/tidy_units.py BUILD_DIR SOURCE_PATTERN HEADER_FILTER
Prints the findings and exits 1 if there is one.
"""
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import threading

FILES_PER_UNIT = 8
# Named outright: clang-tidy would look for it beside the units, in the build
# folder, which need not lie in the source tree.
CONFIG = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), ".clang-tidy")
TIDY = "clang-tidy-14"
COMPILE_ERROR = "[clang-diagnostic-error]"
FINDING = re.compile(r"^\S+:\d+:\d+: (?:warning|error): ", re.MULTILINE)


def source_groups(build, pattern):
    """The matching sources, grouped by the compile command they share."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as db:
        entries = json.load(db)
    groups = {}
    for entry in entries:
        if not re.fullmatch(pattern, entry["file"]):
            continue
        args = entry.get("arguments") or shlex.split(entry["command"])
        flags = []
        skip = False
        for arg in args:
            if skip:
                skip = False
            elif arg in ("-o", "-c"):
                skip = True
            elif arg != entry["file"]:
                flags.append(arg)
        groups.setdefault((entry["directory"], tuple(flags)), []).append(entry["file"])
    return groups


class Units:
    """Writes the units and the compile database clang-tidy reads them with."""

    def __init__(self, folder):
        self.folder = folder
        self.entries = []
        self.lock = threading.Lock()
        os.makedirs(folder, exist_ok=True)

    def make(self, directory, flags, files):
        with self.lock:
            path = os.path.join(self.folder, f"unit{len(self.entries)}.cpp")
            with open(path, "w", encoding="utf-8") as unit:
                for file in files:
                    unit.write(f'#include "{file}" // NOLINT(bugprone-suspicious-include)\n')
            self.entries.append({"directory": directory, "file": path,
                                 "arguments": list(flags) + ["-c", path]})
            with open(os.path.join(self.folder, "compile_commands.json"), "w",
                      encoding="utf-8") as db:
                json.dump(self.entries, db)
            return path


def main():
    build, pattern, header_filter = sys.argv[1:4]
    units = Units(os.path.join(build, "tidy"))
    findings = []
    failed = False
    pool = concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 1)
    pending = set()
    pending_lock = threading.Lock()

    def submit(directory, flags, files):
        with pending_lock:
            pending.add(pool.submit(check, directory, flags, files))

    def check(directory, flags, files):
        nonlocal failed
        unit = units.make(directory, flags, files)
        result = subprocess.run(
            [TIDY, "-quiet", f"--config-file={CONFIG}", "-p", units.folder,
             f"-header-filter={header_filter}",
             "-extra-arg=-Wno-unknown-warning-option", unit],
            capture_output=True, text=True, check=False)
        # The findings go to the output, the count of hidden ones and a
        # failure to run at all to the error output.
        output = result.stdout if FINDING.search(result.stdout) else result.stdout + result.stderr
        if COMPILE_ERROR in output and len(files) > 1:
            half = len(files) // 2
            submit(directory, flags, files[:half])
            submit(directory, flags, files[half:])
        elif result.returncode != 0:
            with pending_lock:
                failed = True
                findings.append(output)

    groups = source_groups(build, pattern)
    if not groups:
        print(f"no source in {build}/compile_commands.json matches {pattern}")
        return 1
    for (directory, flags), files in groups.items():
        files.sort()
        for start in range(0, len(files), FILES_PER_UNIT):
            submit(directory, flags, files[start:start + FILES_PER_UNIT])
    while True:
        with pending_lock:
            running = [future for future in pending if not future.done()]
            if not running:
                break
        concurrent.futures.wait(running)
    for future in pending:
        future.result()
    pool.shutdown()

    # A header several units include shows its finding once.
    seen = set()
    for output in findings:
        starts = [match.start() for match in FINDING.finditer(output)]
        for begin, end in zip(starts, starts[1:] + [len(output)]):
            block = output[begin:end]
            if block not in seen:
                seen.add(block)
                print(block.rstrip())
    if failed and not seen:
        print("\n".join(findings))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
