// Trims a program's Emscripten glue in place for the page: drops the
// parts of its file system the page never calls. The page's own build
// (inline-page.js) shrinks what is left as it writes it into index.html.
//   node tools/trim-glue.js program.js
'use strict';
const fs = require('fs');
const acorn = require('acorn');
const walk = require('acorn-walk');

// Loading files over the network or from IndexedDB into the file system,
// and the file packager's helpers: the page writes the player's files
// itself (FS.writeFile). Closure would drop them; Debian has none, so
// they go here, each only while nothing left in the glue refers to it.
const kUnusedFs = new Set([
  'createLazyFile', 'createPreloadedFile', 'loadFilesFromDB', 'saveFilesToDB',
  'indexedDB', 'DB_NAME', 'DB_VERSION', 'DB_STORE_NAME', 'analyzePath',
  'forceLoadFile', 'createDataFile', 'createPath', 'findObject', 'unmount',
  'mkdirTree', 'syncfs',
]);

const memberName = (node) => (node.computed ? node.property.value : node.property.name);
const isFsMember = (node) => node.type === 'MemberExpression' &&
  node.object.type === 'Identifier' && node.object.name === 'FS';

// The source without FS's members in kUnusedFs that nothing else uses,
// nor Module's FS_name copies of them.
function dropUnusedFs(source) {
  const tree = acorn.parse(source, {ecmaVersion: 2020});
  let members = null;
  walk.simple(tree, {
    VariableDeclarator(node) {
      if (node.id.name === 'FS' && node.init && node.init.type === 'ObjectExpression') {
        members = node.init.properties;
      }
    },
  });
  if (!members) throw new Error('no FS in the glue');
  const copies = [];
  walk.simple(tree, {
    ExpressionStatement(node) {
      const e = node.expression;
      if (e.type === 'AssignmentExpression' && isFsMember(e.right) &&
          e.left.type === 'MemberExpression' && e.left.object.name === 'Module' &&
          memberName(e.left) === 'FS_' + memberName(e.right)) {
        copies.push({node, name: memberName(e.right)});
      }
    },
  });
  const dropped = new Set();
  // Uses of name from outside what is dropped already.
  const used = (name) => {
    let found = false;
    const outside = (node) => ![...members.filter((m) => dropped.has(m.key.name)),
      ...copies.filter((c) => dropped.has(c.name)).map((c) => c.node)]
      .some((d) => node.start >= d.start && node.end <= d.end);
    walk.full(tree, (node) => {
      if (isFsMember(node) && memberName(node) === name && outside(node) &&
          !copies.some((c) => c.name === name && node.start >= c.node.start && node.end <= c.node.end)) {
        found = true;
      }
    });
    return found;
  };
  for (let more = true; more;) {
    more = false;
    for (const m of members) {
      const name = m.key.name;
      if (kUnusedFs.has(name) && !dropped.has(name) && !used(name)) {
        dropped.add(name);
        more = true;
      }
    }
  }
  const cuts = [
    ...members.filter((m) => dropped.has(m.key.name)),
    ...copies.filter((c) => dropped.has(c.name)).map((c) => c.node),
  ].sort((a, b) => b.start - a.start);
  let out = source;
  for (const cut of cuts) {
    // A member takes its comma along.
    const end = cut.type === 'Property' && out[cut.end] === ',' ? cut.end + 1 : cut.end;
    out = out.slice(0, cut.start) + out.slice(end);
  }
  return out;
}

try {
  const file = process.argv[2];
  fs.writeFileSync(file, dropUnusedFs(fs.readFileSync(file, 'utf8')));
} catch (e) {
  console.error(`trim-glue: ${e.message}`);
  process.exit(1);
}
