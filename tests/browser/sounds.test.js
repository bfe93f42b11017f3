// Every sound the content names, and the music, opened by the page's own mixer from the files
// the page ships (Ogg Vorbis beside the names the content gives): a sound the page's mixer cannot
// decode would play as silence with no other sign.
'use strict';

const assert = require('node:assert/strict');
const {describe, it, before, after} = require('node:test');
const fs = require('fs');
const path = require('path');
const {PHONE, start} = require('./game');
const lib = path.join(__dirname, '..', '..', 'tools', 'web', 'lib');
const {openGame} = require(path.join(lib, 'browser'));

const CONTENT = path.join(__dirname, '..', '..', 'content');

/// Every sound clip the scenes and templates name: {clip, music}.
function clips() {
  const out = new Map();
  const walk = (n) => {
    if (Array.isArray(n)) return n.forEach(walk);
    if (!n || typeof n !== 'object') return;
    if (n.sound && typeof n.sound.clip === 'string') {
      out.set(n.sound.clip, (out.get(n.sound.clip) || false) || !!n.sound.music);
    }
    Object.values(n).forEach(walk);
  };
  for (const dir of ['scenes', 'templates']) {
    for (const f of fs.readdirSync(path.join(CONTENT, dir))) {
      if (f.endsWith('.json')) walk(JSON.parse(fs.readFileSync(path.join(CONTENT, dir, f))));
    }
  }
  return [...out].map(([clip, music]) => ({clip, music}));
}

describe('the page\'s sounds', () => {
  let game;
  let site;
  let chrome;
  before(async () => {
    game = await start();
    ({site, chrome} = game);
  });
  after(async () => {
    if (game) await game.close();
  });

  it('opens every sound and the music with the page\'s mixer', async () => {
    const wanted = clips();
    assert.ok(wanted.length >= 20 && wanted.some((c) => c.music), 'the content names no sounds');
    const page = await chrome.browser.newPage();
    await openGame(page, site.url);
    // The mixer opens with the sound, on the first touch.
    await page.touchscreen.tap(PHONE.width / 2, PHONE.height / 2);
    await page.waitForFunction(() => window.cakeshopPage.state().audio.length > 0,
        {timeout: 10000});
    const faults = await page.evaluate((wanted) => {
      const out = [];
      for (const {clip, music} of wanted) {
        // As the game finds it: the clip's own file, else the same clip in Ogg Vorbis.
        const named = '/content/' + clip;
        const ogg = named.replace(/\.[^./]*$/, '.ogg');
        const file = FS.analyzePath(named).exists ? named : ogg;
        if (!FS.analyzePath(file).exists) {
          out.push(`${clip}: no file in the page`);
          continue;
        }
        if (!file.endsWith('.ogg')) out.push(`${clip}: shipped as ${file}, not as Ogg Vorbis`);
        const rw = Module.ccall('SDL_RWFromFile', 'number', ['string', 'string'], [file, 'rb']);
        const chunk = rw ? Module.ccall('Mix_LoadWAV_RW', 'number', ['number', 'number'], [rw, 1])
                         : 0;
        if (!chunk) out.push(`${clip}: the mixer cannot open ${file} as a sound`);
        else Module.ccall('Mix_FreeChunk', null, ['number'], [chunk]);
        if (music) {
          const m = Module.ccall('Mix_LoadMUS', 'number', ['string'], [file]);
          if (!m) out.push(`${clip}: the mixer cannot open ${file} as music`);
          else Module.ccall('Mix_FreeMusic', null, ['number'], [m]);
        }
      }
      return out;
    }, wanted);
    assert.deepEqual(faults, []);
    const errors = JSON.parse(await page.evaluate(() => window.cakeshop.drive('{"op": "log"}')))
        .lines.filter((l) => /cannot play/.test(l.text));
    assert.deepEqual(errors, [], 'the game could not play a sound or the music');
    await page.close();
  });
});
