// The game on a phone, in Debian's headless Chromium: a landscape phone's screen, touch and a
// mobile browser. Plays what a new player does (accepts the privacy note once the page is at
// rest, the touch taken on the next frame; touches Play, buys and plants a seed), reloads the
// page and finds the pot still planted, exports the save as a download and closes the open
// window with the back button; a second tab plays on memory, the site opens with no network,
// and upright the page asks to be turned. A screenshot of each step is kept.
//
//   node web/test/phone.mjs [SITE [OUTPUT]]     (build-web/site, build-web/phone-test)
//
// The site is served on 127.0.0.1 for the run only. Exits non-zero on the first failure.
import { fork } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] || join(here, '../../build-web/site'));
const output = resolve(process.argv[3] || join(here, '../../build-web/phone-test'));
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

// The controls touched, by their path in the scene: the game says where each is laid out on
// the page (greenrow_control_at), so the test taps where a player sees it on any screen.
const at = {
  accept: 'Politicas/Caja/Aceptar', // the privacy note's Accept
  play: 'Canvas/Jugar',
  next: (page) => `Tutorial/Caja/Pagina (${page})/Siguiente`,
  buyCress: 'Semilla (0)/Comprar',
  plantCress: 'Semilla (0)/Plantar',
  buyRadish: 'Semilla (1)/Comprar',
  settings: 'BarraSuperior/Ajustes', // the top bar's gear
  exportSave: 'PanelAjustes/Caja/ExportarPartida',
  importSave: 'PanelAjustes/Caja/ImportarPartida',
};
const phones = [
  { name: '915x412', width: 915, height: 412, deviceScaleFactor: 2.6 },
  { name: '740x360', width: 740, height: 360, deviceScaleFactor: 3 },
];
// A pot's record up to its planting time: what a plant's growth does not change.
const plantOf = (record) => record.split('\u00ba').slice(0, 3).join('\u00ba');

let failures = 0;
let checks = 0;
function check(ok, what) {
  checks++;
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures++;
  return ok;
}
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

function serve() {
  return new Promise((resolveServer, reject) => {
    const server = fork(join(here, '../serve.mjs'), [site, '127.0.0.1', '0'], { silent: true });
    server.on('message', (m) => resolveServer({ server, url: `http://127.0.0.1:${m.port}/` }));
    server.on('exit', (code) => reject(new Error(`the server ended (${code})`)));
  });
}

async function play(browser, url, phone) {
  const dir = join(output, phone.name);
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(dir, { recursive: true });
  const page = await browser.newPage();
  await page.emulate({
    viewport: { width: phone.width, height: phone.height, deviceScaleFactor: phone.deviceScaleFactor,
                isMobile: true, hasTouch: true, isLandscape: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 (KHTML, like Gecko) ' +
               'Chrome/156.0 Mobile Safari/537.36',
  });
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  let step = 0;
  const shot = (name) => page.screenshot({ path: join(dir, `${String(++step).padStart(2, '0')}-${name}.png`) });
  // Where the control at `path` is on the page once it is shown and has come to rest (a
  // window slides in): the same place read twice in a row.
  const place = async (path) => {
    let last = '';
    for (const end = Date.now() + 5000; Date.now() < end; await pause(100)) {
      const now = await page.evaluate((p) => Module.ccall('greenrow_control_at', 'string', ['string'], [p]), path);
      if (now !== '' && now === last) return now.split(' ').map(Number);
      last = now;
    }
    throw new Error(`no control within reach at "${path}"`);
  };
  const tap = async (path, settle = 700) => {
    const [x, y] = await place(path);
    await page.touchscreen.tap(x, y);
    await pause(settle);
  };
  const scene = () => page.evaluate(() => Module.UTF8ToString(Module._greenrow_scene()));
  const saved = (key) => page.evaluate((k) => Module.ccall('greenrow_saved_text', 'string', ['string'], [k]), key);
  const started = async () => {
    await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun &&
                               Module._greenrow_scene && Module.UTF8ToString(Module._greenrow_scene()) !== '',
                               { timeout: 20000 });
    await pause(800);
  };
  // What the centre of the screen shows, from a screenshot (a WebGL canvas keeps no pixels).
  const centre = async () => {
    const png = await page.screenshot({ encoding: 'base64' });
    return page.evaluate(async (data) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + data;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width; c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      // Within any window's panel, below its buttons; the table's wood when none is open.
      return Array.from(g.getImageData(img.width >> 1, Math.round(img.height * 0.75), 1, 1).data.slice(0, 3));
    }, png);
  };
  const cream = (rgb) => rgb[0] > 235 && rgb[1] > 220 && rgb[2] > 180 && rgb[0] - rgb[2] > 20;

  await page.goto(url, { waitUntil: 'load' });
  await started();
  await shot('privacy');
  // At rest the page gives up its animation frames for a slow timer: the first touch after
  // wakes it, and the very next step takes the touch.
  await page.waitForFunction(() => Module.greenrowResting === true, { timeout: 20000 });
  await page.evaluate(() => window.addEventListener('touchstart', () => {
    Module.touchedAtFrame = Module.greenrowFrames;
  }, { capture: true, once: true }));
  await tap(at.accept);
  check((await scene()) === 'Inicio', `${phone.name}: the title is shown`);
  const [touched, left] = await page.evaluate(() => [Module.touchedAtFrame, Module.greenrowRestLeft]);
  check(touched !== undefined && left.after === touched && !left.onTimer,
        `${phone.name}: a touch at rest is taken on the next animation frame (touched after frame ` +
        `${touched}, rest left after frame ${left.after}${left.onTimer ? ' on the resting timer' : ''})`);
  await shot('title');
  await tap(at.play, 1200);
  check((await scene()) === 'Nursery', `${phone.name}: a touch on Play reaches the nursery`);
  await shot('nursery');
  for (let i = 0; i < 5; ++i) await tap(at.next(i), 400);
  await shot('tutorial-read');
  const empty = await saved('MacetaNumero0');
  await tap(at.buyCress);
  await shot('bought');
  await tap(at.plantCress, 1000);
  const planted = await saved('MacetaNumero0');
  check(planted !== '' && planted !== empty, `${phone.name}: a seed is bought and planted by touches (${planted})`);
  await shot('planted');
  // Long enough for the write to IndexedDB that follows the commit.
  await pause(1000);

  await page.reload({ waitUntil: 'load' });
  await started();
  await tap(at.play, 1200);
  const after = await saved('MacetaNumero0');
  check(plantOf(after) === plantOf(planted), `${phone.name}: after a reload the pot is still planted (${after})`);
  await shot('reloaded');

  await tap(at.settings);
  check(cream(await centre()), `${phone.name}: the settings window opens`);
  await shot('settings');
  await page.evaluate(() => history.back());
  await pause(800);
  check(!cream(await centre()), `${phone.name}: the back button closes it`);
  await shot('back');

  // Export hands the player the desktop's JSON file as a download.
  const downloads = join(dir, 'downloads');
  mkdirSync(downloads, { recursive: true });
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await tap(at.settings);
  await tap(at.exportSave, 1500);
  let exported = null;
  try {
    exported = JSON.parse(readFileSync(join(downloads, 'greenrow-export.json'), 'utf8'));
  } catch { /* checked below */ }
  check(exported !== null && JSON.stringify(exported).includes('MacetaNumero0'),
        `${phone.name}: Export save downloads the save as JSON`);
  await shot('exported');
  // Money spent after the export is back once Import has taken the downloaded file.
  const money = await saved('Dinero');
  await page.evaluate(() => history.back());
  await pause(800);
  await tap(at.buyRadish);
  const spent = await saved('Dinero');
  await tap(at.settings);
  const chooser = page.waitForFileChooser({ timeout: 5000 });
  await tap(at.importSave, 300);
  try {
    await (await chooser).accept([join(downloads, 'greenrow-export.json')]);
    await pause(1500);
    const back = await saved('Dinero');
    check(spent !== money && back === money,
          `${phone.name}: Import save asks for a file and takes the game from it (${money}, ${spent}, ${back})`);
  } catch (e) {
    check(false, `${phone.name}: Import save asks for a file (${e.message})`);
  }
  await shot('imported');

  // A second tab of the game finds the save held by the first and plays on memory.
  const second = await browser.newPage();
  await second.emulate({ viewport: page.viewport(), userAgent: await browser.userAgent() });
  await second.goto(url, { waitUntil: 'load' });
  await second.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, { timeout: 20000 });
  await pause(800);
  check(await second.evaluate(() => Module.greenrowSaveElsewhere === true),
        `${phone.name}: a second tab finds the save open elsewhere`);
  await second.screenshot({ path: join(dir, `${String(++step).padStart(2, '0')}-second-tab.png`) });
  await second.close();

  // Offline after one visit: the service worker serves the whole site.
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: 'load' });
  await started();
  check((await scene()) === 'Inicio', `${phone.name}: with no network the game still opens`);
  await shot('offline');
  await page.setOfflineMode(false);

  // Held upright, the page asks to be turned.
  await page.setViewport({ width: phone.height, height: phone.width, deviceScaleFactor: phone.deviceScaleFactor,
                           isMobile: true, hasTouch: true, isLandscape: false });
  await pause(500);
  check(await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none'),
        `${phone.name}: upright, the page asks to turn the phone`);
  await shot('portrait');
  check(errors.length === 0, `${phone.name}: no console errors${errors.length ? ': ' + errors.join(' | ') : ''}`);
  await page.close();
}

const { server, url } = await serve();
let status = 1;
try {
  for (const phone of phones) {
    // A fresh browser profile each: a first visit, with an empty IndexedDB.
    const profile = mkdtempSync(join(tmpdir(), 'greenrow-phone-'));
    const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
    // Chromium's sandbox refuses to start as root; a user keeps it.
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args });
    try {
      await play(browser, url, phone);
    } finally {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    }
  }
  console.log(`screenshots in ${output}`);
  console.log(`${checks - failures} passed, ${failures} failed`);
  status = failures === 0 ? 0 : 1;
} catch (e) {
  console.log(`FAILED: ${e.stack || e}`);
} finally {
  server.kill();
}
process.exit(status);
