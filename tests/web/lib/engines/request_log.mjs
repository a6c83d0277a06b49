// SPDX-License-Identifier: MIT
// A proxy that forwards nothing: the browser is told to send every HTTP and HTTPS request
// through it, and it notes where each one was going and refuses it. For an engine whose driver
// reports no network events this is the request log.
import { EventEmitter } from 'node:events';
import net from 'node:net';

// The server name a TLS client hello asks for (its SNI extension), or null.
function serverName(hello) {
    try {
        let at = 5 + 4 + 2 + 32; // record header, handshake header, version, random
        at += 1 + hello[at]; // session id
        at += 2 + hello.readUInt16BE(at); // cipher suites
        at += 1 + hello[at]; // compression methods
        const end = Math.min(hello.length, at + 2 + hello.readUInt16BE(at));
        for (at += 2; at + 4 <= end;) {
            const type = hello.readUInt16BE(at);
            const length = hello.readUInt16BE(at + 2);
            if (type === 0) {
                const nameLength = hello.readUInt16BE(at + 4 + 3);
                return hello.toString('latin1', at + 4 + 5, at + 4 + 5 + nameLength);
            }
            at += 4 + length;
        }
    } catch {
        // A short or odd hello: no name to report.
    }
    return null;
}

// What the first bytes of a connection ask for, as a URL.
function destination(head) {
    if (head[0] === 0x16) {
        // a TLS handshake: the engine speaks HTTPS to its proxy
        const name = serverName(head);
        return name ? `https://${name}/` : 'https://(no server name)/';
    }
    const line = head.toString('latin1').split('\r\n', 1)[0];
    const [method, target] = line.split(' ');
    if (method === 'CONNECT') return `https://${target}/`;
    return target ?? line;
}

export async function startRequestLog() {
    const requests = [];
    const noted = new EventEmitter();
    const sockets = new Set();
    const server = net.createServer((socket) => {
        sockets.add(socket);
        socket.on('close', () => sockets.delete(socket));
        socket.on('error', () => {});
        socket.once('data', (head) => {
            const url = destination(head);
            requests.push(url);
            noted.emit('request', url);
            if (head[0] === 0x16) socket.destroy();
            else socket.end('HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n');
        });
    });
    await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(0, '127.0.0.1', resolve);
    });
    return {
        address: `127.0.0.1:${server.address().port}`,
        requests,
        // Settles when a request to url reaches the log (at once if one already has), or fails
        // after `timeout` ms.
        async requested(url, timeout) {
            if (requests.includes(url)) return;
            const signal = AbortSignal.timeout(timeout);
            try {
                for await (const [seen] of EventEmitter.on(noted, 'request', { signal })) {
                    if (seen === url) return;
                }
            } catch (error) {
                if (error.name === 'AbortError') throw new Error(`no request to ${url} within ${timeout} ms`);
                throw error;
            }
        },
        close: () =>
            new Promise((resolve) => {
                server.close(() => resolve());
                for (const socket of sockets) socket.destroy();
            }),
    };
}
