// SPDX-License-Identifier: MIT
// The page after a worked calculation (the suggested concentration flagged red), as Chromium
// shows it, written to the PNG file named on the command line. Run by web-screenshot.sh.
import { writeFileSync } from 'node:fs';

import { launchBrowser, PageDriver } from '../tests/web/lib/page_driver.mjs';
import { workedRow } from '../tests/web/lib/worked_rows.mjs';

const [output] = process.argv.slice(2);
const browser = await launchBrowser('chromium');
try {
    const driver = await PageDriver.open(browser, { width: 640, height: 520 });
    await driver.calculate(workedRow('concentration_too_high').inputs);
    const origin = await driver.formOrigin();
    writeFileSync(output, await driver.screenshot({ x: origin.x, y: origin.y, width: 493, height: 400 }));
    await driver.close();
} finally {
    await browser.close();
}
