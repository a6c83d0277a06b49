// SPDX-License-Identifier: MIT
// axe-core (pinned in package-lock.json) run inside the page, in any engine: its serious and
// critical findings, less the few the window's own fixed colours cause, listed here once with
// the reason.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// Findings the page keeps on purpose: the window's captions and results are drawn in the
// colours the window has, which a page that follows it exactly cannot change. `rule` is axe's
// rule, `target` the element's selector as axe reports it. The page's own parts (the plan, the
// planner) have none.
export const axeExceptions = [
    {
        rule: 'color-contrast',
        target: '#Frame1 > span',
        reason: 'frame caption: grey &H808080 on the button face, as the window draws it',
    },
    {
        rule: 'color-contrast',
        target: '#Frame2 > span',
        reason: 'frame caption: grey &H808080 on the button face, as the window draws it',
    },
    {
        rule: 'color-contrast',
        target: '#Frame3 > span',
        reason: 'frame caption: grey &H808080 on the button face, as the window draws it',
    },
    {
        rule: 'color-contrast',
        target: '#Label5',
        reason: '"About": grey &H808080 on the button face, as the window draws it',
    },
    {
        rule: 'color-contrast',
        target: '#Label13',
        reason: 'the advice line: red &HFF on the button face, as the window draws it',
    },
    {
        rule: 'color-contrast',
        target: '#Text956',
        reason: "a result in band: the desktop's highlight colour on white, as the window draws it (in Firefox and WebKit, whose highlight blue is light)",
    },
    {
        rule: 'color-contrast',
        target: '#Text965',
        reason: "a result in band: the desktop's highlight colour on white, as the window draws it (in Firefox and WebKit, whose highlight blue is light)",
    },
];

const isException = (rule, target) => axeExceptions.some((e) => e.rule === rule && e.target === target);

// { findings: [{rule, impact, target, summary}] of serious and critical findings, exceptions
// left out; excepted: the exceptions that were met }.
export async function seriousFindings(driver) {
    const violations = await driver.evaluate(async (source) => {
        if (!window.axe) (0, eval)(source);
        const result = await window.axe.run(document, { resultTypes: ['violations'] });
        return result.violations.map((v) => ({
            id: v.id,
            impact: v.impact,
            nodes: v.nodes.map((n) => ({ target: n.target.join(' '), impact: n.impact, summary: n.failureSummary })),
        }));
    }, axeSource);
    const found = [];
    const excepted = [];
    for (const v of violations) {
        for (const node of v.nodes) {
            const impact = node.impact || v.impact;
            if (impact !== 'serious' && impact !== 'critical') continue;
            if (isException(v.id, node.target)) {
                excepted.push(`${v.id} ${node.target}`);
                continue;
            }
            found.push({ rule: v.id, impact, target: node.target, summary: node.summary });
        }
    }
    return { findings: found, excepted };
}
