// SPDX-License-Identifier: MIT
// One table typed in nM and the same table in another unit, for the tests of the units a column
// is read in: through the page (chromium/plan_units) and through the page's worker in node
// (node/table_units).

// Concentrations typed in nM, and each row's class, slope and response.
const nanomolar = ['100', '0.5', '2500', 'n.d.', '0', '1.005'];
const classes = ['slow', 'mild', 'fast', 'wink'];
// The cell in a unit `places` from nM, its decimal point moved in the text.
function inUnit(cell, places) {
    const match = /^(\d*)\.?(\d*)$/.exec(cell);
    if (!match || places === 0) return cell;
    let [whole, fraction] = [match[1], match[2]];
    const digits = whole + fraction;
    const point = whole.length - places;
    const padded = point < 0 ? '0'.repeat(-point) + digits : digits.padEnd(point, '0');
    const at = Math.max(point, 0);
    whole = padded.slice(0, at).replace(/^0+(?=\d)/, '') || '0';
    fraction = padded.slice(at);
    return fraction ? whole + '.' + fraction : whole;
}
export const rows = (places, separator = ';') =>
    nanomolar
        .map((cell, i) => [classes[i % 4], '0.5', '30', inUnit(cell, places), '77'].join(separator) + '\n')
        .join('');

// The result cells of each row but the reason (which quotes the input cells), header included.
export const results = (bytes) =>
    bytes
        .toString('utf8')
        .split('\n')
        .filter((line) => line !== '')
        .map((line) => line.split(/[;\t]/).slice(-7, -1));
