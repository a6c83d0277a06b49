// SPDX-License-Identifier: MIT
// The floor page: bindora.html with every script taken out. It keeps the window's 42 controls in
// the same faces, the planner, the pictures and the style sheet, byte for byte as the page has
// them, so it is what no script of the page can beat: the first paint of the markup alone, and
// the load of a page that has nothing to start.

// Every <script> element, inline code and inert data blocks alike. A <noscript> stays: with
// scripting on, the browser reads it as text and shows nothing of it.
export function scriptFreePage(bindoraHtml) {
    const floor = bindoraHtml.replace(/<script\b[^>]*>[\s\S]*?<\/script\s*>\n?/gi, '');
    if (floor === bindoraHtml) throw new Error('bindora.html has no script to take out');
    if (/<script\b/i.test(floor)) throw new Error('a script is left in the floor page');
    return floor;
}
