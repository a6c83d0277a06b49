// SPDX-License-Identifier: MIT
// The window's handlers in the page. The calculation itself runs in the WebAssembly core
// (Command1_Click there reads and writes the boxes); this script only wires events to it.
'use strict';
(function () {
  const byId = (id) => document.getElementById(id);

  // The order in which "Clear all" empties the boxes.
  const clearingOrder = ['Text967', 'Text975', 'Text966', 'Text956', 'Text976', 'Text957', 'Text965'];
  const white = '#FFFFFF';

  // The thumbnails from the curve table's rows: top and bottom pixel per column.
  function drawThumbnail(canvas) {
    const runs = canvas.dataset.runs.split(',').map(Number);
    const g = canvas.getContext('2d', { alpha: false });
    g.imageSmoothingEnabled = false;
    g.fillStyle = '#FFFFFF';
    g.fillRect(0, 0, canvas.width, canvas.height);
    g.fillStyle = '#0000FF';
    for (let x = 0; 2 * x + 1 < runs.length; ++x) {
      const top = runs[2 * x];
      g.fillRect(x, top, 1, runs[2 * x + 1] - top + 1);
    }
  }
  for (const canvas of document.querySelectorAll('.picture > canvas')) drawThumbnail(canvas);

  // SelStart 0, then SelLength the length of the text: the next key replaces the whole value.
  function selectWholeText(box) {
    box.setSelectionRange(0, box.value.length);
  }
  function Text967_GotFocus() { selectWholeText(byId('Text967')); }
  function Text975_GotFocus() { selectWholeText(byId('Text975')); }
  function Text966_GotFocus() { selectWholeText(byId('Text966')); }
  function Text976_GotFocus() { selectWholeText(byId('Text976')); }
  function Text957_GotFocus() { selectWholeText(byId('Text957')); }

  // A mouse press that brings the focus would place the caret after the focus handler ran;
  // selecting again when the button is released keeps the whole text selected. The release's
  // own default is cancelled too: in WebKit it would put the caret at the click point again,
  // because the press landed inside the selection the focus made.
  function onGotFocus(id, handler) {
    const box = byId(id);
    let focusedByPress = false;
    box.addEventListener('focus', handler);
    box.addEventListener('mousedown', () => { focusedByPress = document.activeElement !== box; });
    box.addEventListener('mouseup', (event) => {
      if (focusedByPress) {
        handler();
        event.preventDefault();
      }
      focusedByPress = false;
    });
  }
  onGotFocus('Text967', Text967_GotFocus);
  onGotFocus('Text975', Text975_GotFocus);
  onGotFocus('Text966', Text966_GotFocus);
  onGotFocus('Text976', Text976_GotFocus);
  onGotFocus('Text957', Text957_GotFocus);

  function Label11_Click() {
    byId('Label13').textContent = '';
    for (const id of clearingOrder) byId(id).value = '';
    // Removes the red marking; the text colour stays until the next assessment sets it.
    byId('Text956').style.backgroundColor = white;
    byId('Text965').style.backgroundColor = white;
    byId('Text967').focus();
  }
  function Label5_Click() {
    const picture = byId('Picture5');
    const image = picture.querySelector('img[data-src]');
    if (image) {
      image.src = image.dataset.src;
      image.removeAttribute('data-src');
    }
    picture.hidden = false;
  }
  function Picture5_Click() { byId('Picture5').hidden = true; }
  byId('Label11').addEventListener('click', Label11_Click);
  byId('Label5').addEventListener('click', Label5_Click);
  byId('Picture5').addEventListener('click', Picture5_Click);

  // "Calculate" is neither the default nor the cancel button: Enter does not press it.
  byId('Command1').addEventListener('keydown', (event) => {
    if (event.key === 'Enter') event.preventDefault();
  });

  // Tab and Shift+Tab go round the window's own stops, as in the window: from the last one
  // back to the first and the other way. The planner below lies outside that round; it is
  // reached with the mouse, by dropping a file, or with its access key.
  function windowStops() {
    const stops = [];
    for (const element of byId('Form1').querySelectorAll('[tabindex]')) {
      if (element.tabIndex <= 0 || element.closest('[hidden]')) continue;
      if (element.type === 'radio' && !element.checked) continue;
      stops.push(element);
    }
    return stops.sort((a, b) => a.tabIndex - b.tabIndex);
  }
  // WebKitGTK reports the key of Shift+Tab as "Unidentified"; its code is still "Tab".
  const isTab = (event) => event.key === 'Tab' || (event.key === 'Unidentified' && event.code === 'Tab');
  document.addEventListener('keydown', (event) => {
    if (!isTab(event) || event.altKey || event.ctrlKey || event.metaKey) return;
    if (dialog.open) return;
    const stops = windowStops();
    const at = stops.indexOf(document.activeElement);
    if (at < 0) return;
    const next = event.shiftKey ? (at === 0 ? stops.length - 1 : -1) : (at === stops.length - 1 ? 0 : -1);
    if (next < 0) return;
    event.preventDefault();
    stops[next].focus();
  });

  // The fault report: modal, and the focus goes back where it was when it closes.
  const dialog = byId('faultDialog');
  let focusBeforeFault = null;
  function showFault(message) {
    focusBeforeFault = document.activeElement;
    byId('faultMessage').textContent = message;
    dialog.showModal();
  }
  byId('faultClose').addEventListener('click', () => dialog.close());
  dialog.addEventListener('close', () => {
    // The close event comes a task after the dialog closed: a box clicked into since then
    // keeps the focus (the browser may already have put it back where it was).
    const active = document.activeElement;
    if (active && active !== document.body && !dialog.contains(active)) return;
    const target = focusBeforeFault && focusBeforeFault.isConnected ? focusBeforeFault : byId('Text967');
    target.focus();
  });

  // "Plan a table": a chosen or dropped CSV file through the same planner, saved as a download.
  const planMessage = byId('planMessage');
  const planDownload = byId('planDownload');
  let plannedUrl = null;
  function plannedName(fileName) {
    return fileName.replace(/\.[^.]*$/, '') + '-planned.csv';
  }
  async function planFile(core, file) {
    planMessage.textContent = '';
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      planMessage.textContent = 'Cannot read ' + file.name + '. Nothing was saved.';
      return;
    }
    const result = core.planTableBytes(bytes);
    if (result.status !== 0) {
      planMessage.textContent = file.name + ': ' + result.message + '. Nothing was saved.';
      return;
    }
    if (plannedUrl) URL.revokeObjectURL(plannedUrl);
    plannedUrl = URL.createObjectURL(new Blob([result.output], { type: 'text/csv' }));
    planDownload.href = plannedUrl;
    planDownload.download = plannedName(file.name);
    planDownload.click();
    planMessage.textContent = 'Planned ' + file.name + ', saved as ' + planDownload.download + '.';
  }

  function wirePlanner(core) {
    const input = byId('planFile');
    input.addEventListener('change', () => {
      const file = input.files[0];
      input.value = '';
      if (file) planFile(core, file);
    });
    const zone = byId('planner');
    zone.addEventListener('dragover', (event) => {
      event.preventDefault();
      zone.classList.add('dropping');
    });
    zone.addEventListener('dragleave', () => zone.classList.remove('dropping'));
    zone.addEventListener('drop', (event) => {
      event.preventDefault();
      zone.classList.remove('dropping');
      const file = event.dataTransfer.files[0];
      if (file) planFile(core, file);
    });
  }
  // Alt+P brings the focus to the file chooser, which the window's Tab round never reaches.
  document.addEventListener('keydown', (event) => {
    if (event.altKey && !event.ctrlKey && !event.metaKey && event.code === 'KeyP') {
      event.preventDefault();
      byId('planFile').focus();
    }
  });
  // A file dropped beside the drop zone must not replace the page and what was typed in it.
  window.addEventListener('dragover', (event) => event.preventDefault());
  window.addEventListener('drop', (event) => event.preventDefault());

  // Made at the top of the page; a module still compiling gives its promise instead.
  Promise.resolve(bindoraCoreLoading.ready || bindoraCoreLoading).then((core) => {
    function Command1_Click() {
      const fault = core.Command1_Click();
      if (fault) showFault(fault);
    }
    byId('Command1').addEventListener('click', Command1_Click);
    wirePlanner(core);
    document.documentElement.dataset.ready = 'true';
    performance.mark('bindora-ready');
  });
})();
