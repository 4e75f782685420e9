#!/usr/bin/env python3
"""Fails when a file includes a header of a library its folder does not depend on in CMake.

Usage: scripts/check-layers.py [BUILD_DIR]   (default: build/dev, configured with `cmake --preset dev`)

The layers come from BUILD_DIR/project_layers.json, which the configure step writes from the targets
themselves (project_write_layers in cmake/ProjectTargets.cmake): each library, test program, test support
and program with its folder and the project targets it links. The libraries' links are the ones
cmake/Libraries.cmake declares, so that file stays the one list of the layers. A folder may include the
headers of its own target and of every target it links, directly or through the links of those (the
project's links are public). Files under no target's folder (the fuzz target's own project, the
benchmarks when they are not configured) are not checked.
"""

import json
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def load_units(build_dir):
    layers_file = build_dir / "project_layers.json"
    if not layers_file.is_file():
        sys.exit(f"check-layers: {layers_file} is missing; configure first (cmake --preset dev)")
    targets = json.loads(layers_file.read_text())
    closure = {}

    def reach(name, seen):
        for link in targets[name]["links"]:
            if link in targets and link not in seen:
                seen.add(link)
                reach(link, seen)
        return seen

    for name in targets:
        closure[name] = reach(name, {name})
    # Several targets may share a folder (the benchmark programs): the folder may use what any of them links.
    units = {}
    for name, target in targets.items():
        unit = units.setdefault(target["folder"], {"targets": set(), "allowed": set()})
        unit["targets"].add(name)
        unit["allowed"].update(targets[t]["folder"] for t in closure[name])
    return units


def unit_of(path, units):
    """The folder of the target that owns a repository path: the longest folder that holds it."""
    best = None
    for folder in units:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def resolve(including, written, quoted):
    """The repository path an include names, or None when it is no file of the repository."""
    candidates = [ROOT / written]
    if quoted:
        candidates.insert(0, (ROOT / including).parent / written)
    for candidate in candidates:
        if candidate.is_file():
            try:
                return candidate.resolve().relative_to(ROOT).as_posix()
            except ValueError:
                return None
    return None


def main():
    build_dir = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build" / "dev"
    if not build_dir.is_absolute():
        build_dir = Path.cwd() / build_dir
    units = load_units(build_dir)
    files = subprocess.run(["git", "-C", str(ROOT), "ls-files", "--", "*.h", "*.cpp"], check=True,
                           capture_output=True, text=True).stdout.split()
    faults = []
    checked = 0
    unchecked = set()
    for path in files:
        unit = unit_of(path, units)
        if unit is None:
            unchecked.add(path.rsplit("/", 1)[0] if "/" in path else ".")
            continue
        checked += 1
        allowed = units[unit]["allowed"]
        for number, line in enumerate((ROOT / path).read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quoted = match.group(1) == '"'
            written = match.group(2)
            included = resolve(path, written, quoted)
            if included is None:
                if quoted:
                    faults.append(f"{path}:{number}: includes \"{written}\", which is no file of the repository "
                                  "(includes are rooted at the repository)")
                continue  # a system or package header
            owner = unit_of(included, units)
            if owner is None:
                faults.append(f"{path}:{number}: includes {included}, which belongs to no target of the build")
            elif owner not in allowed:
                names = ", ".join(sorted(units[owner]["targets"]))
                uses = ", ".join(sorted(a for a in allowed if a != unit)) or "nothing"
                faults.append(f"{path}:{number}: {unit}/ includes {included} of {names}, which it does not "
                              f"depend on (it depends on: {uses}; the layers are in cmake/Libraries.cmake)")
    for fault in faults:
        print(fault)
    unchecked = sorted(f for f in unchecked if not any(f.startswith(other + "/") for other in unchecked))
    note = f"; not checked (no target): {', '.join(unchecked)}" if unchecked else ""
    print(f"check-layers: {checked} files, {len(faults)} faults{note}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
