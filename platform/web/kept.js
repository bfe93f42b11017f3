// The kept folders' databases (cakeshop-pre.js keeps them as IDBFS folders), read in whole as
// soon as the page starts: a page script of its own, after store.js, so that the browser's
// answers come while the rest of the page and the code do; the game's start waits for them.

// The database IDBFS keeps a folder in: its version and its one store.
var KEPT_DB_VERSION = 21;
var KEPT_DB_STORE = 'FILE_DATA';

// Everything a kept folder's database holds: {db, paths, entries}, or null when there is no
// such database yet or it cannot be read as it is, and IDBFS reads it in its own time.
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

// The rasterised pictures' folder.
var KEPT_PICTURES = '/cakeshop-rasters';

// The reads begun, by folder.
var cakeshopKeptEarly = {};
if (window.indexedDB) cakeshopKeptEarly[KEPT_PICTURES] = cakeshopReadKept(KEPT_PICTURES);
