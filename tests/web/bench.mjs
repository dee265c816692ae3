// The browser build measured in headless Chromium on this machine (by hand; nothing here is a
// test): the time from navigation to the first frame, frames per second on the menu, while
// aiming and while the ball rolls, and with --shots DIR pictures of the menu, the meters, a roll
// with its pins falling, the score sheet and the calculator. VELLARY_WEB_DIR measures another build's
// folder than build-web/ (two builds side by side).
//   node tests/web/bench.mjs [--shots DIR]
import fs from 'node:fs';
import path from 'node:path';
import { serve, launch, dump } from './browser.mjs';

const shots = process.argv.includes('--shots') ? process.argv[process.argv.indexOf('--shots') + 1] : '';
if (shots) fs.mkdirSync(shots, { recursive: true });
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// A shown button by name, tag or handler: the pushed screen's on top (the tutorial's pages) first.
const button = (d, key) => [...Object.values(d.pushed?.named ?? {}), ...d.elements].find((e) =>
  e.shown && e.kind === 'button' && (e.name === key || e.tag === key || e.handler === key));

async function waitFor(page, check, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const d = await dump(page);
    if (check(d)) return d;
    if (Date.now() > end) throw new Error('waited too long');
    await sleep(20);
  }
}
async function tap(page, key) {
  const d = await waitFor(page, (s) => button(s, key));
  const b = button(d, key);
  await page.touchscreen.tap(b.pos[0], 1280 - b.pos[1]);
}
// Frames the game ran in a stretch of wall time (its own frame count).
async function fps(page, seconds) {
  const a = await dump(page);
  const t0 = Date.now();
  await sleep(seconds * 1000);
  const b = await dump(page);
  return (b.frame - a.frame) / ((Date.now() - t0) / 1000);
}
async function shot(page, name) {
  if (shots) await page.screenshot({ path: path.join(shots, name + '.png') });
}

const server = await serve();
const browser = await launch();
try {
  const page = await browser.newPage();
  const start = Date.now();
  await page.goto(server.url);
  await page.waitForFunction(() => window.vellary && window.vellary.ready, { timeout: 60000 });
  const firstFrame = await page.evaluate(() => performance.now());
  console.log(`first frame: ${(firstFrame / 1000).toFixed(2)} s after navigation ` +
    `(${((Date.now() - start) / 1000).toFixed(2)} s as the test sees it)`);
  await sleep(500);
  console.log(`menu: ${(await fps(page, 3)).toFixed(1)} frames/s`);
  await shot(page, 'menu');

  await tap(page, 'SingleBtnClk');
  for (const next of ['Next1', 'Next2', 'Next3']) await tap(page, next);
  await waitFor(page, (d) => d.named.SpinPos?.shown);
  // Aiming, half a second at a time from the pages' closing: in its first second the ball and
  // the rack drop into place (the lane stands still under the pages), so "aiming" is the meters
  // over the lane at rest, from 1 s to 4 s.
  const aims = [[Date.now(), (await dump(page)).frame]];
  while (Date.now() - aims[0][0] < 4000) {
    await sleep(500);
    aims.push([Date.now(), (await dump(page)).frame]);
  }
  const aimRate = (a, b) => (aims[b][1] - aims[a][1]) / ((aims[b][0] - aims[a][0]) / 1000);
  console.log(`aiming: ${aimRate(2, 8).toFixed(1)} frames/s; ball and rack dropping in (first ` +
    `second): ${aimRate(0, 2).toFixed(1)} (each half second: ` +
    `${aims.slice(1).map((_, i) => aimRate(i, i + 1).toFixed(0)).join(' ')})`);
  await shot(page, 'aiming');
  const lane = [360, 1280 - 700];
  await waitFor(page, (d) => Math.abs(d.named.SpinPos.rotation) < 6);
  await page.touchscreen.tap(...lane);
  await waitFor(page, (d) => d.named.Direction?.shown && Math.abs(d.named.Direction.rotation) < 1.5);
  await page.touchscreen.tap(...lane);
  await waitFor(page, (d) => d.named.Direction?.shown && d.named.Direction.size[1] > 300);
  await page.touchscreen.tap(...lane);
  // The roll, half a second at a time from the last tap: the ball running down the lane with
  // the camera, then the pins flying; "rolling" is its stretch from 1.5 s to 4.5 s.
  const thrown = Date.now();
  const counts = [[thrown, (await dump(page)).frame]];
  while (Date.now() - thrown < 6000) {
    await sleep(500);
    counts.push([Date.now(), (await dump(page)).frame]);
    if (counts.length === 10) await shot(page, 'roll');
  }
  const rate = (a, b) => (counts[b][1] - counts[a][1]) / ((counts[b][0] - counts[a][0]) / 1000);
  console.log(`rolling: ${rate(3, 9).toFixed(1)} frames/s (each half second: ` +
    `${counts.slice(1).map((_, i) => rate(i, i + 1).toFixed(0)).join(' ')})`);
  await waitFor(page, (d) => button(d, 'ShowBoardBtn'), 15);
  await tap(page, 'ShowBoardBtn');
  await sleep(600);
  await shot(page, 'sheet');

  const calc = await browser.newPage();
  await calc.goto(server.url);
  await calc.waitForFunction(() => window.vellary && window.vellary.ready, { timeout: 60000 });
  await tap(calc, 'ScoreCalBtn');
  for (const key of ['BtnX', 'Btn_Next', 'Btn7', 'Btn_Next', 'Btn_Spare']) {
    await tap(calc, key);
    await sleep(150);
  }
  await sleep(300);
  await shot(calc, 'calculator');
} finally {
  await browser.close();
  server.stop();
}
