// A stand-in for the game's module, for testing the page and the node bridge without a
// WebAssembly build: a clock that runs with the page's frames, a store in localStorage, one
// button, and the driver ops the page tests use. It draws a frame counter on the canvas.
'use strict';

(function () {
  const canvas = Module.canvas;
  const ctx = canvas.getContext('2d');
  const dpr = window.devicePixelRatio || 1;
  const state = {frame: 0, clock: 0, paused: false, touches: [], scene: 'MainMenu'};
  // Sound opens at once, so it waits on the browser until the first touch.
  const audio = new AudioContext();
  audio.createGain();
  const store = JSON.parse(localStorage.getItem('stub-store') || '{}');
  // A button in reference pixels (1500 x 1000): where a real touch must land.
  const button = {min: [600, 400], max: [900, 600]};

  function fit() {
    canvas.width = Math.round(canvas.clientWidth * dpr);
    canvas.height = Math.round(canvas.clientHeight * dpr);
    // The stub's frame is the whole canvas (no bars, no safe area).
    const b = canvas.getBoundingClientRect();
    Module.cakeshopFrame = [b.left, b.top, b.width, b.height];
  }

  function frame(dt) {
    state.frame++;
    state.clock += dt;
    ctx.fillStyle = '#FBE7C6';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.fillStyle = '#3B2220';
    ctx.font = `${20 * dpr}px sans-serif`;
    ctx.fillText(`stub frame ${state.frame}`, 10 * dpr, 30 * dpr);
  }

  let last = null;
  function loop(t) {
    const dt = last === null ? 1 / 60 : Math.min((t - last) / 1000, 0.1);
    last = t;
    if (!state.paused) frame(dt);
    requestAnimationFrame(loop);
  }

  function toRef(e) {
    const b = canvas.getBoundingClientRect();
    return [((e.clientX - b.left) * 1500) / b.width, ((e.clientY - b.top) * 1000) / b.height];
  }
  canvas.addEventListener('touchstart', (e) => {
    const p = toRef(e.changedTouches[0]);
    const inside = p[0] >= button.min[0] && p[0] <= button.max[0] && p[1] >= button.min[1] &&
        p[1] <= button.max[1];
    state.touches.push({at: p, hit: inside ? 'StubBtn' : null});
  });
  canvas.addEventListener('mousedown', () => state.touches.push({mouse: true}));

  function screenOf(ref) {
    const b = canvas.getBoundingClientRect();
    return [b.left + (ref[0] * b.width) / 1500, b.top + (ref[1] * b.height) / 1000];
  }

  const ops = {
    scene: () => ({scene: state.scene}),
    step: (r) => {
      const n = r.frames || 1;
      for (let i = 0; i < n; ++i) frame(r.dt || 1 / 60);
      return {frame: state.frame, scene: state.scene};
    },
    find: (r) => {
      if (r.name === 'StubBtn') {
        const centre = [(button.min[0] + button.max[0]) / 2, (button.min[1] + button.max[1]) / 2];
        return {found: true, object: {name: 'StubBtn', touch: button, world: [0, 0, 0]},
          screen: screenOf(centre)};
      }
      if (r.name === 'Main Camera') return {found: true, object: {name: r.name, world: [0, 0, -10]}};
      return {found: false};
    },
    load: () => ({}),
    get: (r) => {
      if (r.field === 'TimeController.Timer') return {value: 120 - state.clock};
      if (r.field === 'TimeController.TimerStop') return {value: true};
      if (r.field === 'Stub.Touches') return {value: state.touches};
      return null;
    },
    tap: (r) => (r.name === 'StubBtn' ? {hit: 'StubBtn'} : r.handler ? {hit: null} : null),
    prefs: () => ({prefs: store}),
    setprefs: (r) => {
      Object.assign(store, r.prefs);
      localStorage.setItem('stub-store', JSON.stringify(store));
      return {};
    },
    quit: () => ({}),
  };

  window.cakeshop = {
    drive(line) {
      let req;
      try {
        req = JSON.parse(line);
      } catch {
        return JSON.stringify({ok: false, error: 'malformed line'});
      }
      const op = ops[req.op];
      const a = op ? op(req) : null;
      if (!a) return JSON.stringify({ok: false, error: 'unknown op or target'});
      return JSON.stringify(Object.assign({ok: true}, a));
    },
    pause(on) {
      state.paused = on;
    },
    ready: new Promise((resolve) => {
      fit();
      window.addEventListener('resize', fit);
      requestAnimationFrame((t) => {
        last = t;
        frame(1 / 60);
        resolve();
        requestAnimationFrame(loop);
      });
    }),
  };
})();
