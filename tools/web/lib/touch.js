// Real touches on the page: a driver `tap` or `drag` played as a finger on the canvas at the
// target's screen point, instead of the driver's own synthetic touch.
'use strict';

const {drive, nextFrames} = require('./browser');

// The reference canvas the game lays its screen out on, and the camera's frame (every scene's
// camera shows 2 x 3 units high at aspect 1.5).
const REF_W = 1500;
const REF_H = 1000;
const HALF_HEIGHT = 3;
const ASPECT = 1.5;
const TARGET_KEYS = ['name', 'field', 'handler', 'arg'];

async function ask(page, req) {
  return JSON.parse(await drive(page, JSON.stringify(req)));
}

async function camera(page) {
  const a = await ask(page, {op: 'find', name: 'Main Camera'});
  const w = a.found ? a.object.world : [0, 0, -10];
  return {x: w[0], y: w[1]};
}

function worldToRef(cam, [x, y]) {
  const perUnit = REF_H / (2 * HALF_HEIGHT);
  const perUnitX = REF_W / (2 * HALF_HEIGHT * ASPECT);
  return [REF_W / 2 + (x - cam.x) * perUnitX, REF_H / 2 - (y - cam.y) * perUnit];
}

function refToWorld(cam, [sx, sy]) {
  const perUnit = REF_H / (2 * HALF_HEIGHT);
  const perUnitX = REF_W / (2 * HALF_HEIGHT * ASPECT);
  return [cam.x + (sx - REF_W / 2) / perUnitX, cam.y - (sy - REF_H / 2) / perUnit];
}

/// Where the game's reference frame lies on the page: [left, top, width, height] in CSS pixels
/// (the canvas covers the screen; the frame sits in its safe area, bars around it).
async function frameRect(page) {
  const r = await page.evaluate(() => window.cakeshopPage.state().frame);
  if (!r) throw new Error('the page does not say where the game\'s frame is');
  return r;
}

async function refToCss(page, [sx, sy]) {
  const r = await frameRect(page);
  return [r[0] + (sx * r[2]) / REF_W, r[1] + (sy * r[3]) / REF_H];
}

async function cssToRef(page, [x, y]) {
  const r = await frameRect(page);
  return [((x - r[0]) * REF_W) / r[2], ((y - r[1]) * REF_H) / r[3]];
}

/// Where the request's target is: {css, ref} (CSS and reference pixels), or {} when the game
/// must answer itself (an unknown target, a bad request: the driver's own words, nothing changes).
async function locate(page, req) {
  if ('at' in req) {
    if (!Array.isArray(req.at) || req.at.length !== 2 || !req.at.every(Number.isFinite)) return {};
    const ref = req.space === 'screen' ? req.at : worldToRef(await camera(page), req.at);
    return {ref, css: await refToCss(page, ref)};
  }
  const find = {op: 'find'};
  for (const k of TARGET_KEYS) if (k in req) find[k] = req[k];
  const a = await ask(page, find);
  if (!a.ok || !a.found) return {};
  const screen = a.screen || (a.object && a.object.screen);
  if (!screen) throw new Error('the page\'s find answers no screen point: ' + JSON.stringify(a));
  return {ref: await cssToRef(page, screen), css: screen};
}

/// A `tap` as a finger: down on the target's screen point, a frame, up there, a frame.
async function tap(page, req) {
  const where = await locate(page, req);
  if (!where.css) return null;
  const [x, y] = where.css;
  await page.touchscreen.touchStart(x, y);
  await nextFrames(page);
  await page.touchscreen.touchEnd();
  await nextFrames(page);
  // What took a real touch is the game's own business; the page cannot tell.
  return {ok: true, hit: null, real: [x, y]};
}

/// A `drag` as a finger: down on the target, moves in a straight world line to `to` over
/// `frames` frames (aiming anew as the camera moves), then up.
async function drag(page, req) {
  const frames = req.frames === undefined ? 10 : req.frames;
  if (!Array.isArray(req.to) || !Number.isInteger(frames) || frames < 1) return null;
  const where = await locate(page, req);
  if (!where.css) return null;
  const cam0 = await camera(page);
  const from = refToWorld(cam0, where.ref);
  await page.touchscreen.touchStart(...where.css);
  await nextFrames(page);
  for (let i = 1; i <= frames; ++i) {
    const k = i / frames;
    const w = [from[0] + (req.to[0] - from[0]) * k, from[1] + (req.to[1] - from[1]) * k];
    const [x, y] = await refToCss(page, worldToRef(await camera(page), w));
    await page.touchscreen.touchMove(x, y);
    await nextFrames(page);
  }
  await page.touchscreen.touchEnd();
  await nextFrames(page);
  return {ok: true, hit: null, real: where.css};
}

/// Plays a tap or drag request as real touches; null when the game should answer it itself.
async function realTouch(page, req) {
  if (req.op === 'tap') return tap(page, req);
  if (req.op === 'drag') return drag(page, req);
  return null;
}

module.exports = {realTouch, worldToRef, refToWorld, frameRect};
