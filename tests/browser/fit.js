// How the page fits the screen, checked the same way in every browser engine: the canvas
// covers the viewport at the device's pixel ratio, the game's 1.5 frame sits whole inside the
// safe area (centred there, as large as it goes), every button lies clear of the insets, the
// bars show the scene's backdrop mirrored out of the frame, and a touch in a bar reaches
// nothing.
//
// The checks take a thin page handle, so that any engine's automation can run them:
//   evaluate(fn, ...args)  runs fn (may be async) in the page, resolves to its JSON result
//   screenshot()           resolves to a PNG (Buffer) of the viewport in device pixels
//   tap(x, y)              a finger (or, without touch, the mouse) at CSS pixels
'use strict';

const assert = require('node:assert/strict');
const {decodePng} = require('./png');

/// The screens the page must fill (tools/web/lib/screens.json): wide phones, a 4:3 tablet and
/// desktop windows, each with the safe area a browser would give.
const SHAPES = require('../../tools/web/lib/screens.json').shapes;

const REF_W = 1500;
const REF_H = 1000;
// The page's own colour behind the canvas: the bars must not show it.
const PAGE_BACKGROUND = [0x2a, 0x17, 0x15];

/// Gives the page the shape's safe area (the page reads it from these CSS properties, which
/// default to env(safe-area-inset-*)) and waits until the game has drawn with it.
async function setSafeArea(handle, safe) {
  await handle.evaluate((s) => {
    const names = ['left', 'top', 'right', 'bottom'];
    names.forEach((n, i) => document.documentElement.style.setProperty(`--safe-${n}`, `${s[i]}px`));
  }, safe);
  await settle(handle);
}

/// Waits a few of the page's frames: the game sees a new size or safe area on its next one.
function settle(handle) {
  return handle.evaluate(() => new Promise((resolve) => {
    let n = 0;
    const next = () => (++n >= 6 ? setTimeout(resolve, 50) : requestAnimationFrame(next));
    requestAnimationFrame(next);
  }));
}

function pageState(handle) {
  return handle.evaluate(() => window.cakeshopPage.state());
}

async function ask(handle, req) {
  const a = JSON.parse(await handle.evaluate((l) => window.cakeshop.drive(l), JSON.stringify(req)));
  if (!a.ok) throw new Error(`${JSON.stringify(req)} failed: ${a.error}`);
  return a;
}

/// The canvas covers the viewport, its backing store at the device's pixel ratio.
async function covers(handle, shape) {
  const s = await pageState(handle);
  const rect = await handle.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return [r.left, r.top, r.width, r.height];
  });
  assert.deepEqual(rect, [0, 0, shape.width, shape.height],
      `${shape.name}: the canvas lies at ${rect}, not over the whole ${shape.width}x${shape.height}`);
  for (const [i, side] of [[0, 'width'], [1, 'height']]) {
    const want = shape[side] * shape.dpr;
    assert.ok(Math.abs(s.backing[i] - want) <= 1, `${shape.name}: the canvas's backing ${side} ` +
        `is ${s.backing[i]} pixels; the screen has ${want}`);
  }
}

/// The safe area in CSS pixels: [left, top, right, bottom] edges.
function safeRect(shape) {
  const [l, t, r, b] = shape.safe;
  return [l, t, shape.width - r, shape.height - b];
}

/// The frame is 1.5, inside the safe area, centred there and as large as it goes.
async function fitsSafeArea(handle, shape) {
  const [x, y, w, h] = (await pageState(handle)).frame;
  const [l, t, r, b] = safeRect(shape);
  const what = `${shape.name}: the frame at ${[x, y, w, h].map((v) => v.toFixed(1))}`;
  assert.ok(Math.abs(w / h - 1.5) < 0.01, `${what} is not at aspect 1.5`);
  assert.ok(x >= l - 0.5 && y >= t - 0.5 && x + w <= r + 0.5 && y + h <= b + 0.5,
      `${what} reaches out of the safe area ${[l, t, r, b]}`);
  assert.ok(Math.abs(w - (r - l)) < 1 || Math.abs(h - (b - t)) < 1,
      `${what} does not fill the safe area ${[l, t, r, b]} in either direction`);
  assert.ok(Math.abs(x + w / 2 - (l + r) / 2) < 1 && Math.abs(y + h / 2 - (t + b) / 2) < 1,
      `${what} is not centred in the safe area ${[l, t, r, b]}`);
}

/// Every tappable object of the scene shown (its touch area, as the driver's find gives it)
/// lies inside the safe area. Answers how many were looked at.
async function buttonsClear(handle, shape) {
  const [fx, fy, fw] = (await pageState(handle)).frame;
  const k = fw / REF_W;
  const [l, t, r, b] = safeRect(shape);
  const names = [...new Set((await ask(handle, {op: 'objects'})).objects.map((o) => o.name))];
  let seen = 0;
  for (const name of names) {
    const o = (await ask(handle, {op: 'find', name})).object;
    if (!o || !o.active_in_hierarchy || !o.touch) continue;
    ++seen;
    const box = [fx + o.touch.min[0] * k, fy + o.touch.min[1] * k, fx + o.touch.max[0] * k,
      fy + o.touch.max[1] * k];
    assert.ok(box[0] >= l - 0.5 && box[1] >= t - 0.5 && box[2] <= r + 0.5 && box[3] <= b + 0.5,
        `${shape.name}: ${name} at ${box.map((v) => v.toFixed(1))} lies under the screen's ` +
        `edge (safe area ${[l, t, r, b]})`);
  }
  return seen;
}

/// The bars around the frame (wider than a few pixels) show the backdrop: many colours, not
/// the page's own, and mirrored about the frame's edge, as the desktop window shows them.
async function barsShowBackdrop(handle, shape) {
  const [fx, fy, fw, fh] = (await pageState(handle)).frame;
  const png = decodePng(await handle.screenshot());
  const k = png.width / shape.width;
  const px = (x, y) => png.at(Math.min(png.width - 1, Math.max(0, Math.round(x * k))),
      Math.min(png.height - 1, Math.max(0, Math.round(y * k))));
  // Each bar: its depth, and the point at depth d from the frame's edge along position u
  // (0..1 along the edge), with its mirror image inside the frame.
  const bars = [
    {side: 'left', depth: fx, at: (d, u) => [fx - d, fy + u * fh], mirror: (d, u) => [fx + d, fy + u * fh]},
    {side: 'right', depth: shape.width - fx - fw, at: (d, u) => [fx + fw + d, fy + u * fh],
      mirror: (d, u) => [fx + fw - d, fy + u * fh]},
    {side: 'top', depth: fy, at: (d, u) => [fx + u * fw, fy - d], mirror: (d, u) => [fx + u * fw, fy + d]},
    {side: 'bottom', depth: shape.height - fy - fh, at: (d, u) => [fx + u * fw, fy + fh + d],
      mirror: (d, u) => [fx + u * fw, fy + fh - d]},
  ].filter((bar) => bar.depth >= 8);
  assert.ok(bars.length > 0, `${shape.name}: no bars to look at around the frame`);
  const colours = new Set();
  for (const bar of bars) {
    let background = 0, mirrored = 0, n = 0;
    for (let i = 0; i < 6; ++i) {
      // Close to the edge: the buttons near it inside the frame are not mirrored.
      const d = 1 + (Math.min(bar.depth - 2, fh * 0.02) - 1) * (i / 5);
      for (let j = 1; j < 20; ++j) {
        const u = j / 20;
        const c = px(...bar.at(d, u));
        const m = px(...bar.mirror(d, u));
        // The colours, from all across the bar.
        colours.add(px(...bar.at(1 + (bar.depth - 2) * (i / 5), u)).map((v) => v >> 4).join());
        if (c.every((v, ch) => Math.abs(v - PAGE_BACKGROUND[ch]) <= 6)) ++background;
        if (c.every((v, ch) => Math.abs(v - m[ch]) <= 24)) ++mirrored;
        ++n;
      }
    }
    const what = `${shape.name}: the ${bar.side} bar`;
    assert.ok(background < n / 4, `${what} shows the page's dark background (${background}/${n})`);
    assert.ok(mirrored >= n * 0.8, `${what} is not the backdrop mirrored (${mirrored}/${n} match)`);
  }
  // A backdrop's edge may be plain (grass, sky), but not all of them at once.
  assert.ok(colours.size >= 3, `${shape.name}: the bars show ${colours.size} colours: flat`);
}

/// A touch in a bar, beside a button at the frame's edge, reaches nothing; on the button itself
/// it does. On the main menu, past the privacy notice: its shield button sits at the bottom
/// left corner.
async function barTouchReachesNothing(handle, shape) {
  const [fx, fy, fw, fh] = (await pageState(handle)).frame;
  const shield = await ask(handle, {op: 'find', name: 'PrivacyBtn'});
  const [sx, sy] = shield.screen;
  const noticeShown = async () =>
    (await ask(handle, {op: 'find', name: 'PrivacyBox'})).object.active_in_hierarchy;
  assert.equal(await noticeShown(), false, 'the privacy notice shows before the test');
  const misses = [];
  if (fx >= 8) misses.push([fx / 2, sy]);
  if (shape.height - fy - fh >= 8) misses.push([sx, (fy + fh + shape.height) / 2]);
  assert.ok(misses.length > 0, `${shape.name}: no bar beside the shield button to tap`);
  for (const [x, y] of misses) {
    await handle.tap(x, y);
    await settle(handle);
    assert.equal(await noticeShown(), false,
        `${shape.name}: a tap in the bar at ${[x, y]} opened the privacy notice`);
  }
  await handle.tap(sx, sy);
  await settle(handle);
  for (let i = 0; i < 20 && !(await noticeShown()); ++i) await settle(handle);
  assert.equal(await noticeShown(), true,
      `${shape.name}: a tap on the shield button at ${[sx, sy]} did not open the notice`);
  await ask(handle, {op: 'tap', handler: 'ConcentAndPolicy.PrivacyOkay'});
  await ask(handle, {op: 'step', frames: 30});
}

/// Every check of the fit at one shape, the page already at that viewport.
async function checkFit(handle, shape) {
  await setSafeArea(handle, shape.safe);
  await covers(handle, shape);
  await fitsSafeArea(handle, shape);
  const buttons = await buttonsClear(handle, shape);
  assert.ok(buttons >= 3, `${shape.name}: only ${buttons} tappable objects on the main menu`);
  await barsShowBackdrop(handle, shape);
}

module.exports = {SHAPES, checkFit, covers, fitsSafeArea, buttonsClear, barsShowBackdrop,
  barTouchReachesNothing, setSafeArea, settle};
