#!/usr/bin/env node
// Screenshots of the phone's page for the README: the game in landscape at 844 x 390 (pixel
// ratio 3), and the turn message in portrait.
//
//   tools/web/screenshots.js [OUT] [DOCS]   (OUT, else $CAKE_WEB_DIR; DOCS, else docs/screenshots)
'use strict';

const path = require('path');
const {PHONE, launch, openGame, drive, webDir} = require('./lib/browser');
const {serve} = require('./lib/serve');

async function main() {
  const web = webDir(process.argv[2]);
  if (web.error) {
    console.error('screenshots: ' + web.error);
    return 2;
  }
  const docs = process.argv[3] || path.join(__dirname, '..', '..', 'docs', 'screenshots');
  const site = await serve(web.dir);
  const chrome = await launch(null);
  try {
    const page = await chrome.browser.newPage();
    await openGame(page, site.url);
    // The main menu once its entrance has played, past the privacy notice.
    await drive(page, JSON.stringify({op: 'step', frames: 30}));
    await drive(page, JSON.stringify({op: 'tap', handler: 'ConcentAndPolicy.PrivacyOkay'}));
    await drive(page, JSON.stringify({op: 'step', frames: 120}));
    await new Promise((r) => setTimeout(r, 500));
    const landscape = path.join(docs, 'web-landscape.png');
    await page.screenshot({path: landscape});
    await page.setViewport({...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: false});
    await new Promise((r) => setTimeout(r, 300));
    const portrait = path.join(docs, 'web-portrait.png');
    await page.screenshot({path: portrait});
    console.log(`screenshots: ${landscape}, ${portrait}`);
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
