// What the browser scripts share: the site served on 127.0.0.1, Debian's Chromium launched as
// strict as a phone, and a phone's tab with the ways of reading and touching the game.
import { fork } from 'node:child_process';
import { mkdirSync, rmSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

// The controls touched by more than one script, by their path in the scene: the game says
// where each is laid out on the page (greenrow_control_at), so a tap lands where a player
// sees it on any screen.
export const at = {
  accept: 'Politicas/Caja/Aceptar', // the privacy note's Accept
  play: 'Canvas/Jugar',
  next: (page) => `Tutorial/Caja/Pagina (${page})/Siguiente`,
  settings: 'BarraSuperior/Ajustes', // the top bar's gear
  exportSave: 'PanelAjustes/Caja/ExportarPartida',
  importSave: 'PanelAjustes/Caja/ImportarPartida',
};
// Two landscape phones: a large one and a small one.
export const phones = [
  { name: '915x412', width: 915, height: 412, deviceScaleFactor: 2.6 },
  { name: '740x360', width: 740, height: 360, deviceScaleFactor: 3 },
];

export const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// A clean folder at `dir`.
export function freshDir(dir) {
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(dir, { recursive: true });
  return dir;
}

// The site in `site` served on 127.0.0.1 at a free port, for the run only.
export function serve(site) {
  return new Promise((resolveServer, reject) => {
    const server = fork(join(here, '../serve.mjs'), [site, '127.0.0.1', '0'], { silent: true });
    server.on('message', (m) => resolveServer({ server, url: `http://127.0.0.1:${m.port}/` }));
    server.on('exit', (code) => reject(new Error(`the server ended (${code})`)));
  });
}

const userAgent = 'Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 (KHTML, like Gecko) ' +
                  'Chrome/156.0 Mobile Safari/537.36';

// Chromium on a fresh or kept profile, as strict as a phone's about what needs a touch, and
// where no name resolves: the site is on 127.0.0.1, and a link out of the game is seen
// opening without a look-up leaving the machine.
export function launch(profile) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                // Headless lets Web Audio start unasked; this policy keeps it asleep until the
                // page is touched (user-gesture-required holds back media elements only).
                '--autoplay-policy=document-user-activation-required',
                '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'];
  // Chromium's sandbox refuses to start as root; a user keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  // A phone's popup blocker: a new tab only from a touch.
  return puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args,
                            ignoreDefaultArgs: ['--disable-popup-blocking'] });
}

// A phone's tab in `browser`, with the ways of reading and touching the game; its
// screenshots are numbered in `dir`, on from any earlier tab's there.
const shots = new Map();
export async function phoneTab(browser, phone, dir) {
  const page = await browser.newPage();
  await page.emulate({
    viewport: { width: phone.width, height: phone.height, deviceScaleFactor: phone.deviceScaleFactor,
                isMobile: true, hasTouch: true, isLandscape: true },
    userAgent,
  });
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  const shot = (name, of = page) => {
    shots.set(dir, (shots.get(dir) ?? 0) + 1);
    return of.screenshot({ path: join(dir, `${String(shots.get(dir)).padStart(2, '0')}-${name}.png`) });
  };
  // The reads of the page: `fn(...args)` run there as no touch would be. Puppeteer's
  // evaluate counts as a user's gesture, which would wake sound and allow new tabs that only
  // a player's touch may.
  const cdp = await page.createCDPSession();
  const run = async (fn, ...args) => {
    const { result, exceptionDetails } = await cdp.send('Runtime.evaluate', {
      expression: `(${fn})(...${JSON.stringify(args)})`, returnByValue: true, awaitPromise: true });
    if (exceptionDetails) throw new Error(exceptionDetails.exception?.description ?? exceptionDetails.text);
    return result.value;
  };
  const controlAt = (path) =>
    run((p) => Module.ccall('greenrow_control_at', 'string', ['string'], [p]), path);
  // Where the control at `path` is on the page once it is shown and has come to rest (a
  // window slides in): the same place read twice in a row.
  const place = async (path, within = 5000) => {
    let last = '';
    for (const end = Date.now() + within; Date.now() < end; await pause(100)) {
      const now = await controlAt(path);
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
  const scene = () => run(() => Module.UTF8ToString(Module._greenrow_scene()));
  const saved = (key) => run((k) => Module.ccall('greenrow_saved_text', 'string', ['string'], [k]), key);
  const started = async () => {
    const up = () => typeof Module !== 'undefined' && Module.calledRun && Module._greenrow_scene &&
                     Module.UTF8ToString(Module._greenrow_scene()) !== '';
    for (const end = Date.now() + 20000; !(await run(up).catch(() => false)); await pause(100))
      if (Date.now() > end) throw new Error('the game did not start within 20 s');
    await pause(800);
  };
  // From the title to the nursery with the tutorial read.
  const toNursery = async () => {
    await tap(at.play, 1200);
    for (let i = 0; i < 5; ++i) await tap(at.next(i), 400);
  };
  // The settings' Export: the save downloaded into `downloads`; the file's path.
  const exportSave = async (downloads) => {
    mkdirSync(downloads, { recursive: true });
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await tap(at.settings);
    await tap(at.exportSave, 1500);
    return join(downloads, 'greenrow-export.json');
  };
  // The open settings' Import, answered with `file` when the page asks for one.
  const importSave = async (file) => {
    const chooser = page.waitForFileChooser({ timeout: 5000 });
    await tap(at.importSave, 300);
    await (await chooser).accept([file]);
    await pause(1500);
  };
  return { page, errors, shot, run, controlAt, place, tap, scene, saved, started, toNursery,
           exportSave, importSave };
}
