// Plays the browser build against seats of a level (Expert by default) in Debian's chromium: the level is chosen in the
// settings with clicks (row 5, then the opponents' row), a whole free-mode match is played
// with clicks, and every animation frame the page shows is timed, as is each wait of the table
// for a searching seat (the seat thinks in slices of each frame: the page has no threads).
//   node tests/web/levels.mjs --dir build/web --out DIR [--matches N] [--level easy|classic|hard|expert]
// Prints "web levels: ..." lines: the level the table plays, the frame intervals and steps, the
// waits; screenshots of the settings page and the table go to DIR.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const args = process.argv.slice(2);
const opt = (name, def) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : def; };
const dir = path.resolve(opt('--dir', 'build/web'));
const out = path.resolve(opt('--out', fs.mkdtempSync(path.join(os.tmpdir(), 'zarn-web-levels-'))));
const matches = Number(opt('--matches', '1'));
// The level's segment on the opponents' row, where the desktop's 1280x720 frames show it.
const segments = { easy: 1005, classic: 1077, hard: 1149, expert: 1222 };
const level = opt('--level', 'expert');
if (!(level in segments)) fail('--level is easy, classic, hard or expert, not ' + level);
const width = 1280, height = 720;
fs.mkdirSync(out, { recursive: true });

function fail(message) {
  console.error('web levels: ' + message);
  process.exit(1);
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
const server = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://127.0.0.1');
  const file = path.join(dir, url.pathname === '/' ? 'index.html' : path.normalize(url.pathname));
  if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise(r => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}/`;

const chromium = process.env.ZARN_CHROMIUM || ['/usr/bin/chromium', '/usr/bin/chromium-browser'].find(f => fs.existsSync(f));
if (!chromium) fail('no chromium found (install Debian\'s chromium or set ZARN_CHROMIUM)');
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'zarn-web-profile-')),
  args: ['--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
         '--disable-sync', `--window-size=${width},${height}`, '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
         ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])]
});
const sleep = (ms) => new Promise(r => setTimeout(r, ms));
const page = await browser.newPage();
await page.setViewport({ width, height });
page.on('pageerror', e => fail('the page threw: ' + e.message));

const call = (name, ...params) => page.evaluate((n, p) => {
  const t = p.map(v => typeof v === 'string' ? 'string' : 'number');
  return Module.ccall(n, 'number', t, p);
}, name, params);
async function waitFor(what, test, ms) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    try { if (await test()) return; } catch (e) { /* still loading */ }
    await sleep(50);
  }
  fail('timed out waiting for ' + what);
}
async function click(packed) {
  const ratio = await page.evaluate(() => window.devicePixelRatio || 1);
  await page.mouse.click(Math.floor(packed / 65536) / ratio, (packed % 65536) / ratio, { delay: 30 });
}
async function key(name) {
  await page.keyboard.press(name);
  await sleep(250);
}

await page.goto(base + '?seed=7');
await waitFor('the first drawn frame', async () => (await call('zarn_web_frames_drawn')) > 0, 30000);
await click(await call('zarn_web_button_point', 'English_btn_up'));
await waitFor('the main menu', async () => (await call('zarn_web_button_point', 'set_btn_up')) >= 0, 10000);

// The settings, row 5 (the player's page), then Expert, the last segment of the opponents' row:
// where the desktop's frames of 1280x720 show them (zarn_screens --features).
await click(await call('zarn_web_button_point', 'set_btn_up'));
await sleep(1500);
const levelFile = () => page.evaluate(() => { try { return FS.readFile('/data/zarn_level.prefs', { encoding: 'utf8' }); } catch (e) { return ''; } });
await page.mouse.click(200, 302, { delay: 30 });
await sleep(1500);
await page.mouse.click(segments[level], 229, { delay: 30 });
await sleep(800);
if (!(await levelFile()).includes(level)) fail(level + ' could not be chosen: the file says ' + JSON.stringify(await levelFile()));
await page.screenshot({ path: path.join(out, 'settings_level.png') });
console.log('web levels: chosen in the settings, the file says ' + JSON.stringify(await levelFile()));
for (let i = 0; i < 2; i++) { await key('Escape'); await sleep(1200); } // the page, then the settings
await waitFor('the main menu again', async () => (await call('zarn_web_button_point', 'freemode_btn_up')) >= 0, 10000);

// Every animation frame: its interval, and the table's waits for a seat's choice (state 5).
await page.evaluate(() => {
  window.levelTimes = { intervals: [], waits: [] };
  let last = performance.now(), waitStart = -1;
  const tick = (now) => {
    window.levelTimes.intervals.push(now - last);
    last = now;
    const state = Module.ccall('zarn_web_frame_state', 'number', [], []);
    if (state === 5 && waitStart < 0) waitStart = now;
    if (state !== 5 && waitStart >= 0) { window.levelTimes.waits.push(now - waitStart); waitStart = -1; }
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
});
await click(await call('zarn_web_button_point', 'freemode_btn_up'));
await waitFor('the table', async () => (await call('zarn_web_frame_state')) >= 0, 10000);
for (let m = 0; m < matches; m++) {
  await waitFor('the deal', async () => ![-1, 4].includes(await call('zarn_web_frame_state')), 30000);
  const end = Date.now() + 300000;
  let shot = m === 0;
  while ((await call('zarn_web_frame_state')) !== 4) {
    if (Date.now() > end) fail('the match did not end within 5 minutes');
    const tap = await call('zarn_web_human_tap');
    if (tap >= 0) {
      if (shot) { await page.screenshot({ path: path.join(out, `table_${level}.png`) }); shot = false; }
      await click(tap);
      await sleep(120);
    } else {
      await sleep(60);
    }
  }
  await sleep(1500);
  await page.screenshot({ path: path.join(out, `settled_${m}.png`) });
  console.log('web levels: match ' + (m + 1) + ' settled, ' + await page.evaluate(() => Module.ccall('zarn_web_last_deal', 'string', [], [])));
  if (m + 1 < matches) await key('Enter'); // Ready has the focus
}
const stats = await page.evaluate(() => {
  const q = (a, p) => { const s = [...a].sort((x, y) => x - y); return s.length ? s[Math.min(s.length - 1, Math.ceil(p * s.length) - 1)] : 0; };
  const t = window.levelTimes;
  return { n: t.intervals.length, i50: q(t.intervals, 0.5), i99: q(t.intervals, 0.99), imax: q(t.intervals, 1),
           w: t.waits.length, w50: q(t.waits, 0.5), w99: q(t.waits, 0.99), wmax: q(t.waits, 1) };
});
const f = (x) => x.toFixed(1);
console.log(`web levels: frame intervals n ${stats.n} p50 ${f(stats.i50)} p99 ${f(stats.i99)} max ${f(stats.imax)} ms`);
console.log(`web levels: waits for a searching seat n ${stats.w} p50 ${f(stats.w50)} p99 ${f(stats.w99)} max ${f(stats.wmax)} ms`);
console.log('web levels: ' + await page.evaluate(() => Module.ccall('zarn_web_frame_stats', 'string', [], [])));
const statistics = await page.evaluate(() => { try { return FS.readFile('/data/zarn_statistics.txt', { encoding: 'utf8' }); } catch (e) { return ''; } });
const counted = level === 'classic' ? /stats mode=free played=/ : new RegExp(`level=${level} played=`);
if (!counted.test(statistics)) fail(`the statistics count no deal against ${level}: ` + statistics);
console.log('web levels: done; screenshots in ' + out);
await browser.close();
server.close();
