#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Anchors the reference model to the published numbers before it judges anyone else."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import reference_planner as ref

HERE = Path(__file__).resolve().parent
HEADER = b"class,slope,response,concentration,max_signal,tested_capture"
RESULT_HEADER = b"max_conc,capture_level,max_conc_check,capture_level_check,advice,error,reason"


def run_cli(data, *args):
    done = subprocess.run(
        [sys.executable, str(HERE / "reference_planner.py"), *args],
        input=data,
        capture_output=True,
        check=False,
    )
    return done.returncode, done.stdout


class FieldNumberTest(unittest.TestCase):
    def test_field_texts(self):
        cases = [
            (b"", 0.0),
            (b"abc", 0.0),
            (b"  12.5  ", 12.5),
            (b"1 000", 1000.0),
            (b"12,5", 12.0),
            (b".5", 0.5),
            (b"-3", -3.0),
            (b"1e3", 1000.0),
            (b"2D2", 200.0),
            (b"100 nM", 100.0),
            (b"1.2.3", 1.2),
            (b"-", 0.0),
            (b"&H10", 16.0),
            (b"&HFFFF", -1.0),
            (b"&O10", 8.0),
            (b"&H10000", 65536.0),
            (b"&HFFFFFFFF", -1.0),
            (b"&H8000", -32768.0),
            (b"1e", 1.0),
            (b"1e+x", 1.0),
            (b"1\t2\n3", 123.0),
            (b"12\r", 12.0),
            (b"\r12", 0.0),
            (b"1e-400", 0.0),
            (b"0e99999", 0.0),
            (b"0.1", 0.1),
        ]
        for text, number in cases:
            with self.subTest(text=text):
                self.assertEqual(ref.field_number(text), number)

    def test_beyond_the_double_range_overflows(self):
        for text in (b"1e400", b"-1e400", b"9" * 400, b"&H1FFFFFFFF", b"&O40000000000"):
            with self.subTest(text=text[:20]):
                with self.assertRaises(ref.ArithmeticFault) as raised:
                    ref.field_number(text)
                self.assertEqual(raised.exception.kind, "overflow")


class RoundingAndTextTest(unittest.TestCase):
    def test_round_half_even(self):
        cases = [(49.5, 50), (50.5, 50), (0.4, 0), (-0.6, -1), (2.5, 2), (3.5, 4),
                 (-2.5, -2), (0.5, 0), (2.5000001, 3)]
        for value, rounded in cases:
            with self.subTest(value=value):
                self.assertEqual(ref.round_half_even(value), rounded)

    def test_number_text(self):
        cases = [
            (50.0, b"50"),
            (0.0, b"0"),
            (-0.0, b"0"),
            (-12.0, b"-12"),
            (999999999999999.0, b"999999999999999"),
            (1e15, b"1E+15"),
            (1.5e15, b"1.5E+15"),
            (1000000000000005.0, b"1E+15"),
            (-2.5e20, b"-2.5E+20"),
        ]
        for value, text in cases:
            with self.subTest(value=value):
                self.assertEqual(ref.number_text(value), text)


class WorkedExamplesTest(unittest.TestCase):
    def test_whole_calculations_through_the_command_line(self):
        cases = [
            (b"slow,0.5,30,100,100,200", b"187,800,ok,ok,,"),
            (b"mild,0.5,30,100,100,200", b"209,726,ok,ok,,"),
            (b"fast,0.5,30,100,100,200", b"150,854,ok,ok,,"),
            (b"wink,0.5,30,100,100,200", b"203,736,ok,ok,,"),
            (b"mild,1,50,50,,", b"50,,ok,,,"),
            (b"slow,0.2,40,100,100,200",
             b"366,426,high,ok,Please increase analyte concentration and retest.,"),
            (b"fast,2,20,10,60,150",
             b"2,0,low,low,Please decrease analyte concentration and retest.,"),
            (b"wink,5,10,100,100,200", b'4,0,low,low,"Out of dynamic range, please retest.",'),
        ]
        data = HEADER + b"\n" + b"".join(row + b"\n" for row, _ in cases)
        status, out = run_cli(data)
        self.assertEqual(status, 0)
        expected = HEADER + b"," + RESULT_HEADER + b"\n"
        # No row has an error: each ends in an empty error and an empty reason.
        expected += b"".join(row + b"," + result + b",\n" for row, result in cases)
        self.assertEqual(out, expected)

    def test_first_concentration_stays_when_the_signal_overflows(self):
        # Reading E faults after the first write of Text956: that value is what stays.
        cases = [
            (b"slow", b"0.5", b"30", b"100", b"118"),
            (b"mild", b"0.5", b"30", b"100", b"136"),
            (b"fast", b"0.5", b"30", b"100", b"475"),
            (b"wink", b"0.5", b"30", b"100", b"946"),
            (b"mild", b"1", b"50", b"50", b"50"),
            (b"slow", b"0.2", b"40", b"100", b"-5500"),
            (b"fast", b"2", b"20", b"10", b"0"),
        ]
        for cls, s, r, c, first in cases:
            with self.subTest(cls=cls, s=s, r=r):
                result = ref.plan_row(cls, {ref.SLOPE: s, ref.RESPONSE: r,
                                            ref.CONCENTRATION: c, ref.MAX_SIGNAL: b"1e400"})
                self.assertEqual(result.cells(), [
                    first, b"", b"", b"", b"", b"overflow",
                    b'max_signal "1e400" is beyond the double range (about 1.8E+308)'])

    def test_an_overflow_names_only_a_cell_the_calculation_read(self):
        step = (b"a step of the calculation went beyond the double range (about 1.8E+308); "
                b"check the row's numbers for extreme values")
        beyond = b" is beyond the double range (about 1.8E+308)"
        cases = [
            ((b"1e200", b"1", b"1", b"", b"1e400"), step),
            ((b"1e400", b"1e400", b"1", b"", b""), b'slope "1e400"' + beyond),
            ((b"0.5", b"30", b"1e400", b"1e400", b""), b'concentration "1e400"' + beyond),
            ((b"0.5", b"30", b"100", b"100", b"1e400"), b'tested_capture "1e400"' + beyond),
        ]
        boxes = (ref.SLOPE, ref.RESPONSE, ref.CONCENTRATION, ref.MAX_SIGNAL, ref.TESTED_CAPTURE)
        for cells, reason in cases:
            with self.subTest(cells=cells):
                result = ref.plan_row(b"mild", dict(zip(boxes, cells)))
                self.assertEqual(result.cells()[-2:], [b"overflow", reason])

    def test_a_cell_that_is_zero_with_either_decimal_mark_is_zero(self):
        cases = [(b"0,0", b'slope "0,0" is 0'),
                 (b"0,5", b'slope "0,5" reads as 0: a point is the decimal mark (0.5)')]
        for cell, reason in cases:
            with self.subTest(cell=cell):
                result = ref.plan_row(b"mild", {ref.SLOPE: cell, ref.RESPONSE: b"30",
                                                ref.CONCENTRATION: b"100"})
                self.assertEqual(result.cells()[-2:], [b"zero-input", reason])

    def test_replaced_factors(self):
        cases = [(b"fast", 34.6875), (b"wink", 24.375), (b"slow", 27.2063)]
        for cls, factor in cases:
            with self.subTest(cls=cls):
                result = ref.plan_row(cls, {ref.SLOPE: b"0.5", ref.RESPONSE: b"30",
                                            ref.CONCENTRATION: b"100"})
                self.assertAlmostEqual(result.suggestion_factor, factor, places=4)


# The advice texts and status codes as worked out by hand, typed here rather than taken from the
# model: a text compared with the constant it was built from proves nothing.
NO_ADVICE = b""
DECREASE_ANALYTE = b"Please decrease analyte concentration and retest."
INCREASE_ANALYTE = b"Please increase analyte concentration and retest."
DECREASE_LIGAND = b"Please decrease ligand capture level and retest."
INCREASE_LIGAND = b"Please increase ligand capture level and retest."
OUT_OF_RANGE = b"Out of dynamic range, please retest."
IN_BAND, TOO_LOW, TOO_HIGH = 0, 1, 9


class AssessmentTest(unittest.TestCase):
    """The assessment alone, on a factor and fields set up by hand."""

    def assess(self, x, conc=b"100", max_conc=b"50", level=b"0", signal=b"", capture=b""):
        w = ref.Window(selected=ref.CLASS_BY_NAME[b"mild"])
        w.text.update({ref.CONCENTRATION: conc, ref.MAX_CONC: max_conc, ref.CAPTURE_LEVEL: level,
                       ref.MAX_SIGNAL: signal, ref.TESTED_CAPTURE: capture})
        run = ref.CalculationRun(suggestion_factor=x)
        ref.assessment(w, run)
        return w, run

    def test_concentration_bands_and_range(self):
        cases = [
            (64.0, None, NO_ADVICE),
            (100.0, TOO_LOW, DECREASE_ANALYTE),
            (10.0, TOO_HIGH, INCREASE_ANALYTE),
            (16.0, None, NO_ADVICE),
            (300.0, TOO_LOW, OUT_OF_RANGE),
            (3.0, TOO_HIGH, OUT_OF_RANGE),
            (4.0, TOO_HIGH, INCREASE_ANALYTE),
            (256.0, TOO_LOW, DECREASE_ANALYTE),
            (-5.0, TOO_LOW, OUT_OF_RANGE),
        ]
        for x, status, advice in cases:
            with self.subTest(x=x):
                _, run = self.assess(x)
                self.assertEqual(run.analyte_status, status)
                self.assertEqual(run.ligand_status, None)
                self.assertEqual(ref._advice(run), advice)

    def test_repairs(self):
        w, run = self.assess(-5.0, max_conc=b"-640", level=b"-3", signal=b"-1", capture=b"5")
        self.assertEqual((w.text[ref.MAX_CONC], w.text[ref.CAPTURE_LEVEL]), (b"0", b"0"))
        w, _ = self.assess(32.0, level=b"426", signal=b"0", capture=b"200")
        self.assertEqual(w.text[ref.CAPTURE_LEVEL], b"")
        w, _ = self.assess(32.0, conc=b"-100", max_conc=b"-100")
        self.assertEqual(w.text[ref.MAX_CONC], b"0")

    def test_negative_concentration_is_judged_on_its_ratio(self):
        _, run = self.assess(32.0, conc=b"-100", max_conc=b"-100")
        self.assertEqual(run.analyte_status, IN_BAND)

    def test_level_bands(self):
        cases = [
            (b"100", b"500", None, NO_ADVICE),
            (b"2500", b"500", None, NO_ADVICE),
            (b"0", b"500", TOO_LOW, DECREASE_LIGAND),
            (b"2501", b"500", TOO_HIGH, INCREASE_LIGAND),
            (b"400", b"500", IN_BAND, NO_ADVICE),
        ]
        for level, capture, status, advice in cases:
            with self.subTest(level=level):
                _, run = self.assess(32.0, level=level, signal=b"10", capture=capture)
                self.assertEqual(run.analyte_status, IN_BAND)
                self.assertEqual(run.ligand_status, status)
                self.assertEqual(ref._advice(run), advice)


class CsvContractTest(unittest.TestCase):
    def test_accepted_inputs(self):
        row = b"0.5,30,100"
        result = b"136,,ok,,,,\n"
        cases = [
            ("BOM and CRLF, kept", ref.BOM + b"slope,response,concentration\r\n" + row + b"\r\n",
             ref.BOM + b"slope,response,concentration," + RESULT_HEADER + b"\r\n" + row + b","
             + result[:-1] + b"\r\n"),
            ("CR line ends, a quoted CR and a CRLF among them",
             b"slope,response,concentration,note\r" + row + b',"e\rf"\r\r\n' + row + b",g\r",
             b"slope,response,concentration,note," + RESULT_HEADER + b"\n"
             + row + b',"e\rf",' + result + row + b",g," + result),
            ("blank lines and no final line end",
             b"\n\nslope,response,concentration\n\n\r\n" + row,
             b"slope,response,concentration," + RESULT_HEADER + b"\n" + row + b"," + result),
            ("a quoted comma: the reading would stop there, so the row is not planned",
             b' Slope ,RESPONSE,concentration\n"0.5,9",30,100\n',
             b" Slope ,RESPONSE,concentration," + RESULT_HEADER + b'\n"0.5,9",30,100,,,,,,'
             b'unread-text,"slope ""0.5,9"" goes on after its number: "",9"" is not read; '
             b'write the number alone (0.5), in RU/s"\n'),
            ("literal quote, quoted quote, lone CR",
             b'slope,response,concentration,note\n0.5,30,100,a"b\n0.5,30,100,"c""d"\n'
             b"0.5,30,100,e\rf\n",
             b"slope,response,concentration,note," + RESULT_HEADER + b"\n"
             b'0.5,30,100,"a""b",' + result + b'0.5,30,100,"c""d",' + result
             + b'0.5,30,100,"e\rf",' + result),
            ("unknown class and zero input",
             b"class,slope,response,concentration\nmedium,1,1,1\n\tFAST ,0,1,1\n",
             b"class,slope,response,concentration," + RESULT_HEADER + b"\n"
             b'medium,1,1,1,,,,,,unknown-class,"class ""medium"" is not slow, mild, fast or wink"\n'
             b'\tFAST ,0,1,1,,,,,,zero-input,"slope ""0"" is 0"\n'),
            ("empty rows kept, and concentrations in uM",
             b"slope;response;conc (uM)\n0.5;30;0.1\n;;\n  \n",
             b"slope;response;conc (uM);" + RESULT_HEADER.replace(b",", b";") + b"\n"
             b"0.5;30;0.1;136;;ok;;;;\n;;;;;;;;;\n;;;;;;;;;\n"),
            # A line of blanks was once refused as a row of one cell; it is an empty row.
            ("blank-only line, an empty row", b"slope,response,concentration\n \n",
             b"slope,response,concentration," + RESULT_HEADER + b"\n,,,,,,,,,\n"),
        ]
        for name, data, expected in cases:
            with self.subTest(name):
                self.assertEqual(run_cli(data), (0, expected))

    def test_refused_inputs_write_nothing(self):
        header = b"slope,response,concentration\n"
        cases = [
            ("empty", b""),
            ("missing concentration", b"slope,response\n1,2\n"),
            ("short row", header + b"1,2,3\n1,2\n"),
            ("long row", header + b"1,2,3,4\n"),
            ("text after quote", header + b'"1"x,2,3\n'),
            ("quote open at the end", header + b'1,2,"3\n'),
        ]
        for name, data in cases:
            with self.subTest(name):
                self.assertEqual(run_cli(data, "-"), (2, b""))

    def test_file_argument_is_read_instead_of_standard_input(self):
        with tempfile.TemporaryDirectory() as scratch:
            path = Path(scratch) / "panel.csv"
            path.write_bytes(b"slope,response,concentration\n0.5,30,100\n")
            status, out = run_cli(b"ignored", str(path))
        self.assertEqual(status, 0)
        self.assertTrue(out.endswith(b"0.5,30,100,136,,ok,,,,\n"))


if __name__ == "__main__":
    unittest.main()
