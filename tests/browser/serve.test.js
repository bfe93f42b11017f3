// The build server answers files inside the build folder only.
'use strict';

const assert = require('node:assert/strict');
const path = require('path');
const {it} = require('node:test');
const {resolveInside} = require('../../tools/web/lib/serve');

const root = path.resolve('/srv/build');

it('maps request paths into the build folder and refuses the way out', () => {
  const cases = [
    ['/', '/srv/build/index.html'],
    ['/?seed=3', '/srv/build/index.html'],
    ['/icons/icon-192.png', '/srv/build/icons/icon-192.png'],
    ['/a/../cakeshop.js', '/srv/build/cakeshop.js'],
    ['/../etc/passwd', '/srv/build/etc/passwd'],
    ['/%2e%2e/%2e%2e/etc/passwd', '/srv/build/etc/passwd'],
    ['/..%2fsecret', '/srv/build/secret'],
    ['/%00', null],
    ['/%zz', null],
  ];
  for (const [url, want] of cases) assert.equal(resolveInside(root, url), want, url);
});
