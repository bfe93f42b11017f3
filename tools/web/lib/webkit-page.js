// One WebKitGTK window driven over WebDriver, with the calls of puppeteer's Page that the
// tests make: goto, reload, evaluate, waitForFunction, $eval, touchscreen, mouse, setViewport,
// screenshot, bringToFront, on('console'), close.
'use strict';

const fs = require('fs');
const {sleep} = require('./webdriver');

/// puppeteer's touch and mouse calls as WebDriver pointer actions. WebKitGTK has no touch
/// events: its "touch" pointer arrives as a mouse, so the finger is the mouse here.
class Pointer {
  constructor(page) {
    this.page = page;
  }
  act(steps) {
    return this.page.send('POST', '/actions', {actions: [{type: 'pointer', id: 'finger',
      parameters: {pointerType: 'mouse'}, actions: steps}]});
  }
  move(x, y) {
    return this.act([{type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport'}]);
  }
  async touchStart(x, y) {
    await this.move(x, y);
    await this.act([{type: 'pointerDown', button: 0}]);
  }
  touchMove(x, y) {
    return this.move(x, y);
  }
  touchEnd() {
    return this.act([{type: 'pointerUp', button: 0}]);
  }
  down() {
    return this.act([{type: 'pointerDown', button: 0}]);
  }
  up() {
    return this.touchEnd();
  }
  async tap(x, y) {
    await this.touchStart(x, y);
    await this.touchEnd();
  }
  click(x, y) {
    return this.tap(x, y);
  }
}

/// The script that runs fn (source text) on args in the page and hands back its awaited value.
function asyncScript(fnSource) {
  return `const done = arguments[arguments.length - 1];
const args = Array.prototype.slice.call(arguments, 0, -1);
Promise.resolve().then(() => (${fnSource})(...args)).then(
  (v) => done({value: v === undefined ? null : v}),
  (e) => done({error: String(e && e.stack ? e.message + '\\n' + e.stack : e)}));`;
}

/// One window of the session, with the page calls the tests make.
class WebKitPage {
  constructor(browser, handle) {
    this.browser = browser;
    this.handle = handle;
    this.touchscreen = new Pointer(this);
    this.mouse = this.touchscreen;
    this.size = null;
    this.minimised = false;
  }

  /// Sends a command with this page's window made current first.
  async send(method, path, body) {
    const s = this.browser.session;
    if (this.browser.current !== this.handle) {
      await s.send('POST', '/window', {handle: this.handle});
      this.browser.current = this.handle;
    }
    return s.send(method, path, body);
  }

  async goto(url) {
    await this.send('POST', '/url', {url});
  }

  async reload() {
    await this.send('POST', '/refresh', {});
  }

  /// Runs fn(...args) (or evaluates an expression given as text) in the page; its awaited value.
  async evaluate(fn, ...args) {
    return this.run(typeof fn === 'function' ? fn.toString() : `() => (${fn})`, args);
  }

  /// Runs the function whose source is src on args in the page; its awaited value.
  async run(src, args) {
    const what = src.replace(/\s+/g, ' ').slice(0, 80);
    let r;
    try {
      r = await this.send('POST', '/execute/async', {script: asyncScript(src), args});
    } catch (err) {
      throw new Error(`${err.message} (running ${what})`);
    }
    if (r && r.error) throw new Error(`in the page: ${r.error} (running ${what})`);
    return r ? r.value : null;
  }

  /// Polls fn until it gives a true value; throws after timeout ms.
  async waitForFunction(fn, {timeout = 30000, polling = 100} = {}, ...args) {
    const end = Date.now() + timeout;
    for (;;) {
      const v = await this.evaluate(fn, ...args);
      if (v) return v;
      if (Date.now() > end) throw new Error(`Waiting failed: ${timeout}ms exceeded`);
      await sleep(typeof polling === 'number' ? polling : 100);
    }
  }

  $eval(selector, fn, ...args) {
    const src = `(s, ...a) => { const e = document.querySelector(s);
      if (!e) throw new Error('no element matches ' + s); return (${fn.toString()})(e, ...a); }`;
    return this.run(src, [selector, ...args]);
  }

  /// Sizes the window so that the page's viewport is width x height CSS px (the pixel ratio
  /// stays the screen's: 1).
  async setViewport({width, height}) {
    this.size = {width, height};
    let w = width;
    let h = height;
    for (let i = 0; i < 3; ++i) {
      await this.send('POST', '/window/rect', {x: 0, y: 0, width: w, height: h});
      const [iw, ih] = await this.evaluate(() => [innerWidth, innerHeight]);
      if (iw === width && ih === height) return;
      w += width - iw;
      h += height - ih;
    }
  }

  viewport() {
    return this.size ? {...this.size, deviceScaleFactor: 1} : null;
  }

  /// The viewport as a PNG: a Buffer, or base64 text with {encoding: 'base64'}.
  async screenshot({encoding, path} = {}) {
    const b64 = await this.send('GET', '/screenshot');
    if (path) fs.writeFileSync(path, Buffer.from(b64, 'base64'));
    return encoding === 'base64' ? b64 : Buffer.from(b64, 'base64');
  }

  /// The window minimised: the page is hidden, as on a phone's home button.
  async minimise() {
    await this.send('POST', '/window/minimize', {});
    this.minimised = true;
  }

  /// Back in front (a minimised window is given its size again).
  async bringToFront() {
    if (this.minimised) {
      this.minimised = false;
      const {width, height} = this.size || {width: 1024, height: 768};
      await this.setViewport({width, height});
    } else {
      await this.send('POST', '/window', {handle: this.handle});
    }
  }

  async setOfflineMode() {
    throw new Error('WebKitWebDriver cannot switch the network off');
  }

  async evaluateOnNewDocument() {
    throw new Error('WebKitWebDriver cannot run a script before the page\'s own');
  }

  /// 'console' gets the browser's console lines (MiniBrowser writes them to its output).
  on(event, listener) {
    if (event === 'console') this.browser.consoleListeners.push(listener);
    return this;
  }

  /// Closes the window; the last one is emptied instead, as the browser ends with it.
  async close() {
    const s = this.browser.session;
    const handles = await s.send('GET', '/window/handles');
    if (handles.length <= 1) return this.goto('about:blank');
    const left = await this.send('DELETE', '/window');
    await s.send('POST', '/window', {handle: left[0]});
    this.browser.current = left[0];
  }
}


module.exports = {WebKitPage};
