#!/usr/bin/env node
// Shortens the local names of the page's script in place, with Debian's terser: fewer bytes to
// fetch and to parse before the first frame. Top-level names and every property stay as they
// are, since the page, the tests and the tools reach the game by them.
//
//   tools/web/minify.js FILE   (run by tools/web/build.sh; NODE_PATH must hold /usr/share/nodejs)
'use strict';

const fs = require('fs');
const {minify} = require('terser');

async function main(file) {
  const result = await minify(fs.readFileSync(file, 'utf8'), {mangle: true, compress: false});
  fs.writeFileSync(file + '.tmp', result.code);
  fs.renameSync(file + '.tmp', file);
}

if (process.argv.length !== 3) {
  console.error('usage: tools/web/minify.js FILE');
  process.exit(2);
}
main(process.argv[2]).catch((err) => {
  console.error(`minify: ${process.argv[2]}: ${err.message}`);
  process.exit(1);
});
