"""The CPython interpreters installed on this machine, and which of them the
project supports.

Found through `pyenv root` (every version it holds), when pyenv is installed
or PYENV_ROOT is set, and through PATH (python3 and python3.N in every folder of it). The supported
minor versions are read from requires-python in pyproject.toml, so supporting
the next interpreter is a change of that one line.
"""
import glob
import os
import pathlib
import re
import shutil
import subprocess

ROOT = pathlib.Path(__file__).resolve().parents[1]

_PROBE = "import sys; print(sys.implementation.name, sys.version_info[1], sys.version, sep='\\n')"


def candidates():
    """Paths of executables that may be Python 3 interpreters, in search order."""
    found = []
    roots = [os.environ.get("PYENV_ROOT", "")]
    pyenv = shutil.which("pyenv")
    if pyenv:
        try:
            roots.insert(0, subprocess.run([pyenv, "root"], capture_output=True, text=True, timeout=30).stdout.strip())
        except (OSError, subprocess.SubprocessError):
            pass
    for root in filter(None, roots):
        found += sorted(glob.glob(os.path.join(root, "versions", "*", "bin", "python3")))
    for folder in os.environ.get("PATH", "").split(os.pathsep):
        if folder:
            found += sorted(glob.glob(os.path.join(folder, "python3.[0-9]*")))
            found.append(os.path.join(folder, "python3"))
    return [exe for exe in dict.fromkeys(found) if re.search(r"python3(\.\d+)?$", exe) and os.access(exe, os.X_OK)]


def installed():
    """{minor: (executable, sys.version)} for each CPython 3 found; the first
    working executable of each minor version wins."""
    found = {}
    for exe in candidates():
        try:
            out = subprocess.run([exe, "-c", _PROBE], capture_output=True, text=True, timeout=60)
        except (OSError, subprocess.SubprocessError):
            continue  # for example a pyenv shim of a version not selected
        if out.returncode != 0:
            continue
        name, minor, version = out.stdout.split("\n", 2)
        if name == "cpython":
            found.setdefault(int(minor), (exe, version.strip()))
    return dict(sorted(found.items()))


def supported_minors(pyproject=ROOT / "pyproject.toml"):
    """(lowest, first unsupported) Python 3 minor versions from requires-python."""
    text = pathlib.Path(pyproject).read_text()
    wanted = re.search(r'^requires-python\s*=\s*"([^"]*)"', text, re.M).group(1)
    low = int(re.search(r">=\s*3\.(\d+)", wanted).group(1))
    high = re.search(r"<\s*3\.(\d+)", wanted)
    return low, int(high.group(1)) if high else 1000, wanted
