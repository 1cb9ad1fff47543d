// Browser benchmark of the search page on a written _search (the benchmark
// corpus): headless chromium opens search.htm from file://, and the query set
// is typed one keystroke at a time in a fresh page per query. Prints one JSON
// object: start-up bytes, per query the files and bytes its last keystroke
// needed and every keystroke's time from the input event to the results
// drawn and painted.
//
//   node bench/search_bench.js DOC_DIRECTORY
'use strict';

const fs = require('fs');
const path = require('path');
const vm = require('vm');
const { launch } = require('../tests/browser/browser.js');
const ZS = require('../src/search/assets/search.js');

const doc = path.resolve(process.argv[2]);
const search = path.join(doc, '_search');
const size = (file) => fs.statSync(path.join(search, file)).size;

function readData(id) {
  let out;
  vm.runInNewContext(fs.readFileSync(path.join(search, 'data', id + '.js'), 'latin1'),
    { ZS: { got: (i, d) => { out = d; } } });
  return out;
}

// Queries drawn from the index itself, so that they match: a name of three
// humps or more (its initials, typed in capitals), a member and its container.
function middleBlock(set) {
  const blocks = fs.readdirSync(path.join(search, 'data', set)).filter((f) => f.startsWith('b')).length;
  return readData(set + '/b' + Math.floor(blocks / 3));
}

function querySet() {
  const records = middleBlock('n');
  const humped = records.find((r) => ZS.humps(r[0]).length >= 3);
  const hump = ZS.humps(humped[0]).slice(0, 3).map((h) => h[0].toUpperCase()).join('');
  const member = middleBlock('q').find((r) => r.length > 4 && r[4].length > 3);
  return [
    ['single letter', 'g'], ['single letter', 's'], ['single letter', 'c'], ['single letter', 'x'],
    ['two letters', 'ge'], ['two letters', 'se'], ['two letters', 'cu'],
    ['common prefix', 'Get'],
    ['hump', hump],
    ['qualified name', member[4] + '::' + member[0].slice(0, 3)],
    ['no match', 'Qzxv'],
  ];
}

(async () => {
  const startup = ['search.htm', 'search.js', 'search.css', 'index.js'];
  const out = {
    startupFiles: Object.fromEntries(startup.map((f) => [f, size(f)])),
    startupBytes: startup.reduce((t, f) => t + size(f), 0),
    queries: [],
  };
  const browser = await launch();
  try {
    for (const [label, text] of querySet()) {
      const page = await browser.newPage();
      const loaded = [];
      page.on('request', (r) => loaded.push(r.url()));
      await page.goto('file://' + search + '/search.htm');
      await page.waitForFunction(() => window.ZS && window.ZS.ready);
      const atStart = loaded.filter((u) => !u.includes('/data/')).map((u) => path.basename(u));
      const keystrokes = [];
      await page.focus('#q');
      for (let i = 0; i < text.length; i++) {
        await page.keyboard.type(text[i]);
        const typed = text.slice(0, i + 1);
        await page.waitForFunction((q) => window.ZS.last && window.ZS.last.query === q &&
          (window.ZS.last.painted !== undefined || window.ZS.last.error), { timeout: 30000 }, typed);
        const last = await page.evaluate(() => window.ZS.last);
        if (last.error) throw new Error(typed + ': ' + last.error);
        keystrokes.push({ typed, drawnMs: last.ms, paintedMs: last.painted, files: last.files });
      }
      const final = keystrokes[keystrokes.length - 1];
      const files = [...new Set(final.files)];
      const bytes = files.reduce((t, id) => t + fs.statSync(path.join(search, 'data', id + '.js')).size, 0);
      const result = await page.evaluate(() => window.ZS.last.result);
      out.queries.push({
        label, text, files, bytes, total: result.total, shown: result.shown,
        startupRequests: atStart,
        sessionBytes: [...new Set(keystrokes.flatMap((k) => k.files))]
          .reduce((t, id) => t + fs.statSync(path.join(search, 'data', id + '.js')).size, 0),
        keystrokes: keystrokes.map((k) => ({ typed: k.typed, drawnMs: +k.drawnMs.toFixed(2),
          paintedMs: +k.paintedMs.toFixed(2) })),
      });
      await page.close();
    }
  } finally {
    await browser.close();
  }
  console.log(JSON.stringify(out, null, 1));
})().catch((e) => { console.error(e); process.exit(1); });
