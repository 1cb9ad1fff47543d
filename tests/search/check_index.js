// Checks a written search index against the plain definition of a search:
// for many queries and every kind filter, the page's engine, which loads only
// directories, summaries and a few blocks, must give what a scan of every
// record gives (same results in the same order, same number of matches).
//
//   node check_index.js SEARCH_DIR BLOCK_BYTES
//
// Exit 0 when all agree; otherwise prints each difference and exits 1.
'use strict';

const fs = require('fs');
const path = require('path');
const vm = require('vm');
const ZS = require(path.join(__dirname, '../../src/search/assets/search.js'));

const dir = process.argv[2];
const blockBytes = Number(process.argv[3]);
let failures = 0;
function fail(message) {
  failures++;
  if (failures <= 30) console.log('FAIL ' + message);
}

// What one data file hands to ZS.got / ZS.config.
function readData(file) {
  let out;
  const sandbox = { ZS: { got: (id, data) => { out = data; }, config: (c) => { out = c; } } };
  const text = fs.readFileSync(file, 'latin1');
  if (/[^\x0a\x20-\x7e]/.test(text)) fail(file + ' holds bytes other than printable ASCII and line feeds');
  vm.runInNewContext(text, sandbox);
  return out;
}

const cfg = readData(path.join(dir, 'index.js'));
ZS.config(cfg);
ZS.loader = (id) => Promise.resolve(readData(path.join(dir, 'data', id + '.js')));

function blocksOf(set) {
  const d = path.join(dir, 'data', set);
  if (!fs.existsSync(d)) return [];
  const ids = fs.readdirSync(d).filter((f) => /^b\d+\.js$/.test(f)).map((f) => Number(f.slice(1, -3)));
  ids.sort((a, b) => a - b);
  ids.forEach((id, i) => { if (id !== i) fail(set + ': block ' + i + ' missing'); });
  return ids.map((id) => {
    const file = path.join(d, 'b' + id + '.js');
    const data = readData(file);
    if (fs.statSync(file).size > blockBytes + 64 && data.length > 1) fail(set + '/b' + id + ' is too large');
    return data;
  });
}

const fold = ZS.fold;
const nOrder = [].concat(...blocksOf('n'));
if (nOrder.length !== cfg.records) fail('n blocks hold ' + nOrder.length + ' records of ' + cfg.records);
for (let i = 1; i < nOrder.length; i++) {
  if (ZS.compareKeys(fold(nOrder[i - 1][0]), fold(nOrder[i][0])) > 0) fail('n blocks out of order at ' + i);
}
const humped = nOrder.filter((r) => ZS.humps(r[0]).length >= 2).length;
if ([].concat(...blocksOf('h')).length !== humped) fail('h blocks do not hold every name of two humps or more');
const contained = nOrder.filter((r) => r.length > 4 && r[4] !== '').length;
if ([].concat(...blocksOf('q')).length !== contained) fail('q blocks do not hold every member of a container');

const qkey = (r) => fold(r.length > 4 ? r[4] : '') + '::' + fold(r[0]);

function brute(text, mask) {
  const p = ZS.plan(text);
  if (!p || !p.key) return null;
  let all;
  if (p.qualified) {
    all = nOrder.map((r, i) => ({ r, i })).filter((x) => mask[x.r[1]] && qkey(x.r).startsWith(p.key));
    all.sort((a, b) => ZS.compareKeys(qkey(a.r), qkey(b.r)) || a.i - b.i);
    all = all.map((x) => x.r);
  } else {
    const prefix = nOrder.filter((r) => mask[r[1]] && fold(r[0]).startsWith(p.key));
    const humps = p.humpKey
      ? nOrder.filter((r) => mask[r[1]] && ZS.humpMatch(r[0], p.pieces) && !fold(r[0]).startsWith(p.key))
      : [];
    all = prefix.concat(humps);
  }
  return { all, list: all.slice(0, cfg.shown), total: all.length };
}

// Queries: every prefix of every name, in the case written and folded; the
// first pieces of every name's humps, as initials and as mixed-case
// pieces; every container with "::", "." and member prefixes; misses.
const queries = new Set(['zzzz', 'Q', '::', ':', '.x', 'a.', '\u2028', '</script>']);
for (const r of nOrder) {
  const name = Array.from(r[0]);
  for (let n = 1; n <= name.length; n++) {
    queries.add(name.slice(0, n).join(''));
    queries.add(fold(name.slice(0, n).join('')).toUpperCase());
  }
  const hs = ZS.humps(r[0]);
  for (let n = 2; n <= hs.length; n++) {
    queries.add(hs.slice(0, n).map((h) => Array.from(h)[0]).join(''));
    queries.add(hs.slice(0, n).map((h) => Array.from(h)[0].toUpperCase() + Array.from(h).slice(1, 3).join('').toLowerCase()).join(''));
  }
  if (r.length > 4 && r[4]) {
    queries.add(r[4] + '::');
    queries.add(r[4] + '.' + r[0]);
    for (let n = 1; n <= name.length; n++) queries.add(r[4] + '::' + name.slice(0, n).join(''));
  }
}

const words = [''].concat([...new Set(cfg.kinds)]);
const masks = words.map((w) => cfg.kinds.map((k) => !w || k === w));

(async () => {
  let compared = 0, approximate = 0;
  for (const q of queries) {
    for (let m = 0; m < masks.length; m++) {
      const used = [];
      const got = await ZS.query(q, masks[m], used);
      const want = brute(q, masks[m]);
      const label = JSON.stringify(q) + (words[m] ? ' [' + words[m] + ']' : '');
      if (!want) {
        if (got) fail(label + ': results for an empty query');
        continue;
      }
      const sets = {};
      for (const id of used) {
        const [set, file] = id.split('/');
        sets[set] = sets[set] || { d: 0, s: 0, b: 0 };
        sets[set][file[0]]++;
      }
      for (const set in sets) {
        const c = sets[set];
        if (c.d > 1 || c.s > 1 || c.b > 2 || (c.s && c.b)) fail(label + ': loads ' + JSON.stringify(c) + ' of set ' + set);
      }
      if (!got.exact) {
        approximate++;
        const all = new Set(want.all.map((r) => JSON.stringify(r)));
        if (!got.list.every((r) => all.has(JSON.stringify(r)))) fail(label + ': approximate results that do not match');
        continue;
      }
      compared++;
      if (got.total !== want.total) fail(label + ': ' + got.total + ' matches, expected ' + want.total);
      if (JSON.stringify(got.list) !== JSON.stringify(want.list)) {
        fail(label + ': results\n  ' + JSON.stringify(got.list.map((r) => r[0])) + '\nexpected\n  ' +
          JSON.stringify(want.list.map((r) => r[0])));
      }
      if (got.notShown !== want.total - want.list.length) fail(label + ': wrong count of matches not shown');
    }
  }
  console.log(queries.size + ' queries, ' + compared + ' compared exactly, ' + approximate + ' approximate, ' +
    failures + ' failures');
  process.exit(failures ? 1 : 0);
})().catch((e) => { console.log('FAIL ' + e.stack); process.exit(1); });
