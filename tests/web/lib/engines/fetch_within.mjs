// SPDX-License-Identifier: MIT
// An HTTP request with a time limit that holds. Node 18's fetch can lose its abort while the
// garbage is collected (it reaches its own controller through a weak reference): a WebKit driver
// that never answered a new session then held its test file for ever, instead of failing after
// half a minute. Node's http module keeps the request, and the timer that ends it, alive.
import http from 'node:http';

// The request had no answer, or no whole answer, within its time.
export class NoAnswerInTime extends Error {
    constructor(seconds) {
        super(`no answer within ${seconds} s`);
        this.name = 'NoAnswerInTime';
    }
}

// { status, ok, text }: the answer's status and its whole body, within `seconds`.
// options: { method, headers, body } (body a string).
export function fetchWithin(url, { method = 'GET', headers = {}, body } = {}, seconds) {
    return new Promise((resolve, reject) => {
        // A length, not chunks: the drivers' small servers are asked as plainly as can be.
        const length = body === undefined ? {} : { 'content-length': Buffer.byteLength(body) };
        const request = http.request(url, { method, headers: { ...headers, ...length }, agent: false });
        const timer = setTimeout(() => request.destroy(new NoAnswerInTime(seconds)), seconds * 1000);
        const fail = (error) => {
            clearTimeout(timer);
            reject(error);
        };
        request.once('error', fail);
        request.once('response', (response) => {
            const chunks = [];
            response.on('data', (chunk) => chunks.push(chunk));
            response.once('error', fail);
            response.once('aborted', () => fail(new Error('the answer was cut off')));
            response.once('end', () => {
                clearTimeout(timer);
                const status = response.statusCode;
                resolve({ status, ok: status >= 200 && status < 300, text: Buffer.concat(chunks).toString('utf8') });
            });
        });
        request.end(body);
    });
}
