// The page fills every screen shape in headless Chromium (the checks in fit.js, which other
// engines run too): edge to edge, the frame in the safe area, the backdrop in the bars, and a
// touch there reaching nothing; and all of it again after the window is resized or the phone
// turns.
'use strict';

const {describe, it, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {start, ok} = require('./game');
const fit = require('./fit');

/// The thin handle fit.js asks for, over a puppeteer page at shape.
function handleOf(page, shape) {
  return {
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    screenshot: () => page.screenshot({type: 'png'}).then((b) => Buffer.from(b)),
    tap: (x, y) => (shape.touch ? page.touchscreen.tap(x, y) : page.mouse.click(x, y)),
  };
}

function viewportOf(shape) {
  return {width: shape.width, height: shape.height, deviceScaleFactor: shape.dpr,
    isMobile: shape.touch, hasTouch: shape.touch, isLandscape: shape.width > shape.height};
}

/// A page at shape on the main menu, past the privacy notice; its console's complaints kept.
async function openAt(t, shape) {
  const page = await t.chrome.browser.newPage();
  const complaints = [];
  page.on('console', (m) => {
    if (/Ignored attempt to cancel/.test(m.text())) complaints.push(m.text());
  });
  await page.setViewport(viewportOf(shape));
  await page.goto(t.site.url, {waitUntil: 'load'});
  await page.waitForFunction('!!(window.cakeshop && window.cakeshop.ready)', {timeout: 60000});
  await page.evaluate(() => window.cakeshop.ready);
  await ok(page, {op: 'step', frames: 30});
  // The notice shows on the profile's first visit only.
  const notice = await ok(page, {op: 'find', name: 'PrivacyBox'});
  if (notice.object.active_in_hierarchy) {
    await ok(page, {op: 'tap', handler: 'ConcentAndPolicy.PrivacyOkay'});
  }
  await ok(page, {op: 'step', frames: 60});
  return {page, complaints};
}

describe('the page at every screen shape', {timeout: 300000}, () => {
  let t;
  before(async () => {
    t = await start();
  });
  after(async () => {
    if (t) await t.close();
  });

  for (const shape of fit.SHAPES) {
    it(`fills a ${shape.name} (${shape.width}x${shape.height})`, async () => {
      const {page, complaints} = await openAt(t, shape);
      const h = handleOf(page, shape);
      await fit.checkFit(h, shape);
      await fit.barTouchReachesNothing(h, shape);
      // The first touch went full screen, where Chromium sends touches it will not wait for.
      assert.deepEqual(complaints, [], `${shape.name}: the page tried to cancel what cannot be`);
      await page.close();
    });
  }

  it('fits again while a desktop window is resized and a phone turns', async () => {
    const [phone, , , tablet, desk, tall] = fit.SHAPES;
    const {page} = await openAt(t, desk);
    for (const shape of [tall, desk, {...desk, name: 'a narrow strip', width: 1600, height: 500}]) {
      await page.setViewport(viewportOf(shape));
      await fit.settle(handleOf(page, shape));
      await fit.checkFit(handleOf(page, shape), shape);
    }
    await page.close();
    const turned = await openAt(t, phone);
    const upright = {...phone, width: phone.height, height: phone.width};
    await turned.page.setViewport(viewportOf(upright));
    await fit.settle(handleOf(turned.page, upright));
    for (const shape of [phone, {...tablet, dpr: 3, touch: true}]) {
      await turned.page.setViewport(viewportOf(shape));
      await fit.settle(handleOf(turned.page, shape));
      await fit.checkFit(handleOf(turned.page, shape), shape);
    }
    await turned.page.close();
  });
});
