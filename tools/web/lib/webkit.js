// WebKitGTK driven through WebKitWebDriver under a private Xvfb: a browser and pages shaped like
// the part of puppeteer's Browser and Page that the tests use, so that one test runs in every
// engine. The browser is webkit-browser.py, a bare WebKitGTK window on a profile folder:
// MiniBrowser in automation mode keeps no website data once it closes.
'use strict';

const fs = require('fs');
const path = require('path');
const {spawn} = require('child_process');
const {Driver, sleep} = require('./webdriver');

const DRIVER = '/usr/bin/WebKitWebDriver';
const XVFB = '/usr/bin/Xvfb';

const BROWSER = path.join(__dirname, 'webkit-browser.py');
const BROWSER_NAME = 'CakeShopWebKit';

/// WebKitGTK's GObject bindings, wherever this machine's multiarch folder put them; null when
/// missing.
function webkitBindings() {
  for (const dir of fs.existsSync('/usr/lib') ? fs.readdirSync('/usr/lib') : []) {
    const f = `/usr/lib/${dir}/girepository-1.0/WebKit2-4.1.typelib`;
    if (fs.existsSync(f)) return f;
  }
  return null;
}

/// Starts Xvfb on a display number it picks itself; resolves to {display, close()}.
function startXvfb() {
  const x = spawn(XVFB, ['-displayfd', '3', '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'],
      {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
  return new Promise((resolve, reject) => {
    let got = '';
    x.once('error', (e) => reject(new Error(`Xvfb did not start: ${e.message}`)));
    x.once('exit', (code) => reject(new Error(`Xvfb exited with ${code}`)));
    x.stdio[3].on('data', (d) => {
      got += d;
      if (!got.includes('\n')) return;
      resolve({display: ':' + got.trim(), close: () => {
        if (x.exitCode !== null || x.signalCode !== null) return Promise.resolve();
        const gone = new Promise((r) => x.once('exit', r));
        x.kill('SIGTERM');
        return gone;
      }});
    });
  });
}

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
    const r = await this.send('POST', '/execute/async', {script: asyncScript(src), args});
    if (r && r.error) throw new Error(`in the page: ${r.error}`);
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

/// A WebKitGTK session: pages() and newPage() as puppeteer's Browser; close() ends it all.
class WebKitBrowser {
  constructor(xvfb, driver, session, viewport) {
    this.xvfb = xvfb;
    this.driver = driver;
    this.session = session;
    this.current = null;
    this.viewport = viewport;
    this.consoleListeners = [];
    this.first = null;
  }

  async pages() {
    return this.first ? [this.first] : [];
  }

  async newPage() {
    const {handle} = await this.session.send('POST', '/window/new', {type: 'tab'});
    const page = new WebKitPage(this, handle);
    if (this.viewport) await page.setViewport(this.viewport);
    return page;
  }

  console(line) {
    const m = {type: () => 'log', text: () => line};
    for (const l of this.consoleListeners) l(m);
  }

  async close() {
    await this.driver.close();
    await this.xvfb.close();
  }
}

/// Starts WebKitGTK on profileDir under a fresh Xvfb, its first window at viewport's size.
async function launchWebKit(profileDir, {viewport = null, log = () => {}} = {}) {
  const xvfb = await startXvfb();
  let browser = null;
  try {
    const env = {...process.env, DISPLAY: xvfb.display, CAKE_WEBKIT_PROFILE: profileDir};
    delete env.WAYLAND_DISPLAY;
    const lines = [];
    const driver = await Driver.start(DRIVER, {env, log: (l) => (browser ? browser.console(l)
        : lines.push(l))});
    const session = await driver.newSession({browserName: BROWSER_NAME,
      'webkitgtk:browserOptions': {binary: BROWSER, args: ['--automation']}});
    await session.send('POST', '/timeouts', {script: 120000, pageLoad: 120000});
    browser = new WebKitBrowser(xvfb, driver, session, viewport);
    lines.forEach(log);
    const handle = await session.send('GET', '/window');
    browser.first = new WebKitPage(browser, handle);
    browser.current = handle;
    if (viewport) await browser.first.setViewport(viewport);
    return browser;
  } catch (err) {
    if (browser) await browser.close();
    else await xvfb.close();
    throw err;
  }
}

module.exports = {launchWebKit, webkitBindings, DRIVER, XVFB};
