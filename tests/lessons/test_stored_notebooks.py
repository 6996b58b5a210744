"""The lesson notebooks are kept in git without outputs, each with its title."""
import json
from pathlib import Path

import pytest

LESSONS = Path(__file__).resolve().parents[2] / "lessons"
NOTEBOOKS = sorted(LESSONS.glob("*.ipynb"))


def test_there_are_lessons():
    assert len(NOTEBOOKS) == 5


@pytest.mark.parametrize("path", NOTEBOOKS, ids=lambda p: p.stem)
def test_stored_without_outputs(path):
    nb = json.loads(path.read_text(encoding="utf-8"))
    dirty = [
        i for i, cell in enumerate(nb["cells"])
        if cell["cell_type"] == "code" and (cell["outputs"] or cell["execution_count"] is not None)
    ]
    assert not dirty, f"{path.name}: cells {dirty} carry outputs; clear them before committing"


@pytest.mark.parametrize("path", NOTEBOOKS, ids=lambda p: p.stem)
def test_title_is_the_first_heading(path):
    # The rendered page takes its <title> from the metadata; keep it in step with the heading.
    nb = json.loads(path.read_text(encoding="utf-8"))
    title = nb["metadata"]["title"]
    first = "".join(nb["cells"][0]["source"]).splitlines()[0]
    assert first == f"# {title}"
