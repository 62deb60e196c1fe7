import http from 'node:http'; import fs from 'node:fs'; import os from 'node:os'; import path from 'node:path';
import puppeteer from 'puppeteer-core';
const dir = path.resolve('/work/wt/phones/build/web');
const server = http.createServer((req, res) => { const url = new URL(req.url, 'http://x'); const file = path.join(dir, url.pathname === '/' ? 'index.html' : url.pathname);
  if (!fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
  res.writeHead(200, {'Content-Type': file.endsWith('.wasm') ? 'application/wasm' : file.endsWith('.js') ? 'text/javascript' : file.endsWith('.html') ? 'text/html' : 'application/octet-stream'}); fs.createReadStream(file).pipe(res); });
await new Promise(r => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'p-')), args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'] });
const page = await browser.newPage();
page.on('console', m => { if (!/ScriptProcessor|someone/.test(m.text())) console.log('CONSOLE', m.text()); });
await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
await page.goto(base);
const call = (n, ...p) => page.evaluate((n, p) => Module.ccall(n, 'number', p.map(v => typeof v === 'string' ? 'string' : 'number'), p), n, p);
const sleep = ms => new Promise(r => setTimeout(r, ms));
await sleep(2500);
const tap = async (packed) => { await page.mouse.click(Math.floor(packed / 65536) / 3, (packed % 65536) / 3, {delay: 30}); };
await tap(await call('zarn_web_button_point', 'English_btn_up')); await sleep(2500);
console.log('free', await call('zarn_web_button_point', 'freemode_btn_up'));
{ const c0 = await call('zarn_web_button_point', 'chipmode_btn_up'); await tap(c0); await sleep(1000); console.log('start first', await call('zarn_web_button_point', 'startgame_up')); await page.keyboard.press('Escape'); await sleep(2000);
  console.log('after esc: free', await call('zarn_web_button_point', 'freemode_btn_up'), 'chip', await call('zarn_web_button_point', 'chipmode_btn_up'), 'frames', await call('zarn_web_frames_drawn'), 'game', await call('zarn_web_game_frames'));
  await sleep(1000); console.log('game later', await call('zarn_web_game_frames'));
  await page.screenshot({path: '/tmp/ph/probe1.png'}); }
for (const d of [500, 900, 1300, 1700]) {
  const hp = await call('zarn_web_button_point', 'help_up'); await tap(hp); await sleep(1000);
  console.log('help point', hp, 'help open', await call('zarn_web_button_point', 'back_btn_up') >= 0);
  const g0 = await call('zarn_web_game_frames');
  await page.keyboard.press('Escape'); await sleep(d);
  const g1 = await call('zarn_web_game_frames');
  const c = await call('zarn_web_button_point', 'chipmode_btn_up');
  await tap(c); await sleep(1000);
  const st = await call('zarn_web_button_point', 'startgame_up');
  console.log('delay', d, 'frames during', g1 - g0, 'chip', c, 'opened', st >= 0);
  if (st >= 0) { await page.keyboard.press('Escape'); await sleep(2000); }
}
await browser.close(); server.close();
