// The game step in headless chromium, for scripts/web/bench.sh: runs the measurement program
// (swordplay-bench.js, app/web/bench_main.cpp) RUNS times in a page served by
// `swordplay serve-web` and prints the line of the fastest run (it times itself inside).
// Usage: node bench_page.mjs NATIVE_SWORDPLAY WEB_BUILD_DIR PUPPETEER_DIR RUNS
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const [native, webDir, puppeteerDir, runsText] = process.argv.slice(2);
const require = createRequire(path.join(path.resolve(puppeteerDir), 'package.json'));
const puppeteer = require('puppeteer-core');

function findChromium() {
  if (process.env.SWORDPLAY_CHROMIUM) return process.env.SWORDPLAY_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error('no chromium on PATH (set SWORDPLAY_CHROMIUM)');
}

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

const { child, url } = await serve();
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'swordplay-bench-'));
const args = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args,
  pipe: true, userDataDir: profile });
let status = 0;
try {
  const page = await browser.newPage();
  let best = null;
  for (let run = 0; run < Number(runsText); ++run) {
    // A page of the same origin that runs nothing else; the module is loaded into it afresh.
    await page.goto(new URL('list', url).href, { waitUntil: 'load' });
    const r = await page.evaluate(() => new Promise((resolve) => {
      const out = [];
      window.Module = {
        print: (t) => out.push(t),
        printErr: (t) => out.push(t),
        onExit: (code) => resolve({ code, out: out.join('\n') }),
      };
      const s = document.createElement('script');
      s.src = '/swordplay-bench.js';
      document.documentElement.appendChild(s);
    }));
    const m = r.out.match(/: ([0-9.]+) us a frame/);
    if (r.code !== 0 || !m) throw new Error('the measurement ended with ' + r.code + ':\n' + r.out);
    if (!best || Number(m[1]) < best.us) best = { us: Number(m[1]), line: r.out.trim() };
  }
  console.log(best.line);
} catch (e) {
  status = 1;
  console.error('bench_page: ' + e.message);
} finally {
  await browser.close();
  child.kill('SIGTERM');
  fs.rmSync(profile, { recursive: true, force: true });
}
process.exit(status);
