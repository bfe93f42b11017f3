// The game's content in a page: its files come in packs (tools/web/pack.py, listed in
// content-index.js), the first before the game starts, the rest after its first frame in the
// order a player meets them. The page's loader (tools/web/page/loader.js) fetches them; each
// pack's files are written into the module's file system here as it comes, and the game asks
// here whether a scene's packs, or a file, have come (platform/sdl/RunBrowser.cpp).
var cakeshopContent = (function () {
  var index = self.CAKESHOP_CONTENT || { packs: [], scenes: {} };
  var come = index.packs.map(function () { return false; });
  var here = {};     // content path (under /content/) -> true once written
  var packed = {};   // every content path some pack holds
  var made = {};     // folders made in the file system
  var MOUNT = '/content/';
  index.packs.forEach(function (p) {
    p.files.forEach(function (f) { packed[f[0].slice(MOUNT.length)] = true; });
  });

  // The last pack a scene waits for: every pack up to it must have come. A scene the index does
  // not name waits for them all.
  function lastFor(scene) {
    return scene in index.scenes ? index.scenes[scene] : index.packs.length - 1;
  }

  return {
    index: index,
    lastFor: lastFor,
    /// True once pack i has come.
    come: function (i) { return !!come[i]; },
    /// Writes pack i's files (its bytes, an ArrayBuffer, which the files then share) into the
    /// file system.
    arrive: function (i, buffer) {
      if (come[i]) return;
      var at = 0;
      index.packs[i].files.forEach(function (f) {
        var path = f[0], size = f[1];
        // Each folder is made once: making one that is there throws, and a throw costs.
        var folder = path.slice(0, path.lastIndexOf('/'));
        if (!made[folder]) {
          FS.mkdirTree(folder);
          made[folder] = true;
        }
        // The file is a view of the pack's bytes, not a copy of them.
        FS.writeFile(path, new Uint8Array(buffer, at, size), {canOwn: true});
        at += size;
        here[path.slice(MOUNT.length)] = true;
      });
      come[i] = true;
    },
    sceneHere: function (scene) {
      for (var i = 0; i <= lastFor(scene); ++i) if (!come[i]) return false;
      // Past the first pack a scene runs code the first frame did not: it waits for that too.
      var later = Module['cakeshopDeferred'];
      return lastFor(scene) === 0 || !later || later.here();
    },
    // A file no pack holds is as here as it will ever be: the game says it is missing.
    fileHere: function (relative) { return !packed[relative] || !!here[relative]; },
    sceneWaits: function (scene, waits) {
      var loader = window.cakeshopLoader;
      if (loader) loader.sceneWaits(scene, waits);
    },
  };
})();
Module['cakeshopContent'] = cakeshopContent;

// The game starts once the first pack is in; without the page's loader (a page of another
// make) the packs are fetched here, one after another.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  addRunDependency('cakeshop content');
  var loader = window.cakeshopLoader;
  var first = loader ? loader.firstPack() : cakeshopFetchPacks();
  first.then(function (buffer) {
    cakeshopContent.arrive(0, buffer);
    removeRunDependency('cakeshop content');
  });
});

function cakeshopFetchPacks() {
  var packs = cakeshopContent.index.packs;
  function get(i) {
    return fetch(packs[i].file).then(function (r) {
      if (!r.ok) throw new Error(packs[i].file + ': ' + r.status);
      return r.arrayBuffer();
    });
  }
  var first = get(0);
  first.then(function () {
    return packs.slice(1).reduce(function (done, p, k) {
      return done.then(function () { return get(k + 1); })
          .then(function (b) { cakeshopContent.arrive(k + 1, b); });
    }, Promise.resolve());
  }).catch(function (err) { console.error('cake: content did not come: ' + err); });
  return first;
}
