// SPDX-License-Identifier: MIT
// The module's calls as the page and node use them, over the plain exports of bindings.cpp:
//   Command1_Click()      -> the arithmetic fault's message, or ''
//   planTable(text)       -> {status, output (text), message}
//   planTableBytes(bytes) -> {status, output (Uint8Array), message}
// status 0: the planned table, message ''; status 2: the refusal message, output empty.
Module['Command1_Click'] = function () {
  return UTF8ToString(_bindora_command1_click());
};

// The planner on bytes; the result is copied out of the module's memory, which it outlives.
function bindoraPlan(bytes) {
  const input = _malloc(bytes.length + 1);
  let status;
  try {
    HEAPU8.set(bytes, input);
    status = _bindora_plan_table(input, bytes.length);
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

Module['planTable'] = function (text) {
  const planned = bindoraPlan(new TextEncoder().encode(text));
  const decoded = new TextDecoder().decode(planned.result);
  if (planned.status === 0) return { status: 0, output: decoded, message: '' };
  return { status: planned.status, output: '', message: decoded };
};
