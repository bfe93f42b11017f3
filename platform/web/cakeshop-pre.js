// Start-up of the game in a page: the progress folder in IndexedDB, sound after the first
// touch, and window.cakeshop for the page's scripts. Runs before the game's main.

// The store's folder: the per-user data folder SDL gives the game in a page.
var cakeshopStoreFolder = '/libsdl/cakeshop/cakeshop';

Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdirTree(cakeshopStoreFolder);
  FS.mount(IDBFS, {}, cakeshopStoreFolder);
  // The game starts only once the stored progress is in the folder.
  addRunDependency('cakeshop-store');
  FS.syncfs(true, function (err) {
    if (err) console.error('cake: stored progress could not be read: ' + err);
    removeRunDependency('cakeshop-store');
  });
});

// Copies the folder out to IndexedDB: one copy at a time; writes made while one runs go out
// with one more copy when it ends.
var cakeshopSync = { running: false, again: false, waiters: [] };
Module['cakeshopSyncStore'] = function () {
  if (cakeshopSync.running) {
    cakeshopSync.again = true;
    return;
  }
  cakeshopSync.running = true;
  FS.syncfs(false, function (err) {
    cakeshopSync.running = false;
    if (err) console.error('cake: progress could not be saved: ' + err);
    if (cakeshopSync.again) {
      cakeshopSync.again = false;
      Module['cakeshopSyncStore']();
      return;
    }
    var waiters = cakeshopSync.waiters;
    cakeshopSync.waiters = [];
    waiters.forEach(function (w) { w(); });
  });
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
    // Resolves once every store write so far is in IndexedDB.
    flush: function () {
      if (!cakeshopSync.running) return Promise.resolve();
      return new Promise(function (resolve) { cakeshopSync.waiters.push(resolve); });
    },
  };
  Module['cakeshopFirstFrame'] = function () { resolveReady(); };
  Module['cakeshopEnded'] = function () { resolveEnded(); };
  window.cakeshop = api;
  // A page going away takes a last copy with it.
  window.addEventListener('pagehide', function () { Module['cakeshopSyncStore'](); });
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
