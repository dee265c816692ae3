// The data folder in the page's storage: SDL keeps the game's saved state under /libsdl (its
// folder for the game's preferences); that folder is IndexedDB's through IDBFS, read once before
// the game starts and written back by vellary_page_store. Where the browser refuses the storage
// (private browsing, storage turned off), the folder is left unwritable, and the game plays on
// files kept in memory and says so once, as it does for an unusable data folder on the desktop.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/libsdl';
  FS.mkdir(folder);
  var refuse = function (why) {
    Module.vellaryStorage = { ok: false, why: String(why) };
    FS.chmod(folder, 365 /* 0555 */);
  };
  try {
    if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
    FS.mount(IDBFS, {}, folder);
  } catch (e) {
    refuse(e);
    return;
  }
  addRunDependency('vellary-storage');
  FS.syncfs(true, function (err) {
    if (err) {
      try { FS.unmount(folder); } catch (e) {}
      refuse(err);
    } else {
      Module.vellaryStorage = { ok: true, why: '' };
    }
    removeRunDependency('vellary-storage');
  });
});
