// SPDX-License-Identifier: MIT
// What the page's table planner and its worker say to each other: one list, joined into the
// page's script and into the worker's source alike, so that neither side names a message the
// other does not know. A message is an object whose `kind` is one of these. Cancelling is no
// message: the page ends the worker where it stands and starts a fresh one for the next table.
const bindoraPlanMessages = Object.freeze({
    // What the page asks. `start` brings the compiled module and comes first; each of the others
    // is one step on the table the worker holds and carries its number, `id`.
    request: Object.freeze({
        start: 'start',
        // The table (its bytes, the first time) described: separator, columns, decimal commas.
        describe: 'describe',
        // The table planned with the page's options.
        plan: 'plan',
    }),
    // What the worker answers: any number of progress reports, then one answer that ends the
    // step and repeats its `id`.
    reply: Object.freeze({
        progress: 'progress',
        described: 'described',
        planned: 'planned',
        // The module refused the step or failed in it: `status` (bindoraPlanStatus) says which.
        refused: 'refused',
    }),
});
