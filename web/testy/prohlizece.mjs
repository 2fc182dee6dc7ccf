// The page in a real browser engine, used as a person uses it: every case of pripady.mjs, key by
// key, pasting, tapping, each a test of Node's own runner (node:test), which filters, times and
// reports them.
//   node [--test-name-pattern=REGEX] web/testy/prohlizece.mjs
//        --engine chromium|firefox|webkitgtk|wpe --page PAGE.html [--screenshot OUT.png]
//        [--executable PATH] [--modules NODE_MODULES] [--time-limit SECONDS]
// --screenshot is where the screenshot of a finished run goes, and OUT-telefon.png the phone's;
// each is replaced only by a case that takes it (without the option they go to a folder of the
// run's, removed at its end). --executable is the browser (chromium, firefox) or the WebDriver
// server (webkitgtk, wpe); --modules the node_modules folder holding puppeteer-core and
// selenium-webdriver (default: $NAHODNE_POLE_NODE_MODULES). Exits 0 when every case passes, 1
// when one fails or the engine cannot start, 2 on a wrong command line, 77 (ctest's skip) when
// the engine or its driver's package is not installed.
import {
    copyFileSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync,
} from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';
import { parseArgs } from 'node:util';
import { Chybi_balicek, nacti_balicek } from '../ovladace/balicky.mjs';
import { do_hlavy } from '../ovladace/hlava.mjs';
import { Zaseknuti, s_lhutou, spi } from '../ovladace/lhuty.mjs';
import { motory, najdi_motor } from '../ovladace/motory.mjs';
import { spust_prohlizec } from '../ovladace/prohlizec.mjs';
import { po_snimcich } from '../ovladace/v_strance.mjs';
import { Selhani, over } from './kontroly.mjs';
import { pripady } from './pripady.mjs';
import * as texty from './texty.mjs';

const preskoceno = 77;
const { values: volby } = parseArgs({
    options: {
        engine: { type: 'string' },
        page: { type: 'string' },
        screenshot: { type: 'string' },
        executable: { type: 'string' },
        modules: { type: 'string', default: process.env.NAHODNE_POLE_NODE_MODULES },
        'time-limit': { type: 'string', default: '240' },
    },
});
const lhuta_motoru = Number(volby['time-limit']) * 1000;
if (!(volby.engine in motory) || !volby.page || volby.screenshot === ''
    || !(lhuta_motoru > 0)) {
    console.error('usage: node [--test-name-pattern=REGEX] web/testy/prohlizece.mjs --engine '
                  + `${Object.keys(motory).join('|')} --page PAGE.html [--screenshot OUT.png] `
                  + '[--executable PATH] [--modules NODE_MODULES] [--time-limit SECONDS]');
    process.exit(2);
}
const druh = volby.engine;
const jmeno = `prohlizece.mjs: ${druh}`;
if (!existsSync(volby.page)) {
    console.error(`${jmeno}: ${volby.page}: no such file`);
    process.exit(2);
}
const cesta = volby.executable ?? najdi_motor(druh);
if (cesta === null) {
    console.log(`skipped: ${druh} is not installed (Debian: ${motory[druh].baliky})`);
    process.exit(preskoceno);
}
try {
    nacti_balicek(motory[druh].ovladac === 'puppeteer' ? 'puppeteer-core' : 'selenium-webdriver',
                  volby.modules);
} catch (chyba) {
    if (chyba instanceof Chybi_balicek) {
        console.log(`skipped: ${chyba.message}`);
        process.exit(preskoceno);
    }
    throw chyba;
}
const stranka = readFileSync(volby.page, 'utf8');

// The screenshots: an earlier run's stay until a case takes its own, as a run of some cases alone
// may not come to them; the last test checks that this run wrote both, so that an earlier run's
// cannot pass for this one's.
const slozka_snimku = volby.screenshot === undefined
    ? mkdtempSync(path.join(tmpdir(), 'nahodne_pole-snimky-')) : null;
const snimek = volby.screenshot ?? path.join(slozka_snimku, `${druh}.png`);
const snimek_telefonu = snimek.replace(/(\.png)?$/, '-telefon.png');
const zapsane_snimky = new Set();
// The page's calls, its screenshot taken once the next frame is drawn (WebKitGTK once gave the
// previous frame's picture without that) and recorded as written.
const se_zapisem_snimku = (s) => ({
    ...s,
    async snimek(soubor) {
        await po_snimcich(s);
        await s.snimek(soubor);
        zapsane_snimky.add(soubor);
    },
});

// Put at the start of the page's <head> in a copy: what WebDriver cannot record from outside,
// recorded the same way in every engine. Resource timing lists every request but the page's
// own, which is the navigation entry.
function zaznamnik() {
    const zaznam = { chyby: [], stavy: [] };
    window.zaznam_testu = zaznam;
    // Every text the status line shows or is named by, from the page's own HTML on.
    document.addEventListener('DOMContentLoaded', () => {
        const stav = document.getElementById('stav');
        if (stav === null) {
            return;
        }
        // The line is empty until the page's own script fills it.
        const zapis = () => {
            for (const text of [stav.textContent, stav.getAttribute('aria-label') ?? '']) {
                if (text !== '' && !zaznam.stavy.includes(text)) {
                    zaznam.stavy.push(text);
                }
            }
        };
        zapis();
        new MutationObserver(zapis).observe(stav, {
            attributes: true, characterData: true, childList: true, subtree: true,
        });
    }, { capture: true, once: true });
    // In the capture phase, to see a subresource that fails to load as well.
    window.addEventListener('error', (u) => {
        zaznam.chyby.push(u instanceof ErrorEvent ? `page error: ${u.message}`
            : `failed to load ${u.target?.src ?? u.target?.href ?? u.target?.nodeName}`);
    }, true);
    window.addEventListener('unhandledrejection', (u) => {
        zaznam.chyby.push(`unhandled rejection: ${u.reason?.message ?? u.reason}`);
    });
    const puvodni = console.error;
    console.error = function (...argumenty) {
        zaznam.chyby.push(`console error: ${argumenty.map(String).join(' ')}`);
        return puvodni.apply(this, argumenty);
    };
}

function se_zaznamnikem(pred) {
    const skript = [`(${zaznamnik})();`];
    if (pred) {
        const [fn, ...args] = pred;
        skript.push(`(${fn})(...${JSON.stringify(args)});`);
    }
    const s_nim = do_hlavy(stranka, skript.join('\n'));
    if (s_nim === null) {
        throw new Error(`${volby.page} has no <head>`);
    }
    return s_nim;
}

// A frame whose scripting is off, as a browser with JavaScript switched off has it; of the same
// origin, so that the page around it can look inside.
const ramec_bez_skriptu = '<!DOCTYPE html>\n<html><head><meta charset="utf-8"><title>ramec</title>'
    + '<link rel="icon" href="data:,"></head><body><iframe id="ramec" sandbox="allow-same-origin" '
    + 'width="800" height="600" src="/nahodne_pole.html"></iframe></body></html>\n';

const bez_zaznamniku = (pripad) => pripad.cista || pripad.bez_skriptu;

// The page as a case wants it, alone in an empty folder or served over HTTP; yields its address
// and what to check and remove afterwards.
async function priprav(pripad) {
    const obsah = bez_zaznamniku(pripad) ? stranka : se_zaznamnikem(pripad.pred);
    if (pripad.pres_http || pripad.bez_skriptu) {
        // In the order they are asked for.
        const dokumenty = pripad.bez_skriptu
            ? { '/ramec.html': ramec_bez_skriptu, '/nahodne_pole.html': obsah }
            : { '/nahodne_pole.html': obsah };
        const cekane = Object.keys(dokumenty);
        const cesty = [];
        const server = createServer((pozadavek, odpoved) => {
            cesty.push(pozadavek.url);
            if (Object.hasOwn(dokumenty, pozadavek.url)) {
                odpoved.writeHead(200, { 'content-type': 'text/html; charset=utf-8' })
                    .end(dokumenty[pozadavek.url]);
            } else {
                odpoved.writeHead(404).end();
            }
        });
        await new Promise((hotovo) => server.listen(0, '127.0.0.1', hotovo));
        return {
            adresa: `http://127.0.0.1:${server.address().port}${cekane[0]}`,
            // The server's own log, after the page is closed: every request, favicon included.
            async over_po_zavreni() {
                // Time for a request sent as the page goes, such as a beacon, to arrive.
                await spi(200);
                over(cesty.join() === cekane.join(), `server requests ${JSON.stringify(cesty)}, `
                     + `expected ${JSON.stringify(cekane)}`);
            },
            uklid: () => new Promise((hotovo) => {
                server.close(hotovo);
                // A browser keeps its connection open, which close() would wait for.
                server.closeAllConnections();
            }),
        };
    }
    const slozka = mkdtempSync(path.join(tmpdir(), 'nahodne_pole-stranka-'));
    const soubor = path.join(slozka, 'nahodne_pole.html');
    if (pripad.cista) {
        copyFileSync(volby.page, soubor);
    } else {
        writeFileSync(soubor, obsah);
    }
    return {
        adresa: pathToFileURL(soubor).href,
        async over_po_zavreni() {},
        uklid: () => rmSync(slozka, { recursive: true, force: true }),
    };
}

// The status line's words, as the tests know them.
const stavy = [texty.nacitani, texty.bezi, new RegExp(`^${texty.vzor(texty.stav_konce, '\\d+')}$`),
               new RegExp(`^${texty.vzor(texty.selhani, '\\S.*')}$`)];

// What the recorder holds at the end of a case.
async function over_zaznam(s) {
    const z = await s.vyhodnot(() => ({
        chyby: window.zaznam_testu?.chyby ?? null,
        stavy: window.zaznam_testu?.stavy ?? [],
        navigace: performance.getEntriesByType('navigation').length,
        jine: performance.getEntriesByType('resource').map((p) => p.name),
    }));
    over(z.chyby !== null, 'the recorder did not run');
    // The page's own request seen shows that the record works (Firefox names it "document").
    over(z.navigace === 1, `the page's own request not recorded (${z.navigace} navigations)`);
    const cizi = z.jine.filter((u) => !u.startsWith('data:'));
    over(cizi.length === 0, `requests outside the page: ${cizi.join(', ')}`);
    over(z.chyby.length === 0, z.chyby.join('; '));
    const nezname = z.stavy.filter((t) => !stavy.some((v) => (typeof v === 'string' ? v === t
        : v.test(t))));
    over(nezname.length === 0, `the status line showed or was named ${JSON.stringify(nezname)}`);
}

// One engine for all the cases, started again after a case that hung, since its driver may still
// be busy with it. The engine's time counts from its start: all of it must end within ctest's.
let prohlizec = null;
let zaseknuty = false;
let zacatek = 0;
async function spust() {
    prohlizec = await spust_prohlizec(druh, { cesta, moduly: volby.modules });
    zaseknuty = false;
}
async function zavri() {
    const p = prohlizec;
    prohlizec = null;
    await p?.zavri().catch((chyba) => console.log(`note ${druh}: closing: ${chyba.message}`));
}

before(async () => {
    zacatek = Date.now();
    await spust();
    console.log(`engine ${druh}: ${prohlizec.verze}`);
});
after(async () => {
    await zavri();
    if (slozka_snimku !== null) {
        rmSync(slozka_snimku, { recursive: true, force: true });
    }
});

// A case is stopped after this, and by the runner a little later, should it hang before.
const lhuta_pripadu = 60000;

// Yields the time the engine has left for a case.
async function pripravene_motory() {
    const zbyva = lhuta_motoru - (Date.now() - zacatek);
    if (zbyva <= 0) {
        throw new Selhani(`not run: the engine's ${lhuta_motoru / 1000} s ran out`);
    }
    if (zaseknuty) {
        await zavri();
        await spust();
    }
    return zbyva;
}

async function proved(pripad, t) {
    const zbyva = await pripravene_motory();
    const stranka_pripadu = await priprav(pripad);
    let s = null;
    try {
        const poznamka = await s_lhutou((async () => {
            s = await prohlizec.otevri(stranka_pripadu.adresa,
                                       { na_telefonu: pripad.na_telefonu, okno: pripad.okno });
            const vysledek = await pripad.telo({
                s: se_zapisem_snimku(s), prohlizec, snimek, snimek_telefonu,
            });
            if (!bez_zaznamniku(pripad)) {
                await over_zaznam(s);
            }
            await s.zavri();
            s = null;
            await stranka_pripadu.over_po_zavreni();
            return vysledek;
        })(), Math.min(lhuta_pripadu, zbyva), 'the case');
        if (poznamka) {
            t.diagnostic(poznamka);
        }
    } catch (chyba) {
        if (chyba instanceof Zaseknuti) {
            zaseknuty = true;
        } else {
            await s?.zavri().catch(() => {});
        }
        throw chyba;
    } finally {
        await stranka_pripadu.uklid();
    }
}

for (const pripad of pripady) {
    test(pripad.nazev, { timeout: lhuta_pripadu + 5000 }, (t) => {
        // The runner aborts the signal once a test is over, too.
        let hotovo = false;
        t.signal.addEventListener('abort', () => {
            zaseknuty ||= !hotovo;
        });
        return proved(pripad, t).finally(() => {
            hotovo = true;
        });
    });
}

test('oba snimky obrazovky zapsany', () => {
    for (const soubor of [snimek, snimek_telefonu]) {
        over(zapsane_snimky.has(soubor), `${soubor} was not written by this run`
             + `${existsSync(soubor) ? ' (the one there is an earlier run\'s)' : ''}`);
    }
});
