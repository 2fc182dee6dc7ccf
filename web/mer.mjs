// The page's cost to a user, in each browser engine: the sizes of the page and the module; the
// time from opening the page to its first prompt on screen, beside an empty page and the page
// with a script that only compiles and instantiates its module, opened the same way in the same
// run; and a report of 100 rows, from the Enter on the bounds to the last row in view. The pages
// load in turn, round by round, N rounds (21) and N more while a verdict is unsteady, up to M
// (4N); 11 reports, and 11 more likewise, up to 44. Prints a table and exits 0 when every target
// below is met, 1 when one is missed, 3 when none is missed but one is unsteady (its interval
// still holds its bar after M rounds: not judged), 2 when it cannot measure.
//   node web/mer.mjs --page PAGE.html --module MODULE.wasm [--engines chromium,firefox,...]
//        [--runs N] [--max-runs M] [--modules NODE_MODULES]
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import os, { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';
import {
    mer_dokud_nejiste, posud, posud_nacteni, posud_zpravu, stred, zaroven,
} from './mer_soud.mjs';
import { cekej, do_hlavy, motory, najdi_motor, spust_prohlizec } from './testy/ovladace.mjs';

// The targets.
const cil = {
    stranka_kib: 100,
    modul_kib: 40,
    // The first prompt within this many times the empty page's time to its first frame...
    k_prazdne: 1.2,
    // ...or within this many times the compile-only page's, which allows more where compiling
    // the module alone takes longer than the empty page.
    ke_kompilaci: 1.1,
    // The page's own work from the Enter on the bounds to the report's last row, in ms; the
    // report must be whole and in view at the first frame after that Enter.
    prace_ms: 5,
};

const { values: volby } = parseArgs({
    options: {
        page: { type: 'string' },
        module: { type: 'string' },
        engines: { type: 'string', default: Object.keys(motory).join(',') },
        runs: { type: 'string', default: '21' },
        'max-runs': { type: 'string' },
        modules: { type: 'string', default: process.env.NAHODNE_POLE_NODE_MODULES },
    },
});
const behu = Number(volby.runs);
const nejvic_behu = Number(volby['max-runs'] ?? 4 * behu);
const zprav = 11;
const motory_mereni = volby.engines.split(',');
if (!volby.page || !volby.module || !(behu >= 1) || !(nejvic_behu >= behu)
    || !motory_mereni.every((m) => m in motory)) {
    console.error('usage: node web/mer.mjs --page PAGE.html --module MODULE.wasm '
                  + `[--engines ${Object.keys(motory).join(',')}] [--runs N] [--max-runs M] `
                  + '[--modules NODE_MODULES]');
    process.exit(2);
}
for (const soubor of [volby.page, volby.module]) {
    if (!existsSync(soubor)) {
        console.error(`mer.mjs: ${soubor}: no such file`);
        process.exit(2);
    }
}
const chybejici = motory_mereni.filter((m) => najdi_motor(m) === null);
if (chybejici.length > 0) {
    console.error(`mer.mjs: not installed: ${chybejici.map((m) => `${m} (Debian: `
                  + `${motory[m].baliky})`).join(', ')}; or choose with --engines`);
    process.exit(2);
}

// Put first into each page's <head>: marks, in performance.now() from the start of navigation,
// the first animation frame after the page is ready (the empty page: parsed; the compile-only
// page: the module instantiated; the program's page: the first prompt in the console), and, for
// the Enter on the bounds, the time the report's last row came and what the first frame after
// that Enter saw.
function znacka() {
    const mereni = {};
    window.mereni = mereni;
    const po_snimku = () => requestAnimationFrame(() => {
        mereni.zobrazeno = performance.now();
    });
    window.pripraveno = po_snimku;
    document.addEventListener('DOMContentLoaded', () => {
        const vystup = document.getElementById('vystup');
        if (vystup === null) {
            if (document.getElementById('modul') === null) {
                po_snimku();
            }
            return;
        }
        const radku = () => (vystup.textContent.split('Neserazene Serazene\n')[1] ?? '')
            .split('\n').length - 1;
        // The first prompt may be in before the document has finished loading.
        const vyzva = () => {
            if (!mereni.ceka && vystup.textContent.includes('Zadej pocet')) {
                mereni.ceka = true;
                po_snimku();
            }
        };
        vyzva();
        new MutationObserver(() => {
            vyzva();
            if (mereni.enter !== undefined && mereni.posledni === undefined && radku() === 100) {
                mereni.posledni = performance.now();
                // Called after the page's own callbacks of the same frame, if it has any.
                requestAnimationFrame((snimek) => {
                    const dole = vystup.getBoundingClientRect().bottom;
                    mereni.snimek = {
                        snimek, radku: radku(), videt: dole <= window.innerHeight + 1 && dole > 0,
                    };
                });
            }
        }).observe(vystup, { childList: true, characterData: true, subtree: true });
        // Before the page's own handler, which is on the field.
        window.addEventListener('keydown', (udalost) => {
            if (udalost.key === 'Enter' && vystup.textContent.endsWith('Zadej dolni a horni mez!\n')
                && mereni.enter === undefined) {
                mereni.enter = performance.now();
                requestAnimationFrame((snimek) => {
                    mereni.prvni_snimek = snimek;
                });
            }
        }, true);
    });
}

const html = readFileSync(volby.page, 'utf8');
const s_znackou = (text) => do_hlavy(text, `(${znacka})();`);
const prazdna = s_znackou('<!DOCTYPE html>\n<html lang="cs">\n<head>\n<meta charset="utf-8">\n'
                          + '<title>prazdna</title>\n<link rel="icon" href="data:,">\n</head>\n'
                          + '<body>\n<p>prazdna</p>\n</body>\n</html>\n');
// The page itself, its document, styles and module, with a script that only decodes the module,
// compiles and instantiates it as the page does (at once where the engine allows it), with imports
// that do nothing, and waits for the document: what the engine must do before any prompt could
// show, so that the ratio to it is what the page's own code costs.
const modul_a_skript = /(<script id="modul"[^>]*>[^<]*<\/script>\s*)<script>[^]*?<\/script>/;
const jen_kompilace = html.replace(modul_a_skript, (_, modul) => `${modul}<script>\n(${async () => {
        const text = atob(document.getElementById('modul').textContent.trim());
        const bajty = new Uint8Array(text.length);
        for (let i = 0; i < text.length; i++) {
            bajty[i] = text.charCodeAt(i);
        }
        const nebo_pozdeji = (hned, pozdeji) => {
            try {
                return hned();
            } catch (chyba) {
                if (chyba instanceof RangeError) {
                    return pozdeji();
                }
                throw chyba;
            }
        };
        const modul = await nebo_pozdeji(() => new WebAssembly.Module(bajty),
                                         () => WebAssembly.compile(bajty));
        const nic = {};
        for (const { name } of WebAssembly.Module.imports(modul)) {
            nic[name] = () => 0;
        }
        const importy = { wasi_snapshot_preview1: nic };
        await nebo_pozdeji(() => new WebAssembly.Instance(modul, importy),
                           () => WebAssembly.instantiate(modul, importy));
        if (document.readyState === 'loading') {
            await new Promise((hotovo) => document.addEventListener('DOMContentLoaded', hotovo));
        }
        window.pripraveno();
    }})();\n</script>`);
if (jen_kompilace === html) {
    console.error(`mer.mjs: ${volby.page} holds no <script id="modul"> followed by its script`);
    process.exit(2);
}
const kompilace = s_znackou(jen_kompilace);
const stranka = s_znackou(html);
if (stranka === null) {
    console.error(`mer.mjs: ${volby.page} has no <head>`);
    process.exit(2);
}

const slozka = mkdtempSync(path.join(tmpdir(), 'nahodne_pole-mer-'));
const adresy = {};
for (const [nazev, obsah] of Object.entries({ prazdna, kompilace, stranka })) {
    const soubor = path.join(slozka, `${nazev}.html`);
    writeFileSync(soubor, obsah);
    adresy[nazev] = pathToFileURL(soubor).href;
}

async function zobrazeni(prohlizec, adresa) {
    const s = await prohlizec.otevri(adresa);
    try {
        const cas = await cekej(s, () => window.mereni?.zobrazeno);
        if (cas === null) {
            throw new Error(`${adresa}: not shown in 10 s`);
        }
        return cas;
    } finally {
        await s.zavri();
    }
}

async function zprava_sta(prohlizec) {
    const s = await prohlizec.otevri(adresy.stranka);
    try {
        const vyzva = (t) => cekej(s, (x) => document.getElementById('vystup').textContent
            .endsWith(x), [t]);
        if (!await vyzva('Zadej pocet prvku!\n')) {
            throw new Error('no first prompt');
        }
        await s.pis('100');
        await s.klavesa('Enter');
        if (!await vyzva('Zadej dolni a horni mez!\n')) {
            throw new Error('no bounds prompt');
        }
        await s.pis('1 9');
        await s.klavesa('Enter');
        const m = await cekej(s, () => window.mereni.snimek && window.mereni.posledni
            && window.mereni);
        if (m === null) {
            throw new Error('the report of 100 rows did not come');
        }
        return {
            prace: m.posledni - m.enter,
            vcas: m.snimek.snimek === m.prvni_snimek && m.snimek.radku === 100 && m.snimek.videt,
        };
    } finally {
        await s.zavri();
    }
}

// One round: each page loaded once, beginning with another page each round, so that neither a
// drift of the machine's load nor the page loaded before favours one of them.
const stranky = ['prazdna', 'kompilace', 'stranka'];
async function kolo(prohlizec, poradi) {
    const casy = {};
    for (let j = 0; j < stranky.length; j++) {
        const nazev = stranky[(poradi + j) % stranky.length];
        casy[nazev] = await zobrazeni(prohlizec, adresy[nazev]);
    }
    return casy;
}

// Rounds and reports in one engine, more of each while its verdict is unsteady.
async function mer_motor(druh) {
    const prohlizec = await spust_prohlizec(druh, { moduly: volby.modules });
    try {
        // Two rounds unmeasured: the first start of anything is slower.
        for (let i = 0; i < 2; i++) {
            await kolo(prohlizec, i);
        }
        const kola = [];
        const nacteni = await mer_dokud_nejiste(async (n) => {
            for (let i = 0; i < n; i++) {
                kola.push(await kolo(prohlizec, kola.length));
            }
            return kola;
        }, (k) => posud_nacteni(k, cil), { zacatek: behu, davka: behu, nejvic: nejvic_behu });
        const zpravy = [];
        const zprava = await mer_dokud_nejiste(async (n) => {
            for (let i = 0; i < n; i++) {
                zpravy.push(await zprava_sta(prohlizec));
            }
            return zpravy;
        }, (z) => posud_zpravu(z, cil), { zacatek: zprav, davka: zprav, nejvic: 4 * zprav });
        return {
            druh, verze: prohlizec.verze, kola, zpravy, nacteni: nacteni.soud, zprava: zprava.soud,
        };
    } finally {
        await prohlizec.zavri();
    }
}

const zatez = () => os.loadavg()[0].toFixed(1);
const zatez_na_zacatku = zatez();
const vysledky = [];
try {
    for (const druh of motory_mereni) {
        vysledky.push(await mer_motor(druh));
    }
} catch (chyba) {
    console.error(`mer.mjs: ${chyba.message}`);
    process.exitCode = 2;
} finally {
    rmSync(slozka, { recursive: true, force: true });
}
if (process.exitCode === 2) {
    process.exit();
}

const verdikty = [];
const minuly = [];
const nejiste = [];
// Notes a verdict and, unless it is 'ok', what it was about.
function zapis(verdikt, co) {
    verdikty.push(verdikt);
    if (verdikt === 'missed') {
        minuly.push(co);
    } else if (verdikt === 'unsteady') {
        nejiste.push(co);
    }
}
const slovo = { ok: 'ok', missed: 'MISSED', unsteady: 'unsteady' };

const kib = (b) => `${b} B (${(b / 1024).toFixed(1)} KiB)`;
for (const [nazev, soubor, limit] of [['page', volby.page, cil.stranka_kib],
                                      ['module', volby.module, cil.modul_kib]]) {
    const velikost = statSync(soubor).size;
    const verdikt = velikost <= limit * 1024 ? 'ok' : 'missed';
    console.log(`${nazev.padEnd(8)}${kib(velikost).padEnd(22)} budget ${limit} KiB  `
                + `${slovo[verdikt]}`);
    zapis(verdikt, `${nazev} over ${limit} KiB`);
}

const ms = (x) => x.toFixed(1);
const s_intervalem = ({ odhad, interval: [dolni, horni] }, cislice) => `${odhad.toFixed(cislice)} `
    + `${dolni.toFixed(cislice)}-${horni.toFixed(cislice)}`;
console.log('\nfirst frame with the page ready, ms from the start of navigation, mean of the '
            + 'middle half of the rounds (each page once a round); ratios with their 95 % '
            + 'interval; report of 100 rows: the page\'s work in ms from the Enter, mean of the '
            + 'middle half with its interval');
console.log(['engine'.padEnd(11), 'rounds'.padEnd(7), 'empty'.padEnd(7), 'compile'.padEnd(8),
             'page'.padEnd(7), 'page/empty'.padEnd(16), 'page/compile'.padEnd(16),
             'report'.padEnd(19), 'first frame'.padEnd(12), ''].join(''));
for (const { druh, verze, kola, zpravy, nacteni, zprava } of vysledky) {
    const [p, k, s] = stranky.map((nazev) => stred(kola.map((kolo) => kolo[nazev])));
    const verdikt = zaroven(nacteni.verdikt, zprava.verdikt);
    console.log([druh.padEnd(11), String(kola.length).padEnd(7), ms(p).padEnd(7),
                 ms(k).padEnd(8), ms(s).padEnd(7), s_intervalem(nacteni.k_prazdne, 2).padEnd(16),
                 s_intervalem(nacteni.ke_kompilaci, 2).padEnd(16),
                 `${s_intervalem(zprava.prace, 1)} (${zpravy.length})`.padEnd(19),
                 (zprava.vcas ? 'whole' : 'NOT WHOLE').padEnd(12), slovo[verdikt],
                 `  ${verze}`].join(''));
    zapis(nacteni.verdikt, `${druh}: first prompt ${ms(s)} ms, beside ${ms(p)} empty and `
          + `${ms(k)} compile-only`);
    zapis(posud(zprava.prace.interval, cil.prace_ms),
          `${druh}: the page's work on the report ${ms(zprava.prace.odhad)} ms`);
    zapis(zprava.vcas ? 'ok' : 'missed',
          `${druh}: the report not whole and in view at the first frame after the Enter`);
}
console.log(`\ntargets: page <= ${cil.stranka_kib} KiB, module <= ${cil.modul_kib} KiB; first `
            + `prompt <= ${cil.k_prazdne}x the empty page or <= ${cil.ke_kompilaci}x the `
            + `compile-only page; the page's work on the report <= ${cil.prace_ms} ms, the report `
            + 'whole and in view at the first frame after the Enter. A target is judged only when '
            + 'its whole interval is on one side of its bar.');
console.log(`load average ${zatez_na_zacatku} at the start, ${zatez()} at the end, `
            + `${os.cpus().length} cores`);
if (minuly.length > 0) {
    console.log(`missed: ${minuly.join('; ')}`);
}
if (nejiste.length > 0) {
    console.log(`unsteady, not judged: ${nejiste.join('; ')}`);
}
process.exitCode = { ok: 0, missed: 1, unsteady: 3 }[zaroven(...verdikty)];
