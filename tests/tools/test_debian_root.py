"""tools/test-in-debian-root: which Debian registry it takes from the host's
apt sources, and that a root it cannot make fails the run in one line with no
interpreter reported as passing and nothing left mounted."""

import importlib.machinery
import importlib.util
import os
import pathlib
import shutil
import subprocess
import sys

import pytest

from support import without_sanitizers

TOOL = pathlib.Path(__file__).resolve().parents[2] / "tools" / "test-in-debian-root"
pytestmark = pytest.mark.skipif(not TOOL.exists(), reason="an unpacked sdist has no tools/")


@pytest.fixture(scope="module")
def tool():
    loader = importlib.machinery.SourceFileLoader("test_in_debian_root", str(TOOL))
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
    loader.exec_module(module)
    return module


SECURITY = "Types: deb\nURIs: http://mirror.test/debian-security\nSuites: bookworm-security\nComponents: main\n"
MAIN = "Types: deb\nURIs: http://mirror.test/debian\nSuites: bookworm bookworm-updates\nComponents: main\n"


@pytest.mark.parametrize("files, expected", [
    ({"sources.list.d/debian.sources": SECURITY + "\n" + MAIN}, "http://mirror.test/debian"),
    ({"sources.list.d/debian.sources": "Enabled: no\n" + MAIN}, "http://deb.debian.org/debian"),
    ({"sources.list.d/other.sources": "Types: deb\nURIs: https://vendor.test/apt\nSuites: stable\n"},
     "http://deb.debian.org/debian"),
    ({"sources.list": "deb [arch=amd64] http://old.test/debian/ bookworm main\n"}, "http://old.test/debian"),
    ({}, "http://deb.debian.org/debian"),
], ids=["security-first", "disabled", "not-debian", "one-line", "none"])
def test_registry_is_the_hosts_debian_one(tool, tmp_path, monkeypatch, files, expected):
    monkeypatch.delenv("TOLVANEX_DEBIAN_MIRROR", raising=False)
    for name, text in files.items():
        (tmp_path / name).parent.mkdir(parents=True, exist_ok=True)
        (tmp_path / name).write_text(text)
    assert tool.mirror(str(tmp_path)) == expected


HAS_DEBOOTSTRAP = shutil.which("debootstrap", path=os.environ.get("PATH", "") + ":/usr/sbin") is not None


@pytest.mark.skipif(os.geteuid() != 0 or not HAS_DEBOOTSTRAP, reason="needs root and debootstrap")
def test_unmakeable_root_fails_in_one_line(tmp_path):
    root = tmp_path / "sid"
    # The tool runs no code of the module: the sanitizer pass's preloaded
    # runtimes would only slow debootstrap's own programs to a crawl.
    env = without_sanitizers()
    env.update(TOLVANEX_DEBIAN_ROOT=str(root), TOLVANEX_DEBIAN_MIRROR="http://127.0.0.1:9/debian")
    out = subprocess.run([sys.executable, str(TOOL)], env=env, capture_output=True, text=True, timeout=300)
    if "no Debian root needed" in out.stdout:
        pytest.skip("every admitted version has an interpreter here")
    assert out.returncode == 1
    assert out.stdout.splitlines()[-1].startswith("cannot test 3.")
    assert "passed" not in out.stdout
    assert not root.exists() and not root.with_name("sid.partial").exists()
    with open("/proc/self/mounts") as mounts:
        assert str(tmp_path) not in mounts.read()
