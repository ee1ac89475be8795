"""The printer directives of the end-to-end runner and the checks of the printed PDF.

A script with a #printer: line runs on its own with the private print server of
tests/e2e/cups.py; every job it prints becomes build/e2e/NAME/printed.pdf (a later job of
the same test replaces the file of an earlier one). Directives:

    #printer: pdf | none | refusing
        the default printer: the PDF queue, a server without any queue, or the queue
        refusing jobs (it accepts them again after the test).
    #printed-jobs: N
        N jobs were completed while the script ran.
    #printed: TITLE PAGES
        the (last) job's document title and page count (pdfinfo).
    #printed-text: PAGE TEXT
        page PAGE (from 1) shows TEXT (pdftotext; runs of blanks compare as one).
    #printed-word: PAGE WORD [x=PT] [y=PT] [height=PT] [tolerance=PT]
        the first word WORD on the page has its box's left edge, top edge and height
        (points from the sheet's top left corner, pdftotext -bbox) within the tolerance
        (default 3 pt).
    #printed-colour: PAGE X Y RRGGBB [tolerance=T] [dpi=D]
        the colour at X, Y inches from the sheet's top left corner (pdftoppm, the page
        made a picture of D dots per inch, default 72), each channel within T (default 48).
"""
import html
import re
import subprocess

KEYS = ("printer", "printed-jobs", "printed", "printed-text", "printed-word", "printed-colour")
PRINTER_STATES = ("pdf", "none", "refusing")
TOOL_SECONDS = 20


class Expectations:
    def __init__(self):
        self.printer = None  # one of PRINTER_STATES when the test prints
        self.checks = []  # (key, words)

    def add(self, key, words):
        if key == "printer":
            if len(words) != 1 or words[0] not in PRINTER_STATES:
                raise ValueError("#printer: needs one of %s" % ", ".join(PRINTER_STATES))
            self.printer = words[0]
            return
        need = {"printed-jobs": 1, "printed": 2, "printed-text": 2, "printed-word": 2, "printed-colour": 4}[key]
        if len(words) < need:
            raise ValueError("#%s: needs %d arguments" % (key, need))
        self.checks.append((key, words))

    def problems(self, pdf, jobs):
        """What the printed file and the job count show against the expectations."""
        for key, words in self.checks:
            try:
                problem = CHECKS[key](pdf, jobs, words)
            except (OSError, ValueError, subprocess.SubprocessError) as e:
                problem = "%s: %s" % (key, e)
            if problem:
                yield "#%s %s: %s" % (key, " ".join(words), problem)


def _options(words):
    plain = [w for w in words if "=" not in w]
    named = dict(w.split("=", 1) for w in words if "=" in w)
    return plain, named


def _tool(*command):
    done = subprocess.run(list(command), capture_output=True, timeout=TOOL_SECONDS)
    if done.returncode != 0:
        raise ValueError("%s: %s" % (command[0], done.stderr.decode("utf-8", "replace").strip()))
    return done.stdout


def _need_file(pdf):
    if not pdf.exists() or pdf.stat().st_size == 0:
        raise ValueError("nothing was printed to %s" % pdf.name)


def check_jobs(pdf, jobs, words):
    want = int(words[0])
    return None if jobs == want else "%d jobs were printed" % jobs


def check_info(pdf, jobs, words):
    _need_file(pdf)
    info = {}
    for line in _tool("pdfinfo", str(pdf)).decode("utf-8", "replace").splitlines():
        name, _, value = line.partition(":")
        info[name.strip()] = value.strip()
    title, pages = words[0], words[1]
    if info.get("Title") != title or info.get("Pages") != pages:
        return "title %r, %s pages" % (info.get("Title"), info.get("Pages"))
    return None


def _normal(text):
    return " ".join(text.split())


def check_text(pdf, jobs, words):
    _need_file(pdf)
    page, text = words[0], " ".join(words[1:])
    shown = _normal(_tool("pdftotext", "-f", page, "-l", page, "-layout", str(pdf), "-").decode("utf-8", "replace"))
    return None if _normal(text) in shown else "the page shows %r" % shown[:200]


WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>')


def check_word(pdf, jobs, words):
    _need_file(pdf)
    (page, word), named = _options(words)
    tolerance = float(named.pop("tolerance", "3"))
    out = _tool("pdftotext", "-f", page, "-l", page, "-bbox", str(pdf), "-").decode("utf-8", "replace")
    boxes = [(float(a), float(b), float(d) - float(b), html.unescape(w)) for a, b, c, d, w in WORD.findall(out)]
    found = [b for b in boxes if b[3] == word]
    if not found:
        return "no such word; the page has %s" % [b[3] for b in boxes][:20]
    x, y, height, _ = found[0]
    shown = {"x": x, "y": y, "height": height}
    for name, want in named.items():
        if name not in shown:
            raise ValueError("unknown option %s" % name)
        if abs(shown[name] - float(want)) > tolerance:
            return "x %.2f, y %.2f, height %.2f pt" % (x, y, height)
    return None


PPM_HEADER = re.compile(rb"P6\s+\d+\s+\d+\s+\d+\s")


def check_colour(pdf, jobs, words):
    _need_file(pdf)
    (page, x, y, colour), named = _options(words)
    tolerance = int(named.get("tolerance", "48"))
    dpi = int(named.get("dpi", "72"))
    # One pixel of the page's picture is cut out at the place.
    px, py = int(float(x) * dpi), int(float(y) * dpi)
    ppm = _tool("pdftoppm", "-r", str(dpi), "-f", page, "-l", page, "-x", str(px), "-y", str(py), "-W", "1", "-H", "1",
                str(pdf))
    header = PPM_HEADER.match(ppm)
    if not header:
        raise ValueError("pdftoppm gave no picture")
    shown = ppm[header.end():header.end() + 3]
    want = bytes.fromhex(colour)
    if len(shown) < 3 or any(abs(a - b) > tolerance for a, b in zip(shown, want)):
        return "the colour there is %s" % shown.hex().upper()
    return None


CHECKS = {
    "printed-jobs": check_jobs,
    "printed": check_info,
    "printed-text": check_text,
    "printed-word": check_word,
    "printed-colour": check_colour,
}
