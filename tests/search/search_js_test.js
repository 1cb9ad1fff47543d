// The page script's rules, run in node: humps (the table the C++ test reads
// too), query pieces and plans, key order, and the ranking of loaded parts.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const ZS = require('../../src/search/assets/search.js');

test('hump initials follow the shared table', () => {
  const table = fs.readFileSync(path.join(__dirname, '../data/search/humps.tsv'), 'utf8');
  let cases = 0;
  for (const line of table.split('\n')) {
    if (!line || line.startsWith('#')) continue;
    const [name, initials] = line.split('\t');
    assert.strictEqual(ZS.initials(name), initials, name);
    cases++;
  }
  assert.ok(cases > 10);
});

test('humps keep every character of the name', () => {
  assert.deepStrictEqual(ZS.humps('GeoCurveEvaluate'), ['Geo', 'Curve', 'Evaluate']);
  assert.deepStrictEqual(ZS.humps('XMLParser'), ['XML', 'Parser']);
  assert.deepStrictEqual(ZS.humps('_radius'), ['radius']);
  assert.deepStrictEqual(ZS.humps('get_HTTP_code'), ['get_', 'HTTP_', 'code']);
});

test('queries split into pieces at capitals only when they mix cases', () => {
  const cases = [
    ['GCE', ['G', 'C', 'E']],
    ['gce', ['g', 'c', 'e']],
    ['GeoCuEv', ['Geo', 'Cu', 'Ev']],
    ['GCEval', ['G', 'C', 'Eval']],
    ['Geo', ['G', 'e', 'o']],
    ['x', ['x']],
  ];
  for (const [q, pieces] of cases) assert.deepStrictEqual(ZS.pieces(q), pieces, q);
});

test('hump matches start at the first hump and take consecutive humps', () => {
  const cases = [
    ['GeoCurveEvaluate', 'GCE', true],
    ['GeoCurveEvaluate', 'gce', true],
    ['GeoCurveEvaluate', 'GC', true],
    ['GeoCurveEvaluate', 'GeoCuEv', true],
    ['GeoCurveEvaluate', 'CE', false],       // not from the first hump
    ['GeoCurveEvaluate', 'GE', false],       // humps are not skipped
    ['GeoCurveEvaluate', 'GCEX', false],     // more pieces than humps
    ['GeoCurveEvaluate', 'GeoCuX', false],
    ['GeoCurveEvaluate', 'G', false],        // one piece is a prefix match, not a hump match
    ['XMLParser', 'XP', true],
  ];
  for (const [name, q, want] of cases) assert.strictEqual(ZS.humpMatch(name, ZS.pieces(q)), want, name + ' ' + q);
});

test('plans: qualified forms, trailing colons, hump keys', () => {
  assert.deepStrictEqual(ZS.plan('GeoCurve::Ev'), { qualified: true, key: 'geocurve::ev' });
  assert.deepStrictEqual(ZS.plan('GeoCurve.Ev'), { qualified: true, key: 'geocurve::ev' });
  assert.deepStrictEqual(ZS.plan('Outer::Inner::m'), { qualified: true, key: 'outer::inner::m' });
  assert.deepStrictEqual(ZS.plan('GeoCurve::'), { qualified: true, key: 'geocurve::' });
  assert.strictEqual(ZS.plan('GeoCurve:').key, 'geocurve');
  assert.strictEqual(ZS.plan('   '), null);
  assert.strictEqual(ZS.plan('::'), null);
  const p = ZS.plan('GeoCuEv');
  assert.strictEqual(p.key, 'geocuev');
  assert.strictEqual(p.humpKey, 'gce');
  assert.strictEqual(p.singlePieces, false);
  assert.strictEqual(ZS.plan('gce').singlePieces, true);
  assert.strictEqual(ZS.plan('g').humpKey, null);
});

test('keys compare in code point order, the order of UTF-8 bytes', () => {
  const sorted = ['a', 'ab', 'b', 'z', '\u00e9', '\uffee', '\u{1F600}'];
  for (let i = 1; i < sorted.length; i++) assert.ok(ZS.compareKeys(sorted[i - 1], sorted[i]) < 0, sorted[i]);
  assert.strictEqual(ZS.compareKeys('abc', 'abc'), 0);
  assert.deepStrictEqual(['a', '\u00e9', '\u{1F600}', '\uffee'].map(ZS.leadByte), [0x61, 0xc3, 0xf0, 0xef]);
});

test('links follow the master index: page from container or name, anchors by kind', () => {
  const cfg = { fws: ['GeoBase', 'Fw'], anchors: [0, 0, 0, 1] };
  assert.strictEqual(ZS.hrefOf(['Evaluate', 3, 0, 0, 'GeoCurve'], cfg), '../GeoBase/GeoCurve.htm#Evaluate');
  assert.strictEqual(ZS.hrefOf(['GeoCurve', 0, 1, 1], cfg), '../Fw/GeoCurve.htm');
  assert.strictEqual(ZS.hrefOf(['Alias', 0, 1, 'Page'], cfg), '../Fw/Page.htm');
});

test('ranking: exact, then prefix, then abbreviations not already shown; counts of the rest', () => {
  const all = [true, true, true, true];
  const n = { records: [['Gce', 0, 0, 1], ['GceTool', 3, 0, 0, 'C'], ['Other', 0, 0, 1]] };
  const h = { records: [['GeoCurveEdit', 0, 0, 1], ['GceTool', 3, 0, 0, 'C'], ['GetCountEach', 3, 0, 0, 'C']] };
  const r = ZS.rank(ZS.plan('gce'), { n, h }, all, 3);
  assert.deepStrictEqual(r.list.map((x) => x[0]), ['Gce', 'GceTool', 'GeoCurveEdit']);
  assert.strictEqual(r.total, 4);
  assert.strictEqual(r.notShown, 1);
  const classes = ZS.rank(ZS.plan('gce'), { n, h }, [true, false, false, false], 3);
  assert.deepStrictEqual(classes.list.map((x) => x[0]), ['Gce', 'GeoCurveEdit']);
});

test('ranking from summaries uses their counts, less the abbreviations that are prefix matches', () => {
  const kinds = [true, true];
  const n = { summary: { c: [10, 5], r: [['ga', 0, 0, 1], ['gb', 1, 0, 1]] } };
  const h = { summary: { c: [7, 0], o: [2, 0], r: [['GoAway', 0, 0, 1]] } };
  const r = ZS.rank(ZS.plan('ga'), { n, h }, kinds, 2);
  assert.strictEqual(r.total, 10 + 5 + 5);
  assert.deepStrictEqual(r.list.map((x) => x[0]), ['ga', 'gb']);
  assert.strictEqual(r.notShown, 18);
  assert.strictEqual(r.exact, true);
  const approx = ZS.rank(ZS.plan('GoAw'), { n: { records: [] }, h }, kinds, 2);
  assert.strictEqual(approx.exact, false);
});
