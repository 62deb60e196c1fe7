// Plays the browser build in Debian's chromium: loads the served page, waits for the first
// drawn frame, chooses English with a click, starts free mode, plays a whole match with
// clicks, reloads and finds the progress kept, reloads mid-deal and resumes it, and compares the first screens with the
// offscreen frames of the desktop build. Then, as an installed app on a phone: the page opens
// offline from its service worker, a new build is offered and taken, and a whole match is played
// by taps held upright with the phone turned on its side and back mid-match, every screen
// measured (smallest touch target, text and card index in CSS pixels), the screen kept awake
// during the match and game time held still while the tab is hidden.
//   node tests/web/play.mjs --dir build/web --out DIR [--reference DIR] [--quick]
// --quick stops after the first drawn frame. ZARN_WEB_CONSOLE=1 also prints the page's console.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

const args = process.argv.slice(2);
const opt = (name, def) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : def; };
const dir = path.resolve(opt('--dir', 'build/web'));
const out = path.resolve(opt('--out', fs.mkdtempSync(path.join(os.tmpdir(), 'zarn-web-'))));
const reference = opt('--reference', '');
const quick = args.includes('--quick');
const width = 1280, height = 720, seed = 5;
const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
fs.mkdirSync(out, { recursive: true });

function fail(message) {
  console.error('web test: ' + message);
  process.exit(1);
}

// A static server for the built page on a free loopback port. With `nextBuild` set it serves a
// service worker of another version, as a newly deployed build would.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
let nextBuild = false;
const server = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://127.0.0.1');
  const file = path.join(dir, url.pathname === '/' ? 'index.html' : path.normalize(url.pathname));
  if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  if (nextBuild && url.pathname === '/sw.js') {
    res.end(fs.readFileSync(file, 'utf8').replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-next'"));
    return;
  }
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
         // Chromium refuses to start as root with its sandbox on; users are not root.
         ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])]
});
const deadline = (ms) => Date.now() + ms;
let page;

async function call(name, ...params) {
  return page.evaluate((n, p) => {
    const types = p.map(v => typeof v === 'string' ? 'string' : 'number');
    return Module.ccall(n, 'number', types, p);
  }, name, params);
}
async function waitFor(what, test, ms) {
  const end = deadline(ms);
  while (Date.now() < end) {
    try { if (await test()) return; } catch (e) { /* the page is still loading */ }
    await new Promise(r => setTimeout(r, 50));
  }
  fail('timed out waiting for ' + what);
}
async function click(packed) {
  const ratio = await page.evaluate(() => window.devicePixelRatio || 1);
  const x = Math.floor(packed / 65536) / ratio, y = (packed % 65536) / ratio;
  await page.mouse.click(x, y, { delay: 30 });
}
// A finger's tap at a packed canvas point.
async function tap(packed) {
  const ratio = await page.evaluate(() => window.devicePixelRatio || 1);
  await page.touchscreen.tap(Math.floor(packed / 65536) / ratio, (packed % 65536) / ratio);
}
const sleep = (ms) => new Promise(r => setTimeout(r, ms));
// The screen's smallest touch target, text and card index in CSS pixels, measured by the game
// from its scene graph; fails below a phone's minimums (card indices only when `upright`).
const textSizes = fs.readFileSync(path.join(root, 'tools/art/text-sizes.txt'), 'utf8');
const measures = [];
async function measure(name, upright) {
  const line = await page.evaluate((sizes) => {
    try { FS.stat('/text-sizes.txt'); } catch (e) { FS.writeFile('/text-sizes.txt', sizes); }
    return Module.ccall('zarn_web_measure', 'string', ['string'], ['/text-sizes.txt']);
  }, textSizes);
  const viewport = page.viewport();
  const label = `${viewport.width}x${viewport.height} ${name}`;
  measures.push(`${label}: ${line}`);
  console.log(`web test: measure ${label}: ${line}`);
  const value = (what) => { const m = new RegExp(what + ' ([0-9.]+)').exec(line); return m ? Number(m[1]) : null; };
  const short = [];
  if (value('touch') !== null && value('touch') < 44 - 0.05) short.push('touch target ' + value('touch'));
  if (value('text') !== null && value('text') < 12 - 0.05) short.push('text ' + value('text'));
  if (upright && value('card-index') !== null && value('card-index') < 16 - 0.05) short.push('card index ' + value('card-index'));
  if (!line) short.push('no measure');
  if (short.length) fail(`${label} falls short of a phone's minimums: ${short.join(', ')} (${line})`);
}
async function canvasFollows(w) {
  await waitFor('the canvas to follow the page', async () => page.evaluate((cw) => {
    const c = document.getElementById('canvas');
    return c.width === Math.round(cw * (window.devicePixelRatio || 1));
  }, w), 10000);
}
async function shot(name) {
  const file = path.join(out, name + '.png');
  await page.screenshot({ path: file });
  return file;
}
async function open() {
  const started = Date.now();
  await page.goto(base + '?seed=' + seed);
  await waitFor('the first drawn frame', async () => (await call('zarn_web_frames_drawn')) > 0, 30000);
  return Date.now() - started;
}
// Plays the match on the table with the human's taps until it is settled; the taps made.
async function playMatch(turnShot) {
  let taps = 0;
  const end = deadline(240000);
  while ((await call('zarn_web_frame_state')) !== 4) {
    if (Date.now() > end) fail('the match did not end within 4 minutes');
    const tap = await call('zarn_web_human_tap');
    if (tap >= 0) {
      if (turnShot) { await shot(turnShot); turnShot = null; }
      await click(tap);
      taps++;
      await new Promise(r => setTimeout(r, 120));
    } else {
      await new Promise(r => setTimeout(r, 60));
    }
  }
  return taps;
}
async function lastDeal() {
  return page.evaluate(() => Module.ccall('zarn_web_last_deal', 'string', [], []));
}
// Mean absolute difference per channel, 0..255, with ImageMagick.
function difference(a, b) {
  let text = '';
  try {
    execFileSync('compare', ['-metric', 'MAE', a, b, 'null:'], { stdio: ['ignore', 'ignore', 'pipe'] });
  } catch (e) {
    text = String(e.stderr || '');
  }
  const m = /\(([0-9.e-]+)\)/.exec(text);
  return m ? Number(m[1]) * 255 : 0;
}

// Stored leaderboards of every wrong shape: a score still posts, counts stay numbers, and a
// value that cannot be read is kept aside under a key of its own before it is replaced. (Its
// notice then shows in the game for a while: run where no idle screen is measured.)
async function wrongShapes(errors) {
  const cases = [
    { value: '5', aside: true },
    { value: '"hello"', aside: true },
    { value: 'null', aside: true },
    { value: '[1,2,3]', aside: true },
    { value: '{"zarn.match.points":', aside: true },
    { value: '{"zarn.match.points":"a string"}', aside: true },
    { value: '{"zarn.match.points":{"best":3,"last":3,"count":"9"},"zarn.free.wins":{"best":2,"last":2,"count":4}}', aside: false },
    { value: '{"__proto__":{"best":1,"last":1,"count":1},"zarn.free.wins":{"best":2,"last":2,"count":4}}', aside: false },
  ];
  for (const c of cases) {
    const r = await page.evaluate(v => {
      for (const k of Object.keys(localStorage)) localStorage.removeItem(k);
      localStorage.setItem('zarn.leaderboards', v);
      let threw = null, kept;
      try { kept = zarnWeb.submitScore('zarn.match.points', 7); } catch (e) { threw = String(e); }
      const aside = Object.keys(localStorage).filter(k => k.startsWith('zarn.leaderboards.unreadable-'));
      return { threw, kept, stored: localStorage.getItem('zarn.leaderboards'),
               aside: aside.map(k => localStorage.getItem(k)) };
    }, c.value);
    if (r.threw) fail(`${c.value}: submitScore threw ${r.threw}`);
    if (!r.kept) fail(`${c.value}: the score was not kept`);
    const b = JSON.parse(r.stored), e = b['zarn.match.points'];
    if (!e || e.last !== 7 || typeof e.count !== 'number' || e.count !== 1) fail(`${c.value}: stored ${r.stored}`);
    if (c.aside !== (r.aside.length === 1 && r.aside[0] === c.value)) fail(`${c.value}: kept aside ${JSON.stringify(r.aside)}`);
    if (!c.aside && b['zarn.free.wins'].count !== 4) fail(`${c.value}: the readable board was lost: ${r.stored}`);
  }
  await page.evaluate(() => { for (const k of Object.keys(localStorage)) localStorage.removeItem(k); });
  const told = errors.filter(e => /leaderboards/.test(e));
  for (let i = errors.length - 1; i >= 0; i--) if (/leaderboards/.test(errors[i])) errors.splice(i, 1);
  if (told.length === 0) fail('no line said that the stored leaderboards could not be read');
  console.log(`web test: ${cases.length} stored leaderboards of wrong shapes: every score kept, the unreadable kept aside`);
}

try {
  page = await browser.newPage();
  await page.setViewport({ width, height });
  const errors = [];
  page.on('pageerror', e => errors.push(e.message));
  page.on('console', m => { if (m.type() === 'error' && !/favicon/.test(m.text())) errors.push(m.text()); });
  if (process.env.ZARN_WEB_CONSOLE) page.on('console', m => console.log('page: ' + m.text()));

  const firstFrameMs = await open();
  console.log(`web test: first frame ${firstFrameMs} ms after the page was asked for`);
  await new Promise(r => setTimeout(r, 1500)); // the screen's fade-in
  const shots = { first_start: await shot('first_start') };

  // A second tab of the same origin starts nothing and says why, in one line.
  {
    const second = await browser.newPage();
    await second.setViewport({ width: 640, height: 360 });
    await second.goto(base);
    const end = deadline(20000);
    let state = '';
    while (Date.now() < end && (state = await second.evaluate(() => globalThis.zarnWeb && zarnWeb.state).catch(() => '')) !== 'busy')
      await new Promise(r => setTimeout(r, 100));
    if (state !== 'busy') fail('a second tab was not refused (state ' + state + ')');
    const text = await second.evaluate(() => document.getElementById('status').textContent);
    if (text !== 'The game is already running (on the same data folder)') fail('the second tab says "' + text + '"');
    const drawn = await second.evaluate(() => Module.ccall('zarn_web_frames_drawn', 'number', [], []));
    if (drawn !== 0) fail('the second tab drew ' + drawn + ' frames');
    await second.close();
    console.log('web test: a second tab says "' + text + '" and starts nothing');
  }

  if (quick) {
    await wrongShapes(errors);
    if (errors.length) fail('the page reported: ' + errors.join(' | '));
    console.log('web test: passed');
    process.exit(0);
  }

  const english = await call('zarn_web_button_point', 'English_btn_up');
  if (english < 0) fail('the first start shows no English button');
  await click(english);
  await waitFor('the main menu', async () => (await call('zarn_web_button_point', 'freemode_btn_up')) >= 0, 10000);
  await new Promise(r => setTimeout(r, 1500)); // the menu's fade-in
  shots.main_menu = await shot('main_menu');
  // The idle menu: nothing moves, so nothing is drawn; the page's main-thread time is its cost.
  {
    const idleSeconds = 5;
    const drawn = await call('zarn_web_frames_drawn');
    const before = (await page.metrics()).TaskDuration;
    await new Promise(r => setTimeout(r, idleSeconds * 1000));
    const busy = (await page.metrics()).TaskDuration - before;
    const drawnIdle = (await call('zarn_web_frames_drawn')) - drawn;
    console.log(`web test: idle main menu: ${drawnIdle} frames drawn in ${idleSeconds} s, ` +
                `page main thread busy ${(100 * busy / idleSeconds).toFixed(2)} % of the time`);
    if (drawnIdle > 0) fail('the idle main menu kept drawing');
  }
  // The match below settles with a stored value that is no set of leaderboards at all.
  await page.evaluate(() => localStorage.setItem('zarn.leaderboards', '5'));
  // A click on the idle menu answers on the next animation frame, not when the timer the idle
  // loop sleeps on runs out (up to a second): the sound button twice, each after a while idle.
  const clickAnswered = async (image) => {
    const drawn = await call('zarn_web_frames_drawn');
    const clicked = Date.now();
    await click(await call('zarn_web_button_point', image));
    await waitFor('the click to show', async () => (await call('zarn_web_frames_drawn')) > drawn, 5000);
    return Date.now() - clicked;
  };
  {
    const latencies = [];
    for (const idle of [2500, 2700]) {
      await new Promise(r => setTimeout(r, idle));
      latencies.push(await clickAnswered(latencies.length === 0 ? 'sound_btn_on' : 'sound_btn_off'));
    }
    await new Promise(r => setTimeout(r, 700));
    latencies.push(await clickAnswered('freemode_btn_up'));
    console.log(`web test: clicks on the idle menu drew their answers after ${latencies.join(', ')} ms`);
    if (Math.max(...latencies) > 250) fail(`the idle menu took ${Math.max(...latencies)} ms to answer a click`);
  }

  await waitFor('the table', async () => (await call('zarn_web_frame_state')) >= 0, 10000);
  // The table opens settled (state 4) until its deal starts.
  await waitFor('the deal', async () => ![-1, 4].includes(await call('zarn_web_frame_state')), 30000);
  const taps = await playMatch('turn');
  await new Promise(r => setTimeout(r, 1500));
  await shot('settled');
  const firstDeal = await lastDeal();
  console.log(`web test: a whole free-mode match played with ${taps} clicks: deal ${firstDeal}`);
  console.log('web test: ' + await page.evaluate(() => Module.ccall('zarn_web_frame_stats', 'string', [], [])));

  const record = '/data/zarn_freemode_data.save';
  await waitFor('the saved match', async () => page.evaluate(f => { try { return FS.stat(f).size > 0; } catch (e) { return false; } }, record), 10000);
  await new Promise(r => setTimeout(r, 500)); // the flush to IndexedDB
  const saved = await page.evaluate(f => Array.from(FS.readFile(f)), record);
  {
    const kept = await page.evaluate(() => Object.keys(localStorage).filter(k => k.startsWith('zarn.leaderboards.unreadable-')));
    if (kept.length !== 1) fail('the unreadable leaderboards were not kept aside: ' + JSON.stringify(kept));
    for (let i = errors.length - 1; i >= 0; i--) if (/leaderboards/.test(errors[i])) errors.splice(i, 1);
    console.log('web test: the match settled over unreadable stored leaderboards, which were kept aside');
  }

  await page.reload();
  await waitFor('the first drawn frame after a reload', async () => (await call('zarn_web_frames_drawn')) > 0, 30000);
  const kept = await page.evaluate(f => { try { return Array.from(FS.readFile(f)); } catch (e) { return null; } }, record);
  if (!kept || kept.join(',') !== saved.join(',')) fail('the free-mode record was not kept across a reload');
  if ((await call('zarn_web_button_point', 'English_btn_up')) >= 0) fail('the language choice was not kept across a reload');
  console.log('web test: progress kept across a reload');

  // The leaderboard button opens the page's panel with the match's scores; Escape closes it.
  await waitFor('the leaderboard button', async () => (await call('zarn_web_button_point', 'gamecenter_up')) >= 0, 10000);
  await new Promise(r => setTimeout(r, 1500));
  await click(await call('zarn_web_button_point', 'gamecenter_up'));
  await waitFor('the leaderboards panel', async () => page.evaluate(() => zarnWeb.leaderboardsShown()), 5000);
  const rows = await page.evaluate(() => Array.from(document.querySelectorAll('#boards tr')).map(r => r.textContent));
  await shot('leaderboards');
  if (!rows.some(r => r.startsWith('Points in one match'))) fail('the panel lacks the match\'s points: ' + rows.join(' | '));
  await page.keyboard.press('Escape');
  await waitFor('the panel to close', async () => !(await page.evaluate(() => zarnWeb.leaderboardsShown())), 5000);
  console.log('web test: leaderboards kept in the page and shown in its panel');

  // The first match's deal played again from its code, typed on the keyboard into the main
  // menu's deal-code panel (in lower case: codes ignore case): the same deal, the same choices.
  {
    const code = firstDeal.split(',')[0];
    if (!/^[0-9A-Z]{4}-[0-9A-Z]{4}$/.test(code)) fail('the first match left no deal code: "' + firstDeal + '"');
    await click(await call('zarn_web_button_point', 'dealcode_btn_up'));
    await waitFor('the deal-code panel', async () => (await call('zarn_web_button_point', 'dealcode_play_up')) >= 0, 10000);
    await new Promise(r => setTimeout(r, 800)); // the panel's drop
    await page.keyboard.type(code.replace('-', '').toLowerCase(), { delay: 40 });
    await shot('deal_code');
    await click(await call('zarn_web_button_point', 'dealcode_play_up'));
    await waitFor('the table of the deal code', async () => (await call('zarn_web_frame_state')) >= 0, 10000);
    await waitFor('its deal', async () => ![-1, 4].includes(await call('zarn_web_frame_state')), 30000);
    await playMatch(null);
    const replayed = await lastDeal();
    if (replayed !== firstDeal) fail(`the deal played again from ${code} went otherwise: ${replayed}, not ${firstDeal}`);
    console.log(`web test: deal ${code} played again from its code: ${replayed}`);
    await page.goto(base + '?seed=' + seed); // back to the main menu
    await waitFor('the first drawn frame', async () => (await call('zarn_web_frames_drawn')) > 0, 30000);
    await waitFor('the main menu', async () => (await call('zarn_web_button_point', 'freemode_btn_up')) >= 0, 10000);
    await new Promise(r => setTimeout(r, 1500));
  }

  // A resized page: the canvas follows, the menu is drawn again, and a click still finds its button.
  await page.setViewport({ width: 1000, height: 760, hasTouch: true });
  await waitFor('the canvas to follow the page', async () => page.evaluate(() => {
    const c = document.getElementById('canvas');
    return c.width === Math.round(1000 * (window.devicePixelRatio || 1));
  }), 10000);
  const drawnBefore = await call('zarn_web_frames_drawn');
  await waitFor('a frame drawn after the resize', async () => (await call('zarn_web_frames_drawn')) > drawnBefore, 10000);
  await new Promise(r => setTimeout(r, 500));
  await shot('resized');
  const free = await call('zarn_web_button_point', 'freemode_btn_up');
  if (free < 0) fail('no free-mode button after the resize');
  // A finger this time: one touch is the game's touch as the mouse is.
  {
    const ratio = await page.evaluate(() => window.devicePixelRatio || 1);
    await page.touchscreen.tap(Math.floor(free / 65536) / ratio, (free % 65536) / ratio);
  }
  await waitFor('the table after a tap on the resized page', async () => (await call('zarn_web_frame_state')) >= 0, 10000);
  console.log('web test: the canvas follows the page, and a finger\'s tap lands on the resized layout');

  await resumedAfterReload();
  await installedAndOffline();
  await newBuildOffered();
  await uprightMatch();
  await touchedTablet();
  const bytes = fs.readdirSync(dir, { recursive: true }).map(f => path.join(dir, String(f)))
    .filter(f => fs.statSync(f).isFile()).reduce((sum, f) => sum + fs.statSync(f).size, 0);
  console.log(`web test: the page's files download as ${(bytes / 1048576).toFixed(2)} MiB`);
  if (bytes > 15 * 1048576) fail('the page is larger than 15 MiB');

  if (reference) {
    for (const name of ['first_start', 'main_menu']) {
      const ref = path.join(reference, name + '.png');
      if (!fs.existsSync(ref)) fail('no reference frame ' + ref);
      const d = difference(shots[name], ref);
      console.log(`web test: ${name} differs from the desktop frame by ${d.toFixed(2)} per channel on average`);
      if (d > 3) fail(`${name} differs from the desktop frame (${d.toFixed(2)} > 3)`);
    }
  }
  await wrongShapes(errors);
  if (errors.length) fail('the page reported: ' + errors.join(' | '));
  console.log('web test: passed');
} finally {
  await browser.close();
  server.close();
}

// A reload in the middle of a deal: the main menu offers "Resume", which comes back to the same
// deal at the same turn; played on, the deal is booked once and kept no more.
async function resumedAfterReload() {
  const keptFile = '/data/zarn_deal_in_progress.txt', record = '/data/zarn_freemode_data.save';
  const readText = (f) => page.evaluate(f => { try { return FS.readFile(f, { encoding: 'utf8' }); } catch (e) { return ''; } }, f);
  const readBytes = (f) => page.evaluate(f => { try { return Array.from(FS.readFile(f)); } catch (e) { return []; } }, f);
  // Matches booked: wins and losses, the record's fields 5 and 6 (little-endian, after the version).
  const games = (b) => [20, 24].reduce((n, o) => n + (b[o] | b[o + 1] << 8 | b[o + 2] << 16 | b[o + 3] << 24), 0);
  const turnsIn = (text) => (text.match(/^turn /gm) || []).length;
  await waitFor('the deal', async () => ![-1, 4].includes(await call('zarn_web_frame_state')), 30000);
  const end = deadline(120000);
  while ((await call('zarn_web_table_turns')) < 5) {
    if (Date.now() > end) fail('the deal did not reach its fifth turn');
    const next = await call('zarn_web_human_tap');
    if (next >= 0) await click(next);
    await sleep(next >= 0 ? 120 : 60);
  }
  // The game stands still while the tab is hidden: the deal kept is the one the reload finds.
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await sleep(700); // the flush to IndexedDB
  const turns = turnsIn(await readText(keptFile));
  const before = games(await readBytes(record));
  if (turns < 5 || turns !== (await call('zarn_web_table_turns'))) fail(`the kept deal holds ${turns} turns`);
  await page.reload();
  await waitFor('the first drawn frame after a reload mid-deal', async () => (await call('zarn_web_frames_drawn')) > 0, 30000);
  await waitFor('the menu\'s resume button', async () => (await call('zarn_web_button_point', 'resume_btn_up')) >= 0, 10000);
  if ((await call('zarn_web_button_point', 'freemode_btn_up')) >= 0) fail('the free-mode button is shown beside "Resume"');
  await sleep(700);
  await shot('resume_menu');
  await click(await call('zarn_web_button_point', 'resume_btn_up'));
  await waitFor('the resumed table', async () => (await call('zarn_web_table_turns')) >= 1000000, 10000);
  const at = (await call('zarn_web_table_turns')) - 1000000;
  if (at !== turns) fail(`the deal resumed after ${at} turns, not the ${turns} kept`);
  await sleep(900);
  await shot('resumed');
  const playedOn = deadline(240000);
  while ((await call('zarn_web_frame_state')) !== 4) {
    if (Date.now() > playedOn) fail('the resumed deal did not end within 4 minutes');
    const next = await call('zarn_web_human_tap');
    if (next >= 0) await click(next);
    await sleep(next >= 0 ? 120 : 60);
  }
  const kept = async () => page.evaluate(() => FS.readdir('/data').includes('zarn_deal_in_progress.txt'));
  await waitFor('the settled deal to be kept no more', async () => !(await kept()), 10000);
  const after = games(await readBytes(record));
  if (after !== before + 1) fail(`the resumed deal was booked ${after - before} times`);
  console.log(`web test: reloaded after ${turns} turns of a deal, resumed there, booked once (${before} matches, then ${after})`);
}

// The first visit installed the service worker: with the network gone the page opens from it,
// progress and all.
async function installedAndOffline() {
  await waitFor('the service worker to control the page', async () =>
    page.evaluate(() => !!navigator.serviceWorker.controller), 20000);
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    return link ? (await fetch(link.href)).json() : null;
  });
  if (!manifest || manifest.display !== 'standalone' || !manifest.icons.some(i => i.sizes === '512x512'))
    fail('the page has no installable manifest: ' + JSON.stringify(manifest));
  const viewport = await page.evaluate(() => document.querySelector('meta[name=viewport]').content);
  if (/user-scalable\s*=\s*no|maximum-scale/.test(viewport)) fail('the page forbids zooming: ' + viewport);
  await page.setOfflineMode(true);
  const started = Date.now();
  await page.reload();
  await waitFor('the first drawn frame offline', async () => (await call('zarn_web_frames_drawn')) > 0, 30000);
  console.log(`web test: opened offline from the service worker, first frame ${Date.now() - started} ms`);
  await waitFor('the main menu offline', async () => (await call('zarn_web_button_point', 'freemode_btn_up')) >= 0, 10000);
  await shot('offline_menu');
  await page.setOfflineMode(false);
}

// A new build deployed: its worker installs in the background and the page offers to reload;
// taking the offer reloads into the new build.
async function newBuildOffered() {
  nextBuild = true;
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then(r => r.update()));
  await waitFor('the update prompt', async () => page.evaluate(() =>
    getComputedStyle(document.getElementById('update')).display !== 'none'), 30000);
  await shot('update_prompt');
  const prompt = await page.evaluate(() => document.getElementById('update').textContent);
  await Promise.all([page.waitForNavigation({ timeout: 30000 }), page.click('#update .reload')]);
  await waitFor('the first drawn frame of the new build', async () => (await call('zarn_web_frames_drawn')) > 0, 30000);
  const caches = await page.evaluate(() => caches.keys());
  if (!caches.some(k => k.endsWith('-next')) || caches.length !== 1)
    fail('the new build did not replace the old one: ' + caches.join(', '));
  console.log(`web test: a new build was offered ("${prompt}") and taken on reload`);
}

// A phone held upright: every screen measured, then a whole match played by taps, turned on its
// side and back mid-match, the screen kept awake, game time still while the tab is hidden.
async function uprightMatch() {
  const upright = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  const onItsSide = { ...upright, width: 844, height: 390 };
  await page.emulate({
    viewport: upright,
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36'
  });
  const started = Date.now();
  await page.goto(base + '?seed=' + seed);
  await waitFor('the first drawn frame on the phone', async () => (await call('zarn_web_frames_drawn')) > 0, 30000);
  console.log(`web test: phone: first frame ${Date.now() - started} ms after the page was asked for`);
  await waitFor('the main menu', async () => (await call('zarn_web_button_point', 'freemode_btn_up')) >= 0, 10000);
  await sleep(1200);
  await shot('phone_main_menu');
  await measure('main_menu', true);
  for (const [button, name] of [['help_up', 'help'], ['chipmode_btn_up', 'chip_panel'], ['set_btn_up', 'settings']]) {
    await tap(await call('zarn_web_button_point', button));
    await sleep(900);
    await shot('phone_' + name);
    await measure(name, true);
    await page.keyboard.press('Escape');
    await sleep(900);
  }
  await tap(await call('zarn_web_button_point', 'freemode_btn_up'));
  await waitFor('the table', async () => (await call('zarn_web_frame_state')) >= 0, 10000);
  await waitFor('the deal', async () => ![-1, 4].includes(await call('zarn_web_frame_state')), 30000);
  let taps = 0, turned = 0, measured = false, paused = false;
  const end = deadline(240000);
  while ((await call('zarn_web_frame_state')) !== 4) {
    if (Date.now() > end) fail('the upright match did not end within 4 minutes');
    const next = await call('zarn_web_human_tap');
    if (next < 0) { await sleep(60); continue; }
    if (!measured) {
      measured = true;
      await sleep(300);
      await shot('phone_turn');
      await measure('table', true);
      const asked = await page.evaluate(() => zarnApp.wakeLockRequests);
      if (asked < 1) fail('the screen was not kept awake during the match');
      console.log(`web test: wake lock asked for during the match: ${await page.evaluate(() => zarnApp.wakeLockState)}`);
    }
    // Turned on its side after the fourth tap, upright again after the tenth.
    if ((taps === 4 && turned === 0) || (taps === 10 && turned === 1)) {
      const viewport = turned === 0 ? onItsSide : upright;
      await page.setViewport(viewport);
      await canvasFollows(viewport.width);
      await sleep(800); // the table waits for a moment at rest, then lays itself out anew
      turned++;
      await shot(turned === 1 ? 'phone_turned' : 'phone_upright_again');
      await measure('table_turned_' + turned, viewport.height > viewport.width);
      continue; // the tap points moved with the table
    }
    if (taps === 6 && !paused) {
      paused = true;
      await hiddenTabStandsStill();
      continue;
    }
    await tap(next);
    taps++;
    await sleep(120);
  }
  if (turned < 2) fail(`the match ended before the phone was turned both ways (${taps} taps)`);
  await sleep(1500);
  await shot('phone_settled');
  await measure('settlement', true);
  const lock = await page.evaluate(() => ({ state: zarnApp.wakeLockState, running: zarnApp.matchRunning }));
  if (lock.running || lock.state === 'held') fail('the wake lock was kept after the match: ' + JSON.stringify(lock));
  console.log(`web test: a whole upright match played with ${taps} taps, turned on its side and back; wake lock after it: ${lock.state}`);
  console.log('web test: phone ' + await page.evaluate(() => Module.ccall('zarn_web_frame_stats', 'string', [], [])));
  // The leave dialog on the phone.
  await page.keyboard.press('Escape');
  await sleep(900);
  await shot('phone_confirm_quit');
  await measure('confirm_quit', true);
  await tap(await call('zarn_web_button_point', 'inquiry_cancel_up'));
  await sleep(900);
}

// A tablet on its side is touched too: its screens keep a phone's minimums though they are larger.
async function touchedTablet() {
  await page.emulate({
    viewport: { width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Tablet) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Safari/537.36'
  });
  await page.goto(base + '?seed=' + seed);
  await waitFor('the main menu on the tablet', async () => (await call('zarn_web_button_point', 'freemode_btn_up')) >= 0, 30000);
  await sleep(1200);
  await measure('main_menu', false);
  await tap(await call('zarn_web_button_point', 'set_btn_up'));
  await sleep(900);
  await shot('tablet_settings');
  await measure('settings', false);
  await page.keyboard.press('Escape');
  await sleep(900);
}

// Hidden, the table's clock stands still; shown again, it goes on and the screen is kept awake again.
async function hiddenTabStandsStill() {
  const asked = await page.evaluate(() => zarnApp.wakeLockRequests);
  const setHidden = (hidden) => page.evaluate((h) => {
    if (h) {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    } else {
      delete document.visibilityState;
      delete document.hidden;
    }
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await sleep(200);
  const before = await call('zarn_web_game_frames');
  await sleep(1500);
  const during = await call('zarn_web_game_frames');
  await setHidden(false);
  await sleep(500);
  const after = await call('zarn_web_game_frames');
  console.log(`web test: hidden for 1.5 s: ${during - before} game frames ran; shown again: ${after - during} in 0.5 s`);
  if (during - before > 2) fail('game time went on while the tab was hidden');
  if (after - during < 5) fail('game time did not go on when the tab was shown again');
  const again = await page.evaluate(() => zarnApp.wakeLockRequests);
  if (again <= asked && !(await page.evaluate(() => zarnApp.wakeLockState === 'held')))
    fail('the screen was not kept awake again after the tab came back');
}
