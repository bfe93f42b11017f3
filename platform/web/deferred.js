// The code the main menu's first frame does not run comes apart, in cakeshop.deferred.wasm
// (tools/web/split.sh): the page's loader fetches and compiles it after the first frame and
// hands it here, and it is put in place at once, so that the game's calls into it run it
// directly. A call that comes before it has (a tap the build's profile never saw) fetches it
// there and then, blocking: from the offline cache in a few milliseconds, or from the network;
// when that fails too the game cannot go on, and the page offers to load it again.
// Scenes past the first content pack wait for it behind the bar, as for their packs. A visit
// from the offline cache starts with it in place: a blocking fetch never reaches that cache.
var cakeshopDeferred = (function () {
  var FILE = 'cakeshop.deferred.wasm';
  var index = self.CAKESHOP_CONTENT || {};
  // A build that was not split has no deferred code: it is always here.
  var split = !!(index.code && FILE in index.code);
  var placed = !split;

  // Puts the compiled module in place: its functions take the place of the placeholders in
  // the game's table. Once.
  function place(module) {
    if (placed) return;
    new WebAssembly.Instance(module, { primary: Module['asm'] });
    placed = true;
  }

  // The blocking fetch and compile, for a call that cannot wait.
  function fetchNow() {
    var xhr = new XMLHttpRequest();
    xhr.open('GET', FILE, false);
    // Bytes, not text: a synchronous request cannot ask for an ArrayBuffer.
    xhr.overrideMimeType('text/plain; charset=x-user-defined');
    xhr.send(null);
    if (xhr.status !== 200) throw new Error(FILE + ': ' + xhr.status + ' ' + xhr.statusText);
    var text = xhr.responseText;
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
    return new WebAssembly.Module(bytes);
  }

  return {
    file: FILE,
    split: split,
    /// True once the deferred code is in place (always, in a build that was not split).
    here: function () { return placed; },
    /// The loader's compiled module (a WebAssembly.Module): put in place now.
    arrive: function (module) { place(module); },
    /// A placeholder was called: the code is needed now.
    needNow: function (called) {
      if (placed) return;
      var start = performance.now();
      console.warn('cake: ' + FILE + ' needed before it came (function ' + called + ')');
      try {
        place(fetchNow());
      } catch (err) {
        // The call cannot go on without it: the page offers to load the game again.
        var loader = window.cakeshopLoader;
        if (loader) loader.codeLost();
        throw err;
      }
      console.warn('cake: ' + FILE + ' fetched in ' + Math.round(performance.now() - start) + ' ms');
    },
  };
})();
Module['cakeshopDeferred'] = cakeshopDeferred;

// From the offline cache the game starts with the deferred code in place.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  var loader = window.cakeshopLoader;
  var first = cakeshopDeferred.split && loader && loader.deferredFirst();
  if (!first) return;
  addRunDependency('cakeshop deferred code');
  first.then(function (module) {
    cakeshopDeferred.arrive(module);
    removeRunDependency('cakeshop deferred code');
  });
});
Module['loadSplitModule'] = function (file, imports, called) { cakeshopDeferred.needNow(called); };
