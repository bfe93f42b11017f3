// The progress store of the page (platform/web/Prefs.cpp reads and writes it): the values in
// memory; every write saved at once as one IndexedDB transaction that writes {generation,
// owner, values} in a database of our own, and only while the record still carries the
// generation and the tab this page read and claimed (else another tab plays: this one stops).
// One tab plays: the one that holds the game's lock (navigator.locks, else a lease in
// localStorage). Before the game starts the tab takes the lock, reads the store (a failed read is
// tried again; if it keeps failing the game plays with saving off and writes nothing), and
// claims the record. What the player must know goes to tools/web/page/keeper.js as a
// 'cakeshopkeep' event. Runs before the game's main.

var cakeshopStore = (function () {
  var DB = 'cakeshop-progress';
  var STORE = 'store';
  var KEY = 'progress';
  // The store of earlier builds: SQLite's file in emscripten's IDBFS, read once when ours is empty.
  var OLD_DB = '/libsdl/cakeshop/cakeshop';
  var OLD_FILE = OLD_DB + '/progress.db';
  var LOCK = 'cakeshop-play';
  var LEASE = 'cakeshop-tab';
  var PLAY_HERE = 'cakeshop-play-here';
  var READ_TRIES = 4;

  var tab = Date.now().toString(36) + '-' + Math.random().toString(36).slice(2);
  var s = {
    values: {},
    generation: 0,
    kept: false,     // this tab holds the game and saves what is written
    holding: false,  // this tab holds the lock
    note: '',        // what the game's log is told at start
    seq: 0,          // writes so far
    savedSeq: 0,     // writes in IndexedDB
    saving: false,
    retry: null,
    failures: 0,
    reason: '',      // why nothing is kept, or why the last save failed
    db: null,
    waiters: [],
    state: 'starting',
  };

  // Tells the page (keeper.js) and the console what the player must know.
  function say(state, reason) {
    s.state = state;
    var detail = {state: state, reason: reason || ''};
    window.cakeshopKeep = detail;
    window.dispatchEvent(new CustomEvent('cakeshopkeep', {detail: detail}));
  }

  function why(err) {
    if (!err) return 'the save was aborted';
    return (err.name ? err.name + ': ' : '') + (err.message || String(err));
  }

  // ---- IndexedDB ----

  // The database, opened (again, when the browser closed it) on first use.
  function database() {
    if (s.db) return Promise.resolve(s.db);
    return new Promise(function (resolve, reject) {
      var req = indexedDB.open(DB, 1);
      req.onupgradeneeded = function () { req.result.createObjectStore(STORE); };
      req.onsuccess = function () {
        var db = req.result;
        db.onclose = function () { if (s.db === db) s.db = null; };
        db.onversionchange = function () { db.close(); if (s.db === db) s.db = null; };
        s.db = db;
        resolve(db);
      };
      req.onerror = function () { reject(req.error); };
      req.onblocked = function () { reject(new Error('the store is held by an older page')); };
    });
  }

  // Runs body(store, tx) in one transaction; resolves when it is committed, rejects with the
  // reason when it failed or body aborted it.
  function transact(mode, body) {
    return database().then(function (db) {
      return new Promise(function (resolve, reject) {
        var tx;
        try {
          tx = db.transaction(STORE, mode);
        } catch (err) {
          if (s.db === db) s.db = null;  // closed under us: open it anew next time
          try { db.close(); } catch (e) { /* already closed */ }
          reject(err);
          return;
        }
        var result;
        tx.oncomplete = function () { resolve(result); };
        tx.onabort = function () { reject(tx.cakeshopWhy || tx.error || new Error('aborted')); };
        try {
          body(tx.objectStore(STORE), tx, function (r) { result = r; });
        } catch (err) {
          tx.cakeshopWhy = err;
          try { tx.abort(); } catch (e) { /* already over */ }
        }
      });
    });
  }

  // Runs then(event) when request succeeds; what it throws aborts tx with that reason.
  function guard(tx, request, then) {
    request.onsuccess = function (e) {
      try {
        then(e);
      } catch (err) {
        tx.cakeshopWhy = err;
        try { tx.abort(); } catch (e2) { /* already over */ }
      }
    };
  }

  function sound(r) {
    if (!r || typeof r !== 'object' || typeof r.generation !== 'number' ||
        !Number.isSafeInteger(r.generation) || r.generation < 0 || !r.values ||
        typeof r.values !== 'object' || Array.isArray(r.values)) return false;
    for (var k in r.values) {
      if (typeof r.values[k] !== 'number' || !isFinite(r.values[k])) return false;
    }
    return true;
  }

  function stamp() {
    return new Date().toISOString().replace(/[-:]/g, '').replace('T', '-').slice(0, 15);
  }

  // ---- start: the lock, the first read, the claim ----

  function begin(done) {
    if (!window.indexedDB) {
      off('unavailable', 'this browser gives the page no IndexedDB');
      done();
      return;
    }
    holdGame(function () { firstRead(1, done); });
  }

  function off(state, reason) {
    s.kept = false;
    s.reason = reason;
    s.note = 'progress is not kept in this page (' + reason + ')';
    console.error('cake: ' + s.note);
    say(state, reason);
  }

  // Reads the record; claims it for this tab in the same transaction, or sets a damaged one
  // aside and starts afresh. An empty store takes the old build's progress once.
  function firstRead(attempt, done) {
    var found;
    transact('readwrite', function (store, tx, result) {
      guard(tx, store.get(KEY), function (e) {
        var r = e.target.result;
        found = r === undefined ? 'empty' : sound(r) ? 'sound' : 'damaged';
        if (found === 'empty') return;
        if (found === 'damaged') {
          store.put(r, 'broken-' + stamp());
          r = {generation: 0, values: {}};
        }
        var claim = {generation: r.generation + 1, owner: tab, values: r.values};
        store.put(claim, KEY);
        result(claim);
      });
    }).then(function (claim) {
      if (found === 'empty') return migrate(attempt, done);
      started(claim, found === 'damaged' ? 'the stored progress was damaged; it was kept ' +
          'aside and a fresh store begun' : '');
      done();
    }, function (err) { readFailed(attempt, err, done); });
  }

  function readFailed(attempt, err, done) {
    console.error('cake: the stored progress could not be read (try ' + attempt + '): ' + why(err));
    if (attempt < READ_TRIES) {
      setTimeout(function () { firstRead(attempt + 1, done); }, 250 * Math.pow(2, attempt - 1));
      return;
    }
    off('unreadable', why(err));
    done();
  }

  function started(claim, damaged) {
    s.values = claim.values;
    s.generation = claim.generation;
    s.kept = true;
    if (damaged) {
      s.note = damaged;
      console.error('cake: ' + damaged);
      say('damaged', '');
    } else {
      say('kept', '');
    }
  }

  // Our store is empty: the old build's SQLite file, if any, gives its values once; the old
  // database is left as it was.
  function migrate(attempt, done) {
    readOldFile().then(function (bytes) {
      var values = {}, damaged = '';
      if (bytes) {
        try {
          values = cakeshopReadPrefsTable(bytes);
        } catch (err) {
          damaged = 'the stored progress of an earlier version was damaged (' + why(err) +
              '); it was left aside and a fresh store begun';
        }
      }
      var claimed;
      return transact('readwrite', function (store, tx, result) {
        guard(tx, store.get(KEY), function (e) {
          if (e.target.result !== undefined) {
            claimed = false;
            return;
          }
          claimed = {generation: 1, owner: tab, values: values};
          store.put(claimed, KEY);
          result(claimed);
        });
      }).then(function () {
        if (!claimed) return firstRead(attempt, done);
        if (bytes && !damaged) console.log('cake: took the progress of an earlier version');
        started(claimed, damaged);
        done();
      });
    }).catch(function (err) { readFailed(attempt, err, done); });
  }

  // The old store's bytes, or null when there is none. Opening never makes the database.
  function readOldFile() {
    return new Promise(function (resolve, reject) {
      var req = indexedDB.open(OLD_DB);
      var none = false;
      req.onupgradeneeded = function () {
        none = true;
        req.transaction.abort();
      };
      req.onerror = function (e) {
        if (none) {
          e.preventDefault();
          resolve(null);
        } else {
          reject(req.error);
        }
      };
      req.onsuccess = function () {
        var db = req.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) {
          db.close();
          resolve(null);
          return;
        }
        var get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get(OLD_FILE);
        get.onsuccess = function () {
          db.close();
          var entry = get.result;
          resolve(entry && entry.contents ? new Uint8Array(entry.contents) : null);
        };
        get.onerror = function () {
          db.close();
          reject(get.error);
        };
      };
    });
  }

  // ---- saving ----

  function set(key, value) {
    s.values[key] = value;
    s.seq += 1;
    if (s.kept) schedule();
  }

  function schedule() {
    if (s.saving || s.retry || !s.kept || s.savedSeq >= s.seq) return;
    s.saving = true;
    var upTo = s.seq;
    var values = Object.assign({}, s.values);
    var taken = false;
    transact('readwrite', function (store, tx) {
      // Only a tab holding the game writes, and never over what it did not read.
      if (!s.holding) {
        taken = true;
        tx.abort();
        return;
      }
      guard(tx, store.get(KEY), function (e) {
        var r = e.target.result;
        if (!r || r.owner !== tab || r.generation !== s.generation) {
          taken = true;
          tx.abort();
          return;
        }
        store.put({generation: s.generation + 1, owner: tab, values: values}, KEY);
      });
    }).then(function () {
      s.saving = false;
      s.generation += 1;
      s.savedSeq = upTo;
      if (s.failures) {
        console.log('cake: the progress is saved again');
        s.failures = 0;
        s.reason = '';
        say('kept', '');
      }
      settle(null);
      schedule();
    }, function (err) {
      s.saving = false;
      if (taken) return lost();
      s.failures += 1;
      s.reason = why(err);
      console.error('cake: the progress could not be saved (' + s.reason + '); trying again');
      say('failing', s.reason);
      settle(new Error('the progress could not be saved: ' + s.reason));
      var wait = Math.min(30000, 500 * Math.pow(2, s.failures - 1));
      s.retry = setTimeout(function () {
        s.retry = null;
        schedule();
      }, wait);
    });
  }

  // Resolves the flushes that every save so far covers, or rejects them all with err.
  function settle(err) {
    var keep = [];
    s.waiters.forEach(function (w) {
      if (err) w.reject(err);
      else if (w.upTo <= s.savedSeq) w.resolve();
      else keep.push(w);
    });
    s.waiters = keep;
  }

  // Resolves once everything written so far is in IndexedDB; rejects with the reason when the
  // next save fails or nothing is kept.
  function flush() {
    if (!s.kept) {
      return Promise.reject(new Error(s.state === 'starting' ? 'the store is not read yet'
                                                             : 'progress is not kept: ' + s.reason));
    }
    if (s.savedSeq >= s.seq) return Promise.resolve();
    if (s.failures && !s.saving) {
      return Promise.reject(new Error('the progress could not be saved: ' + s.reason));
    }
    return new Promise(function (resolve, reject) {
      s.waiters.push({upTo: s.seq, resolve: resolve, reject: reject});
    });
  }

  // ---- one tab plays ----

  // Calls then once this tab holds the game; until then the page says it is open elsewhere.
  function holdGame(then) {
    var steal = false;
    try {
      steal = sessionStorage.getItem(PLAY_HERE) === '1';
      sessionStorage.removeItem(PLAY_HERE);
    } catch (e) { /* no session storage: never steal */ }
    var granted = function () {
      if (s.holding) return undefined;
      s.holding = true;
      then();
      return new Promise(function () {});  // held for as long as the page lives
    };
    var locks = navigator.locks;
    if (locks && locks.request) {
      locks.request(LOCK, steal ? {steal: true} : {ifAvailable: true}, function (lock) {
        if (lock) return granted();
        say('elsewhere', '');
        locks.request(LOCK, granted).catch(lost);
        return undefined;
      }).catch(lost);
      return;
    }
    leaseGame(steal, granted);
  }

  // Without navigator.locks: a lease in localStorage, renewed every second by its holder.
  function leaseGame(steal, granted) {
    var read = function () {
      try {
        return JSON.parse(localStorage.getItem(LEASE) || 'null');
      } catch (e) {
        return null;
      }
    };
    var write = function () {
      localStorage.setItem(LEASE, JSON.stringify({id: tab, at: Date.now()}));
    };
    var busy = function (l) { return l && l.id !== tab && Math.abs(Date.now() - l.at) < 4000; };
    try {
      localStorage.getItem(LEASE);
    } catch (e) {
      granted();  // no storage at all: this tab plays alone
      return;
    }
    var take = function () {
      write();
      setInterval(function () {
        var l = read();
        if (l && l.id !== tab) lost();
        else write();
      }, 1000);
      window.addEventListener('storage', function (e) {
        if (e.key === LEASE) {
          var l = read();
          if (l && l.id !== tab) lost();
        }
      });
      window.addEventListener('pagehide', function () {
        var l = read();
        if (l && l.id === tab) localStorage.removeItem(LEASE);
      });
      granted();
    };
    if (steal || !busy(read())) {
      take();
      return;
    }
    say('elsewhere', '');
    var wait = setInterval(function () {
      if (!busy(read())) {
        clearInterval(wait);
        take();
      }
    }, 1000);
  }

  // Another tab took the game: this one stops at once and waits, as a tab opened second does.
  function lost() {
    if (s.state === 'lost') return;
    var wasHolding = s.holding;
    s.holding = false;
    s.kept = false;
    s.reason = 'the game is open in another tab';
    settle(new Error('progress is not kept: ' + s.reason));
    say('lost', '');
    console.warn('cake: the game was taken by another tab; this one stops');
    if (wasHolding) {
      if (Module.pauseMainLoop) Module.pauseMainLoop();
      location.reload();
    }
  }

  window.addEventListener('cakeshopplayhere', function () {
    try {
      sessionStorage.setItem(PLAY_HERE, '1');
    } catch (e) { /* the reload takes the game if it is free */ }
    location.reload();
  });

  // The store is read (its lock taken first) as soon as this script runs, beside the kept
  // pictures and the code, not once the code has come: the game's start waits for all three.
  var read = false;
  var whenRead = null;
  begin(function () {
    read = true;
    if (whenRead) whenRead();
  });
  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    if (read) return;
    addRunDependency('cakeshop store');
    whenRead = function () { removeRunDependency('cakeshop store'); };
  });
  Module['cakeshopStoreLoaded'] = function () {
    return JSON.stringify({kept: s.kept, values: s.values, note: s.note});
  };
  Module['cakeshopStoreSet'] = set;
  Module['cakeshopStoreKept'] = function () { return s.kept; };

  return {
    flush: flush,
    // What the store holds now, for the tests and the console.
    state: function () {
      return {state: s.state, kept: s.kept, holding: s.holding, generation: s.generation,
        unsaved: s.seq - s.savedSeq, failures: s.failures, reason: s.reason, tab: tab};
    },
  };
})();

// The values of the old store's one table, prefs(key TEXT PRIMARY KEY, value INTEGER), read
// from SQLite's file format: the schema on page 1 names the table's root page, whose b-tree
// holds the rows. Throws on anything that is not such a file.
function cakeshopReadPrefsTable(bytes) {
  var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  var magic = 'SQLite format 3\u0000';
  if (bytes.length < 100) throw new Error('too short for a store');
  for (var i = 0; i < 16; ++i) {
    if (bytes[i] !== magic.charCodeAt(i)) throw new Error('not a store file');
  }
  var pageSize = view.getUint16(16);
  if (pageSize === 1) pageSize = 65536;
  if (pageSize < 512 || (pageSize & (pageSize - 1))) throw new Error('bad page size');
  var usable = pageSize - bytes[20];
  var pages = Math.floor(bytes.length / pageSize);
  var text = new TextDecoder('utf-8', {fatal: true});

  function varint(at) {
    var v = 0;
    for (var n = 0; n < 9; ++n) {
      var b = bytes[at + n];
      if (b === undefined) throw new Error('a record runs past the file');
      if (n === 8) return {value: v * 256 + b, next: at + 9};
      v = v * 128 + (b & 0x7f);
      if (!(b & 0x80)) return {value: v, next: at + n + 1};
    }
  }

  function record(at, size) {
    var end = at + size;
    var h = varint(at);
    var p = h.next, body = at + h.value, out = [];
    while (p < at + h.value) {
      var t = varint(p);
      p = t.next;
      var type = t.value, len;
      if (type === 0 || type === 8 || type === 9) len = 0;
      else if (type >= 1 && type <= 6) len = [0, 1, 2, 3, 4, 6, 8][type];
      else if (type === 7) len = 8;
      else if (type >= 12) len = Math.floor((type - 12) / 2);
      else throw new Error('unknown field type ' + type);
      if (body + len > end) throw new Error('a field runs past its record');
      if (type === 0) out.push(null);
      else if (type === 8) out.push(0);
      else if (type === 9) out.push(1);
      else if (type <= 6) {
        var v = 0;
        for (var b = 0; b < len; ++b) v = v * 256 + bytes[body + b];
        if (bytes[body] & 0x80) v -= Math.pow(2, 8 * len);
        out.push(v);
      } else if (type === 7) out.push(view.getFloat64(body));
      else if (type % 2) out.push(text.decode(bytes.subarray(body, body + len)));
      else out.push(bytes.slice(body, body + len));
      body += len;
    }
    return out;
  }

  // Every row of the table b-tree rooted at page root, in order.
  function rows(root, out, depth) {
    if (root < 1 || root > pages || depth > 20) throw new Error('a page number out of the file');
    var base = (root - 1) * pageSize, head = root === 1 ? base + 100 : base;
    var kind = bytes[head];
    var count = view.getUint16(head + 3);
    var cells = head + (kind === 0x05 ? 12 : 8);
    if (kind !== 0x05 && kind !== 0x0d) throw new Error('page ' + root + ' is no table page');
    for (var c = 0; c < count; ++c) {
      var at = base + view.getUint16(cells + 2 * c);
      if (at >= base + usable) throw new Error('a cell out of its page');
      if (kind === 0x05) {
        rows(view.getUint32(at), out, depth + 1);
        continue;
      }
      var size = varint(at);
      var rowid = varint(size.next);
      if (size.value > usable - 35) throw new Error('a row too long for this store');
      out.push(record(rowid.next, size.value));
    }
    if (kind === 0x05) rows(view.getUint32(head + 8), out, depth + 1);
    return out;
  }

  var root = 0;
  rows(1, [], 0).forEach(function (r) {
    if (r[0] === 'table' && r[1] === 'prefs') root = r[3];
  });
  if (!root) throw new Error('no prefs table');
  var values = {};
  rows(root, [], 0).forEach(function (r) {
    if (typeof r[0] !== 'string' || typeof r[1] !== 'number') throw new Error('a row is no key and integer');
    values[r[0]] = Math.max(-2147483648, Math.min(2147483647, r[1]));
  });
  return values;
}
