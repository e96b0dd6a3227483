// Shrinks a program's Emscripten glue in place for the page: terser's
// compression and short local names. Properties, strings and the top-level
// factory keep their names, so the page and the WebAssembly still find
// what they call.
//   node tools/minify-glue.js program.js
'use strict';
const fs = require('fs');
const {minify} = require('terser');

(async () => {
  const file = process.argv[2];
  const result = await minify(fs.readFileSync(file, 'utf8'), {
    compress: true,
    mangle: true,
    ecma: 2017,
  });
  fs.writeFileSync(file, result.code);
})().catch((e) => {
  console.error(`minify-glue: ${e.message}`);
  process.exit(1);
});
