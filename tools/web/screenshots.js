#!/usr/bin/env node
// Screenshots of the phone's page for the README: the main menu edge to edge on a 19.5:9 phone
// (844 x 390 at pixel ratio 3, its notch and home bar as tools/web/lib/screens.json gives them)
// and on a 4:3 tablet (1024 x 768 at pixel ratio 2), and the turn message in portrait.
//
//   tools/web/screenshots.js [OUT] [DOCS]   (OUT, else $CAKE_WEB_DIR; DOCS, else docs/screenshots)
'use strict';

const path = require('path');
const {launch, openGame, drive, webDir} = require('./lib/browser');
const {serve} = require('./lib/serve');
const {shapes} = require('./lib/screens.json');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function viewportOf(shape, upright = false) {
  const [w, h] = upright ? [shape.height, shape.width] : [shape.width, shape.height];
  return {width: w, height: h, deviceScaleFactor: shape.dpr, isMobile: true, hasTouch: true,
    isLandscape: !upright};
}

/// The main menu at shape once its entrance has played, past the privacy notice.
async function mainMenu(chrome, url, shape) {
  const page = await chrome.browser.newPage();
  await page.setViewport(viewportOf(shape));
  await page.evaluateOnNewDocument((safe) => {
    ['left', 'top', 'right', 'bottom'].forEach((side, i) =>
      document.documentElement.style.setProperty(`--safe-${side}`, `${safe[i]}px`));
  }, shape.safe);
  await openGame(page, url);
  await drive(page, JSON.stringify({op: 'step', frames: 30}));
  const notice = JSON.parse(await drive(page, JSON.stringify({op: 'find', name: 'PrivacyBox'})));
  if (notice.object && notice.object.active_in_hierarchy) {
    await drive(page, JSON.stringify({op: 'tap', handler: 'ConcentAndPolicy.PrivacyOkay'}));
  }
  await drive(page, JSON.stringify({op: 'step', frames: 120}));
  await sleep(500);
  return page;
}

async function main() {
  const web = webDir(process.argv[2]);
  if (web.error) {
    console.error('screenshots: ' + web.error);
    return 2;
  }
  const docs = process.argv[3] || path.join(__dirname, '..', '..', 'docs', 'screenshots');
  const site = await serve(web.dir);
  const chrome = await launch(null);
  const phone = shapes[0];
  const tablet = shapes.find((s) => s.name.startsWith('tablet'));
  const written = [];
  try {
    const page = await mainMenu(chrome, site.url, phone);
    written.push(path.join(docs, 'web-landscape.png'));
    await page.screenshot({path: written[written.length - 1]});
    await page.setViewport(viewportOf(phone, true));
    await sleep(300);
    written.push(path.join(docs, 'web-portrait.png'));
    await page.screenshot({path: written[written.length - 1]});
    await page.close();
    const onTablet = await mainMenu(chrome, site.url, tablet);
    written.push(path.join(docs, 'web-tablet.png'));
    await onTablet.screenshot({path: written[written.length - 1]});
    console.log(`screenshots: ${written.join(', ')}`);
  } finally {
    await chrome.close();
    await site.close();
  }
  return 0;
}

main().then((c) => process.exit(c), (err) => {
  console.error('screenshots: ' + (err && err.stack ? err.stack : err));
  process.exit(1);
});
