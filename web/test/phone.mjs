// The game on a phone, in Debian's headless Chromium: a landscape phone's screen, touch and a
// mobile browser. Once, on a first visit: the browser's gestures are off over the game, the
// page is installable (manifest, icons, worker), sound starts only with the first touch, the
// privacy link opens a tab of its own, and a browser killed a second after a purchase keeps
// it; a page with no browser storage plays on and says its save is not kept. Then on each
// phone it plays what a new player does (accepts the privacy note once the page is at rest,
// the touch taken on the next frame; touches Play, buys and plants a seed, drags the seed
// list), reloads the page and finds the pot still planted, types and redeems a gift code on
// the phone's keyboard, drags the music's slider, exports the save as a download and closes
// the open window with the back button; a second tab plays on memory, the site opens with no
// network, and upright the page asks to be turned. A screenshot of each step is kept.
//
//   node web/test/phone.mjs [SITE [OUTPUT]]     (build-web/site, build-web/phone-test)
//
// The site is served on 127.0.0.1 for the run only. Exits non-zero on the first failure.
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { at as shared, freshDir as clean, launch, pause, phoneTab, phones, serve } from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] || join(here, '../../build-web/site'));
const output = resolve(process.argv[3] || join(here, '../../build-web/phone-test'));

const at = {
  ...shared,
  privacyLink: 'Politicas/Caja/Enlace', // the privacy note's Read more
  buyCress: 'Semilla (0)/Comprar',
  plantCress: 'Semilla (0)/Plantar',
  buyRadish: 'Semilla (1)/Comprar',
  buyBasil: 'Semilla (2)/Comprar',
  giftCode: 'PanelAjustes/Caja/Regalo/Codigo',
  redeem: 'PanelAjustes/Caja/Regalo/Canjear',
  musicSlider: 'FilaMusica/VolumenMusica',
};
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

const freshDir = (name) => clean(join(output, name));

async function play(browser, url, phone) {
  const dir = freshDir(phone.name);
  const { page, errors, shot, run, place, tap, scene, saved, started, exportSave, importSave } =
    await phoneTab(browser, phone, dir);
  // What the centre of the screen shows, from a screenshot (a WebGL canvas keeps no pixels).
  const centre = async () => {
    const png = await page.screenshot({ encoding: 'base64' });
    return run(async (data) => {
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
  for (const end = Date.now() + 20000; !(await run(() => Module.greenrowResting === true)); await pause(100))
    if (Date.now() > end) throw new Error('the page did not come to rest within 20 s');
  await run(() => window.addEventListener('touchstart', () => {
    Module.touchedAtFrame = Module.greenrowFrames;
  }, { capture: true, once: true }));
  await tap(at.accept);
  check((await scene()) === 'Inicio', `${phone.name}: the title is shown`);
  const [touched, left] = await run(() => [Module.touchedAtFrame, Module.greenrowRestLeft]);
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
  // A finger dragged up the seed list scrolls it, the entries following the finger.
  const [sx, sy] = await place(at.buyBasil);
  await page.touchscreen.touchStart(sx, sy);
  for (let i = 1; i <= 4; ++i) {
    await page.touchscreen.touchMove(sx, sy - i * 20);
    await pause(30);
  }
  await page.touchscreen.touchEnd();
  await pause(500);
  const [, movedY] = await place(at.buyBasil).catch(() => [0, sy]);
  check(Math.abs(sy - 80 - movedY) < 4,
        `${phone.name}: a drag scrolls the seed list with the finger (${Math.round(sy)} to ${Math.round(movedY)})`);
  await shot('scrolled');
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
  // A touch on the gift code's field brings up the phone's keyboard (the page's own entry,
  // focused within the touch), and what is typed there is redeemed.
  const coins = Number(await saved('Dinero'));
  await tap(at.giftCode, 300);
  check(await run(() => document.activeElement?.id === 'entry'),
        `${phone.name}: a touch on the gift code's field brings up the keyboard`);
  await page.keyboard.type('BIENVENIDA');
  const typed = await run(() => Module.ccall('greenrow_field_text', 'string', [], []));
  await shot('code-typed');
  await tap(at.redeem);
  const gained = Number(await saved('Dinero')) - coins;
  check(typed === 'BIENVENIDA' && gained === 300 &&
        (await run(() => document.activeElement?.id)) !== 'entry',
        `${phone.name}: the code typed on it is the field's, and redeemed (${typed}, +${gained})`);
  // The music's slider follows a finger dragged along it.
  const [mx, my] = await place(at.musicSlider);
  await page.touchscreen.touchStart(mx, my);
  for (let i = 1; i <= 3; ++i) {
    await page.touchscreen.touchMove(mx - i * 6, my);
    await pause(30);
  }
  await page.touchscreen.touchEnd();
  await pause(300);
  const volume = Number(await saved('volumenMusica'));
  check(volume > 0 && volume < 50, `${phone.name}: a finger drags the music's slider (${volume})`);
  await page.evaluate(() => history.back());
  await pause(800);
  check(!cream(await centre()), `${phone.name}: the back button closes it`);
  await shot('back');

  // Export hands the player the desktop's JSON file as a download.
  const file = await exportSave(join(dir, 'downloads'));
  let exported = null;
  try {
    exported = JSON.parse(readFileSync(file, 'utf8'));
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
  try {
    await importSave(file);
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
  await shot('second-tab', second);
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

// The page as a phone's browser finds it, once (the phone's size changes none of it): the
// browser's own gestures off, installable, sound only after the first touch, the privacy
// link in a tab of its own, and a tab killed mid-play keeping what was saved a second before.
async function firstVisit(url, phone) {
  const dir = freshDir('first-visit');
  const profile = mkdtempSync(join(tmpdir(), 'greenrow-phone-'));
  let browser = await launch(profile);
  try {
    let tab = await phoneTab(browser, phone, dir);
    let { page } = tab;
    await page.goto(url, { waitUntil: 'load' });
    await tab.started();
    await tab.shot('privacy');

    // A swipe or pinch over the game is the game's, not the browser's: no zoom, no
    // pull-to-refresh, no text selection. touch-action is not inherited, so the canvas's own.
    const gestures = await tab.run(() => {
      const css = (e) => getComputedStyle(e);
      const canvas = document.getElementById('canvas');
      return {
        touchAction: css(canvas).touchAction,
        userSelect: css(canvas).userSelect,
        overscroll: [css(document.documentElement), css(document.body)]
          .map((c) => `${c.overscrollBehaviorX} ${c.overscrollBehaviorY}`),
        viewport: document.querySelector('meta[name="viewport"]')?.content ?? '',
      };
    });
    const noZoom = /user-scalable\s*=\s*(no|0)\b/.test(gestures.viewport) ||
                   /maximum-scale\s*=\s*1(\.0*)?\b/.test(gestures.viewport);
    check(gestures.touchAction === 'none' && gestures.userSelect === 'none' &&
          gestures.overscroll.every((o) => o === 'none none') && noZoom,
          `the browser's gestures are off over the game (${JSON.stringify(gestures)})`);

    // Before any touch the browser keeps sound asleep.
    const sound = () => tab.run(() => Module.SDL2?.audioContext?.state ?? 'absent');
    const before = await sound();
    check(before === 'suspended' || before === 'absent', `no sound before the first touch (${before})`);

    // Installable: the linked manifest as the browser reads it, and its icons as pictures.
    const manifest = await tab.run(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      if (!link) return { faults: ['no manifest link'] };
      const m = await (await fetch(link.href)).json();
      const faults = [];
      const where = (u) => new URL(u, link.href).href;
      if (!m.name || !m.short_name) faults.push('no name');
      if (!['fullscreen', 'standalone'].includes(m.display)) faults.push(`display ${m.display}`);
      if (!String(m.orientation).startsWith('landscape')) faults.push(`orientation ${m.orientation}`);
      for (const colour of ['theme_color', 'background_color'])
        if (!/^#[0-9a-f]{6}$/i.test(m[colour] ?? '')) faults.push(`${colour} ${m[colour]}`);
      const bar = document.querySelector('meta[name="theme-color"]')?.content ?? '';
      if (bar.toLowerCase() !== String(m.theme_color).toLowerCase()) faults.push(`the page's theme ${bar}`);
      const scope = where(m.scope ?? './');
      if (!where(m.start_url ?? '').startsWith(scope)) faults.push(`start_url ${m.start_url} out of ${scope}`);
      if (!location.href.startsWith(scope)) faults.push(`the page out of ${scope}`);
      const sizes = [];
      for (const icon of m.icons ?? []) {
        const img = new Image();
        img.src = where(icon.src);
        try {
          await img.decode();
        } catch {
          faults.push(`${icon.src} is no picture`);
          continue;
        }
        if (icon.sizes === 'any') continue;
        sizes.push(icon.sizes);
        if (icon.sizes !== `${img.naturalWidth}x${img.naturalHeight}`)
          faults.push(`${icon.src} is ${img.naturalWidth}x${img.naturalHeight}, not ${icon.sizes}`);
      }
      // What a phone asks of an installed game's icons.
      for (const wanted of ['192x192', '512x512'])
        if (!sizes.includes(wanted)) faults.push(`no ${wanted} icon`);
      return { name: m.name, faults };
    });
    check(manifest.faults.length === 0,
          `the manifest is linked and valid (${manifest.faults.join(', ') || manifest.name})`);
    const cdp = await page.createCDPSession();
    const parsed = await cdp.send('Page.getAppManifest');
    check(parsed.errors.length === 0 && parsed.url.endsWith('/manifest.webmanifest'),
          `the browser reads the manifest without errors${parsed.errors.map((e) => ': ' + e.message).join('')}`);

    // The privacy note's link opens the full text in a tab of its own; the game stays.
    const privacy = JSON.parse(readFileSync(join(here, '../../data/catalog.json'), 'utf8')).privacy.link;
    const opened = browser.waitForTarget((t) => t.url() === privacy, { timeout: 5000 }).catch(() => null);
    await tab.tap(at.privacyLink, 300);
    const target = await opened;
    check(target !== null && target.opener() === page.target(),
          `a touch on the privacy link opens ${privacy} in a new tab`);
    if (target) await (await target.page())?.close();
    await page.bringToFront();
    await pause(500);
    check(page.url() === url && (await tab.scene()) === 'Inicio', 'the game stays open beside it');
    await tab.shot('privacy-link');
    let after = await sound();
    for (const end = Date.now() + 3000; after !== 'running' && Date.now() < end; await pause(100)) after = await sound();
    check(after === 'running', `sound runs after the first touch (${after})`);

    // A save change, then the browser killed a second later the way a phone ends a tab: no
    // pagehide, no closing save, nothing more written by the page or the browser.
    await tab.toNursery();
    const money = await tab.saved('Dinero');
    await tab.tap(at.buyCress, 1000);
    const spent = await tab.saved('Dinero');
    await tab.shot('bought');
    const errors = [...tab.errors];
    const chrome = browser.process();
    const gone = new Promise((r) => chrome.once('exit', r));
    process.kill(-chrome.pid, 'SIGKILL'); // its whole group: the renderers too
    await gone;
    browser.disconnect().catch(() => {});

    browser = await launch(profile);
    tab = await phoneTab(browser, phone, dir);
    ({ page } = tab);
    await page.goto(url, { waitUntil: 'load' });
    await tab.started();
    const kept = await tab.saved('Dinero');
    check(spent !== money && kept === spent,
          `a tab killed a second after a purchase keeps it (${money}, ${spent}, ${kept})`);
    await tab.tap(at.accept); // Read more closed the note without accepting it
    await tab.tap(at.play, 1200);
    await tab.shot('killed-and-back');

    // Controlled by its worker from the second visit on, and nothing keeps it from install.
    check(await tab.run(() => navigator.serviceWorker.controller !== null),
          'the service worker controls the page after the first visit');
    const install = await (await page.createCDPSession()).send('Page.getInstallabilityErrors');
    check(install.installabilityErrors.length === 0,
          `the browser finds the game installable${install.installabilityErrors.map((e) => ': ' + e.errorId).join('')}`);
    errors.push(...tab.errors);
    check(errors.length === 0, `first visit: no console errors${errors.length ? ': ' + errors.join(' | ') : ''}`);
  } finally {
    await browser.close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  }
}

// A browser that keeps no storage for the page (a private window may have none): the game
// still opens and plays, and says its progress is not kept. One with no WebAssembly says
// the game cannot run.
async function noStorage(url, phone) {
  const dir = freshDir('no-storage');
  const profile = mkdtempSync(join(tmpdir(), 'greenrow-phone-'));
  const browser = await launch(profile);
  try {
    const tab = await phoneTab(browser, phone, dir);
    await tab.page.evaluateOnNewDocument(() => {
      for (const name of ['indexedDB', 'webkitIndexedDB', 'mozIndexedDB'])
        Object.defineProperty(window, name, { get: () => undefined, configurable: true });
    });
    await tab.page.goto(url, { waitUntil: 'load' });
    await tab.started();
    await tab.tap(at.accept);
    await tab.toNursery();
    const money = await tab.saved('Dinero');
    await tab.tap(at.buyCress, 1000);
    const spent = await tab.saved('Dinero');
    check(await tab.run(() => Module.greenrowStorageFailing === true) && spent !== money,
          `with no browser storage the game plays on and knows its save is not kept (${money}, ${spent})`);
    await tab.shot('not-kept');
    check(tab.errors.length === 0, `no storage: no console errors${tab.errors.length ? ': ' + tab.errors.join(' | ') : ''}`);

    // One that cannot run WebAssembly at all is told so on the page, not left on a still
    // screen.
    const old = await phoneTab(browser, phone, dir);
    await old.page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'WebAssembly', { get: () => undefined, configurable: true });
    });
    await old.page.goto(url, { waitUntil: 'load' });
    let told = '';
    for (const end = Date.now() + 10000; !told.includes('could not run') && Date.now() < end; await pause(200))
      told = await old.run(() => document.getElementById('loading').hidden ? '' : document.getElementById('status').textContent);
    check(told.includes('could not run'), `a browser with no WebAssembly is told the game cannot run (${told})`);
    await old.shot('cannot-run');
  } finally {
    await browser.close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  }
}

const { server, url } = await serve(site);
let status = 1;
try {
  await firstVisit(url, phones[0]);
  await noStorage(url, phones[1]);
  for (const phone of phones) {
    // A fresh browser profile each: a first visit, with an empty IndexedDB.
    const profile = mkdtempSync(join(tmpdir(), 'greenrow-phone-'));
    const browser = await launch(profile);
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
