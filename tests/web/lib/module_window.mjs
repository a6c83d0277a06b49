// SPDX-License-Identifier: MIT
// The window's boxes, option buttons and advice line as plain objects the module reads and
// writes by the page's element ids, so that node drives Command1_Click, Label11_Click and the
// plan as the page's script does, without a browser. Colours read back as a browser computes
// an #RRGGBB value (rgb(r, g, b)); a system colour keeps its keyword, which only a browser
// resolves.
import { createRequire } from 'node:module';

import { coreModulePath, mustExist } from './build_paths.mjs';
import { allBoxes } from './page_driver.mjs';

const options = ['Option1', 'Option2', 'Option3', 'Option4'];

const computed = (css) => {
    const hex = /^#([0-9A-F]{2})([0-9A-F]{2})([0-9A-F]{2})$/i.exec(css ?? '');
    return hex
        ? `rgb(${hex
              .slice(1)
              .map((part) => parseInt(part, 16))
              .join(', ')})`
        : css;
};

// The module started once, with a window of its own: { core, window }.
export async function startModuleWindow() {
    const core = await createRequire(import.meta.url)(mustExist(coreModulePath))();
    const elements = new Map();
    for (const id of allBoxes) elements.set(id, { value: '', style: {} });
    for (const id of options) {
        const radio = { checked: false };
        elements.set(id, { radio, querySelector: () => radio });
    }
    elements.set('Label13', { textContent: '' });
    // The module's field calls reach the page through the global document.
    globalThis.document = {
        getElementById(id) {
            if (!elements.has(id)) throw new Error(`the window has no element ${id}`);
            return elements.get(id);
        },
    };
    const window = {
        // The window as the page opens it: empty boxes, the class the page selects.
        reset() {
            for (const id of allBoxes) elements.set(id, { value: '', style: {} });
            window.selectClass('Option2');
            elements.get('Label13').textContent = '';
        },
        enter(id, text) {
            elements.get(id).value = text;
        },
        selectClass(option) {
            for (const id of options) elements.get(id).radio.checked = id === option;
        },
        // A row's inputs typed and "Calculate" clicked: the fault's message, or ''.
        calculate(inputs) {
            window.selectClass(inputs.option);
            window.enter('Text967', inputs.slope);
            window.enter('Text975', inputs.response);
            window.enter('Text966', inputs.concentration);
            window.enter('Text976', inputs.maxSignal);
            window.enter('Text957', inputs.testedCapture);
            return core.Command1_Click();
        },
        click: () => core.Command1_Click(),
        clearAll: () => core.Label11_Click(),
        texts: () => Object.fromEntries(allBoxes.map((id) => [id, elements.get(id).value])),
        coloursOf: (id) => ({
            fore: computed(elements.get(id).style.color),
            back: computed(elements.get(id).style.backgroundColor),
        }),
        message: () => elements.get('Label13').textContent,
        selectedClass: () => options.find((id) => elements.get(id).radio.checked),
    };
    window.reset();
    return { core, window };
}

// The output boxes' normal colours as the module sets them: the system highlight colour (which
// the page's tests compute in each browser) on white.
export const moduleNormalColours = { fore: 'Highlight', back: 'rgb(255, 255, 255)' };

// A plan's time as the page gives it: now, in this machine's offset from UTC.
export const pageTime = () => ({
    epochMilliseconds: Date.now(),
    offsetMinutes: -new Date().getTimezoneOffset(),
});
