#!/usr/bin/env python3
"""Builds the planted project (tests/layers/planted) with the real layer rules of cmake/.

    build_planted.py <cmake> <c++ compiler> <build folder> <plant> ["<target>: <line>"]...

With no line expected, the whole project must build. Otherwise the build must fail, refusing
exactly the targets named and, in each, exactly the lines given (the fault's lines, without
their indent); a second build of each must fail again the same way, and leave no file of it.
"""
import collections
import os
import re
import subprocess
import sys

PLANTED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "planted")
HEADER = re.compile(r"climbs the layers: (\S+) may ")


def run(command):
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, check=False)
    return done.returncode, done.stdout.decode("utf-8", "replace")


def refusals(output):
    """{target: Counter of its fault lines} as the checks printed them."""
    found = collections.defaultdict(collections.Counter)
    target = None
    for line in output.splitlines():
        header = HEADER.search(line)
        if header:
            target = header.group(1)
            found[target]  # a refusal without a line is one too
        elif target and line.startswith("  "):
            found[target][line[2:]] += 1
        else:
            target = None
    return found


def output_file(build, target):
    with open(os.path.join(build, "layers", target + ".rules"), encoding="utf-8") as rules:
        for line in rules:
            key, _, value = line.rstrip("\n").partition("\t")
            if key == "output":
                return value
    return None


def main(cmake, compiler, build, plant, *expected_lines):
    expected = collections.defaultdict(collections.Counter)
    for item in expected_lines:
        target, _, line = item.partition(": ")
        expected[target][line] += 1
    faults = []

    # This interpreter for the check's: found again, behind a version manager's shim, it can
    # take seconds to start.
    code, output = run([cmake, "--fresh", "-G", "Unix Makefiles", "-S", PLANTED, "-B", build,
                        f"-DCMAKE_CXX_COMPILER={compiler}",
                        f"-DPython3_EXECUTABLE={sys.executable}", f"-DPLANT={plant}"])
    if code != 0:
        print(output)
        print("The planted project does not configure.")
        return 1
    code, output = run([cmake, "--build", build, "-j2", "--", "-k"])
    print(output)
    if not expected:
        if code != 0:
            faults.append("The planted project, with nothing planted, does not build.")
    else:
        if code == 0:
            faults.append("The planted project builds, though each target named must fail.")
        found = refusals(output)
        if set(found) != set(expected):
            faults.append(f"Refused: {sorted(found)}; expected: {sorted(expected)}.")
        for target, lines in expected.items():
            if found.get(target) != lines:
                printed = dict(found.get(target, {}))
                faults.append(f"{target}'s refusal differs:\n  printed {printed}\n"
                              f"  expected {dict(lines)}")
            again_code, again = run([cmake, "--build", build, "--target", target])
            if again_code == 0 or refusals(again).get(target) != lines:
                print(again)
                faults.append(f"A second build of {target} does not refuse it the same way.")
            left = output_file(build, target)
            if left is None or os.path.exists(left):
                faults.append(f"The refused {target} left its file {left}.")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
