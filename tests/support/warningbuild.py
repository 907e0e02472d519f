#!/usr/bin/env python3
"""Compiles a source with one new warning exactly as the build compiles main.cpp.

usage: warningbuild.py BUILD_FOLDER SOURCE_FOLDER ON|OFF
With warnings as errors (ON, as CI builds) the compile must fail on the warning; without
(OFF, a person's build) it must succeed and show the warning.
"""
import json
import pathlib
import shlex
import subprocess
import sys
import tempfile

build, source, as_errors = sys.argv[1], sys.argv[2], sys.argv[3] == "ON"
commands = json.loads((pathlib.Path(build) / "compile_commands.json").read_text())
main = str(pathlib.Path(source, "main.cpp").resolve())
entry = next((c for c in commands if str(pathlib.Path(c["file"]).resolve()) == main), None)
if entry is None:
    sys.exit("FAIL: main.cpp is not in compile_commands.json")
arguments = entry.get("arguments") or shlex.split(entry["command"])

with tempfile.TemporaryDirectory() as work:
    snippet = pathlib.Path(work, "warned.cpp")
    snippet.write_text("int answer(int unused)\n{\n    int never = 0;\n    return 42;\n}\n")
    compile_line = []
    skip = False
    for argument in arguments:
        if skip:
            skip = False
            continue
        if argument in ("-o", "-c"):
            skip = True
            continue
        if argument.startswith("-o") and len(argument) > 2:
            continue
        compile_line.append(argument)
    compile_line += ["-c", str(snippet), "-o", str(pathlib.Path(work, "warned.o"))]
    done = subprocess.run(compile_line, cwd=entry["directory"], capture_output=True, text=True)

warned = "unused-variable" in done.stderr
if not warned:
    sys.exit("FAIL: the build's options showed no warning:\n" + done.stderr)
if as_errors and done.returncode == 0:
    sys.exit("FAIL: a warning did not fail the build")
if not as_errors and done.returncode != 0:
    sys.exit("FAIL: a warning failed a build that should only show it:\n" + done.stderr)
print("ok: a warning " + ("fails the build" if as_errors else "is shown, the build goes on"))
