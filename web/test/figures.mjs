// The browser build's figures, in headless Chromium on this machine: the site's transferred
// size compressed (each part), the page's load to its first drawn frame from a cold browser
// cache and from a warm one (the service worker's), and the CPU of a tab left alone on the
// title, the browser's own processes counted.
//
//   node web/test/figures.mjs [SITE]      (build-web/site)
import { fork } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] || join(here, '../../build-web/site'));
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';

// What a server compressing its answers sends of each file.
let total = { raw: 0, gzip: 0, brotli: 0 };
console.log('file | size | gzip -9 | brotli');
for (const name of readdirSync(site).sort()) {
  const data = readFileSync(join(site, name));
  const gz = gzipSync(data, { level: 9 }).length;
  const br = brotliCompressSync(data, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  total = { raw: total.raw + data.length, gzip: total.gzip + gz, brotli: total.brotli + br };
  console.log(`${name} | ${mb(data.length)} | ${mb(gz)} | ${mb(br)}`);
}
console.log(`site | ${mb(total.raw)} | ${mb(total.gzip)} | ${mb(total.brotli)}`);

const server = fork(join(here, '../serve.mjs'), [site, '127.0.0.1', '0'], { silent: true });
const url = await new Promise((r) => server.on('message', (m) => r(`http://127.0.0.1:${m.port}/`)));

// CPU seconds of a process and everything it started, from /proc.
function treeCpu(root) {
  const hz = 100;
  const stats = [];
  for (const pid of readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const text = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const f = text.slice(text.lastIndexOf(')') + 2).split(' ');
      stats.push({ pid: Number(pid), ppid: Number(f[1]), cpu: (Number(f[11]) + Number(f[12])) / hz });
    } catch { /* gone */ }
  }
  const inTree = new Set([root]);
  for (let grew = true; grew;) {
    grew = false;
    for (const s of stats) if (!inTree.has(s.pid) && inTree.has(s.ppid)) { inTree.add(s.pid); grew = true; }
  }
  return stats.filter((s) => inTree.has(s.pid)).reduce((a, s) => a + s.cpu, 0);
}

const profile = mkdtempSync(join(tmpdir(), 'greenrow-figures-'));
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile, args });
try {
  const loads = [];
  for (const visit of ['cold', 'warm', 'warm']) {
    const page = await browser.newPage();
    await page.setViewport({ width: 915, height: 412, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true });
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => typeof Module !== 'undefined' && Module.greenrowFirstFrame, { timeout: 30000 });
    const ms = await page.evaluate(() => Module.greenrowFirstFrame);
    const fromWorker = await page.evaluate(() => performance.getEntriesByType('resource')
      .filter((e) => e.name.endsWith('.wasm')).map((e) => e.transferSize === 0)[0]);
    loads.push(`${visit} ${ms.toFixed(0)} ms${fromWorker ? ' (from the service worker)' : ''}`);
    // The worker installs after the first visit; the next visit is served by it.
    if (visit === 'cold') await pause(2000);
    if (loads.length < 3) await page.close();
    else {
      await pause(6000);
      const pid = browser.process().pid;
      const before = treeCpu(pid);
      const frames = await page.evaluate(() => Module.greenrowFrames);
      const t0 = Date.now();
      await pause(20000);
      const used = treeCpu(pid) - before;
      const seconds = (Date.now() - t0) / 1000;
      const ran = (await page.evaluate(() => Module.greenrowFrames)) - frames;
      console.log(`idle tab on the title, 20 s: ${(100 * used / seconds).toFixed(1)} % of a core ` +
                  `(the browser's processes counted), ${(ran / seconds).toFixed(0)} game frames a second`);
    }
  }
  console.log(`load to the first drawn frame: ${loads.join('; ')}`);
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
  server.kill();
}
