#!/usr/bin/env python3
"""Fails when an #include crosses the program's layers the wrong way.

common/ stands at the bottom; settings/ (the store) and db/ on it; ui/ (the shared windows)
on common/ alone; the settings dialog, calendar/ and overview/ on those; app/ and main.cpp
on top. Prints each crossing as file:line and exits 1 when there is one.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
FOLDERS = ("common", "settings", "db", "ui", "calendar", "overview", "app")
SETTINGS_DIALOG = ("settings/frmnastavtimer.", "settings/settingscompanion.")

ALLOWED = {
    "common": {"common"},
    "settings": {"common", "settings"},
    "db": {"common", "db"},
    "ui": {"common", "ui"},
    "settings dialog": {"common", "settings", "settings dialog", "db", "ui"},
    "calendar": {"common", "settings", "db", "ui", "calendar"},
    "overview": {"common", "settings", "db", "ui", "calendar", "overview"},
    "app": {"common", "settings", "settings dialog", "db", "ui", "calendar", "overview", "app"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer(path):
    if path == "main.cpp":
        return "app"
    if path.startswith(SETTINGS_DIALOG):
        return "settings dialog"
    folder = path.split("/", 1)[0]
    return folder if folder in FOLDERS and "/" in path else None


def main():
    crossings = []
    sources = [p for f in FOLDERS for p in (ROOT / f).rglob("*") if p.suffix in (".cpp", ".h")]
    sources.append(ROOT / "main.cpp")
    for source in sorted(sources):
        name = source.relative_to(ROOT).as_posix()
        own = layer(name)
        for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = layer(match.group(1))
            if target and target not in ALLOWED[own]:
                crossings.append(f"{name}:{number}: {own} includes {match.group(1)} ({target})")
    for crossing in crossings:
        print(crossing)
    if crossings:
        print(f"{len(crossings)} include(s) cross the layers the wrong way", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
