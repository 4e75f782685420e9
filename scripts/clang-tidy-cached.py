#!/usr/bin/env python3
"""Runs clang-tidy over the project's translation units in a build's compile_commands.json, in parallel,
and skips every unit whose inputs are unchanged since it last passed.

A unit's key is the hash of the clang-tidy version, .clang-tidy, its compile command and the contents of
every file its last compilation read (what Ninja recorded of it, `ninja -t deps`, or the build's dependency
file); a unit that passed is remembered under its key in the cache folder. A unit whose inputs are not
known (never built, or built before its last change) is always checked. Paths are
hashed relative to the repository, so that another clone of the same sources shares the cache.

  scripts/clang-tidy-cached.py build/dev            # prints the findings; exit status 1 when there are any
"""
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SUMMARY = re.compile(r"^[0-9]+ (warning|error)s? (and [0-9]+ (warning|error)s? )?generated\.$")


def depfile_inputs(path):
    """The files a make-style dependency file lists after its target."""
    with open(path, encoding="utf-8", errors="replace") as handle:
        text = handle.read().replace("\\\n", " ")
    _, _, deps = text.partition(": ")
    names = []
    for part in re.split(r"(?<!\\) ", deps.replace("\n", " ")):
        part = part.replace("\\ ", " ").strip()
        if part:
            names.append(part)
    return names


def ninja_inputs(build):
    """What Ninja recorded each object's compilation read, by object path; empty for a build Ninja did not make.
    An out-of-date record (STALE) is left out."""
    try:
        text = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True,
                              check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return {}
    inputs = {}
    names = None
    for line in text.splitlines():
        if not line.strip():
            continue
        if not line.startswith(" "):
            target, _, state = line.partition(": ")
            names = [] if "(VALID)" in state else None
            if names is not None:
                inputs[target] = names
        elif names is not None:
            names.append(line.strip())
    return inputs


class Hasher:
    def __init__(self):
        self._files = {}

    def file(self, path):
        if path not in self._files:
            digest = hashlib.sha256()
            with open(path, "rb") as handle:
                digest.update(handle.read())
            self._files[path] = digest.hexdigest()
        return self._files[path]


def output_of(entry):
    """The object file a compile command writes (its -o argument), or None."""
    arguments = entry.get("arguments") or shlex.split(entry.get("command", ""))
    for index, argument in enumerate(arguments[:-1]):
        if argument == "-o":
            return arguments[index + 1]
    return None


def relative(text):
    """The text with the clone's folder left out, so that other clones give the same key."""
    return text.replace(ROOT + "/", "").replace(ROOT, ".")


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/dev"
    tidy = os.environ.get("CLANG_TIDY") or "clang-tidy"
    cache = os.environ.get("PROJECT_TIDY_CACHE") or os.path.join(ROOT, "build", "tidy-cache")
    jobs = int(os.environ.get("TIDY_JOBS") or os.cpu_count() or 1)
    os.makedirs(cache, exist_ok=True)
    version = subprocess.run([tidy, "--version"], capture_output=True, text=True, check=True).stdout
    with open(os.path.join(ROOT, ".clang-tidy"), "rb") as handle:
        config = handle.read()
    entries = json.load(open(os.path.join(build, "compile_commands.json"), encoding="utf-8"))
    hasher = Hasher()
    recorded = ninja_inputs(build)
    units = []
    for entry in entries:
        path = entry["file"]
        if not path.startswith(ROOT + "/") or path.startswith(os.path.join(ROOT, "build") + "/"):
            continue
        key = None
        output = entry.get("output") or output_of(entry)
        depfile = os.path.join(entry["directory"], output + ".d") if output else None
        if output in recorded:
            names = recorded[output]
        elif depfile and os.path.exists(depfile):
            names = depfile_inputs(depfile)
        else:
            names = None
        if names is not None:
            digest = hashlib.sha256()
            digest.update(version.encode())
            digest.update(config)
            digest.update(relative(entry.get("command", " ".join(entry.get("arguments", [])))).encode())
            try:
                for name in sorted(set(names) | {path}):
                    full = os.path.normpath(os.path.join(entry["directory"], name))
                    digest.update(relative(full).encode())
                    digest.update(hasher.file(full).encode())
                key = digest.hexdigest()
            except OSError:
                key = None  # an input has gone: check the unit
        units.append((path, key))

    pending = [(path, key) for path, key in units if key is None or not os.path.exists(os.path.join(cache, key))]

    def check(unit):
        path, key = unit
        result = subprocess.run([tidy, "-p", build, "--quiet", "--extra-arg=-Wno-unknown-warning-option", path],
                                capture_output=True, text=True)
        lines = [line for line in (result.stdout + result.stderr).splitlines() if line and not SUMMARY.match(line)]
        if result.returncode == 0 and not lines and key is not None:
            open(os.path.join(cache, key), "w").close()
        return path, result.returncode, lines

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for path, status, lines in pool.map(check, pending):
            if status != 0 or lines:
                failed += 1
                print("\n".join(lines) if lines else f"{path}: clang-tidy failed ({status})")
    print(f"lint: clang-tidy: {len(units)} translation units, {len(pending)} checked, "
          f"{len(units) - len(pending)} unchanged since they passed")
    if failed:
        print(f"lint: clang-tidy found problems in {failed} translation units", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
