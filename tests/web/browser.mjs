// What the browser tests share: the game's folder served on a free port of this machine,
// Debian's Chromium started headless on a fresh profile in a temporary folder (puppeteer-core
// never downloads a browser), and a 720 x 1280 phone with touch.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const site = process.env.VELLARY_WEB_DIR || path.join(root, 'build-web');

// The first port of the range that nobody listens on.
async function freePort(first, last) {
  for (let port = first; port <= last; ++port) {
    const free = await new Promise((resolve) => {
      const probe = net.createServer();
      probe.once('error', () => resolve(false));
      probe.listen(port, '127.0.0.1', () => probe.close(() => resolve(true)));
    });
    if (free) return port;
  }
  throw new Error(`no free port in ${first}-${last}`);
}

export async function serve() {
  const [first, last] = (process.env.VELLARY_WEB_PORTS || '8091-8099').split('-').map(Number);
  const port = await freePort(first, last);
  const server = spawn('python3', [path.join(root, 'scripts/web-serve'), String(port), '--dir', site],
    { stdio: ['ignore', 'pipe', 'inherit'], env: { ...process.env, VELLARY_SERVE_QUIET: '1' } });
  await new Promise((resolve, reject) => {
    server.stdout.once('data', resolve);
    server.once('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
  return { url: `http://127.0.0.1:${port}/`, stop: () => server.kill() };
}

export function chromiumPath() {
  if (process.env.VELLARY_CHROMIUM) return process.env.VELLARY_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* not this one */ }
  }
  throw new Error('no chromium on PATH (scripts/setup installs it; VELLARY_CHROMIUM names another)');
}

export const phone = { width: 720, height: 1280, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

// A browser on a profile of its own, removed when it closes.
export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vellary-chromium-'));
  const args = [
    `--user-data-dir=${profile}`,
    '--headless=new',
    // WebGL 2 in software: ANGLE over SwiftShader.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic', '--no-default-browser-check',
    '--autoplay-policy=no-user-gesture-required',
    `--window-size=${phone.width},${phone.height}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), args, headless: true,
    defaultViewport: phone, userDataDir: profile });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try { await close(); } finally { fs.rmSync(profile, { recursive: true, force: true }); }
  };
  return browser;
}

// Opens the game and waits for its first frame; prepare(page), when given, runs before the page
// loads (scripts for the new document).
export async function open(browser, url, prepare) {
  const page = await browser.newPage();
  await page.emulate({ viewport: phone,
    userAgent: 'Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 (KHTML, like Gecko) Chrome Mobile Safari/537.36' });
  page.on('pageerror', (e) => console.error('page error:', e.message));
  if (prepare) await prepare(page);
  await page.goto(url);
  await ready(page);
  return page;
}

export async function ready(page) {
  await page.waitForFunction(() => window.vellary && window.vellary.ready, { timeout: 60000 });
}

export const dump = (page) => page.evaluate(() => window.vellary.dump());
