// SPDX-License-Identifier: MIT
// Pixels of the page as the browser paints them: a screenshot of a part of the window area,
// decoded here.
import { decodePng } from './png.mjs';

// { width, height, at(x, y) -> 0xRRGGBB } for the window-area rectangle given in CSS pixels,
// in device pixels: `scale` of them to a CSS pixel each way (the page's device scale).
export async function screenPixels(driver, { x, y, width, height }, scale = 1) {
    const origin = await driver.formOrigin();
    const image = decodePng(await driver.screenshot({ x: origin.x + x, y: origin.y + y, width, height }));
    if (image.width !== width * scale || image.height !== height * scale) {
        throw new Error(`screenshot is ${image.width} x ${image.height}`);
    }
    const bytes = image.data;
    return {
        width: image.width,
        height: image.height,
        at: (px, py) => {
            const i = (py * image.width + px) * 4;
            return (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        },
    };
}

export const hex = (rgb) => `#${rgb.toString(16).padStart(6, '0').toUpperCase()}`;
