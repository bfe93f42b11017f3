// The phone's page around the game: the module's settings, the safe area the game's frame keeps
// to, pausing while the phone is upright or the tab is hidden, full screen and audio on the
// first touch, and the offline cache.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');

  // Why the game stands still now: 'portrait', 'hidden'. Empty means it runs.
  const pauseReasons = new Set();
  let gamePaused = false;
  let audioUnlocked = false;

  // Every audio context the game opens, so the page can silence and wake them.
  const audioContexts = [];
  for (const name of ['AudioContext', 'webkitAudioContext']) {
    const Base = window[name];
    if (!Base) continue;
    const Tracked = class extends Base {
      constructor(...args) {
        super(...args);
        audioContexts.push(this);
        if (pauseReasons.size) this.suspend().catch(() => {});
      }
    };
    window[name] = Tracked;
  }

  function game() {
    return window.cakeshop && window.cakeshop.ready ? window.cakeshop : null;
  }

  function applyPause() {
    const want = pauseReasons.size > 0;
    const g = game();
    if (g && want !== gamePaused) {
      if (typeof g.pause === 'function') g.pause(want);
      else if (want && Module.pauseMainLoop) Module.pauseMainLoop();
      else if (!want && Module.resumeMainLoop) Module.resumeMainLoop();
      gamePaused = want;
    }
    for (const ctx of audioContexts) {
      if (want) ctx.suspend().catch(() => {});
      else if (audioUnlocked) ctx.resume().catch(() => {});
    }
  }

  function setPaused(reason, on) {
    if (on) pauseReasons.add(reason);
    else pauseReasons.delete(reason);
    applyPause();
  }

  // Upright phone: the turn message (CSS) stands in place of the game, which waits meanwhile.
  const portrait = window.matchMedia('(orientation: portrait)');
  const onOrientation = () => setPaused('portrait', portrait.matches);
  if (portrait.addEventListener) portrait.addEventListener('change', onOrientation);
  else portrait.addListener(onOrientation);

  // A hidden tab or a locked screen: still and silent, as on a phone's pause.
  const onVisibility = () => setPaused('hidden', document.visibilityState === 'hidden');
  document.addEventListener('visibilitychange', onVisibility);
  window.addEventListener('pagehide', () => setPaused('hidden', true));
  window.addEventListener('pageshow', onVisibility);

  // Audio may start only inside a user gesture; sounds before it would play late.
  function unlockAudio() {
    audioUnlocked = true;
    if (!pauseReasons.size) for (const ctx of audioContexts) ctx.resume().catch(() => {});
  }
  for (const type of ['touchend', 'pointerup', 'mouseup', 'keydown']) {
    document.addEventListener(type, unlockAudio, {capture: true, passive: true});
  }

  // The first tap asks for full screen and a landscape lock; a browser may refuse either.
  function goFullscreen() {
    document.removeEventListener('touchend', goFullscreen, true);
    const standalone = window.matchMedia('(display-mode: fullscreen)').matches;
    const el = document.documentElement;
    if (standalone || document.fullscreenElement || !el.requestFullscreen) return lockLandscape();
    el.requestFullscreen({navigationUI: 'hide'}).then(lockLandscape, () => {});
  }
  function lockLandscape() {
    const o = screen.orientation;
    if (o && o.lock) o.lock('landscape').catch(() => {});
  }
  document.addEventListener('touchend', goFullscreen, true);

  // A long press or a right click opens no menu over the game.
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  // The finger is the game's alone: no page scroll, zoom or mouse events made up from touches.
  // A touch the browser sends without waiting for the page (Chromium sends many so in full
  // screen, whatever touch-action says) cannot be cancelled: nobody tries, SDL's own listener
  // neither (it would, and the browser would log each try), though it still hears the touch.
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
    window.addEventListener(type, (e) => {
      if (!e.cancelable) e.preventDefault = () => {};
    }, {capture: true, passive: true});
    canvas.addEventListener(type, (e) => {
      if (e.cancelable) e.preventDefault();
    }, {passive: false});
  }

  // The safe area (page.css's #safe): the screen less its notch, rounded corners and home bar.
  // The game keeps its frame inside it; its bars may run under them.
  const safe = document.createElement('div');
  safe.id = 'safe';
  safe.setAttribute('aria-hidden', 'true');
  document.body.appendChild(safe);
  // The canvas's edges the frame keeps clear of, in CSS pixels: [left, top, right, bottom].
  function safeArea() {
    const c = canvas.getBoundingClientRect();
    const s = safe.getBoundingClientRect();
    const clear = (v) => (v > 0 ? v : 0);
    return [clear(s.left - c.left), clear(s.top - c.top), clear(c.right - s.right),
      clear(c.bottom - s.bottom)];
  }

  // URL flags reach the game's command line: ?seed=N seeds its random generator.
  const args = [];
  const query = new URLSearchParams(location.search);
  if (/^\d+$/.test(query.get('seed') || '')) args.push('--seed', query.get('seed'));

  window.Module = Object.assign(window.Module || {}, {
    canvas,
    cakeshopSafeArea: safeArea,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => {
      status.textContent = 'The game stopped. Reload the page to play again.';
      console.error('cakeshop aborted:', what);
    },
  });

  // Milliseconds from the navigation to the game's first frame (for the figures).
  let readyAt = null;
  // True once the player has left through the exit popup: the game is over, the page stays.
  let ended = false;

  // The app's manifest is linked once the first frame is up: a browser that reads it fetches
  // its install icon (7.5 KB) at once, and on a phone's network that took the code's bandwidth.
  function linkManifest() {
    const link = document.createElement('link');
    link.rel = 'manifest';
    link.href = 'manifest.webmanifest';
    document.head.appendChild(link);
  }

  // Once the game has run its first frame, clear the loading line and apply any pause. The
  // game's object is caught as it is set, so the first frame's time is not late by a poll.
  let attached = false;
  function attach() {
    const g = game();
    if (attached || !g) return;
    attached = true;
    if (g.ended) {
      Promise.resolve(g.ended).then(() => {
        ended = true;
        status.textContent = 'Thanks for playing! Reload the page to play again.';
      });
    }
    Promise.resolve(g.ready).then(() => {
      readyAt = performance.now();
      // Before the next frame: a test harness may hold the game on its first frame.
      window.dispatchEvent(new Event('cakeshopready'));
      status.textContent = '';
      onOrientation();
      onVisibility();
      linkManifest();
    }, (err) => {
      status.textContent = 'The game could not start. Reload the page to try again.';
      console.error('cakeshop failed to start:', err);
    });
  }
  let cakeshopValue = window.cakeshop;
  Object.defineProperty(window, 'cakeshop', {
    configurable: true,
    enumerable: true,
    get: () => cakeshopValue,
    set: (v) => {
      cakeshopValue = v;
      attach();
    },
  });
  (function poll() {
    attach();
    if (!attached) setTimeout(poll, 50);
  })();

  // What the page holds now, for the browser tests and for looking in from the console.
  window.cakeshopPage = {
    state: () => ({
      paused: gamePaused,
      reasons: [...pauseReasons],
      audio: audioContexts.map((c) => c.state),
      backing: [canvas.width, canvas.height],
      css: [canvas.clientWidth, canvas.clientHeight],
      // Where the game's 1500 x 1000 frame lies, in CSS pixels: [left, top, width, height].
      frame: Module.cakeshopFrame || null,
      safe: safeArea(),
      readyAt,
      ended,
    }),
  };

  // The offline cache is registered by loader.js, once the game's files have all come.
})();
