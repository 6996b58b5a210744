"""Build an sdist, build a wheel from it alone, install that into a fresh
virtual environment and run the tour there."""
import importlib.metadata
import pathlib
import shutil
import subprocess
import sys
import sysconfig
import tarfile
import venv
import zipfile

import pytest

from support import without_sanitizers

pytestmark = pytest.mark.slow  # builds an sdist and a wheel: minutes

ROOT = pathlib.Path(__file__).parents[2]


def payload(names, ext_suffix):
    """What a wheel or an installation holds besides its metadata; it must be
    the module and its stubs, and no test module."""
    assert set(names) - {n for n in names if ".dist-info/" in n} == {
        f"tolvanex{ext_suffix}", "tolvanex.pyi", "tolvanex-stubs/__init__.pyi"}


def test_installed_package_holds_the_module_and_its_stubs_only():
    try:
        files = importlib.metadata.files("tolvanex")
    except importlib.metadata.PackageNotFoundError:
        pytest.skip("tolvanex is not installed as a package here")
    payload([f.as_posix() for f in files], sysconfig.get_config_var("EXT_SUFFIX"))


def run(cmd, **kwargs):
    # The build tools and the wheel built here are not the sanitizer build.
    out = subprocess.run(cmd, capture_output=True, text=True, timeout=900, env=without_sanitizers(), **kwargs)
    assert out.returncode == 0, f"{cmd}\n{out.stdout[-3000:]}\n{out.stderr[-3000:]}"
    return out


@pytest.fixture(scope="module")
def sdist(tmp_path_factory):
    if subprocess.run([sys.executable, "-m", "build", "--version"], capture_output=True).returncode != 0:
        pytest.skip("the build package is not installed")
    # Copy the tracked sources so a build in progress elsewhere cannot leak in.
    src = tmp_path_factory.mktemp("src")
    files = run(["git", "ls-files", "-z"], cwd=ROOT).stdout.split("\0") if (ROOT / ".git").exists() else None
    if files:
        for name in filter(None, files):
            if (ROOT / name).exists():
                (src / name).parent.mkdir(parents=True, exist_ok=True)
                shutil.copy2(ROOT / name, src / name)
    else:
        shutil.copytree(ROOT, src, dirs_exist_ok=True, ignore=shutil.ignore_patterns("build", ".venv*", "dist"))
    dist = tmp_path_factory.mktemp("dist")
    run([sys.executable, "-m", "build", "--sdist", "--outdir", str(dist), str(src)])
    (archive,) = dist.glob("tolvanex-*.tar.gz")
    return archive


def test_sdist_holds_the_sources(sdist):
    with tarfile.open(sdist) as tar:
        names = {name.split("/", 1)[1] for name in tar.getnames() if "/" in name}
    for needed in ("pyproject.toml", "CMakeLists.txt", "README.md", "src/module/binding/module.cpp",
                   "src/module/tolvanex.hpp", "src/module/tolvanex.pyi", "examples/tour.py"):
        assert needed in names


def test_wheel_from_sdist_installs_and_runs_the_tour(sdist, tmp_path):
    wheels = tmp_path / "wheels"
    run([sys.executable, "-m", "pip", "wheel", "--no-deps", "-w", str(wheels), str(sdist)])
    (wheel,) = wheels.glob("tolvanex-*.whl")
    with zipfile.ZipFile(wheel) as archive:
        payload(archive.namelist(), sysconfig.get_config_var("EXT_SUFFIX"))
    env_dir = tmp_path / "env"
    venv.create(env_dir, with_pip=True)
    python = env_dir / "bin" / "python"
    run([str(python), "-m", "pip", "install", "--no-index", str(wheel)])
    out = run([str(python), str(ROOT / "examples" / "tour.py")], cwd=tmp_path)
    assert "--- naivebayes(" in out.stdout and "ClassA" in out.stdout
    site = run([str(python), "-c", "import tolvanex, os; print(os.path.dirname(tolvanex.__file__))"],
               cwd=tmp_path).stdout.strip()
    assert (pathlib.Path(site) / "tolvanex.pyi").exists()
    assert (pathlib.Path(site) / "tolvanex-stubs" / "__init__.pyi").exists()
