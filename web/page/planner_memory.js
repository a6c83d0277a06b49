// SPDX-License-Identifier: MIT
// "Plan a table": the user's column choices for a header seen before, kept in this browser's
// local storage where it lets the page keep them, so that the same export comes back planned as
// chosen. The choices are kept as the page's lists hold them (their values), and a decimal-comma
// answer beside them. A browser that keeps nothing for a local page, or throws at the asking,
// keeps nothing here either: the page then asks as it always did.
'use strict';
const bindoraPlanMemory = (function () {
    const prefix = 'bindora.columnChoice:';

    // The storage, when it can be written now; never throws.
    function storage() {
        try {
            const kept = window.localStorage;
            const probe = prefix + 'probe';
            kept.setItem(probe, '1');
            kept.removeItem(probe);
            return kept;
        } catch (error) {
            return null;
        }
    }
    const keyOf = (header, separator) => prefix + JSON.stringify([separator, header]);

    // { columns: one list value per header cell, decimalComma: true, false or null }, or null.
    function recall(header, separator) {
        const kept = storage();
        if (!kept) return null;
        try {
            const found = JSON.parse(kept.getItem(keyOf(header, separator)));
            const columns = found && found.columns;
            if (
                Array.isArray(columns) &&
                columns.length === header.length &&
                columns.every((value) => typeof value === 'string')
            ) {
                return { columns, decimalComma: typeof found.decimalComma === 'boolean' ? found.decimalComma : null };
            }
        } catch (error) {
            // Unreadable: as if nothing was kept.
        }
        return null;
    }

    // Returns whether the choice is kept.
    function keep(header, separator, choice) {
        const kept = storage();
        if (!kept) return false;
        try {
            kept.setItem(keyOf(header, separator), JSON.stringify(choice));
            return true;
        } catch (error) {
            return false;
        }
    }

    function forget(header, separator) {
        const kept = storage();
        if (!kept) return;
        try {
            kept.removeItem(keyOf(header, separator));
        } catch (error) {
            // Nothing more can be done about it.
        }
    }

    return Object.freeze({ recall, keep, forget });
})();
