// Start-up of the game in a page: the rasterised pictures in IndexedDB, sound after the first
// touch, and window.cakeshop for the page's scripts (the progress store is store.js). Runs
// before the game's main.

// A folder kept in IndexedDB (a database of its own, named by the folder): read in before the
// game starts, copied out by sync(). One copy at a time; what is written while one runs goes
// out with one more when it ends. Only this folder is copied, never the others.
var KEPT_COPY_TRIES = 3;
// The database IDBFS keeps a folder in: its version and its one store.
var KEPT_DB_VERSION = 21;
var KEPT_DB_STORE = 'FILE_DATA';

// Everything a kept folder's database holds, read at once while the game's code is still on
// its way (the game's start waits for it): {db, paths, entries}, or null when there is no such
// database yet or it cannot be read as it is, and IDBFS reads it in its own time.
function cakeshopReadKept(folder) {
  return new Promise(function (resolve) {
    var req;
    try {
      req = indexedDB.open(folder);
    } catch (e) {
      resolve(null);
      return;
    }
    // None yet: nothing is made here, IDBFS makes it as it wants it.
    req.onupgradeneeded = function () { req.transaction.abort(); };
    req.onerror = function (e) {
      e.preventDefault();
      resolve(null);
    };
    req.onsuccess = function () {
      var db = req.result;
      var give = function (got) {
        if (!got) db.close();
        resolve(got);
      };
      if (db.version !== KEPT_DB_VERSION || !db.objectStoreNames.contains(KEPT_DB_STORE)) {
        give(null);
        return;
      }
      var got = { db: db, paths: null, entries: null };
      try {
        var tx = db.transaction([KEPT_DB_STORE], 'readonly');
        var store = tx.objectStore(KEPT_DB_STORE);
        store.getAllKeys().onsuccess = function (e) { got.paths = e.target.result; };
        store.getAll().onsuccess = function (e) { got.entries = e.target.result; };
        tx.oncomplete = function () { give(got.paths && got.entries ? got : null); };
        tx.onabort = function () { give(null); };
      } catch (e) {
        give(null);
      }
    };
  });
}

function cakeshopKeptFolder(folder, what, loaded) {
  var kept = { running: false, again: false, failed: 0, waiters: [], mount: null };
  var early = window.indexedDB ? cakeshopReadKept(folder) : null;
  // The folder made in memory from what was read early, as IDBFS would make it: the paths in
  // order, so that a folder comes before what it holds. False when it could not be.
  function fromEarly(got) {
    if (IDBFS.DB_VERSION !== KEPT_DB_VERSION || IDBFS.DB_STORE_NAME !== KEPT_DB_STORE) return false;
    var order = got.paths.map(function (p, i) { return i; });
    order.sort(function (a, b) { return got.paths[a] < got.paths[b] ? -1 : 1; });
    var failed = null;
    order.forEach(function (i) {
      if (!failed) IDBFS.storeLocalEntry(got.paths[i], got.entries[i], function (e) { failed = e; });
    });
    if (failed) throw failed;
    IDBFS.dbs[folder] = got.db;
    return true;
  }
  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    // A browser that keeps nothing (no IndexedDB): the folder stays in memory for this visit.
    if (!early) {
      loaded(false);
      return;
    }
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
    kept.mount = FS.lookupPath(folder).node.mount;
    addRunDependency('cakeshop ' + what);
    var done = function (err) {
      if (err) console.error('cake: the ' + what + ' could not be read: ' + err);
      loaded(!err);
      removeRunDependency('cakeshop ' + what);
    };
    early.then(function (got) {
      var used = false;
      try {
        used = !!got && fromEarly(got);
      } catch (err) {
        // Half made: IDBFS reads it all again over what is there.
        console.warn('cake: the ' + what + ' read early could not be used: ' + err);
      }
      Module['cakeshopKeptReadEarly'] = used;
      if (used) {
        done(null);
        return;
      }
      if (got) got.db.close();
      IDBFS.syncfs(kept.mount, true, done);
    });
  });
  kept.sync = function () {
    if (!kept.mount) return;
    if (kept.running) {
      kept.again = true;
      return;
    }
    kept.running = true;
    IDBFS.syncfs(kept.mount, false, function (err) {
      kept.running = false;
      // A copy fails when the game removes a file while the copy reads the folder (a raster let
      // go): a copy made again sees the folder as it is now. Only a copy that keeps failing is
      // said.
      kept.failed = err ? kept.failed + 1 : 0;
      if (err && kept.failed <= KEPT_COPY_TRIES) {
        kept.again = true;
      } else if (err) {
        console.error('cake: the ' + what + ' could not be saved: ' + err);
        kept.failed = 0;
      }
      if (kept.again) {
        kept.again = false;
        kept.sync();
        return;
      }
      var waiters = kept.waiters;
      kept.waiters = [];
      waiters.forEach(function (w) { w(); });
    });
  };
  // Resolves once every write so far is in IndexedDB.
  kept.flush = function () {
    if (!kept.running) return Promise.resolve();
    return new Promise(function (resolve) { kept.waiters.push(resolve); });
  };
  return kept;
}

// The rasterised pictures, kept so that the next start need not rasterise them again. The game
// uses the folder only once it is read in; the rasters of one frame go out together, after it.
var cakeshopRasters = cakeshopKeptFolder('/cakeshop-rasters', 'kept pictures', function (ok) {
  Module['cakeshopRasterFolder'] = ok ? '/cakeshop-rasters/' : '';
});
var cakeshopRastersDue = false;
Module['cakeshopSyncRasters'] = function () {
  if (cakeshopRastersDue) return;
  cakeshopRastersDue = true;
  setTimeout(function () {
    cakeshopRastersDue = false;
    cakeshopRasters.sync();
  }, 0);
};

// The browser keeps the AudioContext suspended until a touch, a click or a key; SDL's own
// listeners wait for a touch's start, which some browsers do not count.
['touchend', 'mouseup', 'pointerup', 'click', 'keydown'].forEach(function (type) {
  window.addEventListener(type, function () {
    var sdl = Module['SDL2'];
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }, true);
});

(function () {
  var resolveReady, resolveEnded;
  var api = {
    // Resolves once the stored progress is loaded and the first frame has run.
    ready: new Promise(function (resolve) { resolveReady = resolve; }),
    // Resolves when the player leaves the game (its exit popup): the frames stop there.
    ended: new Promise(function (resolve) { resolveEnded = resolve; }),
    // One driver request line in, its answer line out (frames of `step` run inside the call).
    drive: function (line) { return Module.ccall('cakeshop_drive', 'string', ['string'], [line]); },
    // Holds the game still and silent (true) or lets it go on (false): a hidden page.
    pause: function (on) { Module.ccall('cakeshop_pause', null, ['number'], [on ? 1 : 0]); },
    // Frames the page has run and drawn a picture in since it started: {run, drawn}.
    frames: function () {
      return {
        run: Module.ccall('cakeshop_frames', 'number', ['number'], [0]) >>> 0,
        drawn: Module.ccall('cakeshop_frames', 'number', ['number'], [1]) >>> 0,
      };
    },
    // Draws every frame whole, changed or not (true), or only what changed (false, the game's
    // way): the figures measure both.
    drawWhole: function (on) { Module.ccall('cakeshop_draw_whole', null, ['number'], [on ? 1 : 0]); },
    // Resolves once every write so far (progress and kept pictures) is in IndexedDB; rejects
    // with the reason when the progress could not be saved or is not kept.
    flush: function () {
      // The pictures the game has yet to write to the kept folder (it writes them in the frames
      // after the one that made them) are written now, so they go out with this copy.
      if (Module['calledRun']) rasterCounts(true);
      var due = cakeshopRastersDue ? new Promise(function (r) { setTimeout(r, 0); })
                                   : Promise.resolve();
      return due.then(function () {
        return Promise.all([cakeshopStore.flush(), cakeshopRasters.flush()]);
      });
    },
    // What the progress store holds now: {state, kept, holding, generation, unsaved, ...}.
    store: function () { return cakeshopStore.state(); },
    // How many pictures were read from the kept ones and how many were rasterised.
    rasters: function () { return rasterCounts(false); },
  };
  // The game's raster counts; with writeNow, once it has written every picture still waiting.
  function rasterCounts(writeNow) {
    return JSON.parse(Module.ccall('cakeshop_rasters', 'string', ['number'], [writeNow ? 1 : 0]));
  }
  Module['cakeshopFirstFrame'] = function () { resolveReady(); };
  Module['cakeshopEnded'] = function () { resolveEnded(); };
  window.cakeshop = api;
})();

// The game draws again only the part of the picture that changed: its canvas must keep the
// rest from one frame to the next (the browser clears it after each frame otherwise).
Module['preRun'].push(function () {
  var canvas = Module['canvas'];
  if (!canvas || !canvas.getContext) return;
  var getContext = canvas.getContext.bind(canvas);
  canvas.getContext = function (type, attrs) {
    if (/webgl/.test(type)) attrs = Object.assign({}, attrs, { preserveDrawingBuffer: true });
    return getContext(type, attrs);
  };
});
