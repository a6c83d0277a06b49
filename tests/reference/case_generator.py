#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Deterministic CSV inputs for comparing the planner with its reference model.

Three kinds of input:
- data files: about a thousand rows each, one seed and one header layout per
  file, realistic values for all four classes mixed with odd field texts and
  with a few inputs found by search that land exactly on band ends or faults;
- edge files: whole-file oddities that still plan (no rows, no final line end);
- error files: inputs the planner must refuse with exit status 2.

Usage: case_generator.py OUTDIR   (writes every input into OUTDIR)
"""

import functools
import math
import random
import sys
from dataclasses import dataclass
from pathlib import Path

import reference_planner as ref

# Logical columns of a generated row; a layout maps header cells onto them.
CLASS, SLOPE, RESPONSE, CONC, SIGNAL, CAPTURE = (
    "class",
    "slope",
    "response",
    "concentration",
    "max_signal",
    "tested_capture",
)
NUMERIC_COLUMNS = (SLOPE, RESPONSE, CONC, SIGNAL, CAPTURE)
EXTRA = "extra"  # a column the planner carries through
DECOY = "decoy"  # a column whose name is close to a recognised one: must be ignored


@dataclass(frozen=True)
class Layout:
    """How one data file spells its header and writes its lines."""

    header: tuple  # (header cell text, logical column)
    separator: bytes = b","
    line_end: bytes = b"\n"
    bom: bool = False
    quoting: str = "minimal"  # minimal, always or mixed
    blank_lines: bool = False
    final_line_end: bool = True


LAYOUTS = (
    Layout(
        header=(
            (b"class", CLASS),
            (b"slope", SLOPE),
            (b"response", RESPONSE),
            (b"concentration", CONC),
            (b"max_signal", SIGNAL),
            (b"tested_capture", CAPTURE),
        )
    ),
    Layout(
        header=(
            (b"analyte", EXTRA),
            (b"tested_capture", CAPTURE),
            (b"Concentration", CONC),
            (b"CLASS", CLASS),
            (b"notes, free text", EXTRA),
            (b"slope", SLOPE),
            (b"max_signal", SIGNAL),
            (b"response", RESPONSE),
        ),
        line_end=b"\r\n",
        bom=True,
    ),
    Layout(
        header=(
            (b" Slope ", SLOPE),
            (b"RESPONSE", RESPONSE),
            (b"\tConcentration", CONC),
            (b"Class\t", CLASS),
            (b"max signal", SIGNAL),
        ),
        quoting="mixed",
        blank_lines=True,
    ),
    Layout(
        header=(
            (b"slope", SLOPE),
            (b"response", RESPONSE),
            (b"concentration", CONC),
            (b"Max_Signal", SIGNAL),
            (b" tested_capture", CAPTURE),
            (b"SLOPES", DECOY),  # not a column's name; no class column: every row is mild
        ),
        line_end=b"\r\n",
        blank_lines=True,
        final_line_end=False,
    ),
    Layout(
        header=(
            (b"response", RESPONSE),
            (b"comment", EXTRA),
            (b"max_signal", SIGNAL),
            (b"concentration", CONC),
            (b"tested_capture", CAPTURE),
            (b"slope", SLOPE),
            (b"class", CLASS),
        ),
        quoting="always",
        bom=True,
    ),
    # Classic Mac line ends, as a spreadsheet's "CSV UTF-8" of that age writes them.
    Layout(
        header=(
            (b"class", CLASS),
            (b"comment", EXTRA),
            (b"slope", SLOPE),
            (b"response", RESPONSE),
            (b"concentration", CONC),
            (b"max_signal", SIGNAL),
            (b"tested_capture", CAPTURE),
        ),
        line_end=b"\r",
        bom=True,
        blank_lines=True,
    ),
    # What a spreadsheet set to decimal commas writes: semicolons, lab words with units.
    Layout(
        header=(
            (b"Sample", EXTRA),
            (b"Initial slope (RU/s)", SLOPE),
            (b"Binding response [RU]", RESPONSE),
            (b"Conc (nM)", CONC),
            (b"Dissociation class", CLASS),
            (b"Expected max signal (RU)", SIGNAL),
            (b"Capture level (RU)", CAPTURE),
        ),
        separator=b";",
        line_end=b"\r\n",
        bom=True,
    ),
    # A table copied from a spreadsheet: tabs.
    Layout(
        header=(
            (b"class", CLASS),
            (b"Slope", SLOPE),
            (b"Response", RESPONSE),
            (b"Tested concentration", CONC),
            (b"note", EXTRA),
            (b"MaxSignal", SIGNAL),
            (b"tested capture", CAPTURE),
        ),
        separator=b"\t",
        quoting="mixed",
    ),
)
SEEDS = (1103, 2207, 3301, 4409, 5501, 6607, 7703, 8807)
ROWS_PER_FILE = 1000

CLASS_NAMES = [c.name for c in ref.CLASSES]
UNKNOWN_CLASSES = [
    b"medium",
    b"slo w",
    b"fast.",
    b"wink2",
    b"sl\xc3\xb3w",
    b"s",
    b'"slow"',
    b"slow\n",
    b"slow\r",
    b"\xc2\xa0mild",
    b"4",
    b"Option2",
    b"-",
]

# Field texts whose reading is a case of its own.
ODD_TEXTS = [
    b"",
    b" ",
    b"abc",
    b" 12.5 ",
    b"1 000",
    b"12,5",
    b".5",
    b"-.5",
    b"5.",
    b".",
    b"1e3",
    b"1E+3",
    b"2D2",
    b"2d-2",
    b"100 nM",
    b"1.2.3",
    b"-",
    b"+",
    b"+7",
    b"--7",
    b"+-7",
    b"1e",
    b"1e+",
    b"1E-",
    b"1ee5",
    b"e5",
    b".e5",
    b"&H10",
    b"&h1f",
    b"&HFFFF",
    b"&H8000",
    b"&H7FFF",
    b"&H10000",
    b"&HFFFFFFFF",
    b"&H80000000",
    b"&H1FFFFFFFF",
    b"&H000000000000000010",
    b"&H",
    b"&HG1",
    b"& H 1 0",
    b"&O17",
    b"&o777",
    b"&O177777",
    b"&O37777777777",
    b"&O40000000000",
    b"&O8",
    b"-&H10",
    b"1e400",
    b"-1e400",
    b"1e-400",
    b"0e999999",
    b"4.9e-324",
    b"1e-320",
    b"1.7976931348623157e308",
    b"1.7976931348623159e308",
    b"9" * 310,
    b"0." + b"0" * 400 + b"1e405",
    b"1" + b"0" * 40,
    b"1e" + b"0" * 3000 + b"2",
    b"1e" + b"9" * 3000,
    b"1e-" + b"9" * 3000,
    b"0.1000000000000000055511151231257827",
    b"12\t5",
    b"\t12",
    b"1\n2",
    b"\n12",
    b"12\r",
    b"\r12",
    b"\xef\xbc\x91\xef\xbc\x92",  # fullwidth digits
    b"\xe2\x88\x925",  # a minus sign that is not ASCII
    b"12\xc2\xb5",
    b"\xff\xfe7",
    b"7\xff",
    b'12"5',
    b'"12"',
    b"0",
    b"0.0",
    b"-0",
    b"00000000000000000000000000000042",
    b"$12",
    b"12%",
    b"12\x005",
    b"9007199254740993",
    b"1" * 800 + b"e-790",
    b"4." + b"9" * 700 + b"e-324",
]


def _shortest(x):
    """The shortest text that reads back as exactly x."""
    return repr(float(x)).encode("ascii")


def _number(rng, value):
    """A realistic way of typing value."""
    style = rng.randrange(8)
    if style == 0:
        return _shortest(value)
    if style == 1 and abs(value) < 1e6 and value == int(value):
        return b"%d" % int(value)
    digits = rng.choice((2, 3, 4, 6, 8))
    return (b"%." + str(digits).encode() + b"g") % value


def _decorate(rng, text):
    """Blanks, tabs, line feeds, units or exponent letters around typed numbers."""
    choice = rng.randrange(14)
    if choice == 0:
        return b" " + text + b" "
    if choice == 1 and len(text) > 1:
        cut = rng.randrange(1, len(text))
        return text[:cut] + rng.choice((b" ", b"\t", b"\n", b"  ")) + text[cut:]
    if choice == 2:
        return text + rng.choice((b" nM", b"RU", b" RU/s", b",5", b".3.4", b"\r", b"x"))
    if choice == 3:
        return text.replace(b"e", rng.choice((b"D", b"d", b"E")))
    if choice == 4 and not text.startswith(b"-"):
        return b"+" + text
    return text


class ModelProbe:
    """Runs pieces of the reference model to aim inputs at exact outcomes."""

    @staticmethod
    def final_factor(cls, s, r):
        k = ref.slope_index(s, r)
        x = ref.cubic_factor(k, cls)
        return x if ref.in_factor_band(x) else ref.mul(k, cls.m)

    @staticmethod
    def scale(cls, s, r):
        return ref.response_scale(ModelProbe.final_factor(cls, s, r), cls)

    @staticmethod
    def scan(s0, predicate, steps=20000):
        """The slope nearest s0 (in units in the last place) that satisfies predicate."""
        up = down = s0
        for _ in range(steps):
            for s in (up, down):
                try:
                    if predicate(s):
                        return s
                except ref.ArithmeticFault:
                    pass
            up = math.nextafter(up, math.inf)
            down = math.nextafter(down, -math.inf)
        return None

    @staticmethod
    def bisect_k(fn, lo, hi):
        """A k in [lo, hi] where fn changes sign."""
        for _ in range(200):
            mid = (lo + hi) / 2
            if (fn(mid) > 0) == (fn(lo) > 0):
                lo = mid
            else:
                hi = mid
        return lo


# Slope-index brackets around the cubic's crossings of 0, 16 and 64, per class.
CUBIC_CROSSINGS = {
    b"slow": {0.0: (0.02, 0.04), 16.0: (0.05, 0.08), 64.0: (0.18, 0.2)},
    b"mild": {0.0: (0.05, 0.06), 16.0: (0.07, 0.09), 64.0: (0.19, 0.2)},
    b"fast": {0.0: (0.08, 0.09), 16.0: (0.1, 0.11), 64.0: (0.2, 0.22)},
    b"wink": {0.0: (0.08, 0.09), 16.0: (0.13, 0.14), 64.0: (0.3, 0.32)},
}
FACTOR_LIMITS = (4.0, 256.0)  # the ends of the dynamic range
PROBE_RESPONSE = 40.0
# Each response gives another lattice of reachable slope indices; an exact hit
# of a crossing needs the right one.
PROBE_RESPONSES = (40.0, 30.0, 25.0, 12.0, 7.0, 3.0, 64.0, 100.0, 0.5, 1000.0, 17.0, 19.0)


def _probe_row(cls, s, r, conc=b"10", signal=b"120", capture=b"300"):
    return {CLASS: cls.name, SLOPE: _shortest(s), RESPONSE: _shortest(r), CONC: conc,
            SIGNAL: signal, CAPTURE: capture}


def _cubic(cls, s, r):
    return ref.cubic_factor(ref.slope_index(s, r), cls)


def _crossing_slope_index(cls, target):
    lo, hi = CUBIC_CROSSINGS[cls.name][target]
    return ModelProbe.bisect_k(lambda k: ref.cubic_factor(k, cls) - target, lo, hi)


def _exact_cubic_input(cls, target):
    """A (slope, response) whose cubic is exactly target, or None when none is reachable."""
    k = _crossing_slope_index(cls, target)
    for r in PROBE_RESPONSES:
        s0 = k / ref.SLOPE_SCALE * r
        exact = ModelProbe.scan(s0, lambda s: _cubic(cls, s, r) == target, steps=200)
        if exact is not None:
            return exact, r
    return None


def _cubic_rows(cls):
    """The cubic exactly on 0, 16 and 64 where one is reachable, and just either side."""
    rows = []
    for target in CUBIC_CROSSINGS[cls.name]:
        exact = _exact_cubic_input(cls, target)
        if exact is not None:
            rows.append(_probe_row(cls, *exact))
        r = PROBE_RESPONSE
        s0 = _crossing_slope_index(cls, target) / ref.SLOPE_SCALE * r
        for window in ((target - 1e-9, target), (target, target + 1e-9)):
            near = ModelProbe.scan(s0, lambda s: window[0] < _cubic(cls, s, r) < window[1])
            if near is not None:
                rows.append(_probe_row(cls, near, r))
    return rows


# Suggestions that numberText writes in exponent form or rounds on an exact half:
# with a factor of exactly 64 and no capture data the suggestion is C / 2.
WRITTEN_SUGGESTIONS = (
    2.5,
    3.5,
    123456789012345.5,
    999999999999999.0,
    1e15,
    1000000000000005.0,
    1000000000000015.0,
    1000000000000025.0,
    4503599627370497.0,
    1.2345678901234567e306,
)
# A negative first suggestion stays when reading E then overflows (slow, 0.2, 40).
NEGATIVE_FIRST_CONCENTRATIONS = (b"1e13", b"18181818181818.18", b"1e14", b"1e300")


def _written_suggestion_rows():
    rows = []
    mild = ref.CLASS_BY_NAME[b"mild"]
    exact = _exact_cubic_input(mild, 64.0)
    if exact is not None:
        for value in WRITTEN_SUGGESTIONS:
            rows.append(_probe_row(mild, *exact, conc=_shortest(2 * value), signal=b"",
                                   capture=b""))
    for conc in NEGATIVE_FIRST_CONCENTRATIONS:
        rows.append({CLASS: b"slow", SLOPE: b"0.2", RESPONSE: b"40", CONC: conc,
                     SIGNAL: b"1e400", CAPTURE: b"200"})
    return rows


@functools.lru_cache(maxsize=None)
def _targeted_rows():
    """Inputs found by search: exact band ends of the factor and exact-zero divisors."""
    rows = []
    probe = ModelProbe
    for cls in ref.CLASSES:
        rows.extend(_cubic_rows(cls))
        r = PROBE_RESPONSE
        for limit in FACTOR_LIMITS:
            s0 = limit / cls.m / ref.SLOPE_SCALE * r
            s = probe.scan(s0, lambda s: probe.final_factor(cls, s, r) == limit, steps=3000)
            if s is not None and not ref.in_factor_band(_cubic(cls, s, r)):
                rows.append(_probe_row(cls, s, r))
        # A response scale of exactly 0 makes R x f vanish: E / 0 or 0 / 0.
        k = probe.bisect_k(lambda k: ref.response_scale(k * cls.m, cls), 0.15, 0.45)
        for r in PROBE_RESPONSES:
            s = probe.scan(k / ref.SLOPE_SCALE * r, lambda s: probe.scale(cls, s, r) == 0.0, 300)
            if s is not None:
                for signal in (b"50", b"", b"0", b"-5"):
                    rows.append(_probe_row(cls, s, r, conc=b"25", signal=signal, capture=b"100"))
                break
    rows.extend(_written_suggestion_rows())
    # A slope index that underflows to 0 leaves a factor of 0 for the final division.
    rows.append({CLASS: b"wink", SLOPE: b"1e-300", RESPONSE: b"1e300", CONC: b"3",
                 SIGNAL: b"10", CAPTURE: b"10"})
    return tuple(rows)


def _capture_cells(rng, cls, s_text, r_text):
    """Expected max signal and tested capture level, aimed at the level ratio's bands."""
    mode = rng.randrange(10)
    if mode == 0:
        return {SIGNAL: rng.choice((b"", b"0", b"-40")), CAPTURE: _number(rng, rng.uniform(5, 900))}
    if mode == 1:
        signal = _number(rng, rng.uniform(5, 500))
        return {SIGNAL: signal, CAPTURE: rng.choice((b"", b"0", b"-100"))}
    if mode == 2:
        return {SIGNAL: b"", CAPTURE: b""}
    small = rng.random() < 0.4
    t = float(rng.choice((1, 2, 3, 4, 5, 10, 25))) if small else round(rng.uniform(20, 2000))
    r = ref.field_number(r_text)
    try:
        f = ModelProbe.scale(cls, ref.field_number(s_text), r)
    except ref.ArithmeticFault:
        f = 0.0
    # The level ratio is about q^(7/6), and q = E / (R f).
    ratio = math.exp(rng.uniform(math.log(0.05), math.log(20)))
    if rng.random() < 0.3:
        ratio = rng.choice((0.2, 5.0)) * rng.uniform(0.9, 1.1)
    e = ratio ** (6.0 / 7.0) * r * f if r * f > 0 else rng.uniform(5, 500)
    return {SIGNAL: _number(rng, e), CAPTURE: _number(rng, t)}


def _class_cell(rng):
    pick = rng.randrange(20)
    if pick == 0:
        return rng.choice(UNKNOWN_CLASSES)
    if pick == 1:
        return rng.choice((b"", b" ", b"\t"))
    name = rng.choice(CLASS_NAMES)
    if pick < 5:
        name = bytes(rng.choice((c, c ^ 0x20)) for c in name)
    if pick < 8:
        name = rng.choice((b" ", b"\t", b"")) + name + rng.choice((b" ", b"\t\t", b""))
    return name


def _realistic_row(rng):
    cls_cell = _class_cell(rng)
    cls = ref.CLASS_BY_NAME.get(ref.trim(cls_cell).lower() or ref.START_CLASS, ref.CLASSES[1])
    r = math.exp(rng.uniform(math.log(2), math.log(2000)))
    k = math.exp(rng.uniform(math.log(0.003), math.log(3)))
    if rng.random() < 0.05:
        k = -k
    s = k * r / ref.SLOPE_SCALE
    if rng.random() < 0.4:
        c = float(rng.randint(1, 12))
    else:
        c = math.exp(rng.uniform(math.log(0.5), math.log(5000)))
    if rng.random() < 0.03:
        c = -c
    s_text, r_text = _number(rng, s), _number(rng, r)
    row = {CLASS: cls_cell, SLOPE: s_text, RESPONSE: r_text, CONC: _number(rng, c)}
    row.update(_capture_cells(rng, cls, s_text, r_text))
    return row


def _extreme_row(rng):
    """Magnitudes near the ends of the double range, to reach every overflow."""
    row = {CLASS: rng.choice(CLASS_NAMES)}
    for column in NUMERIC_COLUMNS:
        exponent = rng.choice(
            (rng.randint(-324, -280), rng.randint(-20, 20), rng.randint(280, 308))
        )
        mantissa = rng.uniform(1, 9.99) * rng.choice((1, 1, 1, -1))
        row[column] = b"%.3fe%d" % (mantissa, exponent)
    return row


def _odd_row(rng):
    row = _realistic_row(rng)
    for column in NUMERIC_COLUMNS:
        if rng.random() < 0.25:
            row[column] = rng.choice(ODD_TEXTS)
        else:
            row[column] = _decorate(rng, row[column])
    return row


EXTRA_TEXTS = [
    b"",
    b"plain",
    b"with, comma",
    b'say "hi"',
    b'mid"quote',
    b"line one\nline two",
    b"crlf\r\ninside",
    b"lone\rcr",
    b"caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\xa7\xaa",
    b"\xff\x00raw",
    b" padded ",
    b'"',
]


def _extra_cell(rng):
    return rng.choice(EXTRA_TEXTS)


def _encode_cell(rng, cell, layout, last):
    """A cell as written in the file, quoted when it must be or when the layout likes it."""
    must = (
        layout.separator in cell
        or b"\n" in cell
        or cell.startswith(b'"')
        or (last and cell.endswith(b"\r"))
        or (layout.line_end == b"\r" and b"\r" in cell)
    )
    quote = must or layout.quoting == "always" or (layout.quoting == "mixed" and rng.random() < 0.3)
    if not quote:
        return cell
    return b'"' + cell.replace(b'"', b'""') + b'"'


def _line(rng, cells, layout):
    last = len(cells) - 1
    return layout.separator.join(
        _encode_cell(rng, c, layout, i == last) for i, c in enumerate(cells)
    )


def data_file(index):
    """The index-th data file: its seed, its layout, about a thousand rows."""
    rng = random.Random(SEEDS[index])
    layout = LAYOUTS[index]
    rows = []
    for _ in range(ROWS_PER_FILE):
        kind = rng.random()
        if kind < 0.6:
            rows.append(_realistic_row(rng))
        elif kind < 0.9:
            rows.append(_odd_row(rng))
        else:
            rows.append(_extreme_row(rng))
    for row in _targeted_rows():
        rows.insert(rng.randrange(len(rows) + 1), dict(row))

    lines = [_line(rng, [name for name, _ in layout.header], layout)]
    for row in rows:
        cells = []
        for _, column in layout.header:
            if column == EXTRA:
                cells.append(_extra_cell(rng))
            elif column == DECOY:
                cells.append(rng.choice((b"0", b"unknown", b"1e400", b"")))
            else:
                cells.append(row.get(column, b""))
        lines.append(_line(rng, cells, layout))
        if layout.blank_lines and rng.random() < 0.05:
            lines.append(b"")
    data = layout.line_end.join(lines)
    if layout.final_line_end:
        data += layout.line_end
    if layout.bom:
        data = ref.BOM + data
    return f"data-{index}-seed-{SEEDS[index]}.csv", data


def data_files():
    return [data_file(i) for i in range(len(LAYOUTS))]


HEADER = b"class,slope,response,concentration,max_signal,tested_capture"
GOOD_ROW = b"slow,0.5,30,100,100,200"

EDGE_FILES = [
    ("header-only.csv", HEADER + b"\n"),
    ("header-without-line-end.csv", HEADER),
    ("no-final-line-end.csv", HEADER + b"\n" + GOOD_ROW),
    ("blank-lines-first.csv", b"\n\r\n\n" + HEADER + b"\r\n\r\n" + GOOD_ROW + b"\n\n"),
    ("bom-then-blank-line.csv", ref.BOM + b"\n" + HEADER + b"\n" + GOOD_ROW + b"\n"),
    ("bom-only-in-front.csv", ref.BOM + HEADER + b"\n\xef\xbb\xbfslow,0.5,30,100,100,200\n"),
    ("minimal-columns.csv", b"concentration,response,slope\n100,30,0.5\n10,20,2\n"),
    ("semicolons-with-commas.csv", b"slope;response;concentration;note\n0,5;30;100;a, b\n1;50;50;\"x;y\"\n"),
    ("tab-header-with-comma-cell.csv", b'slope\tresponse\tconcentration\t"a,b"\n1\t50\t50\tc\n'),
    ("quoted-header.csv", b'"slope","response","concentration"\n"0.5","30","100"\n'),
    ("trailing-comma-cells.csv", b"slope,response,concentration,\n0.5,30,100,\n1,50,50,\n"),
    ("quoted-then-crlf.csv", b'slope,response,"concentration"\r\n"1",50,"5""0"\r\n'),
    ("cr-before-line-end.csv", b"slope,response,concentration\n0.5,30,100\r\r\n"),
    ("quoted-cell-at-end.csv", b'slope,response,concentration\n0.5,30,"100"'),
    ("lone-cr-at-end.csv", HEADER + b"\n" + GOOD_ROW + b"\r"),
    ("empty-quoted-cells.csv", HEADER + b'\n"",0.5,30,100,"",""\n'),
    ("empty-header-cell.csv", b"slope,,response,concentration\n0.5,x,30,100\n"),
    # A header ending in a lone CR: the table's lines end in CR (LF and CRLF still count).
    ("lone-cr-line-ends.csv", b"slope,response,concentration\r0.5,30,100\n"),
    ("classic-mac.csv", ref.BOM + b"\r" + HEADER + b"\r" + GOOD_ROW + b'\r\r"slow",0.5,"3\r0",100,,\r'),
    ("lone-cr-after-crlf-header.csv", HEADER + b"\r\nslow\r,0.5,30,100,100,200\r\n"),
    # Concentrations in other units, read in nM; a spreadsheet's empty rows; CRLF kept; rows
    # not planned, with their reasons.
    ("micromolar-header.csv",
     "slope;response;Conc (\u00b5M);class\r\n0.5;30;0.1;slow\r\n0.5;30;.05;wink\r\n"
     "0.5;30;n.d.;mild\r\n;;;\r\n ; ;;\r\n".encode()),
    ("picomolar-and-hex.csv", b"slope,response,Conc [pM]\n0.5,30,100000\n0.5,30,&H7FFF\n,30,0\n"),
    ("si-units.csv", b"slope;response;Conc (mmol/L)\n0.5;30;0.0001\n0.5;30;1e-4\n2;20;0.00001\n"),
    ("molar.csv", b"slope,response,Concentration [M]\n0.5,30,0.0000001\n0.5,30,.000000005\n"),
    ("greek-mu-short-empty-row.csv",
     "class\tslope\tresponse\tconc (\u03bcM)\nmedium\t0.5\t30\t1.2.3\n\n  \n\t\nfast\t1e300\t1e-300\t1\n".encode()),
    # An older spreadsheet's Windows-1252 export: µ as one byte, letters carried, a reason quoting
    # a cell written back in the table's encoding; and one with a byte Windows-1252 lacks.
    ("windows-1252.csv",
     b"Probe;slope;response;Concentration (\xb5M);class\r\nL\xf6sung;0.5;30;0.1;slow\r\n"
     b"B\xeata;n.d.\xe9;30;0.1;\xe9\r\n\x80;0.5;\x93;0.1;\r\n"),
    ("neither-utf-8-nor-windows-1252.csv",
     b"Probe;slope;response;Concentration (\xb5M)\nL\xf6sung\x81;0.5;30;0.1\n"),
    # Full-width digits, signs, points and brackets, as East Asian spreadsheets write them.
    ("full-width.csv",
     "slope,response,Conc\uff08\u00b5M\uff09\n\uff10\uff0e\uff15,\uff13\uff10,\uff10\uff0e\uff11\n"
     "\uff0b\uff12,\u3000\uff14\uff10,\uff11\uff45\uff0d\uff11\n\uff0d\uff15,30,\uff11\uff10\uff10x\n"
     "\uff10\uff0e\uff15\uff58,30,\uff11\n".encode()),
]

ERROR_FILES = [
    ("empty.csv", b""),
    ("bom-only.csv", ref.BOM),
    ("blank-lines-only.csv", b"\n\r\n\n"),
    ("missing-slope.csv", b"class,response,concentration\nslow,30,100\n"),
    ("missing-two.csv", b"slope,max_signal\n0.5,100\n"),
    ("near-miss-names.csv", b"slope s,response,concentration\n0.5,30,100\n"),
    ("short-row.csv", HEADER + b"\n" + GOOD_ROW + b"\nslow,0.5,30,100,100\n"),
    ("long-row.csv", HEADER + b"\n" + GOOD_ROW + b",extra\n"),
    ("ragged-late.csv", HEADER + b"\n" + (GOOD_ROW + b"\n") * 500 + b"fast,1\n"),
    ("lone-cr-line-after-rows.csv", HEADER + b"\n" + GOOD_ROW + b"\r\n\r"),
    ("partial-bom.csv", b"\xef\xbb" + HEADER + b"\n" + GOOD_ROW + b"\n"),
    ("single-cell-row.csv", HEADER + b"\n \n"),
    ("text-after-quote.csv", HEADER + b'\nslow,"0.5"x,30,100,100,200\n'),
    ("blank-after-quote.csv", HEADER + b'\nslow,"0.5" ,30,100,100,200\n'),
    ("cr-line-ends-ragged.csv", HEADER + b"\r" + GOOD_ROW + b"\rslow,1\r"),
    ("cr-after-quote.csv",
     HEADER + b'\nslow,0.5,30,100,100,"200"\r\n\n' + b'slow,"1"\rx,1,1,1,1\n'),
    ("quote-open-at-end.csv", HEADER + b'\nslow,0.5,30,100,100,"200\n'),
    ("quote-open-in-header.csv", b'class,"slope,response,concentration\n'),
    ("duplicate-class.csv", b"class,slope,response,concentration,CLASS\nfast,2,20,10,slow\n"),
    ("conc-and-concentration.csv", b"slope;response;conc;Concentration (nM)\n1;2;3;4\n"),
    ("no-separator.csv", b"slope response concentration\n1 2 3\n"),
    ("molar-header.csv", b"Slope (RU/s);Response (RU);Conc (M)\n0,5;30;0,1\n"),
    ("malformed-after-good-rows.csv",
     HEADER + b"\n" + (GOOD_ROW + b"\n") * 300 + b'"wink"wink,1,1,1,1,1\n'),
]


def edge_files():
    return list(EDGE_FILES)


def error_files():
    return list(ERROR_FILES)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: case_generator.py OUTDIR\n")
        return 2
    out = Path(argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for group, files in (("data", data_files()), ("edge", edge_files()), ("error", error_files())):
        for name, data in files:
            (out / (name if group == "data" else f"{group}-{name}")).write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
