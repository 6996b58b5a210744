"""Read the reference pages (docs/reference/<name>.md) and turn one into a docstring.

A page is the one source of a function's help: the site shows it as it is, and
tools/build-stubs writes what `docstring()` makes of it into the type stub,
which is what editors show in a hover. The page format:

    # name
    Intro paragraph(s); the first sentence is the summary line.
    ```text
    name(params, /) -> result
    ```
    ## Formula / Parameters / Returns / Trace / Example / Raises / Edge cases /
    ## Compared with other libraries (optional) / In the lessons
"""
import re
from dataclasses import dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
REFERENCE = ROOT / "docs" / "reference"

SECTIONS = ["Formula", "Parameters", "Returns", "Trace", "Example", "Raises", "Edge cases",
            "Compared with other libraries", "In the lessons"]
OPTIONAL = {"Compared with other libraries"}


class PageError(ValueError):
    pass


@dataclass
class Page:
    name: str
    intro: list[str]                      # paragraphs before the signature
    signature: str                        # the text block's one line
    sections: dict[str, str] = field(default_factory=dict)   # heading -> body, in page order

    @property
    def summary(self):
        return first_sentence(self.intro[0])

    @property
    def parameters(self):
        """(name, type) of every parameter in the signature line, in order."""
        inner = re.fullmatch(rf"{re.escape(self.name)}\((.*)\) -> (.+)", self.signature)
        if not inner:
            raise PageError(f"{self.name}: the signature line {self.signature!r} is not 'name(...) -> type'")
        return [p.strip() for p in inner[1].split(",") if p.strip() not in ("", "/")]

    @property
    def returns(self):
        return self.signature.rsplit(" -> ", 1)[1]


def blocks(text):
    """Split Markdown into ('text', lines) and ('fence', lines) runs; fences keep their markers."""
    out, run, fence = [], [], None
    for line in text.splitlines():
        marker = re.match(r"\s*(`{3,}|~{3,})", line)
        if fence is None and marker:
            if run:
                out.append(("text", run))
            run, fence = [line], marker[1]
        elif fence is not None:
            run.append(line)
            if line.strip() == fence:
                out.append(("fence", run))
                run, fence = [], None
        else:
            run.append(line)
    if fence is not None:
        raise PageError(f"a code block opened with {fence} is never closed")
    if run:
        out.append(("text", run))
    return out


def parse(text, name=None):
    """The parts of a page; PageError when it does not follow the format."""
    head, sections, current = [], {}, None
    for kind, lines in blocks(text):
        for line in (lines if kind == "text" else ["\n".join(lines)]):
            heading = re.match(r"## (.+)", line) if kind == "text" else None
            if heading:
                current = heading[1].strip()
                if current in sections:
                    raise PageError(f"section {current!r} appears twice")
                sections[current] = []
            elif current is None:
                head.append((kind, line))
            else:
                sections[current].append(line)
    title = next((line for kind, line in head if kind == "text" and line.strip()), "")
    if not title.startswith("# "):
        raise PageError("the page does not start with '# name'")
    page_name = title[2:].strip()
    if name is not None and page_name != name:
        raise PageError(f"the title is {page_name!r}, not {name!r}")
    fences = [line for kind, line in head if kind == "fence"]
    if len(fences) != 1 or not fences[0].startswith("```text\n"):
        raise PageError("before the first section there must be exactly one ```text block, the signature")
    signature = fences[0].split("\n")[1:-1]
    if len(signature) != 1:
        raise PageError("the signature block must hold one line")
    before = "\n".join(line for kind, line in head[:[x[1] for x in head].index(fences[0])] if kind == "text")
    intro = [p for p in paragraphs(before.split("\n", 1)[1] if "\n" in before else "")]
    if not intro:
        raise PageError("no sentence on what the function computes before the signature")
    order = [s for s in sections if s in SECTIONS]
    unknown = [s for s in sections if s not in SECTIONS]
    if unknown:
        raise PageError(f"unknown sections {unknown}; the format has {SECTIONS}")
    missing = [s for s in SECTIONS if s not in sections and s not in OPTIONAL]
    if missing:
        raise PageError(f"missing sections {missing}")
    if order != [s for s in SECTIONS if s in sections]:
        raise PageError(f"sections out of order: {order}")
    page = Page(page_name, intro, signature[0].strip(),
                {s: "\n".join(lines).strip("\n") for s, lines in sections.items()})
    if not page.summary.endswith("."):
        raise PageError(f"the first sentence does not end with a period: {page.summary!r}")
    return page


def read(name):
    path = REFERENCE / f"{name}.md"
    try:
        return parse(path.read_text(encoding="utf-8"), name)
    except PageError as error:
        raise PageError(f"{path.relative_to(ROOT)}: {error}") from None


def page_names():
    return sorted(p.stem for p in REFERENCE.glob("*.md") if p.stem != "index")


def paragraphs(text):
    return [" ".join(line.strip() for line in p.splitlines()) for p in re.split(r"\n\s*\n", text.strip()) if p.strip()]


def first_sentence(paragraph):
    # A sentence ends at a period followed by a capital, a backtick or a
    # quote: "e.g. the" and "2.5" do not end one.
    match = re.search(r"\.\s+(?=[A-Z`\"(])", paragraph)
    return paragraph[: match.start() + 1] if match else paragraph


def definitions(body):
    """The (term, definition) pairs of a MyST definition list, definitions joined onto one paragraph each."""
    items, term, lines = [], None, []
    for line in body.splitlines():
        if line.startswith(": "):
            lines.append(line[2:])
        elif line.startswith("  ") and term is not None and lines:
            lines.append(line.strip())
        elif line.strip():
            if term is not None:
                items.append((term, lines))
            term, lines = line.strip(), []
        elif lines:
            lines.append("")
    if term is not None:
        items.append((term, lines))
    return [(term, paragraphs("\n".join(lines))) for term, lines in items]


# ---------------------------------------------------------------- docstrings

def docstring(page):
    """The NumPy-layout docstring for the stub, made from the page."""
    parts = [page.summary]
    rest = page.intro[0][len(page.summary):].strip()
    extended = ([rest] if rest else []) + page.intro[1:]
    parts += [wrap(plain(p)) for p in extended]

    parts.append(section("Parameters", [
        entry(term_name(term, page.name), defs) for term, defs in definitions(page.sections["Parameters"])
    ] or ["None"]))
    parts.append(section("Returns", [entry(plain(term), defs)
                                     for term, defs in definitions(page.sections["Returns"])]))
    parts.append(section("Raises", [entry(term.strip("`"), defs)
                                    for term, defs in definitions(page.sections["Raises"])]))
    notes = ["The trace:", text_body(page.sections["Trace"]),
             "How it is computed:", text_body(page.sections["Formula"]),
             "Edge cases:", text_body(page.sections["Edge cases"])]
    if "Compared with other libraries" in page.sections:
        notes += ["Compared with other libraries:", text_body(page.sections["Compared with other libraries"])]
    notes += ["In the lessons:", text_body(page.sections["In the lessons"])]
    parts.append(section("Notes", [n for n in notes if n]))
    parts.append(section("Examples", [text_body(page.sections["Example"])]))
    return "\n\n".join(p for p in parts if p) + "\n"


def section(title, entries):
    return f"{title}\n{'-' * len(title)}\n" + "\n\n".join(entries)


def term_name(term, name):
    match = re.fullmatch(r"`([^`]+)`\s*:\s*(.+)", term)
    if not match:
        raise PageError(f"{name}: a parameter term must read '`name` : type', not {term!r}")
    return f"{match[1]} : {plain(match[2])}"


def entry(term, defs):
    return term + "\n" + "\n\n".join(wrap(plain(d), first="    ", indent="    ") for d in defs)


def text_body(body):
    """Prose, lists, formulas and doctest blocks of a section, as plain text."""
    out = []
    for kind, lines in blocks(body):
        if kind == "fence":
            info = lines[0].strip().strip("`~").strip()
            code = lines[1:-1]
            if info in ("python", "pycon") and code and code[0].startswith(">>>"):
                out.append("\n".join(code).rstrip())
            elif info != "{math}":
                out.append("\n".join("    " + c for c in code))
            continue
        for chunk in re.split(r"\n\s*\n", "\n".join(lines)):
            if chunk.strip():
                out.append(text_chunk(chunk))
    return "\n\n".join(o for o in out if o.strip())


def text_chunk(chunk):
    """A paragraph, a list or a display formula, as plain text."""
    stripped = chunk.strip()
    if stripped.startswith("$$"):
        return "\n".join("    " + line for line in tex_to_text(stripped.strip("$").strip()).splitlines())
    items = re.split(r"^(\s*(?:[-*]|\d+\.)\s+)", chunk, flags=re.M)
    if len(items) > 1:
        lead = plain(" ".join(items[0].split()))
        lines = [wrap(lead)] if lead else []
        for marker, text in zip(items[1::2], items[2::2]):
            bullet = marker.strip() + " "
            lines.append(wrap(plain(" ".join(text.split())), first=bullet, indent=" " * len(bullet)))
        return "\n".join(lines)
    return wrap(plain(" ".join(stripped.split())))


def plain(text):
    """Markdown inline text made plain: links to their text, inline math to Unicode."""
    # A guide is named by its file, which a reader of the stub can open; a
    # function or lesson is named by the link's own text.
    text = re.sub(r"\[([^\]]*)\]\((?:\.\./)?guides/([\w-]+\.md)[^)]*\)", r"\1 (docs/guides/\2)", text)
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", text)
    text = re.sub(r"(?<![\w*`])\*\*([^*]+)\*\*(?![\w*])|(?<![\w*`])\*([^*\s][^*]*)\*(?![\w*])",
                  lambda m: m[1] or m[2], text)
    text = re.sub(r"\$\$(.+?)\$\$|\$([^$]+?)\$", lambda m: tex_to_text(m[1] or m[2]), text)
    return text


def wrap(text, width=84, first="", indent=""):
    """Fill text to width, never breaking inside a `code span` or a quoted label."""
    words = re.findall(r'`[^`]*`\S*|"[^"]*"\S*|\S+', text)
    lines, line, empty = [], first, True
    for word in words:
        if not empty and len(line) + 1 + len(word) > width:
            lines.append(line)
            line, empty = indent, True
        line += ("" if empty else " ") + word
        empty = False
    if not empty:
        lines.append(line)
    return "\n".join(lines)


# ------------------------------------------------------- TeX to plain text

GREEK = {g: chr(c) for g, c in zip(
    "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho "
    "varsigma sigma tau upsilon phi chi psi omega".split(), range(0x3B1, 0x3CA))}
GREEK |= {"Gamma": "Γ", "Delta": "Δ", "Theta": "Θ", "Lambda": "Λ", "Xi": "Ξ", "Pi": "Π",
          "Sigma": "Σ", "Phi": "Φ", "Psi": "Ψ", "Omega": "Ω", "varepsilon": "ε", "varphi": "φ"}
SYMBOLS = GREEK | {
    "sum": "Σ", "prod": "Π", "cdot": "·", "times": "×", "div": "÷", "pm": "±", "mp": "∓",
    "le": "≤", "leq": "≤", "ge": "≥", "geq": "≥", "ne": "≠", "neq": "≠", "approx": "≈",
    "equiv": "≡", "sim": "~", "to": "→", "rightarrow": "→", "leftarrow": "←", "mapsto": "↦",
    "Rightarrow": "⇒", "infty": "∞", "in": "∈", "notin": "∉", "subset": "⊂", "cup": "∪",
    "cap": "∩", "emptyset": "∅", "varnothing": "∅", "forall": "∀", "exists": "∃",
    "lfloor": "⌊", "rfloor": "⌋", "lceil": "⌈", "rceil": "⌉", "langle": "⟨", "rangle": "⟩",
    "lvert": "|", "rvert": "|", "vert": "|", "mid": "|", "lVert": "‖", "rVert": "‖", "|": "‖",
    "dots": "…", "ldots": "…", "cdots": "⋯", "vdots": "⋮", "ell": "ℓ", "partial": "∂",
    "nabla": "∇", "sqrt": "√", "neg": "¬", "land": "∧", "lor": "∨", "circ": "∘", "bullet": "•",
    "prime": "′", "bmod": "mod", "%": "%", "{": "{", "}": "}", "_": "_", "&": "&", "#": "#", "$": "$",
    ",": " ", ";": " ", ":": " ", "!": "", " ": " ", "quad": "  ", "qquad": "    ",
}
# Sizing and spacing commands that draw nothing of their own.
DROPPED = {"left", "right", "bigl", "bigr", "Bigl", "Bigr", "biggl", "biggr", "Biggl", "Biggr",
           "big", "Big", "bigg", "Bigg", "displaystyle", "textstyle", "limits", "nolimits",
           "middle"}
TEXT_LIKE = {"text", "mathrm", "operatorname", "mathit", "mathbf", "boldsymbol", "mathsf", "mathtt",
             "textrm", "textit", "textbf", "texttt", "mbox", "mathcal", "mathbb", "mathrel", "mathbin",
             "mathop", "mathord"}
ACCENTS = {"bar": "\u0304", "overline": "\u0305", "hat": "\u0302", "widehat": "\u0302",
           "tilde": "\u0303", "widetilde": "\u0303", "dot": "\u0307", "ddot": "\u0308", "vec": "\u20d7"}
SUPERSCRIPT = dict(zip("0123456789+-=()ni", "⁰¹²³⁴⁵⁶⁷⁸⁹⁺⁻⁼⁽⁾ⁿⁱ"))
SUBSCRIPT = dict(zip("0123456789+-=()aehijklmnoprstuvx", "₀₁₂₃₄₅₆₇₈₉₊₋₌₍₎ₐₑₕᵢⱼₖₗₘₙₒₚᵣₛₜᵤᵥₓ"))


def tex_tokens(tex):
    return re.findall(r"\\[a-zA-Z]+|\\.|\\$|[{}^_&]|\s+|[^\\{}^_&\s]", tex)


def tex_to_text(tex):
    """A formula in TeX as Unicode text: x_i to xᵢ, \\frac{a}{b} to a/b, \\sum to Σ."""
    tokens = tex_tokens(tex)
    pos = 0

    def group():
        nonlocal pos
        if pos >= len(tokens):
            return ""
        token = tokens[pos]
        if token == "{":
            pos += 1
            inner = sequence(stop="}")
            pos += 1
            return inner
        if token.isspace():
            pos += 1
            return group()
        return atom()

    def optional():
        nonlocal pos
        if pos < len(tokens) and tokens[pos] == "[":
            pos += 1
            inner = sequence(stop="]")
            pos += 1
            return inner
        return None

    def atom():
        nonlocal pos
        token = tokens[pos]
        pos += 1
        if not token.startswith("\\"):
            return token
        name = token[1:]
        if name in ("frac", "dfrac", "tfrac"):
            top, bottom = group(), group()
            # 1/n Σ, not 1/nΣ: a product after a quotient keeps a space.
            after = tokens[pos] if pos < len(tokens) else " "
            word = after[1:] if after[:1] == "\\" and after[1:].isalpha() and after[1:] not in DROPPED else ""
            gap = " " if after.isalnum() or (word and SYMBOLS.get(word, "a").isalpha()) else ""
            return f"{parenthesised(top)}/{parenthesised(bottom)}{gap}"
        if name == "sqrt":
            root = optional()
            body = group()
            return f"{scripted('^', root) if root else ''}√{parenthesised(body, always=True)}"
        if name in TEXT_LIKE:
            return group()
        if name in ACCENTS:
            body = group()
            return "".join(c + ACCENTS[name] if c.isalnum() else c for c in body)
        if name == "begin":
            env = group()
            body = sequence(stop="\\end")
            pos += 1
            group()
            # What follows the environment goes on a line of its own.
            return environment(env, body) + "\n"
        if name == "\\":
            optional()
            return "\n"
        if name in DROPPED:
            return ""
        if name in SYMBOLS:
            return SYMBOLS[name]
        return name   # \log, \exp, \max, \min and other operator names

    def sequence(stop=None):
        nonlocal pos
        out = ""
        while pos < len(tokens) and tokens[pos] != stop:
            token = tokens[pos]
            if token in ("^", "_"):
                pos += 1
                out += scripted(token, group())
            elif token == "&":
                pos += 1
                out += "\t"
            elif token.isspace():
                pos += 1
                out += " "
            elif token == "}":
                pos += 1
            else:
                out += group()
        return out

    text = sequence()
    lines = [line.replace("\t", " ").rstrip() for line in text.split("\n")]
    lines = [re.match(r" *", line)[0] + " ".join(line.split()) for line in lines]
    # Text after an environment starts its own line; a comma left there leads nowhere.
    lines = [re.sub(r"^( *), ", r"\1", line) for line in lines]
    return "\n".join(line for line in lines if line.strip())


def scripted(mark, body):
    body = body.strip()
    table = SUPERSCRIPT if mark == "^" else SUBSCRIPT
    if body and all(c in table for c in body):
        return "".join(table[c] for c in body)
    if mark == "^" and body == "′":
        return body
    return f"{mark}{parenthesised(body)}"


def parenthesised(text, always=False):
    text = text.strip()
    if always or not (re.fullmatch(r"[\w.′̄̂̃]+", text) or wrapped(text)):
        return f"({text})"
    return text


def wrapped(text):
    """Whether the whole text is one group: (…) whose first parenthesis closes at the end."""
    if not (text.startswith("(") and text.endswith(")")):
        return False
    depth = 0
    for i, c in enumerate(text):
        depth += {"(": 1, ")": -1}.get(c, 0)
        if depth == 0:
            return i == len(text) - 1
    return False


def environment(name, body):
    rows = [r.strip() for r in body.split("\n") if r.strip()]
    if name == "cases":
        cells = [[c.strip() for c in r.split("\t")] for r in rows]
        return "\n" + "\n".join("  " + ", ".join(c[:1] + [condition(c[1])] if len(c) > 1 and c[1] else c[:1])
                                  for c in cells)
    return "\n" + "\n".join("  " + re.sub(r"\s*\t\s*", " ", r) for r in rows)


def condition(text):
    return text if text.startswith(("if ", "when ", "otherwise", "for ")) else f"if {text}"
