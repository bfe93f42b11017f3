// Getting the game to the phone: a bar from the first second that rises with the bytes of the
// code and the first content pack, the game's code compiled while it streams, the rest of the
// content fetched after the first frame in the order a player meets it (platform/web/content.js
// writes it in), the same bar while a scene waits for its files, "Try again" when the network
// drops, and the offline cache once everything has come.
'use strict';

(function () {
  const index = self.CAKESHOP_CONTENT || {packs: [], scenes: {}, code: {}};
  const packs = index.packs;
  const box = document.getElementById('load');
  const bar = document.getElementById('load-bar');
  const text = document.getElementById('load-text');
  const retry = document.getElementById('load-retry');

  // Bytes come in per file (as the game reads them, not as the wire carries them).
  const got = new Map();
  const size = (file) => (file in (index.code || {}) ? index.code[file] :
    (packs.find((p) => p.file === file) || {}).bytes || 0);
  let showing = 0;  // the frame asked for to show the bytes counted
  function count(file, n) {
    got.set(file, (got.get(file) || 0) + n);
    // The bar moves once a frame, not at every piece the network hands over: a slow network
    // hands over hundreds, and each would restyle the page while the code streams.
    if (!showing) {
      showing = requestAnimationFrame(() => {
        showing = 0;
        show();
      });
    }
  }

  // What the bar counts now: the code and the first pack, or the packs a waiting scene needs.
  let counting = ['cakeshop.js', 'cakeshop.wasm', packs.length ? packs[0].file : ''];
  let started = false;  // the first frame has run
  let waitingScene = '';
  let failed = null;  // what the player is told did not come

  function show() {
    const total = counting.reduce((s, f) => s + size(f), 0);
    const have = counting.reduce((s, f) => s + Math.min(got.get(f) || 0, size(f)), 0);
    if (total > 0) bar.value = Math.min(0.99, have / total);
    bar.setAttribute('aria-valuenow', String(Math.round(bar.value * 100)));
    box.hidden = started && !waitingScene && !failed;
    box.classList.toggle('waiting', !!waitingScene);
    const says = failed ? failed : (waitingScene ? 'Loading…' : '');
    if (text.textContent !== says) text.textContent = says;
    retry.hidden = !failed;
    // The page's own "Loading…" would say otherwise.
    document.body.classList.toggle('load-failed', !!failed);
  }

  // Attempts waiting to be made again: on "Try again", when a scene starts waiting for them,
  // or by themselves after a back-off.
  const pending = new Map();  // attempt -> its timer
  function again() {
    const now = [...pending.keys()];
    for (const t of pending.values()) clearTimeout(t);
    pending.clear();
    for (const f of now) f();
  }
  retry.addEventListener('click', () => {
    failed = null;
    show();
    again();
  });

  // A file's bytes, counted as they come; rejects when the network drops or the server fails.
  // The code's response goes on as the browser gave it (a copy is counted): only that one is
  // kept compiled in the browser's code cache, which spares a second visit the compile.
  async function fetchCounted(file) {
    const res = await fetch(file);
    if (res.status === 404 && packs.some((p) => p.file === file) && newBuild()) return never;
    if (!res.ok) throw new Error(`${file}: ${res.status} ${res.statusText}`);
    if (!res.body || !self.TransformStream) {
      const buf = await res.arrayBuffer();
      count(file, buf.byteLength);
      return new Response(buf, {headers: res.headers});
    }
    got.set(file, 0);
    if (file.endsWith('.wasm')) {
      countCopy(file, res.clone());
      return res;
    }
    const counted = res.body.pipeThrough(new TransformStream({
      transform(chunk, ctl) {
        count(file, chunk.byteLength);
        ctl.enqueue(chunk);
      },
    }));
    return new Response(counted, {headers: {'Content-Type': res.headers.get('Content-Type') || ''}});
  }
  async function countCopy(file, copy) {
    const reader = copy.body.getReader();
    try {
      for (let r = await reader.read(); !r.done; r = await reader.read()) count(file, r.value.byteLength);
    } catch (err) {
      // the original's reader says why
    }
  }

  // A pack's name carries its bytes' hash: one that is gone means a new build replaced this one
  // (and its offline cache took over the page). The page loads anew, once, to play the new one.
  const never = new Promise(() => {});
  function newBuild() {
    try {
      if (sessionStorage.getItem('cakeshop-new-build') === location.href) return false;
      sessionStorage.setItem('cakeshop-new-build', location.href);
    } catch (err) {
      return false;
    }
    console.warn('cake: a new build is here; loading it');
    location.reload();
    return true;
  }

  // Resolves once the file has come whole, trying again after a failure. What the game waits
  // for (the first frame's files, or a waiting scene's) says so and offers "Try again".
  function fetchUntilHere(file, read) {
    return new Promise((resolve) => {
      let delay = 1000;
      const attempt = () => {
        fetchCounted(file).then(read).then((value) => {
          if (!pending.size) failed = null;
          show();
          resolve(value);
        }, (err) => {
          got.set(file, 0);
          console.warn('cake: ' + err.message);
          const needed = !started || (waitingScene && counting.includes(file));
          if (needed) {
            failed = started ? 'The network dropped: the game waits for its files.' :
              'The network dropped before the game could load.';
          }
          pending.set(attempt, needed ? 0 : setTimeout(() => {
            pending.delete(attempt);
            attempt();
          }, delay));
          delay = Math.min(delay * 2, 15000);
          show();
        });
      };
      attempt();
    });
  }

  // The code: cakeshop.js by its own script tag (index.html), the wasm here, compiled while it
  // streams from the moment this runs (index.html preloads its bytes from the first moment);
  // it needs nothing of cakeshop.js until the instance is made.
  const compiled = fetchUntilHere('cakeshop.wasm', (res) => {
    const streamed = res.headers.get('Content-Type') === 'application/wasm' &&
        WebAssembly.compileStreaming;
    return streamed ? WebAssembly.compileStreaming(res) :
      res.arrayBuffer().then((b) => WebAssembly.compile(b));
  });
  window.Module = Object.assign(window.Module || {}, {
    instantiateWasm(imports, receive) {
      compiled.then((module) => WebAssembly.instantiate(module, imports)
          .then((instance) => receive(instance, module)));
      return {};
    },
  });
  // A script tag that fails comes again on "Try again".
  window.addEventListener('error', (e) => {
    const s = e.target;
    if (!(s instanceof HTMLScriptElement) || !/cakeshop\.js$/.test(s.src)) return;
    console.warn('cake: cakeshop.js did not come');
    failed = 'The network dropped before the game could load.';
    pending.set(() => {
      const script = document.createElement('script');
      script.src = 'cakeshop.js';
      document.body.appendChild(script);
    }, 0);
    show();
  }, true);
  window.addEventListener('load', () => count('cakeshop.js', size('cakeshop.js')));

  // The packs, fetched in order: the first at once, the rest after the first frame.
  const packBytes = packs.map((p) => {
    let start;
    const begun = new Promise((r) => { start = r; });
    const bytes = begun.then(() => fetchUntilHere(p.file, (res) => res.arrayBuffer()));
    return {start, bytes};
  });
  if (packs.length) packBytes[0].start();

  // The code the first frame did not run (platform/web/deferred.js), compiled while it
  // streams, comes first: every scene past the main menu needs it. From the offline cache it
  // comes at once and the game starts with it (a blocking fetch, which the game's calls into it
  // make when it has not come, never reaches the offline cache).
  const deferredCode = 'cakeshop.deferred.wasm';
  const split = deferredCode in (index.code || {});
  let deferredModule = null;
  function deferred() {
    if (!split) return Promise.resolve(null);
    if (!deferredModule) {
      deferredModule = fetchUntilHere(deferredCode, (res) => (
        res.headers.get('Content-Type') === 'application/wasm' && WebAssembly.compileStreaming ?
          WebAssembly.compileStreaming(res) : res.arrayBuffer().then((b) => WebAssembly.compile(b))));
    }
    return deferredModule;
  }
  const offline = split && !!(navigator.serviceWorker && navigator.serviceWorker.controller);
  if (offline) deferred();

  function background() {
    packs.slice(1).reduce((done, p, k) => done.then(() => {
      packBytes[k + 1].start();
      return packBytes[k + 1].bytes.then((b) => {
        window.Module.cakeshopContent.arrive(k + 1, b);
        show();
      });
    }), deferred().then((module) => {
      if (module) window.Module.cakeshopDeferred.arrive(module);
      show();
    })).then(() => {
      try {
        sessionStorage.removeItem('cakeshop-new-build');
      } catch (err) {
        // no session storage: nothing was kept
      }
      keepOffline();
    });
  }

  // After the first visit the game starts with no network: the offline cache is filled once
  // everything has come, so that it never takes bytes from the game's own loading.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch((err) => console.warn('no offline cache:', err));
  }

  // Without its index (content-index.js did not come) the page cannot know its content: it
  // offers to load again.
  if (!self.CAKESHOP_CONTENT) {
    failed = 'The network dropped before the game could load.';
    pending.set(() => location.reload(), 0);
  }

  window.cakeshopLoader = {
    /// The first pack's bytes (an ArrayBuffer) once they have come.
    firstPack: () => (packs.length ? packBytes[0].bytes : new Promise(() => {})),
    /// A scene load waits for its packs (the bar shows their bytes) or has stopped waiting.
    sceneWaits(scene, waits) {
      waitingScene = waits ? scene : '';
      if (waits) {
        const last = window.Module.cakeshopContent.lastFor(scene);
        counting = packs.slice(0, last + 1).map((p) => p.file);
        if (split && last > 0) counting.push(deferredCode);
        // A pack that failed while no one waited is tried again now.
        again();
      }
      show();
    },
    /// The compiled deferred code (a promise of a WebAssembly.Module) when the game must start
    /// with it, else null.
    deferredFirst: () => (offline ? deferred() : null),
    /// The game needed its deferred code and it could not come: "Try again" loads the page anew
    /// (the progress is kept).
    codeLost() {
      failed = 'The network dropped: the game must load again.';
      pending.set(() => location.reload(), 0);
      show();
    },
    /// True once every pack and the deferred code have come.
    done: () => packs.every((p, i) => window.Module.cakeshopContent.come(i)) &&
      (!window.Module.cakeshopDeferred || window.Module.cakeshopDeferred.here()),
  };

  // The first frame: the bar goes, the rest comes in the background.
  window.addEventListener('cakeshopready', () => {
    started = true;
    failed = null;
    show();
    background();
  });
  show();
})();
