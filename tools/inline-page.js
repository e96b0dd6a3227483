// Writes the page's index.html with the style sheet, scripts and favicon
// it names written into it, so that a first visit asks for one file and
// then only for the program's WebAssembly. The sources stay files of
// their own; the scripts go in shrunk by terser (compression and short
// local names), properties, strings and top-level names kept, as the
// scripts share them and the WebAssembly calls the glue by them.
//   node tools/inline-page.js IN.html OUT.html FILE...
// Each FILE must be named once by IN.html, as
// <link rel="stylesheet" href="NAME">, <script src="NAME"></script> or
// <link rel="icon" href="NAME" (an SVG picture, which becomes a data: URL).
'use strict';
const fs = require('fs');
const path = require('path');
const {minify} = require('terser');

function fail(text) {
  console.error(`inline-page: ${text}`);
  process.exit(1);
}

const [input, output, ...files] = process.argv.slice(2);
let html = fs.readFileSync(input, 'utf8');

// What stands for each kind of file, and what replaces it.
async function element(name, text) {
  if (name.endsWith('.svg')) {
    return [`<link rel="icon" href="${name}"`,
      `<link rel="icon" href="data:image/svg+xml,${encodeURIComponent(text)}"`];
  }
  text = text.replace(/\s+$/, '');
  // Inside the element these would end it early or change how it is read.
  if (name.endsWith('.css')) {
    if (/<\/style/i.test(text)) fail(`${name} holds text that would end its element`);
    return [`<link rel="stylesheet" href="${name}">`, `<style>\n${text}\n</style>`];
  }
  // Single-use functions left where they are: brotli then sends fewer
  // bytes than with them inlined.
  const code = (await minify(text, {compress: {passes: 3, reduce_funcs: false}, mangle: true, ecma: 2020})).code;
  if (/<\/script|<!--/i.test(code)) fail(`${name} holds text that would end its element`);
  return [`<script src="${name}"></script>`, `<script>\n${code}\n</script>`];
}

(async () => {
  for (const file of files) {
    const name = path.basename(file);
    const [tag, replacement] = await element(name, fs.readFileSync(file, 'utf8'));
    const at = html.indexOf(tag);
    if (at < 0 || html.indexOf(tag, at + 1) >= 0) fail(`${input} names ${name} not exactly once`);
    html = html.slice(0, at) + replacement + html.slice(at + tag.length);
  }
  fs.writeFileSync(output + '.new', html);
  fs.renameSync(output + '.new', output);
})().catch((e) => fail(e.message));
