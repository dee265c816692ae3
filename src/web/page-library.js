// What the game's page entry (WebMain.cpp) asks of the page around it.
mergeInto(LibraryManager.library, {
  // The first frame is drawn: the loading screen goes, and tests may read the game.
  vellary_page_ready: function () {
    if (Module.vellaryReady) Module.vellaryReady();
  },
  // SDL's audio and joystick code call these through the runtime without asking for them.
  vellary_page_ready__deps: ['$autoResumeAudioContext', '$dynCall'],
  // The data folder changed at the end of a frame: copy it to the page's storage. Every save's
  // batch is written whole within one frame, and the game's frames wait while the copy runs (a
  // frame's writes never land between the copy's listing and its reading of the files), so the
  // storage always holds whole batches; a page closed in the middle of a copy keeps the
  // transaction's old set or its new one.
  vellary_page_store: function () {
    var store = Module.vellaryStorage;
    if (!store || !store.ok) return;
    if (store.busy) {
      store.again = true;
      return;
    }
    store.busy = true;
    Browser.mainLoop.pause();
    FS.syncfs(false, function (err) {
      store.busy = false;
      store.stored = (store.stored || 0) + 1;
      if (err) console.warn('vellary: the saved state could not be stored:', err);
      Browser.mainLoop.resume();
      if (store.again) {
        store.again = false;
        _vellary_page_store();
      }
    });
  },
  vellary_page_store__deps: ['$Browser'],
  // The menu's quit: leave the page for the one before it, where there is one.
  vellary_page_leave: function () {
    if (Module.vellaryLeave) Module.vellaryLeave();
  },
  // "Share with a Friend": the browser's share sheet where it has one; 0 = none, the game shows
  // the text to copy instead.
  vellary_page_share: function (subject, text) {
    if (typeof navigator === 'undefined' || !navigator.share) return 0;
    navigator.share({ title: UTF8ToString(subject), text: UTF8ToString(text) }).catch(function () {});
    return 1;
  },
});
