// SPDX-License-Identifier: MIT
// "Plan a table": a chosen or dropped table through the same planner as bindora-batch, in a
// worker so that the window answers while a large table is planned.
'use strict';
(function () {
  const { byId, coreStarted, coreFailureMessage } = bindoraPage;

  const planMessage = byId('planMessage');
  const planDownload = byId('planDownload');
  const planProgressLine = byId('planProgressLine');
  const planProgress = byId('planProgress');
  // The worker copies the table into the module's memory, whose 32-bit addresses end at 2 GiB,
  // and holds the planned table (about three times the input) until it is saved.
  const planLimit = 512 * 1024 * 1024;
  // A plan that ends sooner than this shows no progress bar.
  const progressDelay = 250;
  let plannedUrl = null;
  let planning = null;  // the plan under way: { name, timer }
  let planWorker = null;

  function plannedName(fileName) {
    return fileName.replace(/\.[^.]*$/, '') + '-planned.csv';
  }
  function mebibytes(bytes) {
    return (bytes / 1048576).toFixed(bytes < 10485760 ? 1 : 0) + ' MiB';
  }

  // The worker's own code: the module's loader, then this function. Its first message brings
  // the compiled module; then it plans one table per message, reports its progress now and
  // then, and answers with the planned table as a Blob.
  function planWorkerMain() {
    let ready = null;
    self.onmessage = (event) => {
      if (!ready) {
        const compiled = event.data.module;
        ready = createBindoraCore({
          instantiateWasm(imports, receiveInstance) {
            WebAssembly.instantiate(compiled, imports).then((instance) => receiveInstance(instance));
            return {};
          },
        });
      }
      ready.then((core) => {
        const pieces = [];
        let reported = 0;
        const result = core.planTableInPieces(new Uint8Array(event.data.bytes),
          (piece) => pieces.push(piece),
          (done, total) => {
            const now = Date.now();
            if (now - reported < 100) return;
            reported = now;
            self.postMessage({ kind: 'progress', fraction: total ? done / total : 1 });
          });
        if (result.status !== 0) {
          self.postMessage({ kind: 'refused', status: result.status, message: result.message });
          return;
        }
        self.postMessage({ kind: 'planned', blob: new Blob(pieces, { type: 'text/csv' }) });
      }).catch((error) => {
        self.postMessage({ kind: 'refused', status: 3, message: String(error && error.message || error) });
      });
    };
  }
  function newPlanWorker() {
    const source = byId('bindoraCore').textContent + '\n;(' + planWorkerMain.toString() + ')();\n';
    const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
    try {
      return new Worker(url);
    } finally {
      URL.revokeObjectURL(url);
    }
  }
  function endPlanWorker() {
    if (planWorker) planWorker.terminate();
    planWorker = null;
  }

  function say(text) {
    planMessage.textContent = text;
  }
  // aria-busy tells screen readers (and the page's tests) that the message is not final yet.
  function endPlanning() {
    if (planning) clearTimeout(planning.timer);
    planning = null;
    planProgressLine.hidden = true;
    byId('planner').removeAttribute('aria-busy');
  }
  byId('planCancel').addEventListener('click', () => {
    if (!planning) return;
    const name = planning.name;
    // The worker is stopped where it is; the next table gets a fresh one.
    endPlanWorker();
    endPlanning();
    say('Planning ' + name + ' was cancelled. Nothing was saved.');
  });

  function offerPlanned(name, blob) {
    if (plannedUrl) URL.revokeObjectURL(plannedUrl);
    plannedUrl = URL.createObjectURL(blob);
    const saveAs = plannedName(name);
    planDownload.href = plannedUrl;
    planDownload.download = saveAs;
    planDownload.textContent = 'Save ' + saveAs;
    planDownload.hidden = false;
    // Browsers may block a download the user did not click for (after the first, after a drop,
    // or by policy); the link stays for that.
    planDownload.click();
    return 'Planned ' + name + ' (' + mebibytes(blob.size) + '). Your browser saves it as ' + saveAs +
      ' or asks where to; if nothing was saved, use the link "Save ' + saveAs + '".';
  }

  // `note` follows whatever the plan ends with (what became of other files dropped with it).
  function planBytes(name, buffer, note) {
    const sayAtEnd = (text) => say(text + note);
    planning = { name, timer: setTimeout(() => { planProgressLine.hidden = false; }, progressDelay) };
    planProgress.value = 0;
    if (!planWorker) {
      try {
        planWorker = newPlanWorker();
      } catch (error) {
        endPlanning();
        sayAtEnd(name + ': this browser cannot plan a table in the background (' + error.message +
          '). Nothing was saved.');
        return;
      }
    }
    const worker = planWorker;
    worker.onmessage = (event) => {
      const reply = event.data;
      if (worker !== planWorker || !planning) return;
      if (reply.kind === 'progress') {
        planProgress.value = reply.fraction;
        return;
      }
      endPlanning();
      if (reply.kind === 'planned') {
        sayAtEnd(offerPlanned(name, reply.blob));
      } else if (reply.status === 2) {
        sayAtEnd(name + ': ' + reply.message + '. Nothing was saved.');
      } else {
        // The module may be left in any state: the next table gets a fresh worker.
        endPlanWorker();
        sayAtEnd(name + ' could not be planned: ' + reply.message + '. Nothing was saved.');
      }
    };
    worker.onerror = (event) => {
      event.preventDefault();
      if (worker !== planWorker) return;
      endPlanWorker();
      endPlanning();
      sayAtEnd(name + ' could not be planned: the planner stopped (' +
        (event.message || 'an internal error') + '). Nothing was saved; the window and later tables are not affected.');
    };
    bindoraPage.compiledCore().then((module) => worker.postMessage({ module, bytes: buffer }, [buffer]));
  }

  async function planFile(file, note = '') {
    if (planning) {
      say(planning.name + ' is still being planned: wait for it or cancel it first.');
      return;
    }
    planDownload.hidden = true;
    if (file.size > planLimit) {
      say(file.name + ' is ' + mebibytes(file.size) + '; the page plans tables of up to ' +
        mebibytes(planLimit) + '. Nothing was planned. bindora-batch plans tables of any size.' + note);
      return;
    }
    try {
      await coreStarted;
    } catch (error) {
      say(coreFailureMessage + note);
      return;
    }
    say('Planning ' + file.name + '.');
    byId('planner').setAttribute('aria-busy', 'true');
    let buffer;
    try {
      buffer = await file.arrayBuffer();
    } catch (error) {
      byId('planner').removeAttribute('aria-busy');
      say('Cannot read ' + file.name + '. Nothing was saved.' + note);
      return;
    }
    planBytes(file.name, buffer, note);
  }
  // One table at a time: of several files dropped together the first is planned, and the
  // message says so of the others.
  function planFiles(files) {
    if (files.length === 0) return;
    const others = files.slice(1).map((f) => f.name);
    const note = others.length === 0 ? ''
      : ' ' + files.length + ' files were dropped; the page plans one table at a time, so ' +
        others.join(', ') + (others.length > 1 ? ' were' : ' was') + ' not planned.';
    planFile(files[0], note);
  }

  const planInput = byId('planFile');
  planInput.addEventListener('change', () => {
    const files = Array.from(planInput.files);
    planInput.value = '';
    planFiles(files);
  });
  const dropZone = byId('planner');
  dropZone.addEventListener('dragover', (event) => {
    event.preventDefault();
    dropZone.classList.add('dropping');
  });
  dropZone.addEventListener('dragleave', () => dropZone.classList.remove('dropping'));
  dropZone.addEventListener('drop', (event) => {
    event.preventDefault();
    dropZone.classList.remove('dropping');
    planFiles(Array.from(event.dataTransfer.files));
  });
  // Alt+P brings the focus to the file chooser, which the window's Tab round never reaches.
  document.addEventListener('keydown', (event) => {
    if (event.altKey && !event.ctrlKey && !event.metaKey && event.code === 'KeyP') {
      event.preventDefault();
      planInput.focus();
    }
  });
  // A file dropped beside the drop zone must not replace the page and what was typed in it.
  window.addEventListener('dragover', (event) => event.preventDefault());
  window.addEventListener('drop', (event) => event.preventDefault());
})();
