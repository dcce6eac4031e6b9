// The game in headless chromium at a phone's landscape viewport (844 x 390, touch), served by
// `swordplay serve-web`: first start, Accept, Play, level 1; a reload keeps the stored level; the
// cross-promotion icons load from the same server. Then a returning player's saved game (level 10
// unlocked, written into the page's IndexedDB before it loads): level 10, where a finger holds the
// Move pad while another taps Attack, and the player walks and swings, on into the arena until
// every enemy chases. Prints the page's frame time (level 1, and level 10 in the chase) and the
// sizes of what a player downloads.
// Usage: node page_test.mjs NATIVE_SWORDPLAY WEB_BUILD_DIR PUPPETEER_DIR
import { spawn } from 'node:child_process';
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

// Writes `values` into the saved game as the page keeps it (the preference file in the page's
// IndexedDB folder /data), from another page of the same origin, so that no game is running to
// save over it: what a returning player's browser holds.
async function seedProgress(page, url, values) {
  await page.goto(new URL('list', url).href, { waitUntil: 'load' });
  const result = await page.evaluate(async (values) => {
    const db = await new Promise((resolve, reject) => {
      const req = indexedDB.open('/data');
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => reject(req.error);
    });
    const key = '/data/preferences.json';
    const store = () => db.transaction(['FILE_DATA'], 'readwrite').objectStore('FILE_DATA');
    const old = await new Promise((resolve, reject) => {
      const req = store().get(key);
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => reject(req.error);
    });
    if (!old) return 'no saved game at ' + key;
    const prefs = JSON.parse(new TextDecoder().decode(old.contents));
    Object.assign(prefs, values);
    const entry = { timestamp: new Date(), mode: old.mode,
      contents: new TextEncoder().encode(JSON.stringify(prefs)) };
    await new Promise((resolve, reject) => {
      const req = store().put(entry, key);
      req.onsuccess = () => resolve();
      req.onerror = () => reject(req.error);
    });
    db.close();
    return '';
  }, values);
  if (result) fail('the saved game could not be seeded: ' + result);
}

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
  check(icons.length > 0 && icons.every((c) => c === 200),
    'the promotion icons load from serve-web (' + icons.length + ' answered 200)');
  // Frame time of the page (steps, drawing, sound): the mean of every frame over a second.
  const one = await page.evaluate(() => window.swordplayState());
  await sleep(1000);
  const two = await page.evaluate(() => window.swordplayState());
  console.log('frame: ' + ((two.frameMsSum - one.frameMsSum) / Math.max(1, two.frames - one.frames)).toFixed(2) +
    ' ms a frame in headless chromium (level 1, ' + (two.frames - one.frames) + ' frames)');

  // A reload keeps the stored progress: the consent and the level being played.
  const stored = await page.evaluate(() => window.swordplayState());
  await sleep(500);  // the last save reaches IndexedDB
  await page.reload({ waitUntil: 'load' });
  const again = await waitFor(page, 'the main menu after the reload', (s) => s.scene === '0_MainMenu');
  check(again.currentLevel === stored.currentLevel && again.level === stored.level && again.policy === 1,
    'a reload keeps the stored level (' + again.currentLevel + ') and the consent');
  await sleep(300);
  check(!(await page.evaluate(() => window.swordplayRect('MainMenu.BtnAccept'))),
    'the consent is not asked again after the reload');

  // A returning player who has reached level 10: the saved file says so before the page loads.
  await seedProgress(page, url, { Level: 10, levelConditions: 10 });
  await page.goto(url, { waitUntil: 'load' });
  await waitFor(page, 'the main menu with the saved progress',
    (s) => s.scene === '0_MainMenu' && s.level === 10 && s.currentLevel === 10);
  console.log('ok: a saved game with level 10 unlocked opens at the main menu');
  await tap(page, 'MainMenu.BtnPlay');
  await waitFor(page, 'Play opens the level selection', (s) => s.scene === '1_LevelSelection');
  await tap(page, 'LevelSelection.BtnLevel(10)');
  await tap(page, 'LevelSelection.BtnStart(10)');
  const ten = await waitFor(page, 'level 10 starts with a player and its enemies',
    (s) => s.player && s.scene !== '1_LevelSelection' && s.enemies > 0, 60);
  console.log('ok: level 10: ' + ten.scene + ', ' + ten.enemies + ' enemies');
  await sleep(1000);  // the level's opening moments
  // Panels over the controls' corner: the promotion panel and the level's story panel.
  for (const name of ['ServerIconAD.CancelMoreGames', 'GamePlayScript.BtnStoryOk']) {
    if (await page.evaluate((n) => window.swordplayRect(n), name)) await tap(page, name);
  }
  if (shots) await page.screenshot({ path: path.join(shots, 'level10.png') });

  // Finger 0 holds the Move pad, pushed forward, into the arena; finger 1 taps Attack meanwhile.
  const client = await page.target().createCDPSession();
  const pad = await rectOf(page, 'HorseControllerHandler.otherControls[0]');
  const attack = await rectOf(page, 'GamePlayScript.controls[2]');
  const px = pad.x + pad.w / 2, py = pad.y + pad.h / 2;
  const ax = attack.x + attack.w / 2, ay = attack.y + attack.h / 2;
  const before = (await page.evaluate(() => window.swordplayState())).player;
  await cdpTouch(client, 'touchStart', [{ x: px, y: py, id: 0 }]);
  for (let k = 1; k <= 5; ++k) {
    await cdpTouch(client, 'touchMove', [{ x: px, y: py - 12 * k, id: 0 }]);
    await sleep(30);
  }
  const pushed = { x: px, y: py - 60, id: 0 };
  // One tap of a second finger while the first stays on the pad (each event names only the
  // points it changes); the player's pose is read until it swings or five seconds pass, so a lost
  // tap fails, however slow the page.
  await cdpTouch(client, 'touchStart', [{ x: ax, y: ay, id: 1 }]);
  await sleep(80);
  await cdpTouch(client, 'touchEnd', [{ x: ax, y: ay, id: 1 }]);
  const poses = new Set();
  let swung = false;
  for (const end = Date.now() + 5000; Date.now() < end && !swung;) {
    const a = (await page.evaluate(() => window.swordplayState())).player.action;
    poses.add(a);
    swung = a === 2 || a === 3;
    await sleep(30);
  }
  check(swung, 'a second finger on Attack swings while the first holds the Move pad (poses seen: ' +
    [...poses].join(',') + ')');

  // On into the arena until every enemy is after the player; then the pad is let go.
  const chase = await waitFor(page, 'every enemy of level 10 chases the player',
    (s) => s.enemies > 0 && s.engaged === s.enemies, 60);
  await cdpTouch(client, 'touchEnd', [pushed]);
  const walked = Math.hypot(chase.player.x - before.x, chase.player.z - before.z);
  check(walked > 5, 'holding the Move pad walks the player into the arena (' + walked.toFixed(1) +
    ' m), and all ' + chase.enemies + ' enemies of level 10 are after the player');

  // The page's frame time (steps, drawing, sound) while they chase: the mean of every frame
  // callback over about two seconds, and how many frames the page drew in that time.
  const first = await page.evaluate(() => window.swordplayState());
  const t0 = Date.now();
  let engagedMin = first.engaged;
  while (Date.now() - t0 < 2000) {
    await sleep(100);
    engagedMin = Math.min(engagedMin, (await page.evaluate(() => window.swordplayState())).engaged);
  }
  const last = await page.evaluate(() => window.swordplayState());
  const drawn = last.frames - first.frames;
  const rate = drawn / ((Date.now() - t0) / 1000);
  check(drawn > 0, 'the page draws frames during the chase');
  console.log('frame: ' + ((last.frameMsSum - first.frameMsSum) / drawn).toFixed(2) +
    ' ms a frame in headless chromium (level 10 live, ' + engagedMin + ' to ' + first.enemies +
    ' enemies after the player; ' + drawn + ' frames, ' + rate.toFixed(0) + ' a second)');

  // What a player downloads, compressed as a server would send it.
  let sum = 0;
  for (const f of ['index.html', 'swordplay.js', 'swordplay.wasm', 'swordplay.data']) {
    const gz = zlib.gzipSync(fs.readFileSync(path.join(webDir, f)), { level: 9 }).length;
    sum += gz;
    console.log('size: ' + f + ' ' + (gz / 1024).toFixed(0) + ' KiB gzipped');
  }
  console.log('size: in all ' + (sum / 1048576).toFixed(2) + ' MiB gzipped');
  check(sum < 3 * 1048576, 'the download is under 3 MiB gzipped');
} catch (e) {
  status = 1;
  console.error(e.message);
  if (process.env.SWORDPLAY_WEB_SHOTS && browser) {
    const pages = await browser.pages();
    if (pages.length) await pages[pages.length - 1].screenshot({ path: path.join(process.env.SWORDPLAY_WEB_SHOTS, 'failed.png') });
  }
  console.error('page log:\n' + logs.join('\n'));
} finally {
  await browser.close();
  child.kill('SIGTERM');
  fs.rmSync(profile, { recursive: true, force: true });
}
process.exit(status || process.exitCode || 0);
