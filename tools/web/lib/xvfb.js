// A private X display for a browser that needs one: Xvfb on a display number it picks itself.
'use strict';

const {spawn} = require('child_process');

const XVFB = '/usr/bin/Xvfb';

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

module.exports = {startXvfb, XVFB};
