// A tour of the game's screens on a phone, to be looked at: a tool run by hand, not a test.
// On each phone and in each language it plays what a player meets in a first hour and keeps
// a screenshot of every screen: the title and its language list, the tutorial, harvesting
// and the level-up banner, the fertiliser menu, the pot's decorations and
// colours, a purchase to confirm, the exchange of coins and leaves, help mode and a help
// window, the gift code's answers, the shop floor, the stand panel with its decorations and
// colour, stocked stands with a customer's bubble and the sale, the welcome back, the
// promotion five minutes in and the reward video.
//
//   node web/test/tour.mjs [SITE [OUTPUT]]     (build-web/site, build-web/tour)
//
// OUTPUT/<phone>-<language>/ gets the numbered screenshots. The page offers no way to set a
// save's keys, so the tour does what a player moving a game between devices does: it exports
// its own save, gives it money, leaves, harvested plants and pots planted a few minutes
// earlier (ripe to harvest), and imports it back. The game goes on saving its pots, so the
// welcome back is the one after a minute in the shop. A step that cannot be reached is said
// and skipped; the run takes about eight minutes (the promotion waits for its five).
// TOUR=915x412-en,740x360-es takes only those.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { at, freshDir, launch, pause, phoneTab, phones, serve } from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] || join(here, '../../build-web/site'));
const output = resolve(process.argv[3] || join(here, '../../build-web/tour'));
const languages = [{ name: 'es', row: 0 }, { name: 'en', row: 1 }];

// The save's text keys hold dates as "2027/1/4 9:2:0" (ripe) and "2027-01-04 09:01:55"
// (saved): both moved `seconds` back, kept in their own shape.
function earlier(text, seconds) {
  return text.replace(/(\d{4})([/-])(\d{1,2})\2(\d{1,2}) (\d{1,2}):(\d{1,2}):(\d{1,2})/g,
                      (_, y, sep, mo, d, h, mi, s) => {
    const t = new Date(Date.UTC(+y, +mo - 1, +d, +h, +mi, +s) - seconds * 1000);
    const two = (n) => String(n).padStart(2, '0');
    const [Y, M, D, H, Mi, S] = [t.getUTCFullYear(), t.getUTCMonth() + 1, t.getUTCDate(),
                                 t.getUTCHours(), t.getUTCMinutes(), t.getUTCSeconds()];
    return sep === '/' ? `${Y}/${M}/${D} ${H}:${Mi}:${S}`
                       : `${Y}-${two(M)}-${two(D)} ${two(H)}:${two(Mi)}:${two(S)}`;
  });
}

// The exported save with what a player some days in has: coins and leaves to spend, a level
// about to go up, harvested plants to put on show, and both pots planted minutes ago.
function daysIn(exported) {
  const keys = new Map(exported.keys.map((e) => [e.key, e]));
  const put = (key, kind, value) => keys.set(key, { key, [kind]: value });
  const float = (x) => {
    const b = Buffer.alloc(4);
    b.writeFloatBE(x);
    return `0x${b.toString('hex')}`;
  };
  put('Dinero', 'int', 20000);
  put('hojas', 'int', 6);
  put('Exp', 'float', float(19.5));
  for (const plant of [0, 1]) {
    put(`PlantExib${plant}`, 'int', 3);
    put(`item${plant}`, 'int', 3);
  }
  for (const pot of [0, 1]) {
    const record = keys.get(`MacetaNumero${pot}`);
    if (record?.text) put(record.key, 'text', earlier(record.text, 150));
  }
  return { ...exported, keys: [...keys.values()] };
}

async function tour(url, phone, language) {
  const dir = freshDir(join(output, `${phone.name}-${language.name}`));
  const profile = mkdtempSync(join(tmpdir(), 'greenrow-tour-'));
  const browser = await launch(profile);
  const seen = [];
  try {
    const tab = await phoneTab(browser, phone, dir);
    const { page, shot, tap, controlAt, started, saved, exportSave, importSave } = tab;
    const back = async () => {
      await page.evaluate(() => history.back());
      await pause(800);
    };
    const shown = async (path) => (await controlAt(path)) !== '';
    // A step of the tour: skipped with its reason if a control is not there.
    const step = async (name, fn) => {
      try {
        await fn();
        seen.push(name);
      } catch (e) {
        console.log(`${phone.name}-${language.name}: ${name} skipped: ${e.message}`);
      }
    };
    const waitFor = async (path, seconds) => {
      for (const end = Date.now() + seconds * 1000; Date.now() < end; await pause(500))
        if (await shown(path)) return;
      throw new Error(`"${path}" not shown within ${seconds} s`);
    };

    await page.goto(url, { waitUntil: 'load' });
    await started();
    await shot('privacy');
    await tap(at.accept);
    await step('language', async () => {
      await tap('Canvas/Idioma', 500);
      await shot('language-list');
      // The list opened by the touch is walked with the arrows to the language's row.
      await page.keyboard.press(language.row === 0 ? 'ArrowUp' : 'ArrowDown');
      await page.keyboard.press('Enter');
      await pause(500);
    });
    await shot('title');
    await tap(at.play, 1200);
    await shot('tutorial');
    for (let i = 0; i < 5; ++i) await tap(at.next(i), 400);

    // Both pots planted, then the save carried out and back in days on.
    await tap('Semilla (0)/Comprar');
    await tap('Semilla (0)/Plantar', 1000);
    await tap('Next_B');
    await tap('B_CompraMaceta', 1000);
    await tap('Semilla (1)/Comprar');
    await tap('Semilla (1)/Plantar', 1000);
    await tap('Prev_B');
    const file = await exportSave(join(dir, 'downloads'));
    writeFileSync(file, JSON.stringify(daysIn(JSON.parse(readFileSync(file, 'utf8'))), null, 1));
    await importSave(file);
    await shot('imported');
    await back();
    await shot('nursery');
    await step('harvest and level up', async () => {
      const level = await saved('Nivel');
      await tap('Cosechar', 300);
      await shot('level-up');
      await pause(1500);
      await shot('level-up-later');
      if ((await saved('Nivel')) === level) throw new Error(`still level ${level}`);
    });
    await step('fertiliser', async () => {
      await tap('AbonoButton');
      await shot('fertiliser');
      await back();
    });
    await step('pot decorations', async () => {
      await tap('InterfazSiembra/AbrirDeco');
      await shot('pot-decorations');
      await tap('SetEdition (1)');
      await tap('Deco (2)/Buy');
      await shot('pot-decoration-bought');
      await tap('Deco (2)/Set');
      await shot('decoration-colour');
      await tap('Paleta/Color (3)', 300);
      await tap('VentanaColor/Ventana/Aceptar');
      await back();
      await pause(1200);
      await shot('pot-decorated');
    });
    await step('pot colour and a purchase to confirm', async () => {
      await tap('AbrirColor');
      await shot('pot-colour');
      await tap('MasColores');
      await shot('confirm-more-colours');
      await tap('no_B');
      await back();
    });
    await step('exchange', async () => {
      await tap('Dinero/Cambio');
      await shot('exchange-leaf-for-coins');
      await tap('no_B');
      await tap('Hojas/Cambio');
      await shot('exchange-coins-for-leaf');
      await tap('no_B');
    });
    await step('help', async () => {
      await tap(at.settings);
      await tap('ModoAyuda');
      await shot('help-mode-settings');
      await back();
      await shot('help-mode');
      await tap('Ayuda (dinero)/Marca');
      await shot('help-window');
      await tap('CerrarAyuda');
    });
    await step('gift codes', async () => {
      await tap(at.settings);
      await shot('settings');
      for (const code of ['BIENVENIDA', 'BIENVENIDA', 'NADA']) {
        await tap('Codigo', 300);
        for (let i = 0; i < 12; ++i) await page.keyboard.press('Backspace');
        await page.keyboard.type(code);
        await tap('Canjear', 500);
        await shot(`gift-${code.toLowerCase()}`);
      }
      await back();
    });
    // A plant growing while the player is in the shop, for the welcome back on return.
    await tap('Semilla (0)/Comprar');
    await tap('Semilla (0)/Plantar', 1000);
    await tap('Ir_A_Tienda', 1500);
    const inShop = Date.now();
    await shot('shop');
    await step('harvest list', async () => {
      await tap('BotonCosecha');
      await shot('harvest-list');
      await tap('CerrarCosecha');
    });
    await step('stands', async () => {
      await tap('AbrirMenu');
      await shot('stand-panel');
      for (const stand of [0, 1]) {
        await tap(`SelecExibidor (${stand})`, 300);
        await tap(`PlantMenu (${stand})/SetButton`);
      }
      await shot('stand-panel-stocked');
      await tap('InfoTiendaGui/Decorar');
      await shot('stand-decorations');
      await back();
      await tap('EditarColor');
      await shot('stand-colour');
      await back();
      await back();
      await shot('shop-stocked');
    });
    await step('a customer', async () => {
      await waitFor('DialogoDeCompra', 150);
      await pause(500);
      await shot('customer-bubble');
      await tap('DialogoDeCompra', 1000);
      await shot('sold');
    });
    // More than a minute in the shop is time away from the pots.
    await pause(Math.max(0, inShop + 65000 - Date.now()));
    await tap('Ir_A_Siembra', 1500);
    await step('welcome back from the shop', async () => {
      await waitFor('Ausencia/Ventana/Vale', 5);
      await shot('welcome-back-from-shop');
      await back();
    });
    await step('promotion', async () => {
      await waitFor('CerrarPromocion', 360);
      await shot('promotion');
      await tap('CerrarPromocion');
    });
    // The reward video is offered a few minutes in.
    await step('reward video', async () => {
      await waitFor('Canvas/Video', 90);
      await tap('Canvas/Video', 1500);
      await shot('video');
      await waitFor('CerrarBien', 40);
      await shot('video-reward');
      await tap('CerrarBien');
    });

    await shot('last');
    if (tab.errors.length) console.log(`${phone.name}-${language.name}: console errors: ${tab.errors.join(' | ')}`);
  } finally {
    await browser.close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  }
  console.log(`${phone.name}-${language.name}: ${seen.length} steps: ${seen.join(', ')}`);
}

const { server, url } = await serve(site);
let status = 1;
try {
  // Each phone and language in a browser of its own, side by side: the promotion's wait is
  // the longest part.
  // TOUR=915x412-en (a comma-separated list) takes only those.
  const only = process.env.TOUR ? process.env.TOUR.split(',') : null;
  await Promise.all(phones.flatMap((phone) => languages
    .filter((language) => !only || only.includes(`${phone.name}-${language.name}`))
    .map((language) => tour(url, phone, language))));
  console.log(`screenshots in ${output}`);
  status = 0;
} catch (e) {
  console.log(`FAILED: ${e.stack || e}`);
} finally {
  server.kill();
}
process.exit(status);
