// The data folder in the page's storage. SDL keeps the game's saved state in its preferences
// folder under /libsdl; that folder is IndexedDB's through IDBFS, read whole once before the game
// starts. Module.vellaryStore writes back what changed since the last time in one IndexedDB
// transaction, queued at once (nothing waits for a round trip first, so a page that is being
// closed still gets it): the transaction lands whole or not at all, and the game calls it only
// between frames, after whole batches, so the storage holds the old set or the new one, never a
// mix. A page being closed does not wait for a transaction to land, so the hiding also keeps the
// whole folder in one localStorage value, written at once (Module.vellaryKeepForClosing); a start
// that finds it lays it over what IndexedDB gave, stores that, and drops it. Any store that lands
// after it drops it too, since it holds at least as much. Where the browser refuses the storage (storage or cookies turned off), the game's folder
// is made unwritable, and the game plays on files kept in memory and says so once, as it does
// for an unusable data folder on the desktop.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var mountpoint = '/libsdl';
  // SDL_GetPrefPath("Vellary", "Bowling") (SdlBackend::DataDirectory) makes and names this one.
  var gameFolder = mountpoint + '/Vellary/Bowling';
  var closingKey = 'vellary-saved-on-closing';
  var state = { ok: false, why: '', stored: 0, failed: 0, known: {}, closingSeq: 0 };
  Module.vellaryStorage = state;
  FS.mkdir(mountpoint);

  var refuse = function (why) {
    state.ok = false;
    state.why = String(why);
    FS.mkdirTree(gameFolder);
    FS.chmod(gameFolder, 365 /* r-x */);
  };
  var stamps = function (entries) {
    var out = {};
    Object.keys(entries).forEach(function (path) { out[path] = entries[path].timestamp.getTime(); });
    return out;
  };

  Module.vellaryStore = function () {
    if (!state.ok) return;
    var mount = FS.lookupPath(mountpoint).node.mount;
    var db = IDBFS.dbs[mount.mountpoint];
    IDBFS.getLocalSet(mount, function (err, local) {
      if (err || !db) return;
      var now = stamps(local.entries);
      var known = state.known;
      var changed = Object.keys(now).filter(function (p) { return known[p] !== now[p]; });
      var gone = Object.keys(known).filter(function (p) { return !(p in now); });
      if (!changed.length && !gone.length) return;
      var transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (e) {
        state.failed++;
        return;
      }
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      var covers = state.closingSeq;
      // Folders first, so that a read in order makes each one before its files.
      changed.sort().forEach(function (path) {
        IDBFS.loadLocalEntry(path, function (e, entry) {
          if (!e) store.put(entry, path);
        });
      });
      gone.sort().reverse().forEach(function (path) { store.delete(path); });
      transaction.oncomplete = function () {
        state.stored++;
        if (!covers) return;
        try {
          var kept = JSON.parse(localStorage.getItem(closingKey) || 'null');
          if (kept && kept.seq <= covers) localStorage.removeItem(closingKey);
        } catch (e) { /* no localStorage: nothing was kept there */ }
      };
      // A store that failed leaves nothing known: the next one writes every file again.
      transaction.onerror = transaction.onabort = function (e) {
        state.failed++;
        state.known = {};
        if (e && e.preventDefault) e.preventDefault();
      };
      // A store that follows before this one completes compares with what this one stores.
      state.known = now;
    });
  };

  // The whole folder as it is now, in one localStorage value: file bytes as Latin-1 text.
  Module.vellaryKeepForClosing = function () {
    if (!state.ok) return;
    var files = {};
    var walk = function (path) {
      FS.readdir(path).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var child = path + '/' + name;
        var mode = FS.stat(child).mode;
        if (FS.isDir(mode)) {
          files[child] = null;
          walk(child);
        } else if (FS.isFile(mode)) {
          var bytes = FS.readFile(child);
          var text = '';
          for (var i = 0; i < bytes.length; i += 8192)
            text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
          files[child] = text;
        }
      });
    };
    try {
      walk(mountpoint);
      localStorage.setItem(closingKey, JSON.stringify({ seq: state.closingSeq + 1, files: files }));
      state.closingSeq++;
    } catch (e) { /* no localStorage, or full: the stores in IndexedDB are all there is */ }
  };

  // What a closing kept, laid over the folder as IndexedDB gave it; true when there was one.
  var restoreKept = function () {
    var kept;
    try {
      kept = JSON.parse(localStorage.getItem(closingKey) || 'null');
    } catch (e) {
      return false;
    }
    if (!kept || !kept.files) return false;
    var paths = Object.keys(kept.files).sort();
    paths.forEach(function (path) {
      if (path.indexOf(mountpoint + '/') !== 0) return;
      var text = kept.files[path];
      if (text === null) {
        FS.mkdirTree(path);
        return;
      }
      var bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
      FS.writeFile(path, bytes);
    });
    // A file the closing no longer had is gone.
    var walk = function (path) {
      FS.readdir(path).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var child = path + '/' + name;
        if (FS.isDir(FS.stat(child).mode)) walk(child);
        else if (!(child in kept.files)) FS.unlink(child);
      });
    };
    walk(mountpoint);
    state.closingSeq = kept.seq;
    return true;
  };

  try {
    if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB here');
    FS.mount(IDBFS, {}, mountpoint);
  } catch (e) {
    refuse(e);
    return;
  }
  addRunDependency('vellary-storage');
  FS.syncfs(true, function (err) {
    if (err) {
      try { FS.unmount(mountpoint); } catch (e) { /* nothing mounted */ }
      refuse(err);
    } else {
      state.ok = true;
      IDBFS.getLocalSet(FS.lookupPath(mountpoint).node.mount, function (e, local) {
        if (!e) state.known = stamps(local.entries);
      });
      if (restoreKept()) Module.vellaryStore();
    }
    removeRunDependency('vellary-storage');
  });
});
