// SPDX-License-Identifier: MIT
// The floor page: what any page costs to show a label, an input box and a button in Bindora's
// fonts. It is made from bindora.html's own embedded font faces and is a single file like it,
// so the two differ only in what Bindora adds: its window, its pictures and its WebAssembly core.

// Every @font-face rule of the page's style sheets, data URLs and all.
export function embeddedFontFaces(html) {
    const styles = [...html.matchAll(/<style[^>]*>([\s\S]*?)<\/style>/gi)].map((m) => m[1]).join('\n');
    return [...styles.matchAll(/@font-face\s*{[^}]*}/g)].map((m) => m[0]);
}

export function floorPage(bindoraHtml) {
    const faces = embeddedFontFaces(bindoraHtml);
    if (faces.length === 0) throw new Error('bindora.html embeds no font face to share with the floor page');
    const families = [...new Set(faces.map((face) => /font-family\s*:\s*([^;]+)/.exec(face)?.[1].trim()).filter(Boolean))];
    const stack = ['Verdana', ...families].join(', ');
    return `<!DOCTYPE html>
<!-- SPDX-License-Identifier: MIT -->
<html lang="en">
<head>
<meta charset="utf-8">
<title>floor</title>
<style>
${faces.join('\n')}
body { margin: 0; display: flex; align-items: center; justify-content: center; min-height: 100vh; }
#floor { position: relative; width: 493px; height: 400px; font-family: ${stack}; }
#label { position: absolute; left: 16px; top: 160px; font-size: 12px; font-style: italic; }
#box { position: absolute; left: 32px; top: 184px; width: 80px; height: 32px; box-sizing: border-box; font: 16px ${stack}; text-align: center; }
#button { position: absolute; left: 200px; top: 360px; width: 96px; height: 32px; font: 12px ${stack}; }
</style>
</head>
<body>
<div id="floor">
<span id="label">initial slope</span>
<input id="box" type="text" autofocus>
<button id="button" type="button">Calculate</button>
</div>
<script>
document.addEventListener('DOMContentLoaded', () => {
    document.getElementById('button').addEventListener('click', () => {});
    document.documentElement.dataset.ready = 'true';
    performance.mark('floor-ready');
});
</script>
</body>
</html>
`;
}
