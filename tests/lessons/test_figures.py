"""Every figure of every lesson says what it shows, and its legend hides nothing.

The lessons' code runs here in-process on matplotlib's Agg backend; each figure is
drawn and measured in display coordinates, as the rendered page shows it."""
import contextlib
import io
import json
import os
from pathlib import Path

import pytest

matplotlib = pytest.importorskip("matplotlib", reason="the lessons extra is not installed")
matplotlib.use("Agg")
pytest.importorskip("numpy", reason="the lessons extra is not installed")

import matplotlib.pyplot as plt  # noqa: E402
from matplotlib.container import BarContainer  # noqa: E402
from matplotlib.lines import Line2D  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
NOTEBOOKS = sorted((ROOT / "lessons").glob("*.ipynb")) + sorted((ROOT / "lessons" / "solutions").glob("*.ipynb"))


def run_cells(path):
    """Run the notebook's code cells in one namespace; return what is wrong with its figures."""
    cells = [c for c in json.loads(path.read_text(encoding="utf-8"))["cells"] if c["cell_type"] == "code"]
    namespace = {"__name__": "__lesson__"}
    faults = []
    cwd = os.getcwd()
    plt.close("all")
    try:
        os.chdir(path.parent)
        for number, cell in enumerate(cells):
            with contextlib.redirect_stdout(io.StringIO()):
                exec(compile("".join(cell["source"]), f"{path.name}, cell {number}", "exec"), namespace)
            for n in plt.get_fignums():
                faults += [f"cell {number}, {fault}" for fault in figure_faults(plt.figure(n))]
            plt.close("all")
    finally:
        os.chdir(cwd)
    return faults


def is_number(text):
    try:
        float(text.replace("\u2212", "-"))
    except ValueError:
        return False
    return True


def unlabelled(ax):
    """What a reader cannot tell from this axes: no title, or numbered axes without a name."""
    missing = []
    if not ax.get_title():
        missing.append("title")
    if not ax.axison:
        return missing
    for name, axis, label in (("x", ax.xaxis, ax.get_xlabel()), ("y", ax.yaxis, ax.get_ylabel())):
        shown = [t.get_text() for t in axis.get_ticklabels() if t.get_visible() and t.get_text()]
        if shown and all(is_number(t) for t in shown) and not label:
            missing.append(f"{name} label")
    return missing


def plotted_points(ax):
    """Display coordinates of every marker, scatter point and bar top drawn inside the axes."""
    points = []
    for line in ax.lines:
        if line.get_marker() not in (None, "None", "", " "):
            points += [tuple(p) for p in line.get_transform().transform(line.get_xydata())]
    for collection in ax.collections:
        offsets = collection.get_offsets()
        if len(offsets) and not isinstance(collection, Line2D):
            points += [tuple(p) for p in collection.get_offset_transform().transform(offsets)]
    for container in ax.containers:
        if isinstance(container, BarContainer):
            for bar in container:
                x, y, w, h = bar.get_x(), bar.get_y(), bar.get_width(), bar.get_height()
                points.append(tuple(bar.get_transform().transform((x + w / 2, y + h))))
    return [p for p in points if ax.bbox.contains(*p)]


def legend_covers(ax, renderer):
    legend = ax.get_legend()
    if legend is None:
        return []
    box = legend.get_window_extent(renderer)
    covered = [f"point at {x:.0f}, {y:.0f}" for x, y in plotted_points(ax) if box.contains(x, y)]
    covered += [f"text {t.get_text()!r}" for t in ax.texts
                if t.get_text() and box.overlaps(t.get_window_extent(renderer))]
    return covered


def figure_faults(fig):
    fig.canvas.draw()
    renderer = fig.canvas.get_renderer()
    faults = []
    for ax in fig.axes:
        where = repr(ax.get_title())
        faults += [f"{where}: no {m}" for m in unlabelled(ax)]
        faults += [f"{where}: the legend covers the {c}" for c in legend_covers(ax, renderer)]
    return faults


@pytest.mark.parametrize("path", NOTEBOOKS, ids=lambda p: p.stem)
def test_figures_are_labelled_and_legends_hide_nothing(path):
    faults = run_cells(path)
    assert not faults, "\n".join(faults)


@pytest.mark.parametrize("loc, covered", [
    ("upper left", ["point"]),
    ("lower right", ["text 'here'"]),
    ("center left", []),
])
def test_the_check_sees_what_a_legend_covers(loc, covered):
    fig, ax = plt.subplots(figsize=(4, 3))
    ax.plot([0, 1], [0, 1], label="a line without markers")
    ax.scatter([0.05], [0.95], label="a point")
    ax.annotate("here", (0.9, 0.1))
    ax.legend(loc=loc)
    fig.canvas.draw()
    assert unlabelled(ax) == ["title", "x label", "y label"]
    found = legend_covers(ax, fig.canvas.get_renderer())
    assert [c.split(" at ")[0] for c in found] == covered, found
    plt.close(fig)
