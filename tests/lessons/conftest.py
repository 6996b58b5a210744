"""Each lesson rendered once per test session, by tools/render-lessons: the lesson
tests and the site test share the pages and the executed notebooks."""
import resource
import subprocess
import sys
import time
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
LESSONS = ROOT / "lessons"
NOTEBOOKS = sorted(LESSONS.glob("*.ipynb")) + sorted((LESSONS / "solutions").glob("*.ipynb"))
PATHS = {p.stem: p for p in NOTEBOOKS}


@pytest.fixture(scope="session")
def rendered(tmp_path_factory):
    """Render a lesson with tools/render-lessons on first use; keep page, executed notebook, time."""
    out = tmp_path_factory.mktemp("lessons")
    results = {}

    def render(name):
        if name not in results:
            path = PATHS[name]
            start, before = time.monotonic(), resource.getrusage(resource.RUSAGE_CHILDREN)
            run = subprocess.run(
                [sys.executable, str(ROOT / "tools" / "render-lessons"), str(path),
                 "--out", str(out), "--executed", str(out / "executed")],
                capture_output=True, text=True, timeout=300,
            )
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
            results[name] = {
                "run": run,
                "seconds": time.monotonic() - start,
                # The kernel is reaped by the renderer, so its time counts here too.
                "cpu": (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime),
                "page": out / f"{name}.html",
                "executed": out / "executed" / path.name,
            }
        return results[name]

    return render
