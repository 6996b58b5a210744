"""The README's examples pass as the README tells a reader to check them."""
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]


def test_readme_passes_python_m_doctest():
    # Run as a reader would, so the file's own layout (where each expected output
    # ends) is checked, not only the examples cut out of it.
    run = subprocess.run([sys.executable, "-m", "doctest", "README.md"], cwd=ROOT,
                         capture_output=True, text=True, timeout=60)
    assert run.returncode == 0, run.stdout + run.stderr
    assert "python -m doctest README.md" in (ROOT / "README.md").read_text(encoding="utf-8")
