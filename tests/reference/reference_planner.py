#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A second, independent model of the headless planner.

It exists only to check the real planner: both read the same CSV and must
write the same bytes. Everything here works on bytes, because the planner
passes cell bytes through unchanged; it decodes a Windows-1252 table's header and
the cells it reads, and nothing else.

Usage: reference_planner.py [FILE]   (standard input when FILE is absent or "-")
"""

import math
import re
import sys
from dataclasses import dataclass, field

# --- numbers in field text ---------------------------------------------------

DIGITS = b"0123456789"
HEX_DIGITS = b"0123456789abcdefABCDEF"
OCTAL_DIGITS = b"01234567"
IGNORED_IN_NUMBERS = b" \t\n"
EXPONENT_LETTERS = b"eEdD"
SIGNS = b"+-"


class ArithmeticFault(Exception):
    """Ends a calculation; kind is the planner's error value."""

    def __init__(self, kind):
        super().__init__(kind)
        self.kind = kind


OVERFLOW = "overflow"
DIVISION_BY_ZERO = "division-by-zero"
INVALID_OPERATION = "invalid-operation"


def _radix_number(digits, radix):
    """A hexadecimal or octal whole number, as 16- or 32-bit two's complement."""
    value = int(digits, radix) if digits else 0
    if value <= 0xFFFF:
        return float(value - 0x10000 if value >= 0x8000 else value)
    if value <= 0xFFFFFFFF:
        return float(value - 0x100000000 if value >= 0x80000000 else value)
    raise ArithmeticFault(OVERFLOW)


def _take(text, pos, allowed):
    end = pos
    while end < len(text) and text[end] in allowed:
        end += 1
    return end


def field_number(text):
    """The number at the start of a field's text; 0 when there is none."""
    text = bytes(b for b in text if b not in IGNORED_IN_NUMBERS)
    prefix = text[:2].upper()
    if prefix in (b"&H", b"&O"):
        allowed, radix = (HEX_DIGITS, 16) if prefix == b"&H" else (OCTAL_DIGITS, 8)
        return _radix_number(text[2 : _take(text, 2, allowed)].decode("ascii"), radix)

    pos = 1 if text[:1] and text[0] in SIGNS else 0
    whole_end = _take(text, pos, DIGITS)
    end = whole_end
    if text[end : end + 1] == b".":
        end = _take(text, end + 1, DIGITS)
    mantissa = text[:end]
    if not any(b in DIGITS for b in mantissa):
        return 0.0
    exponent = b""
    if text[end : end + 1] and text[end] in EXPONENT_LETTERS:
        exp_pos = end + 1
        if text[exp_pos : exp_pos + 1] and text[exp_pos] in SIGNS:
            exp_pos += 1
        exp_end = _take(text, exp_pos, DIGITS)
        if exp_end > exp_pos:
            exponent = b"e" + text[end + 1 : exp_end]
    # float() rounds correctly; "1." and ".5" are both accepted by it.
    value = float((mantissa + exponent).decode("ascii"))
    if math.isinf(value):
        raise ArithmeticFault(OVERFLOW)
    return value


def round_half_even(x):
    return float(round(x))


def number_text(x):
    if abs(x) < 1e15:
        return str(int(x)).encode("ascii")
    return ("%.15G" % x).encode("ascii")


# --- arithmetic that stops at the first fault -------------------------------


def _checked(result):
    if math.isnan(result):
        raise ArithmeticFault(INVALID_OPERATION)
    if math.isinf(result):
        raise ArithmeticFault(OVERFLOW)
    return result


def add(a, b):
    return _checked(a + b)


def sub(a, b):
    return _checked(a - b)


def mul(a, b):
    return _checked(a * b)


def div(a, b):
    if b == 0:
        raise ArithmeticFault(INVALID_OPERATION if a == 0 else DIVISION_BY_ZERO)
    return _checked(a / b)


def power(a, b):
    try:
        return _checked(math.pow(a, b))
    except OverflowError:
        raise ArithmeticFault(OVERFLOW) from None
    except ValueError:
        raise ArithmeticFault(INVALID_OPERATION) from None


# --- the model ---------------------------------------------------------------


@dataclass(frozen=True)
class DissociationClass:
    name: bytes
    a1: float
    c0: float
    a2: float
    a3: float
    m: float
    p0: float
    p1: float
    p2: float
    p3: float


CLASSES = (
    DissociationClass(b"slow", 614, 16.28, 2150, 5850, 400, 1.782, 0.05487, 0.001223, 8.891e-6),
    DissociationClass(b"mild", 1247, 53.02, 5776, 12639, 400, 3.241, 0.1651, 0.003831, 2.86e-5),
    DissociationClass(b"fast", 2447, 140.8, 11170, 19794, 370, 2.9, 0.1214, 0.002462, 1.654e-5),
    DissociationClass(b"wink", 550.7, 37.45, 1445, 2311, 260, 1.951, 0.05875, 0.00115, 7.676e-6),
)
CLASS_BY_NAME = {c.name: c for c in CLASSES}
START_CLASS = b"mild"

SLOPE_SCALE = 5.625
FACTOR_BAND = (16.0, 64.0)
CONCENTRATION_MULTIPLIER = 32.0
CAPTURE_EXPONENT = 7.0 / 6.0
CORRECTION_EXPONENT = 1.0 / 3.0
RATIO_BAND_U = (0.5, 2.0)
RATIO_BAND_V = (0.2, 5.0)
DYNAMIC_RANGE = (4.0, 256.0)

IN_BAND, TOO_LOW, TOO_HIGH = 0, 1, 9

ADVICE_NONE = b""
ADVICE_DECREASE_ANALYTE = b"Please decrease analyte concentration and retest."
ADVICE_INCREASE_ANALYTE = b"Please increase analyte concentration and retest."
ADVICE_DECREASE_LIGAND = b"Please decrease ligand capture level and retest."
ADVICE_INCREASE_LIGAND = b"Please increase ligand capture level and retest."
ADVICE_OUT_OF_RANGE = b"Out of dynamic range, please retest."

SLOPE, RESPONSE, CONCENTRATION = "Text967", "Text975", "Text966"
MAX_SIGNAL, TESTED_CAPTURE = "Text976", "Text957"
MAX_CONC, CAPTURE_LEVEL = "Text956", "Text965"


@dataclass
class Window:
    """A freshly opened window: seven empty boxes, one class selected."""

    selected: DissociationClass
    text: dict = field(
        default_factory=lambda: {
            name: b""
            for name in (
                SLOPE,
                RESPONSE,
                CONCENTRATION,
                MAX_SIGNAL,
                TESTED_CAPTURE,
                MAX_CONC,
                CAPTURE_LEVEL,
            )
        }
    )
    advice: bytes = b""
    read: set = field(default_factory=set)  # the boxes whose number the calculation read

    def number(self, name):
        self.read.add(name)
        return field_number(self.text[name])


@dataclass
class CalculationRun:
    suggestion_factor: float = None
    analyte_status: int = None
    ligand_status: int = None


def _rounded_text(value):
    return number_text(round_half_even(value))


def _uncorrected_max_conc(w, x):
    return div(mul(w.number(CONCENTRATION), CONCENTRATION_MULTIPLIER), x)


def slope_index(s, r):
    return mul(div(s, r), SLOPE_SCALE)


def cubic_factor(k, cls):
    t1 = sub(mul(k, cls.a1), cls.c0)
    t2 = sub(t1, mul(power(k, 2.0), cls.a2))
    return add(mul(power(k, 3.0), cls.a3), t2)


def in_factor_band(x):
    return FACTOR_BAND[0] <= x <= FACTOR_BAND[1]


def response_scale(x, cls):
    return sub(
        add(sub(cls.p0, mul(cls.p1, x)), mul(cls.p2, power(x, 2.0))),
        mul(cls.p3, power(x, 3.0)),
    )


def _field_slope_index(w):
    return slope_index(w.number(SLOPE), w.number(RESPONSE))


def class_block(w, cls, run):
    x = cubic_factor(_field_slope_index(w), cls)
    run.suggestion_factor = x
    w.text[MAX_CONC] = _rounded_text(_uncorrected_max_conc(w, x))

    if not in_factor_band(x):
        x = mul(_field_slope_index(w), cls.m)
        run.suggestion_factor = x

    f = response_scale(x, cls)
    e = w.number(MAX_SIGNAL)
    q = div(e, mul(w.number(RESPONSE), f))
    t = w.number(TESTED_CAPTURE)
    if e > 0 and t > 0 and q > 0:
        w.text[CAPTURE_LEVEL] = _rounded_text(mul(t, power(q, CAPTURE_EXPONENT)))
    else:
        w.text[CAPTURE_LEVEL] = b"0"

    t = w.number(TESTED_CAPTURE)
    level = w.number(CAPTURE_LEVEL)
    if level > 0 and t > 0:
        left = _uncorrected_max_conc(w, x)
        w.text[MAX_CONC] = _rounded_text(
            mul(left, power(div(level, t), CORRECTION_EXPONENT))
        )
    else:
        w.text[MAX_CONC] = _rounded_text(_uncorrected_max_conc(w, x))


def _status(ratio, band):
    if ratio < band[0]:
        return TOO_LOW
    if ratio > band[1]:
        return TOO_HIGH
    if band[0] < ratio < band[1]:
        return IN_BAND
    return None  # exactly on a band end: no verdict


def _advice(run):
    analyte = run.analyte_status or IN_BAND
    ligand = run.ligand_status or IN_BAND
    text = ADVICE_NONE
    if analyte == IN_BAND and ligand == IN_BAND:
        text = ADVICE_NONE
    if analyte == TOO_LOW:
        text = ADVICE_DECREASE_ANALYTE
    if analyte == TOO_HIGH:
        text = ADVICE_INCREASE_ANALYTE
    if analyte == IN_BAND and ligand == TOO_LOW:
        text = ADVICE_DECREASE_LIGAND
    if analyte == IN_BAND and ligand == TOO_HIGH:
        text = ADVICE_INCREASE_LIGAND
    x = run.suggestion_factor
    if x > DYNAMIC_RANGE[1] or x < DYNAMIC_RANGE[0]:
        text = ADVICE_OUT_OF_RANGE
    return text


def assessment(w, run):
    if w.number(MAX_CONC) < 0:
        w.text[MAX_CONC] = b"0"
    if w.number(CAPTURE_LEVEL) < 0:
        w.text[CAPTURE_LEVEL] = b"0"
    e = w.number(MAX_SIGNAL)
    t = w.number(TESTED_CAPTURE)
    if e == 0 or t == 0:
        w.text[CAPTURE_LEVEL] = b""

    if run.suggestion_factor is None:
        raise ArithmeticFault(DIVISION_BY_ZERO)
    c = w.number(CONCENTRATION)
    h = round_half_even(div(mul(c, CONCENTRATION_MULTIPLIER), run.suggestion_factor))
    run.analyte_status = _status(div(h, c), RATIO_BAND_U)

    if w.number(MAX_SIGNAL) > 0 and w.number(TESTED_CAPTURE) > 0:
        level = w.number(CAPTURE_LEVEL)
        run.ligand_status = _status(div(level, w.number(TESTED_CAPTURE)), RATIO_BAND_V)

    w.advice = _advice(run)


class ZeroInput(Exception):
    pass


def command1_click(w, run):
    """One click of "Calculate" on the window; raises ZeroInput or ArithmeticFault."""
    for name in (SLOPE, RESPONSE, CONCENTRATION):
        if w.number(name) == 0:
            raise ZeroInput()
    w.advice = b""
    class_block(w, w.selected, run)
    assessment(w, run)


# --- one planned row -----------------------------------------------------------

RESULT_COLUMNS = (
    b"max_conc",
    b"capture_level",
    b"max_conc_check",
    b"capture_level_check",
    b"advice",
    b"error",
    b"reason",
)
CHECK_TEXT = {None: b"", IN_BAND: b"ok", TOO_LOW: b"low", TOO_HIGH: b"high"}


@dataclass
class RowResult:
    max_conc: bytes = b""
    capture_level: bytes = b""
    analyte_status: int = None
    ligand_status: int = None
    advice: bytes = b""
    error: bytes = b""
    suggestion_factor: float = None
    reason: bytes = b""

    def cells(self):
        checks_valid = not self.error
        return [
            self.max_conc,
            self.capture_level,
            CHECK_TEXT[self.analyte_status] if checks_valid else b"",
            CHECK_TEXT[self.ligand_status] if checks_valid else b"",
            self.advice,
            self.error,
            self.reason,
        ]


# --- the reasons in words -------------------------------------------------------

_BIDI = {0x200E, 0x200F} | set(range(0x2028, 0x202F)) | set(range(0x2066, 0x206A))


def printable(text):
    """A cell as a message quotes it: control bytes, bytes that are not UTF-8, C1 controls and
    the characters that turn text around as escapes, a backslash doubled."""
    out = []
    at = 0
    while at < len(text):
        c = text[at]
        if c < 0x80:
            named = {0x09: "\\t", 0x0A: "\\n", 0x0D: "\\r", 0x5C: "\\\\"}.get(c)
            if named:
                out.append(named)
            elif c < 0x20 or c == 0x7F:
                out.append(f"\\x{c:02X}")
            else:
                out.append(chr(c))
            at += 1
            continue
        length = 2 if 0xC2 <= c <= 0xDF else 3 if 0xE0 <= c <= 0xEF else 4 if 0xF0 <= c <= 0xF4 else 0
        try:
            char = text[at : at + length].decode("utf-8") if length else None
        except UnicodeDecodeError:
            char = None
        if char is None or len(text[at : at + length]) < length:
            out.append(f"\\x{c:02X}")
            at += 1
        elif 0x80 <= ord(char) <= 0x9F or ord(char) in _BIDI:
            out.append(f"\\u{ord(char):04X}")
            at += length
        else:
            out.append(char)
            at += length
    return "".join(out).encode("utf-8")


def _quoted(cell):
    return b'"' + printable(trim(cell)) + b'"'


def _squeezed(text):
    return bytes(b for b in text if b not in IGNORED_IN_NUMBERS)


_RADIX_DIGITS = {b"&h": b"0123456789abcdefABCDEF", b"&o": b"01234567"}


def starts_with_number(text):
    s = _squeezed(text)
    digits = _RADIX_DIGITS.get(s[:2].lower())
    if digits is not None:
        return len(s) > 2 and s[2] in digits
    return re.match(rb"[+-]?(\d|\.\d)", s) is not None


def _reads(text):
    try:
        return field_number(text)
    except ArithmeticFault:
        return None


def _decimal_mark_hint(cell):
    if cell.count(b",") != 1:
        return b"a point is the decimal mark"
    return b"a point is the decimal mark (" + cell.replace(b",", b".").strip(b" \t\n\r") + b")"


NUMBER_INPUTS = (
    (b"slope", SLOPE), (b"response", RESPONSE), (b"concentration", CONCENTRATION),
    (b"max_signal", MAX_SIGNAL), (b"tested_capture", TESTED_CAPTURE),
)
CHECK_SLOPE_AND_RESPONSE = b"; check slope and response"


def zero_input_reason(typed, written):
    reasons = []
    for name, box in NUMBER_INPUTS[:3]:
        t, w = typed.get(box, b""), written.get(box, b"")
        if _reads(t) != 0:
            continue
        if not _squeezed(t):
            reasons.append(name + b" is empty")
        elif not starts_with_number(t):
            reasons.append(name + b" " + _quoted(w) + b" is not a number")
        elif b"," in w and _reads(trim(w).replace(b",", b".", 1)) != 0:
            reasons.append(name + b" " + _quoted(w) + b" reads as 0: "
                           + printable(_decimal_mark_hint(trim(w))))
        else:
            reasons.append(name + b" " + _quoted(w) + b" is 0")
    return b"; ".join(reasons)


def fault_reason(kind, run, cls, typed, written, read):
    """read: the boxes the calculation read before the fault; no other cell is named."""
    named = b'"' + cls.name + b'"'
    if kind == OVERFLOW:
        reasons = []
        for name, box in NUMBER_INPUTS:
            t, w = typed.get(box, b""), written.get(box, b"")
            if box in read and _reads(t) is None:
                later = b" once read in nM" if _reads(w) is not None else b""
                reasons.append(name + b" " + _quoted(w)
                               + b" is beyond the double range (about 1.8E+308)" + later)
        if reasons:
            return b"; ".join(reasons)
        return (b"a step of the calculation went beyond the double range (about 1.8E+308); "
                b"check the row's numbers for extreme values")
    if kind == DIVISION_BY_ZERO:
        if run.suggestion_factor == 0:
            return (b"division by 0: the suggestion factor of class " + named
                    + b" is exactly 0 for this slope and response" + CHECK_SLOPE_AND_RESPONSE)
        return (b"division by 0: the response times the response scale of class " + named
                + b" is 0 for this slope and response" + CHECK_SLOPE_AND_RESPONSE)
    return (b"0 divided by 0: max_signal reads as 0 and the response times the response scale "
            b"of class " + named + b" is 0 for this slope and response" + CHECK_SLOPE_AND_RESPONSE)


def _number_end(s):
    """Where the window's reading of squeezed text stops after its number, or None for text
    holding no number."""
    digits = _RADIX_DIGITS.get(s[:2].lower())
    if digits is not None:
        end = _take(s, 2, digits)
        return end if end > 2 else None
    m = re.match(rb"[+-]?(\d*)(?:\.(\d*))?", s)
    if not m.group(1) and not m.group(2):
        return None
    e = re.match(rb"[eEdD][+-]?\d*", s[m.end():])
    return m.end() + (e.end() if e else 0)


def text_after_number(cell):
    """What the window's reading leaves after the number, as written, without trailing blanks."""
    s = _squeezed(cell)
    end = _number_end(s)
    if end is None or end == len(s):
        return b""
    rest = len(s) - end
    at = len(cell)
    kept = 0
    while kept < rest:
        at -= 1
        if cell[at] not in IGNORED_IN_NUMBERS:
            kept += 1
    return cell[at:].rstrip(IGNORED_IN_NUMBERS)


def looks_like_decimal_comma(cell):
    return re.fullmatch(rb"[+-]?\d+,\d+", trim(cell)) is not None


def _unread_remedy(cell, rest, unit):
    if looks_like_decimal_comma(cell):
        point = trim(cell).replace(b",", b".")
        text = b"write " + printable(point) + b" with a point as the decimal mark"
        if len(point) - point.index(b".") - 1 == 3:
            text += b", or " + printable(trim(cell).replace(b",", b"")) + b" without a thousands separator"
        return text
    number = trim(cell[: _rest_start(cell)])
    return b"write the number alone (" + printable(number) + b"), in " + unit


def _rest_start(cell):
    """Where the text after the number starts in the cell as written."""
    s = _squeezed(cell)
    skip = _number_end(s)
    at = 0
    passed = 0
    while passed < skip:
        if cell[at] not in IGNORED_IN_NUMBERS:
            passed += 1
        at += 1
    while cell[at] in IGNORED_IN_NUMBERS:
        at += 1
    return at


def unread_text_reason(written, concentration_unit):
    """Each number cell that goes on after its number: what is not read and what to write."""
    reasons = []
    for name, box in NUMBER_INPUTS:
        written_cell = written.get(box, b"")
        # Read as typed into the window: full-width forms as ASCII.
        cell = ascii_forms(written_cell)
        rest = text_after_number(cell)
        if not rest:
            continue
        unit = concentration_unit if box == CONCENTRATION else NUMBER_UNITS[name]
        reasons.append(name + b" " + _quoted(written_cell) + b" goes on after its number: \""
                       + printable(rest) + b"\" is not read; " + _unread_remedy(cell, rest, unit))
    return b"; ".join(reasons)


NUMBER_UNITS = {b"slope": b"RU/s", b"response": b"RU", b"max_signal": b"RU", b"tested_capture": b"RU"}


def plan_row(class_cell, inputs, written=None, concentration_unit=None):
    """Calculates one row; inputs maps field names to the texts typed into the window, written
    to the row's cells as the table writes them (the same unless a unit was converted)."""
    written = inputs if written is None else written
    name = trim(class_cell).lower() or START_CLASS
    cls = CLASS_BY_NAME.get(name)
    if cls is None:
        return RowResult(
            error=b"unknown-class",
            reason=b"class " + _quoted(class_cell) + b" is not slow, mild, fast or wink",
        )
    w = Window(selected=cls)
    w.text.update(inputs)
    run = CalculationRun()
    error = b""
    reason = b""
    try:
        command1_click(w, run)
    except ZeroInput:
        error = b"zero-input"
        reason = zero_input_reason(inputs, written)
    except ArithmeticFault as fault:
        error = fault.kind.encode("ascii")
        reason = fault_reason(fault.kind, run, cls, inputs, written, w.read)
    if not error and concentration_unit is not None:
        unread = unread_text_reason(written, concentration_unit)
        if unread:
            return RowResult(error=b"unread-text", reason=unread)
    return RowResult(
        reason=reason,
        max_conc=w.text[MAX_CONC],
        capture_level=w.text[CAPTURE_LEVEL],
        analyte_status=run.analyte_status,
        ligand_status=run.ligand_status,
        advice=w.advice,
        error=error,
        suggestion_factor=run.suggestion_factor,
    )


# --- CSV -----------------------------------------------------------------------

BOM = b"\xef\xbb\xbf"
QUOTE, COMMA, LF, CR = ord('"'), ord(","), ord("\n"), ord("\r")
NEEDS_QUOTES = b'"\r\n'  # and the separator


class CsvError(Exception):
    pass


def trim(cell):
    return cell.strip(b" \t")


def _lines_in(text, cr_ends):
    """Line ends inside a quoted cell: LF; with CR line ends also a CR (CR LF counts once)."""
    if not cr_ends:
        return text.count(b"\n")
    return text.count(b"\r") + text.count(b"\n") - text.count(b"\r\n")


def _quoted_cell(data, pos, line, cr_ends):
    """Reads a quoted cell from just after its opening quote."""
    parts = []
    while True:
        close = data.find(b'"', pos)
        if close < 0:
            raise CsvError(f"line {line}: quoted cell left open at the end of the input")
        parts.append(data[pos:close])
        line += _lines_in(data[pos:close], cr_ends)
        if data[close + 1 : close + 2] == b'"':
            parts.append(b'"')
            pos = close + 2
            continue
        return b"".join(parts), close + 1, line


def parse_csv(data, separator=b",", limit=None, line_ends=None):
    """Returns the records as (line number, cells); skips blank lines.

    Cells are separated by `separator` (one byte). Lines end in LF or CRLF and a lone CR is
    text, unless the first line end of the input is a lone CR (a classic Mac table): then CR,
    LF and CRLF all end lines. With `limit`, reading stops after that many records. With
    `line_ends` (a list), the bytes that end each record are appended to it (b"" at the end).
    """
    sep = separator[0]
    pos = len(BOM) if data.startswith(BOM) else 0
    n = len(data)
    line = 1
    cr_ends = None  # undecided until the first line end outside quotes

    def line_end_at(at):
        if data.startswith(b"\r\n", at):
            return 2
        if data.startswith(b"\n", at):
            return 1
        if data.startswith(b"\r", at) and cr_ends is not False:
            return 1
        return 0

    last_end = b""

    def past_line_end(at, length):
        nonlocal cr_ends, line, last_end
        last_end = data[at : at + length]
        if cr_ends is None:
            cr_ends = length == 1 and data[at] == CR
        line += 1
        return at + length

    def next_line_end(at):
        newline = data.find(b"\n", at)
        if cr_ends is False:
            return newline
        cr = data.find(b"\r", at)
        return min(i for i in (newline, cr) if i >= 0) if max(newline, cr) >= 0 else -1

    records = []
    while pos < n and (limit is None or len(records) < limit):
        length = line_end_at(pos)
        if length:
            pos = past_line_end(pos, length)
            continue
        first_line = line
        cells = []
        last_end = b""
        while True:
            if pos < n and data[pos] == QUOTE:
                cell, pos, line = _quoted_cell(data, pos + 1, line, cr_ends is True)
                cells.append(cell)
                if pos >= n:
                    break
                if data[pos] == sep:
                    pos += 1
                    continue
                length = line_end_at(pos)
                if length:
                    pos = past_line_end(pos, length)
                    break
                raise CsvError(f"line {line}: text after the closing quote of a cell")
            comma = data.find(separator, pos)
            newline = next_line_end(pos)
            if comma >= 0 and (newline < 0 or comma < newline):
                cells.append(data[pos:comma])
                pos = comma + 1
                continue
            if newline < 0:
                cells.append(data[pos:])
                pos = n
                break
            if cr_ends is False:
                # Reading LF line ends, a CR belongs to the line end only right before the LF.
                end = newline - 1 if newline > pos and data[newline - 1] == CR else newline
                cells.append(data[pos:end])
                pos = past_line_end(end, newline + 1 - end)
            else:
                cells.append(data[pos:newline])
                pos = past_line_end(newline, line_end_at(newline))
            break
        records.append((first_line, cells))
        if line_ends is not None:
            line_ends.append(last_end)
    return records


def csv_line(cells, separator=b",", line_end=b"\n"):
    out = []
    for cell in cells:
        if any(b in NEEDS_QUOTES for b in cell) or separator in cell:
            cell = b'"' + cell.replace(b'"', b'""') + b'"'
        out.append(cell)
    return separator.join(out) + line_end


# --- the planner -----------------------------------------------------------------

COLUMN_FIELDS = (
    (b"slope", SLOPE),
    (b"response", RESPONSE),
    (b"concentration", CONCENTRATION),
    (b"max_signal", MAX_SIGNAL),
    (b"tested_capture", TESTED_CAPTURE),
)
REQUIRED_COLUMNS = (b"slope", b"response", b"concentration")
CLASS_COLUMN = b"class"
COLUMN_ORDER = (b"class",) + REQUIRED_COLUMNS + (b"max_signal", b"tested_capture")

# Header words labs use, compared without case, blanks, underscores and a trailing unit.
COLUMN_WORDS = {
    b"class": (b"class", b"dissociation", b"dissociation class", b"diss. class", b"diss class",
               b"kinetic class", b"classe", b"klasse", b"clase", "\u30af\u30e9\u30b9".encode()),
    b"slope": (b"slope", b"initial slope"),
    b"response": (b"response", b"binding response"),
    b"concentration": (b"concentration", b"conc", b"tested concentration"),
    b"max_signal": (b"max signal", b"expected max signal"),
    b"tested_capture": (b"tested capture", b"capture level", b"tested capture level"),
}
SEPARATORS = (b",", b";", b"\t")


def _bare(cell):
    cell = trim(cell)
    for opening, closing in ((b"(", b")"), (b"[", b"]")):
        if cell.endswith(closing) and opening in cell:
            cell = cell[: cell.rindex(opening)]
            break
    return cell.replace(b" ", b"").replace(b"\t", b"").replace(b"_", b"").lower()


WORD_COLUMN = {_bare(w): name for name, words in COLUMN_WORDS.items() for w in words}

# The units a header may give each number column, compared without case and blanks.
_RU = (b"ru", b"resonanceunits")
COLUMN_UNITS = {
    b"slope": (b"ru/s", b"rus-1", b"ru*s-1", b"ru/sec"),
    b"response": _RU,
    b"concentration": tuple(),  # CONCENTRATION_PLACES
    b"max_signal": _RU,
    b"tested_capture": _RU,
}


# The units a concentration may be given in, and how many places each moves the decimal point
# to read the cell in nM.
CONCENTRATION_PLACES = {
    b"pm": -3, b"nm": 0, b"um": 3, "\u00b5m".encode(): 3, "\u03bcm".encode(): 3, b"mm": 6,
    b"m": 9, b"pmol/l": -3, b"nmol/l": 0, b"umol/l": 3, "\u00b5mol/l".encode(): 3,
    "\u03bcmol/l".encode(): 3, b"mmol/l": 6, b"mol/l": 9,
}


def in_nanomolar(cell, places):
    """The cell's text with its decimal point moved `places` to the right, as the window reads
    it: blanks dropped, hexadecimal and octal written in decimal first, the rest kept."""
    if places == 0:
        return cell
    s = _squeezed(cell)
    if s[:2].lower() in _RADIX_DIGITS:
        if not starts_with_number(s) or _reads(s) is None:
            return cell
        s = str(int(field_number(s))).encode()
    m = re.match(rb"([+-]?)(\d*)(\.?)(\d*)", s)
    sign, whole, point, fraction = m.groups()
    if not whole and not fraction:
        return cell
    digits = whole + fraction
    at = len(whole) + places
    if at >= len(digits):
        moved = digits + b"0" * (at - len(digits)) + point
    elif at <= 0:
        moved = b"0." + b"0" * -at + digits
    else:
        moved = digits[:at] + b"." + digits[at:]
    return sign + moved + s[m.end():]


def _unit(cell):
    """The trailing unit in parentheses or brackets, without case and blanks, or None."""
    cell = trim(cell)
    for opening, closing in ((b"(", b")"), (b"[", b"]")):
        if cell.endswith(closing) and opening in cell:
            unit = cell[cell.rindex(opening) + 1 : -1]
            return unit.replace(b" ", b"").replace(b"\t", b"").replace(b"_", b"").lower()
    return None


def _names_classes(unit):
    """Brackets after a class header that name the class ("[class]") or list classes
    ("(slow/mild/fast/wink)") rather than give a unit."""
    if WORD_COLUMN.get(unit) == CLASS_COLUMN:
        return True
    return all(part in CLASS_BY_NAME for part in re.split(rb"[/,;|]", unit))


def column_of(cell):
    """The column a header cell names, or None. The class has no unit: a cell that gives one
    (a column of rate constants, "Dissociation (1/s)") names no column."""
    name = WORD_COLUMN.get(_bare(cell)) if _bare(cell) else None
    unit = _unit(cell)
    if name == CLASS_COLUMN and unit and not _names_classes(unit):
        return None
    return name


def _concentration_unit(cell, places):
    """The unit a remedy says a concentration cell is read in: the header's own when it is
    converted, nM otherwise."""
    if places != 0:
        cell = trim(cell)
        opening = b"(" if cell.endswith(b")") else b"["
        return printable(trim(cell[cell.rindex(opening) + 1 : -1]))
    return b"nM, or give the column's unit in its header (\"concentration (" + "\u00b5".encode() + b"M)\")"


class PlannerError(Exception):
    pass


# --- the text the planner reads ---------------------------------------------------

UTF8, CP1252 = "utf-8", "cp1252"


def encoding_of(data):
    """UTF-8 for a table that is UTF-8 or starts with its byte-order mark; Windows-1252 for one
    that is not but whose every byte is a character there; UTF-8 (bytes as they are) otherwise."""
    if data.startswith(BOM):
        return UTF8
    for encoding in (UTF8, CP1252):
        try:
            data.decode(encoding)
            return encoding
        except UnicodeDecodeError:
            pass
    return UTF8


# Full-width digits, signs, point, brackets, e and E, and the ideographic space.
FULL_WIDTH = {chr(0xFF10 + d): str(d) for d in range(10)}
FULL_WIDTH.update({"\uff0b": "+", "\uff0d": "-", "\uff0e": ".", "\uff08": "(", "\uff09": ")",
                   "\uff3b": "[", "\uff3d": "]", "\uff45": "e", "\uff25": "E", "\u3000": " "})


def decoded(cell, encoding):
    return cell.decode(CP1252).encode() if encoding == CP1252 else cell


def ascii_forms(cell):
    """The cell with its full-width forms as ASCII; stray bytes stay as they are."""
    text = cell.decode(errors="surrogateescape")
    return "".join(FULL_WIDTH.get(c, c) for c in text).encode(errors="surrogateescape")


def as_read(cell, encoding):
    return ascii_forms(decoded(cell, encoding))


def find_separator(data, encoding=UTF8):
    """Of the separators splitting the header into two cells or more: the one naming most
    columns, then giving most cells, then the first of comma, semicolon, tab; None if none."""
    best, best_key = None, None
    first_error = None
    for separator in SEPARATORS:
        try:
            records = parse_csv(data, separator, limit=1)
        except CsvError as problem:
            first_error = first_error or problem
            continue
        if not records:
            return b","
        header = records[0][1]
        if len(header) < 2:
            continue
        key = (sum(column_of(as_read(c, encoding)) is not None for c in header), len(header))
        if best_key is None or key > best_key:
            best, best_key = separator, key
    if best is None and first_error is not None:
        raise first_error
    return best


PLACES = b"places of the concentration"


def column_positions(header):
    positions = {PLACES: 0}
    for index, cell in enumerate(header):
        name = column_of(cell)
        if name is None:
            continue
        if name in positions:
            raise PlannerError(f"two header cells name {name.decode()}")
        unit = _unit(cell)
        if name == b"concentration" and unit:
            if unit not in CONCENTRATION_PLACES:
                raise PlannerError(f"header cell {cell!r} gives a unit the planner cannot read")
            positions[PLACES] = CONCENTRATION_PLACES[unit]
        elif unit and name in COLUMN_UNITS and unit not in COLUMN_UNITS[name]:
            raise PlannerError(f"header cell {cell!r} gives a unit other than {name.decode()}'s")
        positions[name] = index
    missing = [name for name in REQUIRED_COLUMNS if name not in positions]
    if missing:
        raise PlannerError(
            "missing required column: " + ", ".join(name.decode() for name in missing)
        )
    return positions


def plan(data):
    """The planner on a whole input: the separator and the output rows, each as (input cells,
    result)."""
    encoding = encoding_of(data)
    separator = find_separator(data, encoding)
    if separator is None:
        raise PlannerError("no separator in the header")
    line_ends = []
    records = parse_csv(data, separator, line_ends=line_ends)
    if not records:
        raise PlannerError("missing required column: slope, response, concentration")
    _, header = records[0]
    positions = column_positions([as_read(cell, encoding) for cell in header])
    for line, cells in records[1:]:
        if len(cells) != len(header) and not is_empty_row(cells):
            raise PlannerError(
                f"line {line}: {len(cells)} cells where the header has {len(header)}"
            )
    class_at = positions.get(CLASS_COLUMN)
    concentration_unit = _concentration_unit(as_read(header[positions[b"concentration"]], encoding),
                                             positions[PLACES])
    rows = []
    for _, cells in records[1:]:
        if is_empty_row(cells):
            rows.append((cells if len(cells) == len(header) else [b""] * len(header), None))
            continue
        written = {
            fld: decoded(cells[positions[col]], encoding)
            for col, fld in COLUMN_FIELDS
            if col in positions
        }
        inputs = {fld: ascii_forms(cell) for fld, cell in written.items()}
        if CONCENTRATION in inputs:
            inputs[CONCENTRATION] = in_nanomolar(inputs[CONCENTRATION], positions[PLACES])
        class_cell = decoded(cells[class_at], encoding) if class_at is not None else b""
        result = plan_row(class_cell, inputs, written, concentration_unit)
        # The output stays in the table's one encoding.
        if encoding == CP1252:
            result.reason = result.reason.decode().encode(CP1252, errors="replace")
        rows.append((cells, result))
    # The output's lines end as the header's does when that is CRLF, in LF otherwise.
    line_end = b"\r\n" if line_ends[0] == b"\r\n" else b"\n"
    return separator, header, rows, line_end


def is_empty_row(cells):
    """A row of empty or blank cells only: kept, not planned."""
    return all(not trim(cell) for cell in cells)


def render(separator, header, rows, line_end=b"\n"):
    out = [csv_line(list(header) + list(RESULT_COLUMNS), separator, line_end)]
    for cells, result in rows:
        results = result.cells() if result else [b""] * len(RESULT_COLUMNS)
        out.append(csv_line(list(cells) + results, separator, line_end))
    return b"".join(out)


def run_planner(data):
    """Returns (exit status, stdout bytes, stderr text)."""
    try:
        separator, header, rows, line_end = plan(data)
    except (CsvError, PlannerError) as problem:
        return 2, b"", f"bindora reference planner: {problem}\n"
    # A byte-order mark starting the input starts the output too.
    mark = BOM if data.startswith(BOM) else b""
    return 0, mark + render(separator, header, rows, line_end), ""


def main(argv=None):
    argv = sys.argv[1:] if argv is None else argv
    if len(argv) > 1:
        sys.stderr.write("usage: reference_planner.py [FILE]\n")
        return 2
    try:
        if not argv or argv[0] == "-":
            data = sys.stdin.buffer.read()
        else:
            with open(argv[0], "rb") as source:
                data = source.read()
    except OSError as problem:
        sys.stderr.write(f"bindora reference planner: {problem}\n")
        return 2
    status, out, err = run_planner(data)
    sys.stdout.buffer.write(out)
    sys.stderr.write(err)
    return status


if __name__ == "__main__":
    sys.exit(main())
