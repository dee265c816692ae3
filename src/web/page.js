// The page around the game: the loading screen, the WebGL 2 check, the browser's back as the
// game's back key, the screen kept awake, the saved state stored when the page is hidden, the
// offline copy of the files, and window.vellary for reading the game.
(function () {
  'use strict';
  var cover = document.getElementById('cover');
  var fill = document.getElementById('fill');
  var note = document.getElementById('note');
  var canvas = document.getElementById('canvas');

  var vellary = { ready: false, storage: null, dump: function () { return null; } };
  window.vellary = vellary;

  function say(text) { note.textContent = text; }

  // The game draws with WebGL 2; without it there is nothing to load.
  var probe = document.createElement('canvas').getContext('webgl2');
  if (!probe) {
    document.getElementById('bar').style.display = 'none';
    say('This browser cannot show the game: it needs WebGL 2, which is turned off or missing ' +
        'here. Try an up-to-date Chrome, Firefox, Edge or Safari, or turn on hardware ' +
        'acceleration in the browser\'s settings.');
    return;
  }
  var lose = probe.getExtension('WEBGL_lose_context');
  if (lose) lose.loseContext();
  // The game draws only what changed since the frame before (a turning meter, the pins that
  // moved) over the picture the canvas kept, and nothing when nothing changed. A WebGL canvas
  // keeps its picture only when asked so as it is made, so the page makes it so, with what the
  // game asks for besides (no alpha, depth, stencil or multisampling: the game has its own
  // buffers); the game's own request then gets this one.
  canvas.getContext('webgl2', { alpha: false, depth: false, stencil: false, antialias: false,
    preserveDrawingBuffer: true });

  // The browser's back gesture or button is the game's back key. The page keeps one history
  // entry of its own above where it was opened, so a back never leaves it by accident: each
  // back comes here, goes to the game, and the entry is put back. Only the menu's quit (a
  // second back within two seconds there) leaves, to the page before.
  var leaving = false;
  history.replaceState({ vellary: 'under' }, '');
  history.pushState({ vellary: 'game' }, '');
  window.addEventListener('popstate', function () {
    if (leaving) return;
    if (vellary.ready) Module._vellary_back();
    history.pushState({ vellary: 'game' }, '');
  });

  // The screen stays on while the page is shown (where the browser has a wake lock).
  var wakeLock = null;
  function keepAwake() {
    if (!navigator.wakeLock || wakeLock || document.visibilityState !== 'visible') return;
    navigator.wakeLock.request('screen').then(function (lock) {
      wakeLock = lock;
      lock.addEventListener('release', function () { wakeLock = null; });
    }).catch(function () {});
  }

  // Hidden or closed: the game keeps what it must and the storage gets it at once.
  function hidden() {
    if (!vellary.ready) return;
    Module._vellary_hidden();
    Module.vellaryKeepForClosing();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') hidden();
    else keepAwake();
  });
  window.addEventListener('pagehide', hidden);

  // Touches are the game's: no scrolling, zooming or selecting under the fingers.
  ['touchstart', 'touchmove', 'gesturestart', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, function (e) {
      if (e.cancelable) e.preventDefault();
    }, { passive: false });
  });
  // The first touch or click starts the sound (browsers allow it only then) and the wake lock.
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
    window.addEventListener(type, keepAwake, { once: true });
  });

  var Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m && Number(m[2]) > 0) fill.style.width = (100 * Number(m[1]) / Number(m[2])) + '%';
    },
    vellaryReady: function () {
      fill.style.width = '100%';
      cover.className = 'gone';
      vellary.storage = Module.vellaryStorage || null;
      vellary.dump = function () { return JSON.parse(UTF8ToString(Module._vellary_dump())); };
      vellary.ready = true;
      canvas.focus();
    },
    vellaryLeave: function () {
      leaving = true;
      // Back to the page the game was opened from; where there is none, say the game is over.
      history.go(-2);
      setTimeout(function () {
        cover.className = '';
        document.getElementById('bar').style.display = 'none';
        say('Thanks for playing. Reload the page to play again.');
      }, 500);
    },
    onAbort: function (what) {
      cover.className = '';
      say('The game stopped: ' + what);
    },
  };
  window.Module = Module;
  var UTF8ToString = function (p) { return Module.UTF8ToString(p); };

  window.addEventListener('error', function (e) {
    if (!vellary.ready) say('The game could not start: ' + e.message);
  });

  var script = document.createElement('script');
  script.src = 'index.js';
  script.onerror = function () { say('The game\'s files could not be loaded. Check the connection and reload.'); };
  document.body.appendChild(script);

  // The installed game starts offline from the service worker's copy of these files.
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(function () {});
  }
})();
