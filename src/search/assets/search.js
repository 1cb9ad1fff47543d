// Search page of the API reference: finds members as the reader types.
//
// The index lies in data/ as scripts, each calling ZS.got(id, data): they load
// from disk (file://, where fetch of local files is refused) as well as from a
// web server. index.js (ZS.config) says which files exist. A query needs, per
// key set it consults, one directory and then one summary or at most two
// blocks (see ztRFXSearchIndex.h for how the writer cuts them).
//
// Key sets: n (folded name: exact and prefix matches), h (hump initials:
// abbreviations such as GCE for GeoCurveEvaluate), q (folded
// "container::name": qualified queries). Folding touches A-Z only, as the
// writer's does. Keys compare in code point order, the writer's byte order.
//
// Every text from the index reaches the page through textContent or an
// attribute value, never as markup.
(function (root) {
  'use strict';

  var ZS = {};

  // ---- text rules (the writer has the same: ztRFXSearchText.cpp) ----------

  function fold(s) {
    return s.replace(/[A-Z]+/g, function (m) { return m.toLowerCase(); });
  }

  // U upper, L lower, D digit, X non-ASCII, S separator.
  function classOf(ch) {
    var c = ch.charCodeAt(0);
    if (c >= 65 && c <= 90) return 'U';
    if (c >= 97 && c <= 122) return 'L';
    if (c >= 48 && c <= 57) return 'D';
    if (c >= 128) return 'X';
    return 'S';
  }

  // The humps of a name, each from its first character to the next hump.
  function humps(name) {
    var chars = Array.from(name);
    var starts = [];
    var prev = 'S';
    for (var i = 0; i < chars.length; i++) {
      var c = classOf(chars[i]);
      var start = false;
      if (c !== 'S') {
        if (prev === 'S') start = true;
        else if (c === 'U' && (prev === 'L' || prev === 'D' || prev === 'X')) start = true;
        else if (c === 'U' && prev === 'U' && i + 1 < chars.length && classOf(chars[i + 1]) === 'L') start = true;
        else if (c === 'D' && prev !== 'D') start = true;
      }
      if (start) starts.push(i);
      prev = c;
    }
    var out = [];
    for (var k = 0; k < starts.length; k++) {
      out.push(chars.slice(starts[k], k + 1 < starts.length ? starts[k + 1] : chars.length).join(''));
    }
    return out;
  }

  function initials(name) {
    return humps(name).map(function (h) { return fold(Array.from(h)[0]); }).join('');
  }

  // How a query splits into hump pieces: at its capitals when it mixes
  // cases ("GeoCuEv": Geo, Cu, Ev), otherwise one piece per character
  // ("gce", "GCE").
  function pieces(q) {
    var chars = Array.from(q);
    var upperAfterFirst = false, lower = false;
    chars.forEach(function (ch, i) {
      var c = classOf(ch);
      if (c === 'U' && i > 0) upperAfterFirst = true;
      if (c === 'L') lower = true;
    });
    if (!(upperAfterFirst && lower)) return chars;
    var out = [];
    chars.forEach(function (ch, i) {
      if (i === 0 || classOf(ch) === 'U') out.push(ch);
      else out[out.length - 1] += ch;
    });
    return out;
  }

  // Piece j begins hump j, for every piece; at least two pieces.
  function humpMatch(name, pcs) {
    if (pcs.length < 2) return false;
    var hs = humps(name);
    if (pcs.length > hs.length) return false;
    for (var j = 0; j < pcs.length; j++) {
      if (fold(hs[j]).lastIndexOf(fold(pcs[j]), 0) !== 0) return false;
    }
    return true;
  }

  function startsWith(s, p) { return s.lastIndexOf(p, 0) === 0; }

  // Code point order on UTF-16 strings: surrogates move above U+FFFF's
  // neighbours so that the order is the writer's UTF-8 byte order.
  function unitKey(u) {
    if (u >= 0xD800 && u <= 0xDFFF) return u + 0x2000;
    if (u >= 0xE000) return u - 0x800;
    return u;
  }
  function compareKeys(a, b) {
    var n = Math.min(a.length, b.length);
    for (var i = 0; i < n; i++) {
      var x = a.charCodeAt(i), y = b.charCodeAt(i);
      if (x !== y) return unitKey(x) - unitKey(y);
    }
    return a.length - b.length;
  }

  // First byte of the key's UTF-8 form: names the directory file.
  function leadByte(key) {
    var cp = key.codePointAt(0);
    if (cp < 0x80) return cp;
    if (cp < 0x800) return 0xC0 | (cp >> 6);
    if (cp < 0x10000) return 0xE0 | (cp >> 12);
    return 0xF0 | (cp >> 18);
  }

  // What a query asks: a qualified lookup, or a name and maybe humps.
  function plan(text) {
    var q = text.trim();
    var cut = q.lastIndexOf('::'), width = 2;
    if (cut <= 0) { cut = q.lastIndexOf('.'); width = 1; }
    if (cut > 0) {
      return { qualified: true, key: fold(q.slice(0, cut)) + '::' + fold(q.slice(cut + width)) };
    }
    q = q.replace(/:+$/, '');  // "GeoCurve:" on the way to "GeoCurve::"
    if (!q) return null;
    var pcs = pieces(q);
    var p = { qualified: false, key: fold(q), pieces: pcs, humpKey: null, singlePieces: true };
    if (pcs.length >= 2) {
      p.humpKey = pcs.map(function (x) { return fold(Array.from(x)[0]); }).join('');
      p.singlePieces = pcs.every(function (x) { return Array.from(x).length === 1; });
    }
    return p;
  }

  // ---- records -------------------------------------------------------------
  // [name, kind, framework, page, container]: page 0 is the container's
  // name, 1 the record's own name.

  function pageOf(r) { return r[3] === 0 ? r[4] : r[3] === 1 ? r[0] : r[3]; }
  function containerOf(r) { return r.length > 4 ? r[4] : ''; }

  // The master index's link for the record, from _search as from _index.
  function hrefOf(r, cfg) {
    var h = '../' + cfg.fws[r[2]] + '/' + pageOf(r) + '.htm';
    return cfg.anchors[r[1]] ? h + '#' + r[0] : h;
  }

  function qualifiedKey(r) { return fold(containerOf(r)) + '::' + fold(r[0]); }

  // ---- ranking -------------------------------------------------------------
  // part: {summary} or {records} as loaded for one key set. kinds: array of
  // booleans by kind code (the filter). Exact and prefix matches come in key
  // order (exact first: the key itself sorts before its extensions), then
  // abbreviation matches in name order, each record once.

  function sumKinds(counts, kinds) {
    var t = 0;
    for (var k = 0; k < counts.length; k++) if (kinds[k]) t += counts[k];
    return t;
  }

  function prefixPart(part, kinds, test) {
    if (part.summary) {
      return {
        list: part.summary.r.filter(function (r) { return kinds[r[1]]; }),
        total: sumKinds(part.summary.c, kinds), exact: true
      };
    }
    var list = part.records.filter(function (r) { return kinds[r[1]] && test(r); });
    return { list: list, total: list.length, exact: true };
  }

  function humpPart(part, p, kinds) {
    var keep = function (r) {
      return kinds[r[1]] && humpMatch(r[0], p.pieces) && !startsWith(fold(r[0]), p.key);
    };
    if (part.summary) {
      var s = part.summary;
      var list = s.r.filter(keep);
      if (p.singlePieces) {
        // Every record under these initials matches; those whose name
        // begins with the query are already among the prefix matches.
        var total = 0;
        for (var k = 0; k < s.c.length; k++) if (kinds[k]) total += s.c[k] - s.o[k];
        return { list: list, total: total, exact: true };
      }
      return { list: list, total: list.length, exact: false };
    }
    var found = part.records.filter(keep);
    var keyed = found.map(function (r, i) { return { r: r, k: fold(r[0]), i: i }; });
    // The order of the n set: folded name, then as the master index orders
    // namesakes (the name's own bytes; equal names keep the block order,
    // which is theirs).
    keyed.sort(function (a, b) { return compareKeys(a.k, b.k) || compareKeys(a.r[0], b.r[0]) || a.i - b.i; });
    list = keyed.map(function (x) { return x.r; });
    return { list: list, total: list.length, exact: true };
  }

  // The results of a planned query from its loaded parts.
  function rank(p, parts, kinds, shown) {
    var pieces = [];
    if (p.qualified) {
      pieces.push(prefixPart(parts.q, kinds, function (r) { return startsWith(qualifiedKey(r), p.key); }));
    } else {
      pieces.push(prefixPart(parts.n, kinds, function (r) { return startsWith(fold(r[0]), p.key); }));
      if (parts.h) pieces.push(humpPart(parts.h, p, kinds));
    }
    var all = [], total = 0, exact = true;
    pieces.forEach(function (x) {
      all = all.concat(x.list);
      total += x.total;
      exact = exact && x.exact;
    });
    var list = all.slice(0, shown);
    return { list: list, total: total, notShown: Math.max(0, total - list.length), exact: exact };
  }

  // ---- loading -------------------------------------------------------------

  var cfg = null;
  var cache = Object.create(null);
  var waiting = Object.create(null);

  ZS.config = function (c) { cfg = c; };
  ZS.got = function (id, data) { cache[id] = data; };

  // Loads data/<id>.js as a script; resolves with what it handed to ZS.got.
  // (The tests put a reader of the files in its place.)
  ZS.loader = function (id) {
    return new Promise(function (resolve, reject) {
      var s = document.createElement('script');
      s.src = 'data/' + id + '.js';
      s.onload = function () {
        if (id in cache) resolve(cache[id]);
        else reject(new Error('no data in ' + id));
      };
      s.onerror = function () { reject(new Error('cannot load ' + id)); };
      document.head.appendChild(s);
    });
  };

  function load(id, used) {
    used.push(id);
    if (id in cache) return Promise.resolve(cache[id]);
    if (!waiting[id]) {
      waiting[id] = ZS.loader(id).then(function (data) {
        delete waiting[id];
        cache[id] = data;
        return data;
      }, function (err) {
        delete waiting[id];
        throw err;
      });
    }
    return waiting[id];
  }

  function summaryIds(dir) {
    if (!dir.map) {
      dir.map = new Map();
      dir.s.forEach(function (e) { dir.map.set(e[0], e[1]); });
    }
    return dir.map;
  }

  // The part of one key set for `key`: its summary, or the records of the
  // blocks that can hold its matches.
  function lookup(set, key, used) {
    var lead = leadByte(key);
    if (cfg[set].indexOf(lead) < 0) return Promise.resolve({ records: [] });
    return load(set + '/d' + lead, used).then(function (dir) {
      var sid = summaryIds(dir).get(key);
      if (sid !== undefined) {
        return load(set + '/s' + sid, used).then(function (s) { return { summary: s }; });
      }
      // From the last block whose first key is before the key (blocks may
      // split a run of equal keys, so its end may hold matches), on through
      // the blocks whose first key begins with it.
      var b = dir.b, lo = 0, hi = b.length;
      while (lo < hi) {  // first block whose first key is not before the key
        var mid = (lo + hi) >> 1;
        if (compareKeys(b[mid], key) < 0) lo = mid + 1; else hi = mid;
      }
      var first = Math.max(0, lo - 1), ids = [dir.o + first];
      for (var i = first + 1; i < b.length && startsWith(b[i], key); i++) ids.push(dir.o + i);
      return Promise.all(ids.map(function (id) { return load(set + '/b' + id, used); }))
        .then(function (blocks) { return { records: [].concat.apply([], blocks) }; });
    });
  }

  function query(text, kinds, used) {
    var p = plan(text);
    if (!p || !p.key) return Promise.resolve(null);
    var jobs = {};
    if (p.qualified) jobs.q = lookup('q', p.key, used);
    else {
      jobs.n = lookup('n', p.key, used);
      if (p.humpKey) jobs.h = lookup('h', p.humpKey, used);
    }
    var names = Object.keys(jobs);
    return Promise.all(names.map(function (k) { return jobs[k]; })).then(function (loaded) {
      var parts = {};
      names.forEach(function (k, i) { parts[k] = loaded[i]; });
      return rank(p, parts, kinds, cfg.shown);
    });
  }

  // ---- page ----------------------------------------------------------------

  // The words of the kinds the index holds, each once.
  function kindWords() {
    var words = [];
    cfg.kinds.forEach(function (w, k) { if (cfg.counts[k] && words.indexOf(w) < 0) words.push(w); });
    return words;
  }

  function kindMask(word) {
    return cfg.kinds.map(function (w) { return !word || w === word; });
  }

  function span(cls, text) {
    var e = document.createElement('span');
    e.className = cls;
    e.textContent = text;
    return e;
  }

  function start() {
    var input = document.getElementById('q');
    var select = document.getElementById('kind');
    var list = document.getElementById('results');
    var status = document.getElementById('status');
    if (!cfg) {
      status.textContent = 'The search index (index.js) could not be loaded.';
      return;
    }
    if (cfg.product) document.title = cfg.product + ' ' + cfg.flavour + ' API Search';
    document.getElementById('title').textContent = document.title;
    kindWords().forEach(function (w) {
      var o = document.createElement('option');
      o.value = w;
      o.textContent = w;
      select.appendChild(o);
    });

    var serial = 0, selected = -1;

    function mark(i) {
      var items = list.children;
      if (selected >= 0 && selected < items.length) items[selected].classList.remove('sel');
      selected = i;
      if (selected >= 0 && selected < items.length) {
        items[selected].classList.add('sel');
        items[selected].scrollIntoView({ block: 'nearest' });
      }
    }

    function draw(result) {
      list.textContent = '';
      selected = -1;
      if (!result) { status.textContent = ''; return; }
      result.list.forEach(function (r) {
        var li = document.createElement('li');
        var a = document.createElement('a');
        a.setAttribute('href', hrefOf(r, cfg));
        a.textContent = r[0];
        li.appendChild(a);
        li.appendChild(span('kind', cfg.kinds[r[1]]));
        var c = containerOf(r);
        if (c) li.appendChild(span('in', 'in ' + c));
        li.appendChild(span('fw', cfg.fws[r[2]]));
        list.appendChild(li);
      });
      if (result.total === 0) status.textContent = 'No match.';
      else if (result.notShown === 0 && result.exact) {
        status.textContent = result.total === 1 ? '1 match.' : result.total + ' matches.';
      } else if (result.exact) {
        status.textContent = result.list.length + ' of ' + result.total + ' matches shown; ' +
          result.notShown + ' not shown: type more to narrow them down.';
      } else {
        status.textContent = result.list.length + ' matches shown; more may match: type more to narrow them down.';
      }
      if (result.list.length) mark(0);
    }

    function run() {
      var mine = ++serial;
      var began = performance.now();
      var text = input.value, used = [];
      try {
        var q = text.trim() ? '?q=' + encodeURIComponent(text) : location.pathname.split('/').pop();
        history.replaceState(null, '', q);
      } catch (e) { /* some browsers refuse it for file:// pages */ }
      return query(text, kindMask(select.value), used).then(function (result) {
        if (mine !== serial) return;
        draw(result);
        var drawn = performance.now();
        ZS.last = { query: text, kind: select.value, ms: drawn - began, files: used, result: result && {
          total: result.total, shown: result.list.length } };
        requestAnimationFrame(function () {
          if (mine === serial && ZS.last) ZS.last.painted = performance.now() - began;
        });
      }, function (err) {
        if (mine !== serial) return;
        list.textContent = '';
        status.textContent = 'The search index is incomplete: ' + err.message + '.';
        ZS.last = { query: text, error: err.message, files: used };
      });
    }

    function follow(i) {
      var a = list.children[i] && list.children[i].querySelector('a');
      if (a) location.href = a.href;
    }

    input.addEventListener('input', run);
    select.addEventListener('change', run);
    input.addEventListener('keydown', function (ev) {
      var n = list.children.length;
      if (ev.key === 'ArrowDown') {
        if (n) mark(Math.min(selected + 1, n - 1));
        ev.preventDefault();
      } else if (ev.key === 'ArrowUp') {
        if (n) mark(Math.max(selected - 1, 0));
        ev.preventDefault();
      } else if (ev.key === 'Enter') {
        follow(selected >= 0 ? selected : 0);
        ev.preventDefault();
      } else if (ev.key === 'Escape') {
        input.value = '';
        run();
        ev.preventDefault();
      }
    });

    var params = new URLSearchParams(location.search);
    var kind = params.get('kind');
    if (kind && kindWords().indexOf(kind) >= 0) select.value = kind;
    var q = params.get('q');
    if (q) input.value = q;
    ZS.ready = true;
    if (q) run();
    input.focus();
  }

  ZS.fold = fold;
  ZS.humps = humps;
  ZS.initials = initials;
  ZS.pieces = pieces;
  ZS.humpMatch = humpMatch;
  ZS.compareKeys = compareKeys;
  ZS.leadByte = leadByte;
  ZS.plan = plan;
  ZS.rank = rank;
  ZS.hrefOf = hrefOf;
  ZS.query = query;
  ZS.reset = function () {
    cache = Object.create(null);
    waiting = Object.create(null);
  };

  if (typeof module !== 'undefined' && module.exports) {
    module.exports = ZS;
  } else {
    root.ZS = ZS;
    document.addEventListener('DOMContentLoaded', start);
  }
})(this);
