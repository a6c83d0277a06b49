// SPDX-License-Identifier: MIT
// The linter's rules for all of the project's JavaScript: the page's scripts (joined into one
// script by the page generator, so one file's top-level names are another's globals), the
// module's faces (appended to emscripten's loader), and the tests, benchmarks and tools that
// run in node as ES modules. Layout is the formatter's business (.prettierrc.json), not this.
import js from '@eslint/js';
import globals from 'globals';

const strict = {
    ...js.configs.recommended.rules,
    'no-unused-vars': ['error', { args: 'after-used', argsIgnorePattern: '^_', caughtErrors: 'none' }],
    eqeqeq: ['error', 'always', { null: 'ignore' }],
    'no-var': 'error',
    'prefer-const': 'error',
    'no-implicit-globals': 'off',
};

export default [
    { ignores: ['**/node_modules/**', 'build*/**'] },
    {
        files: ['web/page/**/*.js'],
        languageOptions: {
            ecmaVersion: 2022,
            sourceType: 'script',
            globals: {
                ...globals.browser,
                // Defined by one of the joined scripts or by the module's loader before them.
                bindoraPage: 'readonly',
                bindoraPlanMatching: 'readonly',
                bindoraPlanResults: 'readonly',
                createBindoraCore: 'readonly',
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
                ...Object.fromEntries(
                    [
                        'command1_click',
                        'command1_outcome',
                        'label11_click',
                        'plan',
                        'plan_text',
                        'plan_table',
                        'plan_table_in_pieces',
                        'plan_result',
                        'plan_result_size',
                        'plan_release',
                        'describe_table',
                        'table_cells',
                        'plan_columns',
                        'read_number',
                    ].map((name) => [`_bindora_${name}`, 'readonly']),
                ),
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
