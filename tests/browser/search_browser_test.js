// The search page of the examples in headless chromium, opened from file://:
// typing, ranking, the kind filter, keyboard, deep links, the way back to the
// index, hostile names shown as text, and every result linking where the
// master index links.
//
//   ZTRFX_BIN=build node --test tests/browser/search_browser_test.js
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launch, typeQuery, results } = require('./browser.js');

const root = path.resolve(__dirname, '../..');
const bin = path.resolve(process.env.ZTRFX_BIN || path.join(root, 'build'));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'ztrfx-browser-'));

// A copy of an example with its _index and its _search.
function prepare(flavour) {
  const dir = path.join(work, flavour);
  fs.cpSync(path.join(root, 'examples', flavour), dir, { recursive: true });
  execFileSync(path.join(bin, flavour === 'cpp' ? 'ztRFXData' : 'idlRFXData'), [dir], { stdio: 'ignore' });
  execFileSync(path.join(bin, 'ztRFXSearch'), flavour === 'cpp' ? [dir] : ['--idl', dir], { stdio: 'ignore' });
  return dir;
}

// Object-index files of hostile names, for the text-only check.
function prepareHostile() {
  const dir = path.join(work, 'hostile');
  fs.mkdirSync(path.join(dir, '_xml', 'fwIdx'), { recursive: true });
  const names = ['&lt;img src=x onerror=&quot;window.pwned=1&quot;&gt;', '&lt;/script&gt;&lt;b&gt;Bold',
    'Quote&quot;s\'s', 'Back\\slash', 'Line&#x2028;Sep', 'Tab&#9;Name'];
  const xml = '<objectIndex><fw name="HostileFw"/>' +
    names.map((n, i) => `<class name="${n}" id="${i}" htmlFileName="Page${i}"/>`).join('') + '</objectIndex>';
  fs.writeFileSync(path.join(dir, '_xml', 'fwIdx', 'Hostile.xml'), xml);
  execFileSync(path.join(bin, 'ztRFXSearch'), [dir], { stdio: 'ignore' });
  return dir;
}

let browser, cpp, idl, hostile;

test.before(async () => {
  cpp = prepare('cpp');
  idl = prepare('idl');
  hostile = prepareHostile();
  browser = await launch();
});

test.after(async () => {
  if (browser) await browser.close();
  fs.rmSync(work, { recursive: true, force: true });
});

async function open(dir, query = '') {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto('file://' + dir + '/_search/search.htm' + query);
  await page.waitForFunction(() => window.ZS && window.ZS.ready);
  return page;
}

test('prefix matches are case-insensitive, exact first, then alphabetical', async () => {
  const page = await open(cpp);
  await typeQuery(page, 'getl');
  assert.deepStrictEqual((await results(page)).map((r) => [r.name, r.kind, r.container]), [['GetLength', 'method', 'GeoCurve']]);
  await typeQuery(page, 'GeoCurve');
  const names = (await results(page)).map((r) => r.name);
  assert.strictEqual(names[0], 'GeoCurve');
  assert.deepStrictEqual(names.slice(1), ['GeoCurveList']);
  assert.strictEqual(await page.$eval('#status', (e) => e.textContent), '2 matches.');
  await typeQuery(page, 'GEOCURVE');
  assert.deepStrictEqual((await results(page)).map((r) => r.name), ['GeoCurve', 'GeoCurveList']);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('camel humps: abbreviations and mixed-case pieces come after prefix matches', async () => {
  const page = await open(cpp);
  await typeQuery(page, 'GCL');
  assert.deepStrictEqual((await results(page)).map((r) => r.name), ['GeoCurveList']);
  await typeQuery(page, 'GeTriMe');
  assert.deepStrictEqual((await results(page)).map((r) => r.name), ['GeoTriangleMesh']);
  await typeQuery(page, 'gi');
  const names = (await results(page)).map((r) => r.name);
  assert.deepStrictEqual(names, ['GeoIndex', 'GeoIntersect', 'GeoInvalidArgument']);
  await page.close();
});

test('qualified queries with :: and with a dot', async () => {
  const page = await open(cpp);
  for (const q of ['GeoCurve::Ev', 'geocurve.ev']) {
    await typeQuery(page, q);
    const r = await results(page);
    assert.deepStrictEqual(r.map((x) => [x.name, x.container, x.href]),
      [['Evaluate', 'GeoCurve', '../GeoCurves/GeoCurve.htm#Evaluate'],
        ['Evaluate', 'GeoCurve', '../GeoCurves/GeoCurve.htm#Evaluate']], q);
  }
  await typeQuery(page, 'GeoCurve::');
  assert.deepStrictEqual((await results(page)).map((x) => x.name), ['Evaluate', 'Evaluate', 'GeoContinuity', 'GetLength']);
  await page.close();
});

test('a class is found under its kind word; the kind filter narrows the results', async () => {
  const page = await open(cpp);
  await typeQuery(page, 'Geo');
  const all = await results(page);
  assert.ok(all.length > 10);
  assert.deepStrictEqual(all.find((r) => r.name === 'GeoCurveList').kind, 'collection');
  await page.select('#kind', 'define');
  await page.waitForFunction(() => window.ZS.last.kind === 'define');
  assert.deepStrictEqual((await results(page)).map((r) => [r.name, r.kind]),
    [['GEO_TOLERANCE', 'define'], ['GEO_VERSION', 'define']]);
  const options = await page.$$eval('#kind option', (o) => o.map((x) => x.value));
  assert.ok(!options.includes('property'), 'only kinds the index holds are offered');
  await page.close();
});

test('a query that matches nothing says so', async () => {
  const page = await open(cpp);
  const last = await typeQuery(page, 'Zebra');
  assert.strictEqual(last.result.total, 0);
  assert.strictEqual(await page.$eval('#status', (e) => e.textContent), 'No match.');
  assert.strictEqual((await results(page)).length, 0);
  await page.close();
});

test('keyboard: arrows move, Enter opens the selected result, Escape clears', async () => {
  const page = await open(cpp);
  await typeQuery(page, 'GetRadius');
  await typeQuery(page, 'Get');
  let r = await results(page);
  assert.ok(r[0].selected);
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowUp');
  r = await results(page);
  assert.deepStrictEqual(r.map((x) => x.selected).indexOf(true), 1);
  const target = r[1].href;
  await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
  assert.strictEqual(page.url(), 'file://' + path.join(cpp, '_search', target).replace('#', '#'));
  assert.ok(fs.existsSync(path.join(cpp, '_search', target.split('#')[0])));
  await page.goBack();
  await page.waitForFunction(() => window.ZS && window.ZS.ready);
  await typeQuery(page, 'Get');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.ZS.last.query === '');
  assert.strictEqual(await page.$eval('#q', (e) => e.value), '');
  assert.strictEqual((await results(page)).length, 0);
  await page.close();
});

test('a deep link opens with its results; the page links back to the index', async () => {
  const page = await open(cpp, '?q=GeoLine');
  await page.waitForFunction(() => window.ZS.last && window.ZS.last.query === 'GeoLine');
  assert.deepStrictEqual((await results(page)).map((r) => r.name), ['GeoLine']);
  assert.strictEqual(await page.$eval('#q', (e) => e.value), 'GeoLine');
  const back = await page.$eval('#back', (a) => a.getAttribute('href'));
  assert.strictEqual(back, '../_index/main.htm');
  assert.ok(fs.existsSync(path.join(cpp, '_search', back)));
  const filtered = await open(cpp, '?q=Geo&kind=enum');
  await filtered.waitForFunction(() => window.ZS.last && window.ZS.last.query === 'Geo');
  assert.deepStrictEqual((await results(filtered)).map((r) => r.name), ['GeoContinuity', 'GeoOrientation']);
  await page.close();
  await filtered.close();
});

// Every record, through the queries of every first character, against the
// links of the master index of the same tree.
for (const [label, master] of [['cpp', 'MasterIdx.htm'], ['idl', 'PYQMasterIdx.htm']]) {
  test(`every result of the ${label} example links to a target of its master index`, async () => {
    const dir = label === 'cpp' ? cpp : idl;
    const index = fs.readFileSync(path.join(dir, '_index', master), 'latin1');
    const targets = new Set([...index.matchAll(/href="(\.\.\/[^"]*)"/g)].map((m) => m[1]));
    const page = await open(dir);
    const hrefs = new Set();
    for (const c of 'abcdefghijklmnopqrstuvwxyz_0123456789') {
      await typeQuery(page, c);
      for (const r of await results(page)) hrefs.add(r.href);
    }
    assert.ok(hrefs.size > 15, 'the queries reached the records');
    const missing = [...hrefs].filter((h) => !targets.has(h));
    assert.deepStrictEqual(missing, []);
    await page.close();
  });
}

test('hostile names are shown as text and run nothing', async () => {
  const page = await open(hostile);
  for (const q of ['<', 'Quote', 'Back', 'Line', 'Tab']) {
    await typeQuery(page, q);
  }
  await typeQuery(page, '<');
  const r = await results(page);
  assert.deepStrictEqual(r.map((x) => x.name).sort(),
    ['</script><b>Bold', '<img src=x onerror="window.pwned=1">']);
  assert.strictEqual(await page.evaluate(() => window.pwned), undefined);
  assert.strictEqual(await page.$$eval('#results img, #results b, #results script', (e) => e.length), 0);
  await typeQuery(page, 'Line');
  assert.deepStrictEqual((await results(page)).map((x) => x.name), ['Line\u2028Sep']);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});
