// SPDX-License-Identifier: MIT
// The module's calls as the page and node use them, over the plain exports of bindings.cpp:
//   Command1_Click()      -> the arithmetic fault's message, or ''
//   Command1_Outcome()    -> how that click ended and read the inputs
//   readNumber(text)      -> the text read as the window reads a box
//   planTable(text)       -> {status, output (text), message}
//   planTableBytes(bytes) -> {status, output (Uint8Array), message}
//   planTableInPieces(bytes, receive(Uint8Array), progress(done, total)) -> {status, message}
// status 0: the planned table, message ''; status 2: the refusal message, output empty;
// status 3: a failure that is not the table's (memory, an internal error), with its message.
Module['Command1_Click'] = function () {
  return UTF8ToString(_bindora_command1_click());
};

// The planner on bytes, copied into the module's memory at once; the result is copied out of
// the module's memory, which it outlives.
function bindoraPlan(bytes, plan) {
  const input = _malloc(bytes.length + 1);
  if (!input) return { status: 3, result: new TextEncoder().encode('the table needs more memory than this browser gives the page') };
  let status;
  try {
    HEAPU8.set(bytes, input);
    status = (plan || _bindora_plan_table)(input, bytes.length);
  } finally {
    _free(input);
  }
  const at = _bindora_plan_result();
  const result = HEAPU8.slice(at, at + _bindora_plan_result_size());
  _bindora_plan_release();
  return { status: status, result: result };
}

// A file's bytes go through unchanged, whatever their encoding.
Module['planTableBytes'] = function (bytes) {
  const planned = bindoraPlan(bytes);
  if (planned.status === 0) return { status: 0, output: planned.result, message: '' };
  return { status: planned.status, output: new Uint8Array(0), message: new TextDecoder().decode(planned.result) };
};

// A byte-order mark the planner kept stays in the text.
Module['planTable'] = function (text) {
  const planned = bindoraPlan(new TextEncoder().encode(text));
  const decoded = new TextDecoder('utf-8', { ignoreBOM: true }).decode(planned.result);
  if (planned.status === 0) return { status: 0, output: decoded, message: '' };
  return { status: planned.status, output: '', message: decoded };
};

Module['planTableInPieces'] = function (bytes, receive, progress) {
  Module['bindoraPieces'] = { receive: receive, progress: progress };
  try {
    const planned = bindoraPlan(bytes, _bindora_plan_table_in_pieces);
    return { status: planned.status, message: planned.status === 0 ? '' : new TextDecoder().decode(planned.result) };
  } finally {
    delete Module['bindoraPieces'];
  }
};

// After Command1_Click: how the click ended and how it read the inputs (bindings.cpp).
Module['Command1_Outcome'] = function () {
  return JSON.parse(UTF8ToString(_bindora_command1_outcome()));
};

// A text read as the window reads its boxes; NaN beyond the double range.
Module['readNumber'] = function (text) {
  const bytes = new TextEncoder().encode(text);
  const at = _malloc(bytes.length + 1);
  try {
    HEAPU8.set(bytes, at);
    return _bindora_read_number(at, bytes.length);
  } finally {
    _free(at);
  }
};
