// Loads jslink.js and jsTree.js of an index directory whose names and page
// file names hold quotes, backslashes, line feeds and script text, and checks
// that both scripts parse, that nothing in them runs but their own
// assignments, and that every table entry holds the text it was given.
//
// Usage: node hostile_scripts_test.js INDEX_DIRECTORY EXPECTED_JSON
// EXPECTED_JSON: {"links": {key: address}, "fatherLinks": {stem: parentStem},
//                 "fathers": {stem: html}}, texts as Latin-1 byte strings.
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const [indexDir, expectedFile] = process.argv.slice(2);
const expected = JSON.parse(fs.readFileSync(expectedFile, 'latin1'));

// Any call of one of these means text from a record ran as script.
const ran = [];
const context = vm.createContext({
  document: {write: (text) => ran.push('document.write ' + text)},
  alert: (text) => ran.push('alert ' + text),
  location: 'page.htm',
});
for (const name of ['jslink.js', 'jsTree.js']) {
  const file = path.join(indexDir, name);
  // A syntax error throws here.
  vm.runInContext(fs.readFileSync(file, 'latin1'), context, {filename: file});
}
assert.deepStrictEqual(ran, [], 'loading the scripts ran something');

const table = (name) => vm.runInContext(name, context);
for (const [key, address] of Object.entries(expected.links)) {
  assert.strictEqual(table('objetIdx')[key], address, 'objetIdx[' + JSON.stringify(key) + ']');
}
assert.strictEqual(Object.keys(table('objetIdx')).length, Object.keys(expected.links).length, 'entries of objetIdx');
for (const [stem, parent] of Object.entries(expected.fatherLinks)) {
  assert.strictEqual(table('fatherLink')[stem], parent, 'fatherLink[' + JSON.stringify(stem) + ']');
}
for (const [stem, html] of Object.entries(expected.fathers)) {
  assert.strictEqual(table('father')[stem], html, 'father[' + JSON.stringify(stem) + ']');
}
console.log('ok - ' + Object.keys(expected.links).length + ' links, ' + Object.keys(expected.fathers).length +
            ' fathers, nothing ran');
