// SPDX-License-Identifier: MIT
// What "Copy plan" puts on the clipboard, caught as the page hands it over (the test browsers
// give the page no clipboard to read back).

// The lines of the plan copied by a click on "Copy plan".
export async function copiedPlan(driver) {
    await driver.evaluate(() => {
        window.bindoraTestCopied = null;
        const setData = DataTransfer.prototype.setData;
        DataTransfer.prototype.setData = function (type, data) {
            if (type === 'text/plain') window.bindoraTestCopied = data;
            return setData.call(this, type, data);
        };
    });
    await driver.click('planCopy');
    return (await driver.waitFor(() => window.bindoraTestCopied)).trimEnd().split('\n');
}
