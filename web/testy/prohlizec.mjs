// The page in a real browser, used as a person uses it: key by key, pasting, tapping.
//   node web/testy/prohlizec.mjs --browser chromium|firefox --page PAGE.html --screenshot OUT.png
//        [--executable PATH]
// Exits 0 when every case passes, 1 when one fails (each failure on its own line), 2 when it
// cannot start.
import { copyFileSync, existsSync, mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';
import { spust_prohlizec } from './prohlizece.mjs';

const { values: volby } = parseArgs({
    options: {
        browser: { type: 'string' },
        page: { type: 'string' },
        screenshot: { type: 'string' },
        executable: { type: 'string' },
    },
});
if (!['chromium', 'firefox'].includes(volby.browser) || !volby.page || !volby.screenshot) {
    console.error('usage: node web/testy/prohlizec.mjs --browser chromium|firefox '
                  + '--page PAGE.html --screenshot OUT.png [--executable PATH]');
    process.exit(2);
}
const druh = volby.browser;
if (!existsSync(volby.page)) {
    console.error(`prohlizec.mjs: ${volby.page}: no such file`);
    process.exit(2);
}
const cekani = 10000;

const vyzva_poctu = 'Zadej pocet prvku!\n';
const vyzva_mezi = 'Zadej dolni a horni mez!\n';

// The page alone in an empty folder: whatever it needs must be inside it.
const slozka = mkdtempSync(path.join(tmpdir(), 'nahodne_pole-stranka-'));
const stranka = path.join(slozka, 'nahodne_pole.html');
copyFileSync(volby.page, stranka);
const adresa_stranky = pathToFileURL(stranka).href;

let prohlizec;
try {
    prohlizec = await spust_prohlizec(druh, volby.executable);
    // Without JSPI every case would fail the same way; say it once.
    const prazdna = await prohlizec.newPage();
    const jspi = await prazdna.evaluate(() => typeof WebAssembly.Suspending === 'function');
    await prazdna.close();
    if (!jspi) {
        const verze = await prohlizec.version();
        await prohlizec.close();
        throw new Error(`${verze} has no JSPI (WebAssembly.Suspending)`);
    }
} catch (chyba) {
    console.error(`prohlizec.mjs: ${druh}: ${chyba.message}`);
    rmSync(slozka, { recursive: true, force: true });
    process.exit(2);
}

// ---- helpers ----

class Selhani extends Error {}
function over(podminka, zprava) {
    if (!podminka) {
        throw new Selhani(zprava);
    }
}
const ukaz = (text) => JSON.stringify(text);

// Opens the page in a new tab that records every request, page error and console error; `po`
// checks them when the case ends. `pred` (a function, or [function, ...arguments]) runs before
// the page's own scripts.
async function otevri({ adresa = adresa_stranky, pred = null, telefon = false } = {}) {
    const page = await prohlizec.newPage();
    const pozadavky = [];
    const chyby = [];
    page.on('request', (r) => pozadavky.push(r.url()));
    page.on('pageerror', (e) => chyby.push(`page error: ${e.message ?? e}`));
    page.on('console', (z) => {
        if (z.type() === 'error') {
            chyby.push(`console error: ${z.text()}`);
        }
    });
    if (telefon) {
        await page.emulate({
            viewport: { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
            userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like '
                       + 'Gecko) Chrome/156.0.0.0 Mobile Safari/537.36',
        });
    }
    if (pred !== null) {
        await page.evaluateOnNewDocument(...[pred].flat());
    }
    await page.goto(adresa);
    page.po = () => {
        // The page's own request shows the record works; Firefox records no file:// requests.
        if (druh === 'chromium' || !adresa.startsWith('file:')) {
            over(pozadavky.includes(adresa),
                 `request for the page not recorded: ${pozadavky.join(', ')}`);
        }
        const cizi = pozadavky.filter((u) => u !== adresa && !u.startsWith('data:'));
        over(cizi.length === 0, `requests outside the page: ${cizi.join(', ')}`);
        over(chyby.length === 0, chyby.join('; '));
    };
    return page;
}

const text_vystupu = (page) => page.$eval('#vystup', (e) => e.textContent);

async function cekej_na_vystup(page, ocekavany) {
    try {
        await page.waitForFunction((t) => document.getElementById('vystup').textContent === t,
                                   { timeout: cekani }, ocekavany);
    } catch {
        throw new Selhani(`output is ${ukaz(await text_vystupu(page))}, `
                          + `expected ${ukaz(ocekavany)}`);
    }
}

// Waits for the end of the run; yields its status and what it wrote to stderr.
async function cekej_na_konec(page) {
    try {
        await page.waitForFunction(() => !document.getElementById('znovu').hidden,
                                   { timeout: cekani });
    } catch {
        throw new Selhani(`the run did not end; output ${ukaz(await text_vystupu(page))}`);
    }
    return page.evaluate(() => {
        const stav = /stavem (\d+)\./.exec(document.getElementById('stav').textContent);
        const chyby = document.getElementById('chyby');
        return {
            stav: stav && Number(stav[1]),
            chyby: chyby.hidden ? '' : chyby.textContent,
            text: document.getElementById('stav').textContent,
        };
    });
}

async function over_konec(page, stav) {
    const konec = await cekej_na_konec(page);
    over(konec.stav === stav, `${ukaz(konec.text)}, expected status ${stav}`);
    over(konec.chyby === '', `error output ${ukaz(konec.chyby)}, expected none`);
}

async function odpovez(page, text) {
    await page.keyboard.type(text);
    await page.keyboard.press('Enter');
}

async function ctrl_d(page) {
    await page.keyboard.down('Control');
    await page.keyboard.press('d');
    await page.keyboard.up('Control');
}

async function vloz(page, text) {
    // The editing command a paste runs: the field's own handling of inserted text.
    await page.evaluate((t) => document.execCommand('insertText', false, t), text);
}

// The report after `pred`: a header and n rows "%3d \t %3d", the left column values in d..h in
// draw order, the right one the same values largest first; nothing after it.
function over_zpravu(text, pred, n, d, h) {
    over(text.startsWith(pred), `output ${ukaz(text)} does not start with ${ukaz(pred)}`);
    const zprava = text.slice(pred.length);
    over(zprava.startsWith('Neserazene Serazene\n'), `no header: ${ukaz(zprava)}`);
    const radky = zprava.slice('Neserazene Serazene\n'.length).split('\n');
    over(radky.pop() === '', `report does not end with a newline: ${ukaz(zprava)}`);
    over(radky.length === n, `${radky.length} rows, expected ${n}`);
    const vlevo = [];
    const vpravo = [];
    for (const r of radky) {
        const m = /^(.*) \t (.*)$/.exec(r);
        const cislo = (s) => (/^ *-?\d+$/.test(s) ? Number(s) : NaN);
        over(m !== null && m[1] === String(cislo(m[1])).padStart(3)
             && m[2] === String(cislo(m[2])).padStart(3), `row ${ukaz(r)} is not "%3d \\t %3d"`);
        vlevo.push(Number(m[1]));
        vpravo.push(Number(m[2]));
    }
    over(vlevo.every((x) => x >= d && x <= h), `values ${vlevo} outside ${d}..${h}`);
    const serazene = [...vlevo].sort((a, b) => b - a);
    over(serazene.join() === vpravo.join(),
         `right column ${vpravo} is not ${vlevo} sorted largest first`);
}

// On screen: the text after each row's tab starts at the next multiple of 8 cells, where a
// terminal's tab stop puts it. Measured from the rendered text.
async function over_sloupce(page) {
    const chyba = await page.evaluate(() => {
        const pre = document.getElementById('vystup');
        const uzly = [];
        const chodec = document.createTreeWalker(pre, NodeFilter.SHOW_TEXT);
        while (chodec.nextNode()) {
            uzly.push(chodec.currentNode);
        }
        // The x of the character at `index` of the whole output.
        const x = (index) => {
            for (const uzel of uzly) {
                if (index < uzel.length) {
                    const r = document.createRange();
                    r.setStart(uzel, index);
                    r.setEnd(uzel, index + 1);
                    return r.getBoundingClientRect().left;
                }
                index -= uzel.length;
            }
            return NaN;
        };
        const text = pre.textContent;
        const hlavicka = text.indexOf('Neserazene Serazene\n');
        const sirka = (x(hlavicka + 10) - x(hlavicka)) / 10;
        let zacatek = text.indexOf('\n', hlavicka) + 1;
        while (zacatek < text.length) {
            const tab = text.indexOf('\t', zacatek);
            const bunky = (Math.floor((tab - zacatek) / 8) + 1) * 8;
            const odsazeni = x(tab + 1) - x(zacatek);
            if (Math.abs(odsazeni - bunky * sirka) > 0.5) {
                return `text after a tab is ${odsazeni.toFixed(1)} px from the row's start, not `
                       + `${bunky} cells (${(bunky * sirka).toFixed(1)} px)`;
            }
            zacatek = text.indexOf('\n', zacatek) + 1;
        }
        return null;
    });
    over(chyba === null, chyba);
}

// ---- cases ----

const pripady = [];
const pripad = (nazev, telo, { jen } = {}) => pripady.push({ nazev, telo, jen });
let snimek_hotov = false;

pripad('vyzvy: odmitnute odpovedi vraci tutez vyzvu, pak cela zprava', async () => {
    const page = await otevri();
    await cekej_na_vystup(page, vyzva_poctu);
    over(await page.evaluate(() => document.activeElement?.id) === 'radek',
         'the cursor is not in the answer field');
    const kroky = [
        ['0', vyzva_poctu], ['101', vyzva_poctu], ['abc', vyzva_poctu], ['5', vyzva_mezi],
        ['5 5', vyzva_mezi], ['9 3', vyzva_mezi],
    ];
    let prepis = vyzva_poctu;
    for (const [odpoved, vyzva] of kroky) {
        await odpovez(page, odpoved);
        prepis += `${odpoved}\n${vyzva}`;
        await cekej_na_vystup(page, prepis);
    }
    await odpovez(page, '1 9');
    await over_konec(page, 0);
    over_zpravu(await text_vystupu(page), `${prepis}1 9\n`, 5, 1, 9);
    await over_sloupce(page);
    await page.screenshot({ path: volby.screenshot, fullPage: true });
    snimek_hotov = true;
    page.po();
});

pripad('jeden radek 5 1 9 odpovi na obe vyzvy', async () => {
    const page = await otevri();
    await cekej_na_vystup(page, vyzva_poctu);
    await odpovez(page, '5 1 9');
    await over_konec(page, 0);
    over_zpravu(await text_vystupu(page), `${vyzva_poctu}5 1 9\n${vyzva_mezi}`, 5, 1, 9);
    page.po();
});

pripad('stranka z disku, sama v prazdne slozce: 5, pak 1 9', async () => {
    const page = await otevri();
    await cekej_na_vystup(page, vyzva_poctu);
    await odpovez(page, '5');
    await cekej_na_vystup(page, `${vyzva_poctu}5\n${vyzva_mezi}`);
    await odpovez(page, '1 9');
    await over_konec(page, 0);
    over_zpravu(await text_vystupu(page), `${vyzva_poctu}5\n${vyzva_mezi}1 9\n`, 5, 1, 9);
    page.po();
});

// Ten-digit values: their tab reaches column 16, which tells a tab stop of 8 from one of 4.
pripad('siroke hodnoty: sloupce podle tabulatoru po 8 znacich', async () => {
    const page = await otevri();
    await cekej_na_vystup(page, vyzva_poctu);
    await odpovez(page, '4 1000000000 2000000000');
    await over_konec(page, 0);
    over_zpravu(await text_vystupu(page), `${vyzva_poctu}4 1000000000 2000000000\n${vyzva_mezi}`,
                4, 1000000000, 2000000000);
    await over_sloupce(page);
    page.po();
});

// How the input ends; `vystup` is all the console may show afterwards.
const konce_vstupu = [
    { nazev: 'Ctrl+D hned na prvni vyzve', kroky: [ctrl_d], stav: 1, vystup: vyzva_poctu },
    {
        nazev: 'Ctrl+D na druhe vyzve',
        kroky: [(p) => odpovez(p, '5'), ctrl_d], stav: 1, vystup: `${vyzva_poctu}5\n${vyzva_mezi}`,
    },
    {
        nazev: 'tlacitko Konec vstupu',
        kroky: [(p) => odpovez(p, '5'), (p) => p.click('#konec')],
        stav: 1, vystup: `${vyzva_poctu}5\n${vyzva_mezi}`,
    },
    {
        // As on a terminal: the text goes without a newline, so the word is not yet complete.
        nazev: 'Ctrl+D po textu posle text bez noveho radku, druhe Ctrl+D konci',
        kroky: [(p) => p.keyboard.type('5'), ctrl_d, (p) => cekej_na_vystup(p, `${vyzva_poctu}5`),
                ctrl_d],
        stav: 1, vystup: `${vyzva_poctu}5${vyzva_mezi}`,
    },
    {
        nazev: 'Ctrl+D po textu, pak zbytek radku a Enter',
        kroky: [(p) => p.keyboard.type('5'), ctrl_d, (p) => odpovez(p, ' 1 9')],
        stav: 0, zprava: [`${vyzva_poctu}5 1 9\n${vyzva_mezi}`, 5, 1, 9],
    },
];
for (const k of konce_vstupu) {
    pripad(`konec vstupu: ${k.nazev}`, async () => {
        const page = await otevri();
        await cekej_na_vystup(page, vyzva_poctu);
        for (const krok of k.kroky) {
            await krok(page);
        }
        await over_konec(page, k.stav);
        const text = await text_vystupu(page);
        if (k.zprava) {
            over_zpravu(text, ...k.zprava);
        } else {
            over(text === k.vystup, `output ${ukaz(text)}, expected ${ukaz(k.vystup)}`);
        }
        page.po();
    });
}

pripad('Spustit znovu: novy beh s prazdnou konzoli, po stavu 1 i po stavu 0', async () => {
    const page = await otevri();
    await cekej_na_vystup(page, vyzva_poctu);
    await ctrl_d(page);
    await over_konec(page, 1);
    over(await page.evaluate(() => document.activeElement?.id) === 'znovu',
         'after the end the focus is not on Spustit znovu');
    // The keyboard alone: Enter on the focused button.
    await page.keyboard.press('Enter');
    await cekej_na_vystup(page, vyzva_poctu);
    over(await page.evaluate(() => document.activeElement?.id) === 'radek',
         'in the new run the cursor is not in the answer field');
    await odpovez(page, '3 10 20');
    await over_konec(page, 0);
    over_zpravu(await text_vystupu(page), `${vyzva_poctu}3 10 20\n${vyzva_mezi}`, 3, 10, 20);
    await page.click('#znovu');
    await cekej_na_vystup(page, vyzva_poctu);
    await odpovez(page, '1 -5 -4');
    await over_konec(page, 0);
    over_zpravu(await text_vystupu(page), `${vyzva_poctu}1 -5 -4\n${vyzva_mezi}`, 1, -5, -4);
    page.po();
});

// A console that fails, as /dev/full or a broken terminal would: the program's own error line
// goes to the error area, never into the report.
const selhani_konzole = [
    {
        nazev: 'chyba cteni (EIO)', volani: 'fd_read', kod: 29,
        vystup: vyzva_poctu, chyby: 'nahodne_pole: chyba cteni: I/O error',
    },
    {
        nazev: 'chyba zapisu (ENOSPC)', volani: 'fd_write', kod: 51,
        vystup: '', chyby: 'nahodne_pole: chyba zapisu: No space left on device',
    },
];
for (const s of selhani_konzole) {
    pripad(`chybovy vystup zvlast: ${s.nazev}`, async () => {
        const page = await otevri({
            // The page's own import replaced, for fd 0 / fd 1 only, before its script runs.
            pred: [(volani, kod) => {
                const puvodni = WebAssembly.instantiate;
                WebAssembly.instantiate = (modul, importy) => {
                    const wasi = importy.wasi_snapshot_preview1;
                    const skutecne = wasi[volani];
                    wasi[volani] = volani === 'fd_read' ? () => kod
                        : (fd, ...zbytek) => (fd === 1 ? kod : skutecne(fd, ...zbytek));
                    return puvodni.call(WebAssembly, modul, importy);
                };
            }, s.volani, s.kod],
        });
        const konec = await cekej_na_konec(page);
        const text = await text_vystupu(page);
        over(konec.stav === 1, `${ukaz(konec.text)}, expected status 1`);
        over(text === s.vystup, `output ${ukaz(text)}, expected ${ukaz(s.vystup)}`);
        over(konec.chyby === s.chyby,
             `error output ${ukaz(konec.chyby)}, expected ${ukaz(s.chyby)}`);
        page.po();
    });
}

// Pasted text: each complete line is sent and echoed at once, as a terminal echoes typed-ahead
// lines; an incomplete last line stays in the field.
const vlozeni = [
    { vlozit: '5\n1 9\n', prepis: `${vyzva_poctu}5\n1 9\n${vyzva_mezi}`, zprava: [5, 1, 9] },
    {
        vlozit: '0\nabc\n4\n2 3\n',
        prepis: `${vyzva_poctu}0\nabc\n4\n2 3\n${vyzva_poctu}${vyzva_poctu}${vyzva_mezi}`,
        zprava: [4, 2, 3],
    },
    { vlozit: '5\r\n1 9\r\n', prepis: `${vyzva_poctu}5\n1 9\n${vyzva_mezi}`, zprava: [5, 1, 9] },
    {
        vlozit: '7\n2 ', dopsat: '4', pred_dopsanim: `${vyzva_poctu}7\n${vyzva_mezi}`,
        prepis: `${vyzva_poctu}7\n${vyzva_mezi}2 4\n`, zprava: [7, 2, 4],
    },
];
for (const v of vlozeni) {
    pripad(`vlozeni ${ukaz(v.vlozit)}${v.dopsat ? ` a dopsani ${ukaz(v.dopsat)}` : ''}`, async () => {
        const page = await otevri();
        await cekej_na_vystup(page, vyzva_poctu);
        await vloz(page, v.vlozit);
        if (v.dopsat) {
            await cekej_na_vystup(page, v.pred_dopsanim);
            await odpovez(page, v.dopsat);
        }
        await over_konec(page, 0);
        over_zpravu(await text_vystupu(page), v.prepis, ...v.zprava);
        page.po();
    });
}

pripad('ze serveru: jediny pozadavek, stranka sama', async () => {
    const obsah = await readFile(stranka);
    const cesty = [];
    const server = createServer((pozadavek, odpoved) => {
        cesty.push(pozadavek.url);
        if (pozadavek.url === '/nahodne_pole.html') {
            odpoved.writeHead(200, { 'content-type': 'text/html; charset=utf-8' }).end(obsah);
        } else {
            odpoved.writeHead(404).end();
        }
    });
    await new Promise((hotovo) => server.listen(0, '127.0.0.1', hotovo));
    try {
        const adresa = `http://127.0.0.1:${server.address().port}/nahodne_pole.html`;
        const page = await otevri({ adresa });
        await cekej_na_vystup(page, vyzva_poctu);
        await odpovez(page, '5 1 9');
        await over_konec(page, 0);
        page.po();
        await page.close();
        over(cesty.join() === '/nahodne_pole.html',
             `server requests ${ukaz(cesty)}, expected ["/nahodne_pole.html"]`);
    } finally {
        server.close();
    }
});

// Without JSPI (Safari, older browsers): a plain message, no console, no script error.
for (const chybi of [['Suspending', 'promising'], ['Suspending'], ['promising']]) {
    pripad(`bez JSPI (chybi WebAssembly.${chybi.join(' a ')})`, async () => {
        const page = await otevri({
            pred: new Function(chybi.map((j) => `delete WebAssembly.${j};`).join('')),
        });
        // Time for anything asynchronous to go wrong.
        await new Promise((hotovo) => setTimeout(hotovo, 300));
        const stav = await page.evaluate(() => {
            const videt = (id) => document.getElementById(id).checkVisibility();
            return {
                zprava: videt('bez_jspi') ? document.getElementById('bez_jspi').textContent : '',
                konzole: videt('konzole') || videt('radek') || videt('konec'),
            };
        });
        for (const nazev of ['Chromium', 'Google Chrome', 'Microsoft Edge', 'Firefox']) {
            over(stav.zprava.includes(nazev),
                 `message ${ukaz(stav.zprava)} does not name ${nazev}`);
        }
        over(!stav.konzole, 'the console is visible');
        page.po();
    });
}

pripad('telefon: dotykem pole, odpoved, tlacitko Konec vstupu, Spustit znovu', async () => {
    const page = await otevri({ telefon: true });
    await cekej_na_vystup(page, vyzva_poctu);
    over(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth),
         'the page is wider than the screen');
    await page.tap('#radek');
    await odpovez(page, '5');
    await cekej_na_vystup(page, `${vyzva_poctu}5\n${vyzva_mezi}`);
    await page.tap('#konec');
    await over_konec(page, 1);
    over(await text_vystupu(page) === `${vyzva_poctu}5\n${vyzva_mezi}`,
         'more output after the end of input');
    await page.screenshot({
        path: volby.screenshot.replace(/(\.png)?$/, '-telefon.png'), fullPage: true,
    });
    await page.tap('#znovu');
    await cekej_na_vystup(page, vyzva_poctu);
    page.po();
}, { jen: 'chromium' });

// The bridge's calls outside what a normal run reaches, against WASI preview1's numbers.
pripad('volani WASI: chybove kody a okrajove pripady', async () => {
    const page = await otevri();
    const vysledky = await page.evaluate(async () => {
        const zapsano = [];
        const w = vytvor_wasi((fd, data) => zapsano.push([fd, new TextDecoder().decode(data)]));
        const pamet = new WebAssembly.Memory({ initial: 1 });
        w.pripoj(pamet);
        const d = () => new DataView(pamet.buffer);
        const b = () => new Uint8Array(pamet.buffer);
        const v = w.volani;
        // iovec at 0 -> "ab" at 64; out-of-memory iovec at 16
        d().setUint32(0, 64, true);
        d().setUint32(4, 2, true);
        b().set([97, 98], 64);
        d().setUint32(16, 0x7ffffff0, true);
        d().setUint32(20, 4, true);
        const r = {};
        r.write_fd0 = v.fd_write(0, 0, 1, 128);
        r.write_fd3 = v.fd_write(3, 0, 1, 128);
        r.write_fd2 = [v.fd_write(2, 0, 1, 128), d().getUint32(128, true), zapsano.join('|')];
        r.write_mimo = v.fd_write(1, 16, 1, 128);
        r.seek_fd1 = v.fd_seek(1, 0n, 0, 128);
        r.seek_fd7 = v.fd_seek(7, 0n, 0, 128);
        r.fdstat = [0, 1, 2].map((fd) => {
            const kod = v.fd_fdstat_get(fd, 256);
            const prava = d().getBigUint64(264, true);
            return [kod, d().getUint8(256), (prava & (1n << 2n | 1n << 5n)) === 0n];
        });
        r.fdstat_fd3 = v.fd_fdstat_get(3, 256);
        const pred = BigInt(Date.now()) * 1000000n;
        const kod_casu = v.clock_time_get(0, 1000n, 512);
        const po = BigInt(Date.now()) * 1000000n;
        const cas = d().getBigUint64(512, true);
        r.cas = [kod_casu, cas >= pred && cas <= po];
        r.monotonni = v.clock_time_get(1, 1000n, 512);
        r.cas_hodiny9 = v.clock_time_get(9, 1000n, 512);
        r.cteni_fd1 = await v.fd_read(1, 0, 1, 128);
        // Reads take at most one sent chunk each; the empty chunk reads as 0 bytes.
        w.posli(new TextEncoder().encode('xyz'));
        w.posli(new Uint8Array(0));
        const cti = async () => {
            const kod = await v.fd_read(0, 0, 1, 128);
            const n = d().getUint32(128, true);
            return [kod, new TextDecoder().decode(b().slice(64, 64 + n))];
        };
        r.cteni = [await cti(), await cti(), await cti()];
        // A read before anything is sent waits for it.
        const cekajici = cti();
        await new Promise((hotovo) => setTimeout(hotovo, 50));
        w.posli(new TextEncoder().encode('7\n'));
        r.cteni_pozdeji = await cekajici;
        r.close = [v.fd_close(1), v.fd_write(1, 0, 1, 128), v.fd_close(1), v.fd_fdstat_get(1, 256)];
        try {
            v.proc_exit(3);
            r.exit = 'did not throw';
        } catch (e) {
            r.exit = e instanceof Konec_behu ? e.stav : String(e);
        }
        return r;
    });
    const ocekavane = {
        write_fd0: 8, write_fd3: 8, write_fd2: [0, 2, '2,ab'], write_mimo: 21,
        seek_fd1: 70, seek_fd7: 8,
        fdstat: [[0, 2, true], [0, 2, true], [0, 2, true]], fdstat_fd3: 8,
        cas: [0, true], monotonni: 0, cas_hodiny9: 28, cteni_fd1: 8,
        cteni: [[0, 'xy'], [0, 'z'], [0, '']], cteni_pozdeji: [0, '7\n'],
        close: [0, 8, 8, 8], exit: 3,
    };
    const spatne = Object.keys(ocekavane)
        .filter((k) => JSON.stringify(vysledky[k]) !== JSON.stringify(ocekavane[k]))
        .map((k) => `${k}: ${JSON.stringify(vysledky[k])}, expected ${JSON.stringify(ocekavane[k])}`);
    over(spatne.length === 0, spatne.join('; '));
    page.po();
});

// ---- run ----

let selhane = 0;
try {
    for (const { nazev, telo, jen } of pripady) {
        if (jen && jen !== druh) {
            continue;
        }
        try {
            await telo();
            console.log(`ok     ${druh}: ${nazev}`);
        } catch (chyba) {
            selhane++;
            const zprava = chyba instanceof Selhani ? chyba.message : chyba.stack;
            console.log(`FAILED ${druh}: ${nazev}: ${zprava}`);
        } finally {
            for (const p of await prohlizec.pages()) {
                if (p.url() !== 'about:blank') {
                    await p.close();
                }
            }
        }
    }
    if (!snimek_hotov) {
        selhane++;
        console.log(`FAILED ${druh}: screenshot: ${volby.screenshot} was not written`);
    }
} finally {
    await prohlizec.close();
    rmSync(slozka, { recursive: true, force: true });
}
process.exit(selhane === 0 ? 0 : 1);
