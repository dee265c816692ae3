// What the game's page entry (WebMain.cpp) asks of the page around it.
mergeInto(LibraryManager.library, {
  // The first frame is drawn: the loading screen goes, and tests may read the game.
  vellary_page_ready: function () {
    if (Module.vellaryReady) Module.vellaryReady();
  },
  // SDL's audio and joystick code call these through the runtime without asking for them.
  vellary_page_ready__deps: ['$autoResumeAudioContext', '$dynCall'],
  // The data folder changed during a frame or the hiding: its changes go to the page's storage
  // at once (storage.js).
  vellary_page_store: function () {
    if (Module.vellaryStore) Module.vellaryStore();
  },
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
  // The settings' Copy: the page's clipboard; 0 where the browser gives none (no secure page).
  // The write ends later: the game hears how through vellary_copied.
  vellary_page_copy: function (text) {
    if (typeof navigator === 'undefined' || !navigator.clipboard) return 0;
    var ended = function (copied) { Module._vellary_copied(copied); };
    try {
      navigator.clipboard.writeText(UTF8ToString(text)).then(function () { ended(1); },
        function () { ended(0); });
    } catch (e) {
      return 0;
    }
    return 1;
  },
});
