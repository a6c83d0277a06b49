// SPDX-License-Identifier: MIT
// The last of the page's scripts: everything is wired. The script after the page's own shows
// the core-failure message only without this mark (a browser that could not run them).
'use strict';
document.documentElement.dataset.wired = 'true';
