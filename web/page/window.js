// SPDX-License-Identifier: MIT
// The window's handlers in the page. The calculation and "Clear all" run in the WebAssembly
// core (Command1_Click and Label11_Click there read and write the boxes); this script only wires
// events to them, moves the focus and starts the core. The page's other scripts reach the core through `bindoraPage`.
'use strict';
const bindoraPage = (function () {
    const byId = (id) => document.getElementById(id);

    // A view narrower than the window scales the window down to the view's width (window.css,
    // data-narrow): the style sheet cannot divide the view's width by the window's to get the
    // factor, so it comes from here, before the first paint and after every resize. The view's
    // width leaves out a vertical scroll bar, which would otherwise make the page scroll sideways.
    const root = document.documentElement;
    const windowWidth = byId('Form1').offsetWidth;
    const fitWindow = () => {
        const scale = Math.min(1, root.clientWidth / windowWidth);
        if (scale < 1) {
            root.style.setProperty('--window-scale', String(scale));
            root.dataset.narrow = 'true';
        } else {
            root.style.removeProperty('--window-scale');
            delete root.dataset.narrow;
        }
    };
    fitWindow();
    window.addEventListener('resize', fitWindow);

    // The style sheet centres the lines above the window and the window area across the view on
    // whole pixels with round(); a browser without it gets the same place from here, before the
    // first paint and after every resize.
    if (!(window.CSS && CSS.supports && CSS.supports('left', 'round(down, 1px, 1px)'))) {
        const centred = [byId('welcome'), byId('stage')];
        const centre = () => {
            for (const element of centred) {
                // A scaled window fills the view's width from its left edge.
                const left = root.dataset.narrow ? 0 : Math.floor((window.innerWidth - element.offsetWidth) / 2);
                element.style.left = Math.max(0, left) + 'px';
            }
        };
        centre();
        window.addEventListener('resize', centre);
    }

    // The thumbnails from the curve table's rows: top and bottom pixel per column, in the curve
    // table's colours.
    function drawThumbnail(canvas) {
        const runs = canvas.dataset.runs.split(',').map(Number);
        // Kept in memory rather than on the graphics processor: four small pictures drawn once, and
        // such a canvas is made in about half the time, before the first paint.
        const g = canvas.getContext('2d', { alpha: false, willReadFrequently: true });
        g.imageSmoothingEnabled = false;
        g.fillStyle = canvas.dataset.paper;
        g.fillRect(0, 0, canvas.width, canvas.height);
        g.fillStyle = canvas.dataset.ink;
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
    function Text967_GotFocus() {
        selectWholeText(byId('Text967'));
    }
    function Text975_GotFocus() {
        selectWholeText(byId('Text975'));
    }
    function Text966_GotFocus() {
        selectWholeText(byId('Text966'));
    }
    function Text976_GotFocus() {
        selectWholeText(byId('Text976'));
    }
    function Text957_GotFocus() {
        selectWholeText(byId('Text957'));
    }

    // A mouse press that brings the focus would place the caret after the focus handler ran;
    // selecting again when the button is released keeps the whole text selected. The release's
    // own default is cancelled too: in WebKit it would put the caret at the click point again,
    // because the press landed inside the selection the focus made.
    function onGotFocus(id, handler) {
        const box = byId(id);
        let focusedByPress = false;
        box.addEventListener('focus', handler);
        box.addEventListener('mousedown', () => {
            focusedByPress = document.activeElement !== box;
        });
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

    function Label5_Click() {
        const picture = byId('Picture5');
        const image = picture.querySelector('img[data-src]');
        if (image) {
            image.src = image.dataset.src;
            image.removeAttribute('data-src');
        }
        picture.hidden = false;
    }
    function Picture5_Click() {
        byId('Picture5').hidden = true;
    }
    byId('Label5').addEventListener('click', Label5_Click);
    byId('Picture5').addEventListener('click', Picture5_Click);

    // The labels that run a handler ("Clear all", "About") are buttons to the keyboard: Enter
    // runs one as it is pressed, Space as it is released, as a button does. The window has no key
    // for them; the page's keyboard users need one.
    const commands = [...byId('Form1').querySelectorAll('.label.command')];
    for (const command of commands) {
        // A mouse press leaves the focus where it was, as the window's labels do.
        command.addEventListener('mousedown', (event) => event.preventDefault());
        command.addEventListener('keydown', (event) => {
            if (event.key === 'Enter' || event.key === ' ') event.preventDefault();
            if (event.key === 'Enter' && !event.repeat) command.click();
        });
        command.addEventListener('keyup', (event) => {
            if (event.key === ' ') command.click();
        });
    }
    // Opened from the keyboard, the About picture takes the focus, so that the next key can close
    // it: Enter, Space or Escape, as a click does, and the focus goes back to "About".
    byId('Label5').addEventListener('keyup', (event) => {
        if (event.key === ' ' && !byId('Picture5').hidden) byId('Picture5').focus();
    });
    byId('Label5').addEventListener('keydown', (event) => {
        if (event.key === 'Enter' && !byId('Picture5').hidden) byId('Picture5').focus();
    });
    // Space closes it as it is released, so that its release does not open it again from "About".
    const closeAbout = () => {
        Picture5_Click();
        byId('Label5').focus();
    };
    byId('Picture5').addEventListener('keydown', (event) => {
        if (event.key !== 'Enter' && event.key !== ' ' && event.key !== 'Escape') return;
        event.preventDefault();
        if (event.key !== ' ' && !event.repeat) closeAbout();
    });
    byId('Picture5').addEventListener('keyup', (event) => {
        if (event.key === ' ') closeAbout();
    });

    // "Calculate" is neither the default nor the cancel button: Enter does not press it.
    byId('Command1').addEventListener('keydown', (event) => {
        if (event.key === 'Enter') event.preventDefault();
    });

    // Tab and Shift+Tab go round the window's own stops in the window's order (data-tab; the
    // markup is in reading order). Tab from the last stop goes on to the first control below the
    // window, and Shift+Tab from there comes back to it; below the window the keyboard follows
    // the page's own order. Only a page with nothing to focus below the window goes round from
    // the last stop to the first, as the window itself does. After the window's stops come the
    // labels that run a handler, in the window's reading order, except while the About picture
    // covers them.
    function windowStops() {
        const stops = [];
        for (const element of byId('Form1').querySelectorAll('[data-tab]')) {
            if (element.closest('[hidden]')) continue;
            if (element.type === 'radio' && !element.checked) continue;
            stops.push(element);
        }
        stops.sort((a, b) => a.dataset.tab - b.dataset.tab);
        return byId('Picture5').hidden ? [...stops, ...commands] : stops;
    }
    // The first control below the window that Tab reaches in the page's own order: shown, enabled
    // and not taken out of the order.
    const focusable = 'input, select, textarea, button, a[href], summary, [tabindex]';
    function firstBelowWindow() {
        for (const element of byId('belowWindow').querySelectorAll(focusable)) {
            if (element.tabIndex < 0 || element.disabled || element.closest('[hidden], [inert]')) continue;
            // A summary is focusable only as its details' own first summary.
            if (element.tagName === 'SUMMARY' && element.parentElement.querySelector('summary') !== element) continue;
            if (element.getClientRects().length === 0 || getComputedStyle(element).visibility !== 'visible') continue;
            return element;
        }
        return null;
    }
    // WebKitGTK reports the key of Shift+Tab as "Unidentified"; its code is still "Tab".
    const isTab = (event) => event.key === 'Tab' || (event.key === 'Unidentified' && event.code === 'Tab');
    document.addEventListener('keydown', (event) => {
        if (!isTab(event) || event.altKey || event.ctrlKey || event.metaKey) return;
        if (dialog.open) return;
        const stops = windowStops();
        const active = document.activeElement;
        // From nowhere (the page itself) the round starts at its first stop or, backwards, its last.
        if (!active || active === document.body) {
            event.preventDefault();
            stops[event.shiftKey ? stops.length - 1 : 0].focus();
            return;
        }
        const at = stops.indexOf(active);
        if (at < 0) {
            // Back from the first control below the window into the window, at its last stop.
            if (event.shiftKey && active === firstBelowWindow()) {
                event.preventDefault();
                stops[stops.length - 1].focus();
            }
            return;
        }
        if (!event.shiftKey && at === stops.length - 1) {
            const below = firstBelowWindow();
            if (below) {
                event.preventDefault();
                below.focus();
                return;
            }
        }
        const next = event.shiftKey ? (at + stops.length - 1) % stops.length : (at + 1) % stops.length;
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

    // The core: the WebAssembly module lies in the page as text after the window's markup, which
    // the browser lays out and paints while the module compiles off the main thread. Until it is
    // ready, a click on "Calculate" or "Clear all" and a chosen table wait for it; if it cannot
    // start, the message over the window says so, and "Calculate", "Clear all" and "Plan a table"
    // say the same.
    const coreFailure = byId('coreFailure');
    const coreFailureMessage = coreFailure.textContent;
    let core = null;

    // The bytes are decoded and handed to the browser's compiler first, which works off the main
    // thread where it can; the loader (the module's own script, with the bytes taken out) then
    // instantiates the compiled module.
    function moduleBytes(base64) {
        if (Uint8Array.fromBase64) return Uint8Array.fromBase64(base64);
        const text = atob(base64);
        const bytes = new Uint8Array(text.length);
        for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
        return bytes;
    }
    // The compiled module, also handed to the planner's worker so that it need not compile again.
    let coreCompiled = null;
    function startCore() {
        const compiling = WebAssembly.compile(moduleBytes(byId('bindoraWasm').textContent));
        coreCompiled = compiling;
        const createBindoraCore = new Function(byId('bindoraCore').textContent + '\nreturn createBindoraCore;')();
        return new Promise((resolve, reject) => {
            createBindoraCore({
                instantiateWasm(imports, receiveInstance) {
                    compiling
                        .then((module) => WebAssembly.instantiate(module, imports))
                        .then((instance) => receiveInstance(instance))
                        .catch(reject);
                    return {};
                },
            }).then(resolve, reject);
        });
    }
    // Started at once (a browser without WebAssembly, or one refusing this module, lands in the
    // failure branch); the page's own work up to its first paint runs while the module compiles.
    let coreSettled = false;
    const coreStarted = new Promise((resolve) => resolve(startCore())).then(
        (ready) => {
            core = ready;
            coreSettled = true;
            document.documentElement.dataset.ready = 'true';
            performance.mark('bindora-ready');
            return ready;
        },
        (error) => {
            coreSettled = true;
            coreFailure.hidden = false;
            throw error;
        },
    );
    coreStarted.catch(() => {});

    // data-held-for-core on the page's root counts the actions (a click on "Calculate" or "Clear
    // all", a table) that came before the core had started and wait for it: the page's own word, for tests, that
    // it has taken them up and done all it does before the core is there.
    let heldForCore = 0;
    function whenCoreStarted() {
        if (!coreSettled) document.documentElement.dataset.heldForCore = String(++heldForCore);
        return coreStarted;
    }

    // In the page's message box where the browser has one. Several clicks held for the core say
    // it once: the box is modal, so while it is open it is the message already shown.
    function sayCoreFailure() {
        if (dialog.open) return;
        if (typeof dialog.showModal === 'function') showFault(coreFailureMessage);
        else window.alert(coreFailureMessage);
    }

    // A click on "Calculate" or "Clear all" before the core is ready is kept and runs as soon as
    // it is, on the boxes as they stand then, in the order the user clicked. The same click again
    // right after adds nothing: it would find the same boxes. Where the core cannot start, each
    // held click says so.
    let lastHeld = null;
    function withCore(action) {
        if (core) {
            action();
            return;
        }
        if (lastHeld === action) return;
        lastHeld = action;
        whenCoreStarted().then(
            () => {
                lastHeld = null;
                action();
            },
            () => {
                lastHeld = null;
                sayCoreFailure();
            },
        );
    }

    function calculate() {
        const fault = core.Command1_Click();
        // The parts below the window follow every click; they ask the module what it decided.
        document.dispatchEvent(new CustomEvent('bindora-calculated'));
        if (fault) showFault(fault);
    }
    function clearAll() {
        core.Label11_Click();
        byId('Text967').focus();
        // The parts below the window follow once the window is cleared.
        document.dispatchEvent(new CustomEvent('bindora-cleared'));
    }
    function Command1_Click() {
        withCore(calculate);
    }
    function Label11_Click() {
        withCore(clearAll);
    }
    byId('Command1').addEventListener('click', Command1_Click);
    byId('Label11').addEventListener('click', Label11_Click);

    // Text onto the clipboard: through the copy event, which every engine allows on a click and
    // from a page opened as a file too, else through the asynchronous clipboard where there is
    // one. Settles with whether the text was copied.
    function copyText(text) {
        let copied = false;
        const onCopy = (event) => {
            event.clipboardData.setData('text/plain', text);
            event.preventDefault();
            copied = true;
        };
        document.addEventListener('copy', onCopy);
        try {
            copied = document.execCommand('copy') && copied;
        } catch (error) {
            copied = false;
        } finally {
            document.removeEventListener('copy', onCopy);
        }
        if (copied) return Promise.resolve(true);
        if (!(navigator.clipboard && navigator.clipboard.writeText)) return Promise.resolve(false);
        return navigator.clipboard.writeText(text).then(
            () => true,
            () => false,
        );
    }

    // What the scripts for the parts below the window use. The core's promises settle once it is
    // ready or has failed to start (whenCoreStarted for an action that waits for it); the compiled
    // module is for workers that run the core too.
    return Object.freeze({
        byId,
        coreStarted,
        whenCoreStarted,
        copyText,
        // The plan of the last click (a click has reached the core before anyone asks).
        plan: (settings) => core.plan(settings),
        // The click kept in the day's list (once per click).
        keepCalculation: (settings) => core.keepCalculation(settings),
        planText: (settings) => core.planText(settings),
        compiledCore: () => coreCompiled,
        coreFailureMessage,
    });
})();
