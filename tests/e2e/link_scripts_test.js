// Runs the generated jslink.js and jsTree.js in node the way a browser runs them
// for a reference page: document.write is a stub that collects what is written.
//
// Usage: node link_scripts_test.js cpp|idl DOC_DIRECTORY
// DOC_DIRECTORY is an example documentation set on which the flavour's program
// has just written _index. Prints one line per check; exits 1 on the first failure.
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const [flavour, docDir] = process.argv.slice(2);
const indexDir = path.join(docDir, '_index');

// What each example documents (see examples/<flavour>/_xml/fwIdx).
const EXAMPLE = {
  cpp: {
    known: ['GeoPoint', '../GeoBase/GeoPoint.htm'],
    unknown: 'GeoSurface',
    doublon: ['GeoDistance', '../GeoBase/Doublon_GeoDistance.htm'],
    anchored: ['GeoCurve', 'Evaluate', '../GeoCurves/GeoCurve.htm#Evaluate'],
    threeLevels: ['GeoLine', '<ul><li><a href="../GeoBase/GeoObject.htm">GeoBase.GeoObject</a></li>' +
                  '<ul><li><a href="../GeoCurves/GeoCurve.htm">GeoCurves.GeoCurve</a></li>' +
                  '<ul><li>GeoLine</li></ul></ul></ul>'],
    twoLevels: ['GeoMesh', '<ul><li><a href="../GeoBase/GeoObject.htm">GeoBase.GeoObject</a></li>' +
                '<ul><li>GeoMesh</li></ul></ul>'],
    root: 'GeoObject',
  },
  idl: {
    known: ['NetPort', '../NetCore/NetCoreTypes.htm'],
    unknown: 'octet',
    doublon: ['NetHandle', '../NetCore/Doublon_NetHandle.htm'],
    anchored: ['NetChannel', 'Open', '../NetCore/NetChannel.htm#Open'],
    threeLevels: ['NetSecureChannel', '<ul><li><a href="../NetCore/NetObject.htm">NetCore.NetObject</a></li>' +
                  '<ul><li><a href="../NetCore/NetChannel.htm">NetCore.NetChannel</a></li>' +
                  '<ul><li>NetSecureChannel</li></ul></ul></ul>'],
    twoLevels: ['NetSession', '<ul><li><a href="../NetCore/NetObject.htm">NetCore.NetObject</a></li>' +
                '<ul><li>NetSession</li></ul></ul>'],
    root: 'NetObject',
  },
}[flavour];
if (!EXAMPLE) throw new Error('flavour must be cpp or idl');

// A fresh browsing context: a global with document.write and location.
function newContext() {
  const written = [];
  const context = vm.createContext({document: {write: (text) => written.push(String(text))}, location: 'page.htm'});
  return {context, written, run: (code, file) => vm.runInContext(code, context, {filename: file || 'inline'})};
}

function withScripts() {
  const page = newContext();
  for (const name of ['jslink.js', 'jsTree.js']) {
    const file = path.join(indexDir, name);
    page.run(fs.readFileSync(file, 'latin1'), file);
  }
  return page;
}

function check(title, body) {
  body();
  console.log('ok - ' + title);
}

check('activateLink writes a link to the page of a known item', () => {
  const page = withScripts();
  const [name, address] = EXAMPLE.known;
  page.run(`activateLink(${JSON.stringify(name)}, "the ${name} type")`);
  assert.deepStrictEqual(page.written, [`<a href="${address}">the ${name} type</a>`]);
});

check('activateLink writes plain text for an unknown item', () => {
  const page = withScripts();
  page.run(`activateLink(${JSON.stringify(EXAMPLE.unknown)}, ${JSON.stringify(EXAMPLE.unknown)})`);
  assert.deepStrictEqual(page.written, [EXAMPLE.unknown]);
});

check('a name documented twice links to its doublon page', () => {
  const page = withScripts();
  const [name, address] = EXAMPLE.doublon;
  page.run(`activateLink(${JSON.stringify(name)}, ${JSON.stringify(name)})`);
  assert.deepStrictEqual(page.written, [`<a href="${address}">${name}</a>`]);
});

check('openLink goes to the item page with the anchor appended', () => {
  const page = withScripts();
  const [name, anchor, address] = EXAMPLE.anchored;
  page.run(`openLink(${JSON.stringify(name)}, ${JSON.stringify(anchor)})`);
  assert.strictEqual(page.context.location, address);
  page.run(`openLink(${JSON.stringify(name)}, "")`);
  assert.strictEqual(page.context.location, address.split('#')[0]);
});

check('openLink of an unknown item goes to the anchor in the current page, or nowhere', () => {
  const page = withScripts();
  page.run(`openLink(${JSON.stringify(EXAMPLE.unknown)}, "Members")`);
  assert.strictEqual(page.context.location, '#Members');
  page.context.location = 'page.htm';
  page.run(`openLink(${JSON.stringify(EXAMPLE.unknown)}, "")`);
  assert.strictEqual(page.context.location, 'page.htm');
  assert.deepStrictEqual(page.written, []);
});

check('generatedFatherClass writes the nested ancestors of a three-level class', () => {
  const page = withScripts();
  const [stem, html] = EXAMPLE.threeLevels;
  page.run(`generatedFatherClass(${JSON.stringify(stem)}, ${JSON.stringify(stem)}, 0)`);
  assert.deepStrictEqual(page.written, [html]);
});

check('a second generatedFatherClass call starts afresh', () => {
  const page = withScripts();
  page.run(`generatedFatherClass(${JSON.stringify(EXAMPLE.threeLevels[0])}, "first", 0)`);
  const [stem, html] = EXAMPLE.twoLevels;
  page.run(`generatedFatherClass(${JSON.stringify(stem)}, ${JSON.stringify(stem)}, 0)`);
  assert.strictEqual(page.written.length, 2);
  assert.strictEqual(page.written[1], html);
});

check('generatedFatherClass writes nothing for a class without parent', () => {
  const page = withScripts();
  page.run(`generatedFatherClass(${JSON.stringify(EXAMPLE.root)}, ${JSON.stringify(EXAMPLE.root)}, 0)`);
  assert.deepStrictEqual(page.written, []);
});

// Every reference page of the example, its scripts run in order as a browser
// would: each link the scripts write must name an existing file.
check('the scripts of every reference page write links to existing pages', () => {
  const SCRIPT = /<script\b([^>]*)>([\s\S]*?)<\/script>/gi;
  let pages = 0;
  let links = 0;
  for (const entry of fs.readdirSync(docDir, {withFileTypes: true})) {
    if (!entry.isDirectory() || entry.name.startsWith('_')) continue;
    const dir = path.join(docDir, entry.name);
    for (const file of fs.readdirSync(dir).filter((f) => f.endsWith('.htm'))) {
      const page = newContext();
      const html = fs.readFileSync(path.join(dir, file), 'latin1');
      for (const [, attributes, code] of html.matchAll(SCRIPT)) {
        const src = /\bsrc="([^"]*)"/i.exec(attributes);
        const scriptFile = src ? path.join(dir, src[1]) : path.join(dir, file);
        page.run(src ? fs.readFileSync(scriptFile, 'latin1') : code, scriptFile);
      }
      for (const [, address] of page.written.join('').matchAll(/href="([^"]*)"/g)) {
        const target = path.join(dir, address.split('#')[0]);
        assert.ok(fs.existsSync(target), `${entry.name}/${file} writes a link to ${address}, which does not exist`);
        links++;
      }
      pages++;
    }
  }
  assert.ok(pages >= 10 && links >= 10, `only ${pages} pages and ${links} links`);
});

console.log('all checks passed');
