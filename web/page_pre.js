// The page's side of the module, run before main(): the data folder /data is an IndexedDB
// folder, read in before the first frame and written back after each change, so progress survives
// a reload; sound starts on the first touch, as browsers allow.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // The cross-promotion list comes from the page's own server (`swordplay serve-web`).
  if (typeof location == 'object' && /^https?:$/.test(location.protocol)) {
    ENV['SWORDPLAY_PROMO_LIST_URL'] = location.origin + '/list';
  }
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('swordplay-data');
  FS.syncfs(true, function (err) {
    if (err) console.warn('swordplay: the saved game could not be read: ' + err);
    removeRunDependency('swordplay-data');
  });

  // Writes in /data end in a close or a rename (the store writes a file, then renames it into
  // place): each schedules one save, and a save asked for during another runs after it.
  // A save waits for the current call into the game to end (a write and its rename come
  // together), and a save asked for during another runs after it.
  var saving = false, again = false, queued = false;
  function save() {
    if (saving) { again = true; return; }
    if (queued) return;
    queued = true;
    setTimeout(function () {
      queued = false;
      saving = true;
      FS.syncfs(false, function (err) {
        saving = false;
        if (err) { console.warn('swordplay: the game could not be saved yet (' + err + '), trying again'); again = true; }
        else Module['saves'] = (Module['saves'] || 0) + 1;
        if (again) { again = false; save(); }
      });
    }, 0);
  }
  function inData(path) { return typeof path == 'string' && path.indexOf('/data/') == 0; }
  var close = FS.close, rename = FS.rename, unlink = FS.unlink;
  FS.close = function (stream) {
    var wrote = stream && inData(stream.path) && (stream.flags & 3) != 0;
    var result = close.apply(FS, arguments);
    if (wrote) save();
    return result;
  };
  FS.rename = function (from, to) {
    var result = rename.apply(FS, arguments);
    if (inData(to)) save();
    return result;
  };
  FS.unlink = function (path) {
    var result = unlink.apply(FS, arguments);
    if (inData(path)) save();
    return result;
  };
});
