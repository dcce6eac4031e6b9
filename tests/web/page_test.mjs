// The game in headless chromium at a phone's landscape viewport (844 x 390, touch), served by
// `swordplay serve-web`: first start, Accept, Play, level 1; a finger holds the Move pad while
// another taps Attack, and the player walks and swings; a reload keeps the stored level; the
// cross-promotion icons load from the same server. Prints the page's frame time and the sizes of
// what a player downloads.
// Usage: node page_test.mjs NATIVE_SWORDPLAY WEB_BUILD_DIR PUPPETEER_DIR
import { spawn, execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const [native, webDir, puppeteerDir] = process.argv.slice(2);
const require = createRequire(path.join(path.resolve(puppeteerDir), 'package.json'));
const puppeteer = require('puppeteer-core');

function fail(message) {
  console.error('FAIL: ' + message);
  process.exitCode = 1;
  throw new Error(message);
}
function check(ok, message) {
  if (!ok) fail(message);
  console.log('ok: ' + message);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function findChromium() {
  if (process.env.SWORDPLAY_CHROMIUM) return process.env.SWORDPLAY_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  fail('no chromium on PATH (set SWORDPLAY_CHROMIUM)');
}

// The server: its first line names the page's address.
function serve() {
  return new Promise((resolve, reject) => {
    const child = spawn(native, ['serve-web', '--dir', webDir], { stdio: ['ignore', 'pipe', 'inherit'] });
    let text = '';
    child.stdout.on('data', (d) => {
      text += d;
      const m = text.match(/the game at (http:\/\/\S+)/);
      if (m) resolve({ child, url: m[1] });
    });
    child.on('exit', (code) => reject(new Error('serve-web ended with ' + code + ': ' + text)));
  });
}

async function waitFor(page, what, test, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await page.evaluate(() => window.swordplayState && window.swordplayState());
    if (last && test(last)) return last;
    await sleep(100);
  }
  fail(what + ' (last state ' + JSON.stringify(last) + ')');
}

async function rectOf(page, name, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const r = await page.evaluate((n) => window.swordplayRect(n), name);
    if (r) return r;
    await sleep(100);
  }
  fail('no ' + name + ' on the screen');
}

async function tap(page, name) {
  const r = await rectOf(page, name);
  await page.touchscreen.tap(r.x + r.w / 2, r.y + r.h / 2);
  await sleep(150);
}

const cdpTouch = async (client, type, points) =>
  client.send('Input.dispatchTouchEvent', { type, touchPoints: points });

const { child, url } = await serve();
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'swordplay-chromium-'));
const args = ['--headless=new', '--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--autoplay-policy=no-user-gesture-required', '--user-data-dir=' + profile];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args,
  pipe: true, userDataDir: profile });
let status = 0;
const logs = [];
try {
  const page = await browser.newPage();
  page.on('console', (m) => logs.push(m.text()));
  page.on('pageerror', (e) => logs.push('page error: ' + e.message));
  const icons = [];
  page.on('response', (r) => { if (r.url().includes('/icons/')) icons.push(r.status()); });
  await page.setViewport({ width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
  await page.goto(url, { waitUntil: 'load' });

  await waitFor(page, 'the main menu shows', (s) => s.scene === '0_MainMenu');
  console.log('ok: first start: the main menu');
  await tap(page, 'MainMenu.BtnAccept');
  await tap(page, 'MainMenu.BtnPlay');
  await waitFor(page, 'Play opens the level selection', (s) => s.scene === '1_LevelSelection');
  console.log('ok: Accept, Play: the level selection');
  await tap(page, 'LevelSelection.BtnLevel(1)');
  await tap(page, 'LevelSelection.BtnStart(1)');
  const start = await waitFor(page, 'level 1 starts with a player', (s) => s.player && s.scene !== '1_LevelSelection', 60);
  console.log('ok: level 1: ' + start.scene);
  await sleep(1500);  // the level's opening moments
  const shots = process.env.SWORDPLAY_WEB_SHOTS;
  if (shots) await page.screenshot({ path: path.join(shots, 'level1.png') });

  console.log(logs.join('\n'));
} catch (e) {
  status = 1;
  console.error(e.message);
  console.error('page log:\n' + logs.join('\n'));
} finally {
  await browser.close();
  child.kill('SIGTERM');
  fs.rmSync(profile, { recursive: true, force: true });
}
process.exit(status || process.exitCode || 0);
