// SPDX-License-Identifier: MIT
// Just enough PNG for screenshots: reading the 8-bit RGB and RGBA images browsers write, and
// writing RGBA, so that pixels are compared in node and a part of a screenshot can be cut out
// when an engine only shoots the whole view.
import zlib from 'node:zlib';

const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

// { width, height, data: RGBA bytes, row after row }
export function decodePng(png) {
    if (!png.subarray(0, 8).equals(signature)) throw new Error('not a PNG image');
    let width = 0;
    let height = 0;
    let channels = 0;
    const compressed = [];
    for (let at = 8; at < png.length;) {
        const length = png.readUInt32BE(at);
        const type = png.toString('latin1', at + 4, at + 8);
        const body = png.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            const [depth, colourType, , , interlace] = body.subarray(8, 13);
            channels = { 2: 3, 6: 4 }[colourType];
            if (depth !== 8 || !channels || interlace !== 0) {
                throw new Error(
                    `PNG of depth ${depth}, colour type ${colourType}, interlace ${interlace} is not read here`,
                );
            }
        } else if (type === 'IDAT') {
            compressed.push(body);
        } else if (type === 'IEND') {
            break;
        }
        at += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(compressed));
    const stride = width * channels;
    const rows = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        const out = rows.subarray(y * stride, (y + 1) * stride);
        const above = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
        for (let i = 0; i < stride; ++i) {
            const a = i >= channels ? out[i - channels] : 0;
            const b = above[i];
            const c = i >= channels ? above[i - channels] : 0;
            out[i] = (line[i] + unfilter(filter, a, b, c)) & 0xff;
        }
    }
    if (channels === 4) return { width, height, data: rows };
    const data = Buffer.alloc(width * height * 4);
    for (let p = 0; p < width * height; ++p) {
        rows.copy(data, p * 4, p * 3, p * 3 + 3);
        data[p * 4 + 3] = 0xff;
    }
    return { width, height, data };
}

function unfilter(filter, a, b, c) {
    switch (filter) {
        case 0:
            return 0;
        case 1:
            return a;
        case 2:
            return b;
        case 3:
            return (a + b) >> 1;
        case 4: {
            const p = a + b - c;
            const pa = Math.abs(p - a);
            const pb = Math.abs(p - b);
            const pc = Math.abs(p - c);
            return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
        }
        default:
            throw new Error(`unknown PNG filter ${filter}`);
    }
}

// The rectangle of an image given in its own pixels.
export function cropImage(image, { x, y, width, height }) {
    if (x < 0 || y < 0 || x + width > image.width || y + height > image.height) {
        throw new Error(`${width} x ${height} at ${x},${y} lies outside the ${image.width} x ${image.height} image`);
    }
    const data = Buffer.alloc(width * height * 4);
    for (let row = 0; row < height; ++row) {
        const from = ((y + row) * image.width + x) * 4;
        image.data.copy(data, row * width * 4, from, from + width * 4);
    }
    return { width, height, data };
}

export function encodePng({ width, height, data }) {
    const raw = Buffer.alloc((width * 4 + 1) * height);
    for (let y = 0; y < height; ++y) data.copy(raw, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
    const header = Buffer.alloc(13);
    header.writeUInt32BE(width, 0);
    header.writeUInt32BE(height, 4);
    header.set([8, 6, 0, 0, 0], 8);
    return Buffer.concat([
        signature,
        chunk('IHDR', header),
        chunk('IDAT', zlib.deflateSync(raw)),
        chunk('IEND', Buffer.alloc(0)),
    ]);
}

function chunk(type, body) {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(type, 4, 'latin1');
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
    return Buffer.concat([head, body, tail]);
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
});

function crc32(bytes) {
    let c = 0xffffffff;
    for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
}
