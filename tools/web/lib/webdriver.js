// A small W3C WebDriver client over fetch, enough to drive WebKitGTK's WebKitWebDriver: start
// the driver on a free loopback port, open a session, and send it commands.
'use strict';

const {spawn} = require('child_process');
const net = require('net');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/// A free loopback port (the driver takes a port, not a socket).
function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const {port} = s.address();
      s.close(() => resolve(port));
    });
  });
}

/// Sends one command; its value, or throws with the driver's own error and message.
async function command(base, method, path, body) {
  let res;
  try {
    res = await fetch(base + path, {method, headers: {'Content-Type': 'application/json'},
      body: body === undefined ? undefined : JSON.stringify(body)});
  } catch (err) {
    throw new Error(`webdriver ${method} ${path}: ${err.cause ? err.cause.message : err.message}`);
  }
  const text = await res.text();
  let json = {};
  try {
    json = JSON.parse(text);
  } catch {
    // A body that is no JSON is the error itself.
  }
  const value = json.value === undefined ? null : json.value;
  if (!res.ok) {
    const what = value && value.error ? `${value.error}: ${value.message}` : text;
    throw new Error(`webdriver ${method} ${path}: ${what}`);
  }
  return value;
}

/// One session of a driver: commands under /session/ID. Owned by its Driver.
class Session {
  constructor(base, id) {
    this.base = `${base}/session/${id}`;
    this.id = id;
  }

  /// Sends a command under the session (path from /session/ID on).
  send(method, path, body) {
    return command(this.base, method, path, body);
  }

  /// Runs script (a function body taking `arguments`) in the current window; its result.
  executeSync(script, args = []) {
    return this.send('POST', '/execute/sync', {script, args});
  }

  /// Runs script whose last argument is the callback that returns its result.
  executeAsync(script, args = []) {
    return this.send('POST', '/execute/async', {script, args});
  }

  /// Ends the session and closes its browser.
  end() {
    return command(this.base, 'DELETE', '');
  }
}

/// A WebDriver server process on a loopback port; close() ends its session and the process.
class Driver {
  /// Starts `binary` (with args and env) on a free port and waits until it answers /status.
  static async start(binary, {args = [], env = process.env, log = () => {}} = {}) {
    const port = await freePort();
    const child = spawn(binary, [`--port=${port}`, ...args], {env,
      stdio: ['ignore', 'pipe', 'pipe']});
    const driver = new Driver(child, `http://127.0.0.1:${port}`);
    for (const s of [child.stdout, child.stderr]) {
      s.setEncoding('utf8');
      s.on('data', (d) => d.split('\n').filter(Boolean).forEach(log));
    }
    const failed = new Promise((_, reject) => {
      child.once('error', (e) => reject(new Error(`${binary} did not start: ${e.message}`)));
      child.once('exit', (code) => reject(new Error(`${binary} exited with ${code}`)));
    });
    failed.catch(() => {});
    for (let i = 0; i < 100; ++i) {
      const up = await Promise.race([command(driver.base, 'GET', '/status').then(() => true,
          () => false), failed]);
      if (up) return driver;
      await sleep(100);
    }
    await driver.close();
    throw new Error(`${binary} did not answer on port ${port}`);
  }

  constructor(child, base) {
    this.child = child;
    this.base = base;
    this.session = null;
  }

  /// Opens the one session of this driver with the capabilities asked for.
  async newSession(alwaysMatch) {
    const value = await command(this.base, 'POST', '/session', {capabilities: {alwaysMatch}});
    this.session = new Session(this.base, value.sessionId);
    return this.session;
  }

  /// Ends the session (closing its browser) and the driver process.
  async close() {
    if (this.session) await this.session.end().catch(() => {});
    this.session = null;
    if (this.child.exitCode === null && this.child.signalCode === null) {
      const gone = new Promise((r) => this.child.once('exit', r));
      this.child.kill('SIGTERM');
      await Promise.race([gone, sleep(3000)]);
      if (this.child.exitCode === null && this.child.signalCode === null) this.child.kill('SIGKILL');
    }
  }
}

module.exports = {Driver, Session, freePort, sleep};
