// The browser build played as a player plays it: Debian's Chromium on a 720 x 1280 phone with
// touch, real taps on the page at the places the game draws its buttons. The game is only read
// (window.vellary.dump(), the same JSON as the script runner's dump, and the page's pixels),
// never pressed from inside.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, open, ready, dump } from './browser.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const kHeight = 1280;

let server;
let browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

// The page's point of a canvas point (the dump's y runs up from the bottom edge); the phone's
// viewport is the canvas' own size, so nothing is letterboxed.
const pagePoint = (pos) => ({ x: pos[0], y: kHeight - pos[1] });

async function waitFor(page, what, check, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const d = await dump(page);
    if (check(d)) return d;
    if (Date.now() > end) throw new Error(`waited ${seconds} s for ${what}; on ${d.screen}`);
    await sleep(20);
  }
}

// An element by its name or tag.
const el = (d, key) => d.elements.find((e) => e.name === key || e.tag === key);

// A button shown, by its name, tag or handler, as the script runner's press finds it: the
// pushed screen's on top (the tutorial's pages) first.
const button = (d, key) => [...Object.values(d.pushed?.named ?? {}), ...d.elements].find((e) =>
  e.shown && e.kind === 'button' && (e.name === key || e.tag === key || e.handler === key));

async function tap(page, key) {
  const d = await waitFor(page, `${key} shown`, (s) => button(s, key));
  const { x, y } = pagePoint(button(d, key).pos);
  await page.touchscreen.tap(x, y);
}

async function tapOn(page, name, screen) {
  await tap(page, name);
  await waitFor(page, screen, (d) => d.screen === screen);
}

// The colour the page shows at a point, from a screenshot read back in a blank page.
async function colourAt(page, x, y) {
  const png = await page.screenshot({ encoding: 'base64' });
  const reader = await browser.newPage();
  try {
    return await reader.evaluate(async (data, px, py) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + data;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return Array.from(g.getImageData(px, py, 1, 1).data.slice(0, 3));
    }, png, x, y);
  } finally {
    await reader.close();
  }
}

// A fresh page on a profile of its own storage: each test starts as a first visit.
async function freshGame(t) {
  const context = await browser.createBrowserContext();
  t.after(() => context.close());
  return open(context, server.url);
}

// Stops each meter where a straight throw at the head pin wants it: the spin in the middle,
// the arrow straight, the power bar high.
async function throwStraight(page) {
  const lane = { x: 360, y: kHeight - 700 };
  await waitFor(page, 'the spin meter in the middle',
    (d) => d.named.SpinPos?.shown && Math.abs(d.named.SpinPos.rotation) < 6);
  await page.touchscreen.tap(lane.x, lane.y);
  await waitFor(page, 'the arrow straight',
    (d) => d.named.Direction?.shown && Math.abs(d.named.Direction.rotation) < 1.5);
  await page.touchscreen.tap(lane.x, lane.y);
  await waitFor(page, 'the power bar high',
    (d) => d.named.Direction?.shown && d.named.Direction.size[1] > 300);
  await page.touchscreen.tap(lane.x, lane.y);
}

const standingPins = (d) =>
  Array.from({ length: 10 }, (_, i) => d.files[`Pin${i}.txt`]).filter((v) => v === '1').length;

describe('the game in a phone browser', () => {
  test('the menu is drawn with its buttons where the game says', async (t) => {
    const page = await freshGame(t);
    const d = await dump(page);
    assert.equal(d.screen, 'MainMenu');
    // The Single Play button's pink, at its middle on the page.
    const { x, y } = pagePoint(d.named.SingleBtnClk.pos);
    const [r, g, b] = await colourAt(page, x, y + 30);
    assert.ok(r > 200 && g < 120 && b > 100, `Single Play's colour is ${[r, g, b]}`);
  });

  test('a throw of three taps knocks pins down, the top bar counts them, and a reload offers the game',
    async (t) => {
      const page = await freshGame(t);
      await tapOn(page, 'SingleBtnClk', 'SinglePlay');
      for (const next of ['Next1', 'Next2', 'Next3']) await tap(page, next);
      await throwStraight(page);
      await waitFor(page, 'the ball rolling', (d) => d.named.SpinPos && !d.named.SpinPos.shown &&
        !d.named.Direction.shown);
      const counted = await waitFor(page, 'the roll counted', (d) => el(d, '1-1').text !== '', 15);
      const fallen = 10 - standingPins(counted);
      assert.ok(fallen > 0, 'a straight throw at the head pin knocks pins down');
      assert.equal(counted.named.Score.text, String(fallen));
      assert.equal(el(counted, '1-1').text, fallen === 10 ? 'X' : String(fallen));

      // Closed in the middle of the game and opened again: the game is there to continue, the
      // roll's mark with it.
      await page.reload();
      await ready(page);
      await tapOn(page, 'SingleBtnClk', 'SinglePlay');
      const again = await waitFor(page, 'the continue prompt', (d) => d.named.Continue?.shown);
      assert.equal(again.files['Score0.txt'], counted.files['Score0.txt']);
      assert.equal(again.files['Initial.txt'], '1');
    });

  test('the back gesture is the back key: it returns to the menu, and two on the menu leave',
    async (t) => {
      const context = await browser.createBrowserContext();
      t.after(() => context.close());
      const page = await context.newPage();
      await page.goto('about:blank');
      await page.goto(server.url);
      await ready(page);
      await tapOn(page, 'MyRecordBtn', 'MyRecord');
      await page.goBack();
      await waitFor(page, 'the menu', (d) => d.screen === 'MainMenu');
      // One back on the menu only shows the hint; the page stays.
      await page.goBack();
      await waitFor(page, 'the quit hint', (d) => d.named.QuitHint.shown);
      assert.equal(new URL(page.url()).origin, new URL(server.url).origin);
      await page.goBack();
      const end = Date.now() + 10000;
      while (page.url() !== 'about:blank' && Date.now() < end) await sleep(50);
      assert.equal(page.url(), 'about:blank');
    });

  test('the calculator takes a strike from its keypad', async (t) => {
    const page = await freshGame(t);
    await tapOn(page, 'ScoreCalBtn', 'ScoreCal');
    await tap(page, 'BtnX');
    await tap(page, 'Btn_Next');
    const d = await waitFor(page, 'the strike marked', (s) => el(s, '1-1').text === 'X');
    assert.equal(el(d, '1-2').text, '');
  });

  test('storage refused: the game plays in memory and says so once', async (t) => {
    const context = await browser.createBrowserContext();
    t.after(() => context.close());
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', { value: undefined });
    });
    await page.goto(server.url);
    await ready(page);
    const d = await dump(page);
    assert.equal(d.named.DataFolderNotice?.shown, true);
    assert.equal(await page.evaluate(() => window.vellary.storage.ok), false);
    await tapOn(page, 'SingleBtnClk', 'SinglePlay');
    assert.equal((await dump(page)).named.DataFolderNotice, undefined);
  });

  // The settings' links and sharing go to the browser: each link in a new tab, sharing to its
  // share sheet where it has one, else the panel with the text and its Copy.
  test('each of the settings\' links opens in a new tab', async (t) => {
    const page = await withBrowserCalls(t);
    await tapOn(page, 'HelpBtnClk', 'Setting');
    const links = [
      ['HelpButtonClick', 'https://example.invalid/vellary/help'],
      ['MoreAppsButtonClick', 'https://example.invalid/vellary/more-apps'],
      ['UpdateButtonClick', 'https://example.invalid/vellary/store'],
      ['PolicyButtonClick', 'https://example.invalid/vellary/privacy'],
    ];
    for (const [handler, url] of links) {
      const before = (await browserCalls(page, 'open')).length;
      await tap(page, handler);
      const calls = await waitForCalls(page, 'open', before + 1);
      assert.deepEqual(calls.slice(before), [[url, '_blank']], handler);
    }
    assert.equal(el(await dump(page), 'LinkPanel').shown, false);
  });

  test('Share with a Friend opens the browser\'s share sheet where it has one', async (t) => {
    const page = await withBrowserCalls(t, { share: true });
    await tapOn(page, 'HelpBtnClk', 'Setting');
    await tap(page, 'ShareButtonClick');
    assert.deepEqual(await waitForCalls(page, 'share', 1), [[{ title: 'Let\'s play Vellary!',
      text: 'https://example.invalid/vellary/store' }]]);
    await sleep(300);
    assert.equal(el(await dump(page), 'LinkPanel').shown, false);
  });

  test('without a share sheet, Share shows the text to send, and Copy puts it on the clipboard',
    async (t) => {
      const page = await withBrowserCalls(t, { share: false });
      await tapOn(page, 'HelpBtnClk', 'Setting');
      await tap(page, 'ShareButtonClick');
      const d = await waitFor(page, 'the text to send', (s) => el(s, 'LinkPanel').shown);
      const text = 'Let\'s play Vellary!\nhttps://example.invalid/vellary/store';
      assert.equal(el(d, 'LinkText').text, text);
      assert.equal(el(d, 'LinkTitle').text, 'Send this to a friend');
      await tap(page, 'CopyBtn');
      assert.deepEqual(await waitForCalls(page, 'copy', 1), [[text]]);
      // The browser has not written it yet: the button waits for it.
      await sleep(300);
      assert.equal(el(await dump(page), 'CopyBtn').text, 'Copy');
      await page.evaluate(() => window.vellaryTest.endCopy(true));
      await waitFor(page, 'Copied', (s) => el(s, 'CopyBtn').text === 'Copied');
    });

  test('a clipboard write the browser refuses says Not copied', async (t) => {
    const page = await withBrowserCalls(t, { share: false });
    await tapOn(page, 'HelpBtnClk', 'Setting');
    await tap(page, 'ShareButtonClick');
    await waitFor(page, 'the text to send', (s) => el(s, 'LinkPanel').shown);
    await tap(page, 'CopyBtn');
    await waitForCalls(page, 'copy', 1);
    await page.evaluate(() => window.vellaryTest.endCopy(false));
    await waitFor(page, 'Not copied', (s) => el(s, 'CopyBtn').text === 'Not copied');
  });

  test('the screen is kept awake from the first touch, and again each time the page comes back',
    async (t) => {
      const page = await withBrowserCalls(t);
      await sleep(300);
      assert.deepEqual(await browserCalls(page, 'wakeLock'), [], 'no lock before a touch');
      await tapOn(page, 'SingleBtnClk', 'SinglePlay');
      assert.deepEqual(await waitForCalls(page, 'wakeLock', 1), [['screen']]);
      // Hidden, the browser lets the lock go; shown again, the page asks for it anew.
      await page.evaluate(() => window.vellaryTest.show('hidden'));
      await page.evaluate(() => window.vellaryTest.show('visible'));
      assert.deepEqual(await waitForCalls(page, 'wakeLock', 2), [['screen'], ['screen']]);
    });

  test('once loaded, the game starts again with its server gone and the network off', async (t) => {
    const own = await serve();
    t.after(() => own.stop());
    const context = await browser.createBrowserContext();
    t.after(() => context.close());
    const page = await open(context, own.url);
    await waitForCopy(page);
    own.stop();
    await page.setOfflineMode(true);
    await page.reload();
    await ready(page);
    assert.equal((await dump(page)).screen, 'MainMenu');
  });
});

// A fresh game whose page records what it asks of the browser's own objects instead of doing it:
// window.open, navigator.share (share: true gives it one, false takes it away, unset leaves the
// browser's own), the clipboard's writeText and the wake lock. window.vellaryTest.show(state)
// hides or shows the page as switching apps does, letting a wake lock go when hidden;
// window.vellaryTest.endCopy(written) ends the clipboard's writes waiting, written or refused.
async function withBrowserCalls(t, { share } = {}) {
  const context = await browser.createBrowserContext();
  t.after(() => context.close());
  return open(context, server.url, (page) => page.evaluateOnNewDocument((share) => {
    const calls = [];
    let visibility = 'visible';
    const locks = [];
    const copies = [];
    window.vellaryTest = {
      calls,
      endCopy(written) {
        copies.splice(0).forEach(([resolve, reject]) =>
          (written ? resolve() : reject(new DOMException('refused', 'NotAllowedError'))));
      },
      show(state) {
        visibility = state;
        if (state === 'hidden') locks.splice(0).forEach((lock) => lock.dispatchEvent(new Event('release')));
        document.dispatchEvent(new Event('visibilitychange'));
      },
    };
    Object.defineProperty(document, 'visibilityState', { get: () => visibility });
    window.open = (url, target) => { calls.push(['open', url, target]); return null; };
    if (share === true) {
      Object.defineProperty(navigator, 'share', { value: async (data) => { calls.push(['share', data]); } });
    } else if (share === false) {
      Object.defineProperty(Navigator.prototype, 'share', { value: undefined });
    }
    Object.defineProperty(navigator, 'clipboard', {
      value: {
        writeText: (text) => {
          calls.push(['copy', text]);
          return new Promise((resolve, reject) => copies.push([resolve, reject]));
        },
      } });
    Object.defineProperty(navigator, 'wakeLock', {
      value: {
        request: async (type) => {
          calls.push(['wakeLock', type]);
          const lock = new EventTarget();
          locks.push(lock);
          return lock;
        },
      },
    });
  }, share));
}

// The calls recorded of one kind ('open', 'share', 'copy', 'wakeLock'), each without its kind.
const browserCalls = (page, kind) => page.evaluate((k) =>
  window.vellaryTest.calls.filter((c) => c[0] === k).map((c) => c.slice(1)), kind);

async function waitForCalls(page, kind, count) {
  const end = Date.now() + 5000;
  for (;;) {
    const calls = await browserCalls(page, kind);
    if (calls.length >= count || Date.now() > end) return calls;
    await sleep(20);
  }
}

// The service worker's copy holds every file of the game.
async function waitForCopy(page) {
  const end = Date.now() + 20000;
  while (Date.now() < end) {
    const copied = await page.evaluate(async () => {
      const names = await caches.keys();
      if (!names.length) return 0;
      return (await (await caches.open(names[0])).keys()).length;
    });
    if (copied >= 9) return;
    await sleep(100);
  }
  throw new Error('the offline copy was not made');
}
