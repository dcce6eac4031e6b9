// node: the module's .wasm is read from beside the script. (Node's own fetch cannot read a file
// path, and this emscripten tries it first when it exists.)
if (typeof process == 'object' && typeof require == 'function') {
  Module['wasmBinary'] = require('fs').readFileSync(
      require('path').join(__dirname, 'swordplay-node.wasm'));
}
// The program sees node's environment, as a native program sees its own (settings such as
// SWORDPLAY_PROMO_LIST_URL come from there).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (typeof process == 'object' && process.env) {
    for (var name in process.env) ENV[name] = process.env[name];
  }
});
