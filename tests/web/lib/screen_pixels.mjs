// SPDX-License-Identifier: MIT
// Pixels of the page as Chromium paints them: a screenshot of a part of the window area,
// decoded back to RGBA by the browser itself (so no image library is needed).

// { width, height, at(x, y) -> 0xRRGGBB } for the window-area rectangle given in CSS pixels,
// in device pixels: `scale` of them to a CSS pixel each way (the page's device scale).
export async function screenPixels(driver, { x, y, width, height }, scale = 1) {
    const origin = await driver.formOrigin();
    const png = await driver.page.screenshot({ clip: { x: origin.x + x, y: origin.y + y, width, height } });
    const rgba = await driver.page.evaluate(async (data) => {
        const image = new Image();
        image.src = `data:image/png;base64,${data}`;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        return [image.width, image.height, [...context.getImageData(0, 0, image.width, image.height).data]];
    }, png.toString('base64'));
    const [shotWidth, shotHeight, bytes] = rgba;
    if (shotWidth !== width * scale || shotHeight !== height * scale) {
        throw new Error(`screenshot is ${shotWidth} x ${shotHeight}`);
    }
    return {
        width: shotWidth,
        height: shotHeight,
        at: (px, py) => {
            const i = (py * shotWidth + px) * 4;
            return (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        },
    };
}

export const hex = (rgb) => `#${rgb.toString(16).padStart(6, '0').toUpperCase()}`;
