// SPDX-License-Identifier: MIT
// The linter's rules for all of the project's JavaScript: the page's scripts (joined into one
// script by the page generator, so one file's top-level names are another's globals), the
// planner's worker (joined after the module's loader, with the page's names out of its reach),
// the module's faces (appended to emscripten's loader), and the tests, benchmarks and tools that
// run in node as ES modules. Layout is the formatter's business (.prettierrc.json), not this.
import { readFileSync } from 'node:fs';

import js from '@eslint/js';
import globals from 'globals';

// The module's exports as web/CMakeLists.txt links them (-sEXPORTED_FUNCTIONS), its one list.
const linkedExports = /-sEXPORTED_FUNCTIONS=(\S+)/
    .exec(readFileSync(new URL('../../web/CMakeLists.txt', import.meta.url), 'utf8'))[1]
    .split(',')
    .filter((name) => name.startsWith('_bindora_'));

const strict = {
    ...js.configs.recommended.rules,
    'no-unused-vars': ['error', { args: 'after-used', argsIgnorePattern: '^_', caughtErrors: 'none' }],
    eqeqeq: ['error', 'always', { null: 'ignore' }],
    'no-var': 'error',
    'prefer-const': 'error',
    'no-implicit-globals': 'off',
};

// The files joined into the planner's worker after the module's loader; the page's script joins
// the message list too.
const workerFiles = ['web/page/planner_worker.js', 'web/page/planner_messages.js'];
// Defined in both the page's script and the worker's source: the status names the page
// generator writes from the module's table, and the message list.
const workerNames = { bindoraPlanStatus: 'readonly', bindoraPlanMessages: 'readonly' };

export default [
    { ignores: ['**/node_modules/**', 'build*/**'] },
    {
        files: ['web/page/**/*.js'],
        // The worker's files have rules of their own, below.
        ignores: workerFiles,
        languageOptions: {
            ecmaVersion: 2022,
            sourceType: 'script',
            globals: {
                ...globals.browser,
                // Defined by one of the joined scripts or by the module's loader before them.
                bindoraPage: 'readonly',
                bindoraPlanMatching: 'readonly',
                bindoraPlanMemory: 'readonly',
                bindoraPlanResults: 'readonly',
                createBindoraCore: 'readonly',
                ...workerNames,
            },
        },
        rules: {
            ...strict,
            'no-unused-vars': ['error', { vars: 'local', caughtErrors: 'none' }],
            // The file that defines one of the names above is the one place it is declared.
            'no-redeclare': ['error', { builtinGlobals: false }],
        },
    },
    {
        // What the worker's source is made of: a name of the page's would be undefined there.
        files: workerFiles,
        languageOptions: {
            ecmaVersion: 2022,
            sourceType: 'script',
            globals: { ...globals.worker, createBindoraCore: 'readonly', ...workerNames },
        },
        rules: {
            ...strict,
            'no-unused-vars': ['error', { vars: 'local', caughtErrors: 'none' }],
            'no-redeclare': ['error', { builtinGlobals: false }],
        },
    },
    {
        files: ['web/module/**/*.js'],
        languageOptions: {
            ecmaVersion: 2022,
            sourceType: 'script',
            // The loader's own names, which the faces extend.
            globals: {
                ...globals.browser,
                ...globals.node,
                ...Object.fromEntries(
                    ['Module', 'HEAPU8', 'UTF8ToString', '_malloc', '_free'].map((name) => [name, 'readonly']),
                ),
                // The core's exports, as the link lists them.
                ...Object.fromEntries(linkedExports.map((name) => [name, 'readonly'])),
            },
        },
        rules: { ...strict, 'no-unused-vars': ['error', { vars: 'local', caughtErrors: 'none' }] },
    },
    {
        files: ['**/*.mjs'],
        languageOptions: {
            ecmaVersion: 2023,
            sourceType: 'module',
            // Functions handed to the page run there: they use its globals.
            globals: { ...globals.node, ...globals.browser },
        },
        rules: strict,
    },
];
