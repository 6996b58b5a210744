"""The lesson notebooks are kept in git without outputs, each with its title; together
they call every function, and every exercise has a worked solution beside it."""
import ast
import json
import re
from pathlib import Path

import pytest

from function_table import NAMES

LESSONS = Path(__file__).resolve().parents[2] / "lessons"
NOTEBOOKS = sorted(LESSONS.glob("*.ipynb"))
SOLUTIONS = sorted((LESSONS / "solutions").glob("*.ipynb"))
ALL = NOTEBOOKS + SOLUTIONS


def cells(path, kind):
    nb = json.loads(path.read_text(encoding="utf-8"))
    return ["".join(cell["source"]) for cell in nb["cells"] if cell["cell_type"] == kind]


def test_there_are_lessons_each_with_its_solutions():
    assert len(NOTEBOOKS) == 5
    assert [p.stem + "-solutions" for p in NOTEBOOKS] == [p.stem for p in SOLUTIONS]


@pytest.mark.parametrize("path", ALL, ids=lambda p: p.stem)
def test_stored_without_outputs(path):
    nb = json.loads(path.read_text(encoding="utf-8"))
    dirty = [
        i for i, cell in enumerate(nb["cells"])
        if cell["cell_type"] == "code" and (cell["outputs"] or cell["execution_count"] is not None)
    ]
    assert not dirty, f"{path.name}: cells {dirty} carry outputs; clear them before committing"


@pytest.mark.parametrize("path", ALL, ids=lambda p: p.stem)
def test_title_is_the_first_heading(path):
    # The rendered page takes its <title> from the metadata; keep it in step with the heading.
    nb = json.loads(path.read_text(encoding="utf-8"))
    title = nb["metadata"]["title"]
    first = "".join(nb["cells"][0]["source"]).splitlines()[0]
    assert first == f"# {title}"


def questions(text):
    """The numbered questions of a markdown text, each joined onto one line."""
    items = re.split(r"^(\d+)\. ", text, flags=re.M)[1:]
    return {int(n): " ".join(q.split()) for n, q in zip(items[::2], items[1::2])}


@pytest.mark.parametrize("path", NOTEBOOKS, ids=lambda p: p.stem)
def test_every_exercise_has_a_worked_solution(path):
    exercises = [text for text in cells(path, "markdown") if text.startswith("## Try it yourself")]
    assert len(exercises) == 1, path.name
    asked = questions(exercises[0].split("\n", 1)[1])
    assert asked, path.name
    solutions = LESSONS / "solutions" / f"{path.stem}-solutions.ipynb"
    answered = {}
    for text in cells(solutions, "markdown"):
        heading = re.match(r"## (\d+)\. (.*)", text)
        if heading:
            answered[int(heading[1])] = heading[2]
    assert sorted(answered) == sorted(asked), solutions.name
    for n, heading in answered.items():
        assert heading == asked[n], f"{solutions.name}: answer {n} repeats another question"


def test_every_function_is_called_in_some_lesson():
    tolvanex = pytest.importorskip("tolvanex")
    functions = {n for n in dir(tolvanex) if not n.startswith("_") and callable(getattr(tolvanex, n))}
    assert functions == set(NAMES)
    called = set()
    for path in NOTEBOOKS:
        for source in cells(path, "code"):
            called |= {
                node.func.attr for node in ast.walk(ast.parse(source))
                if isinstance(node, ast.Call) and isinstance(node.func, ast.Attribute)
                and isinstance(node.func.value, ast.Name) and node.func.value.id == "tv"
            }
    assert not functions - called, f"no lesson calls {sorted(functions - called)}"
