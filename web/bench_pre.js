// node: the module's .wasm is read from beside the script (node's own fetch cannot read a file
// path, and this emscripten tries it first when it exists). A page fetches it as usual.
if (typeof process == 'object' && typeof require == 'function') {
  Module['wasmBinary'] = require('fs').readFileSync(
      require('path').join(__dirname, 'swordplay-bench.wasm'));
}
