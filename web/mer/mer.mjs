// The page's cost to a user, in each browser engine: the sizes of the page and the module; the
// time from opening the page to its first prompt on screen, beside an empty page and the page
// with a script that only compiles and instantiates its module; and the page's work on a report
// of 100 rows, from the Enter on the bounds to the last row in the log, beside a page that only
// appends the same rows. The other pages are made from the built page (stranky.mjs) and loaded
// in the same run, so that each target is a ratio of two times taken side by side. Each engine is
// started S times (3), and S more while a verdict is unsteady, up to 4S; each start loads the pages
// in turn, round by round, N rounds (7), then makes 6 reports in each of the two pages, in turn,
// then loads the compile-only page and the page twice each with marks of where their time goes
// (the split it prints). Prints a table and exits 0 when every target below is met, 1 when one is
// missed, 3 when none is missed but one is unsteady (its interval still holds its bar after 4S
// starts: not judged), 2 when it cannot measure.
//   node web/mer/mer.mjs --page PAGE.html --module MODULE.wasm [--engines chromium,firefox,...]
//        [--runs N] [--starts S] [--modules NODE_MODULES]
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import os, { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';
import {
    mer_dokud_nejiste, posud, posud_nacteni, posud_zpravu, rozdel, stred, zaroven,
} from './soud.mjs';
import { stranky_mereni, useky } from './stranky.mjs';
import { motory, najdi_motor } from '../ovladace/motory.mjs';
import { spust_prohlizec } from '../ovladace/prohlizec.mjs';
import { cekej } from '../ovladace/v_strance.mjs';

// The targets.
const cil = {
    stranka_kib: 100,
    modul_kib: 40,
    // The first prompt within this many times the empty page's time to its first frame...
    k_prazdne: 1.2,
    // ...or within this many times the compile-only page's, which allows more where compiling
    // the module alone takes longer than the empty page.
    ke_kompilaci: 1.1,
    // The page's own work from the Enter on the bounds to the report's last row within this many
    // times that of a page that only appends the same rows, as the page's log holds them; the
    // report must be whole and in view at the first frame after that Enter. The page's work is
    // the program's run, its output decoded, and the rows built by script: 3.4 to 4.8 times the
    // appending page's in the four engines on a quiet machine (4 to 4.8 ms, where the bar before
    // this ratio was 5 ms). The appending page takes about 1 ms, the step of the clock in Firefox
    // and WebKit, so there this ratio is coarse.
    k_zapisu: 5,
};

const { values: volby } = parseArgs({
    options: {
        page: { type: 'string' },
        module: { type: 'string' },
        engines: { type: 'string', default: Object.keys(motory).join(',') },
        runs: { type: 'string', default: '7' },
        starts: { type: 'string', default: '3' },
        modules: { type: 'string', default: process.env.NAHODNE_POLE_NODE_MODULES },
    },
});
const behu = Number(volby.runs);
const startu = Number(volby.starts);
const zprav = 6;
const rozkladu = 2;
const motory_mereni = volby.engines.split(',');
if (!volby.page || !volby.module || !(behu >= 1) || !(startu >= 1)
    || !motory_mereni.every((m) => m in motory)) {
    console.error('usage: node web/mer/mer.mjs --page PAGE.html --module MODULE.wasm '
                  + `[--engines ${Object.keys(motory).join(',')}] [--runs N] [--starts S] `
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

// What the program writes for a report of 100 rows, under Node: the appending page's prompts.
const spoustec = fileURLToPath(new URL('../spoustec.mjs', import.meta.url));
let vystup_programu;
try {
    vystup_programu = execFileSync(process.execPath, [
        '--no-warnings', '--experimental-wasi-unstable-preview1', spoustec, volby.module,
    ], { input: '100\n1 9\n', encoding: 'utf8' });
} catch (chyba) {
    console.error(`mer.mjs: ${volby.module} under Node: ${chyba.message}`);
    process.exit(2);
}
const obsahy = stranky_mereni(readFileSync(volby.page, 'utf8'), vystup_programu);
if (typeof obsahy === 'string') {
    console.error(`mer.mjs: ${volby.page} ${obsahy}`);
    process.exit(2);
}

const slozka = mkdtempSync(path.join(tmpdir(), 'nahodne_pole-mer-'));
const adresy = {};
for (const [nazev, obsah] of Object.entries(obsahy)) {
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

// The work on a report of 100 rows in the page at `adresa`: ms from the Enter on the bounds to
// its last row in the log, whether it was whole and in view at the first frame after it, and the
// log after the echo of the bounds as HTML. `html` is that of the page's log for the page that
// only appends it.
async function zprava_sta(prohlizec, adresa, html = null) {
    const s = await prohlizec.otevri(adresa);
    try {
        const vyzva = (t) => cekej(s, (x) => document.getElementById('vystup').textContent
            .endsWith(x), [t]);
        if (!await vyzva('Zadej pocet prvku!\n')
            || !await cekej(s, () => document.activeElement?.id === 'radek')) {
            throw new Error('no first prompt with the reply field focused');
        }
        if (html !== null) {
            await s.vyhodnot((h) => {
                window.zprava_html = h;
            }, html);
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
        const log = await s.vyhodnot(() => {
            const bloky = [...document.getElementById('vystup').children];
            const echo = bloky.findIndex((b) => b.textContent === '1 9\n');
            return bloky.slice(echo + 1).map((b) => b.outerHTML).join('');
        });
        return {
            prace: m.posledni - m.enter,
            vcas: m.snimek.snimek === m.prvni_snimek && m.snimek.radku === 100 && m.snimek.videt,
            log,
        };
    } finally {
        await s.zavri();
    }
}

// A report in the page and one in the page that only appends its rows as the page's log held
// them (`log`), in turn.
async function dvojice_zprav(prohlizec, i, log) {
    const dvojice = {};
    for (const nazev of i % 2 === 0 ? ['stranka', 'zapis'] : ['zapis', 'stranka']) {
        dvojice[nazev] = await zprava_sta(prohlizec, adresy[nazev], nazev === 'zapis' ? log : null);
    }
    return {
        stranka: dvojice.stranka.prace, zapis: dvojice.zapis.prace, vcas: dvojice.stranka.vcas,
    };
}

// The marks of one load of a page with the split's wrappers.
async function rozklad_nacteni(prohlizec, adresa) {
    const s = await prohlizec.otevri(adresa);
    try {
        const znacky = await cekej(s, () => window.mereni?.zobrazeno !== undefined
            && { ...window.rozklad, zobrazeno: window.mereni.zobrazeno });
        if (znacky === null) {
            throw new Error(`${adresa}: not shown in 10 s`);
        }
        return znacky;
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

const zatez = () => os.loadavg()[0].toFixed(1);

// One start of the engine: two rounds unmeasured (the first loads of anything are slower), then
// its rounds and reports, each a group of its own, then the loads that split the time.
async function start_motoru(druh, { kola, zpravy, rozklady }) {
    const prohlizec = await spust_prohlizec(druh, { moduly: volby.modules });
    try {
        for (let i = 0; i < 2; i++) {
            await kolo(prohlizec, i);
        }
        const k = [];
        for (let i = 0; i < behu; i++) {
            k.push(await kolo(prohlizec, i));
        }
        // One report unmeasured, for the log that the appending page appends.
        const { log } = await zprava_sta(prohlizec, adresy.stranka);
        const z = [];
        for (let i = 0; i < zprav; i++) {
            z.push(await dvojice_zprav(prohlizec, i, log));
        }
        for (let i = 0; i < rozkladu; i++) {
            for (const nazev of ['kompilace', 'stranka']) {
                rozklady[nazev].push(await rozklad_nacteni(prohlizec, adresy[`${nazev}_rozklad`]));
            }
        }
        kola.push(k);
        zpravy.push(z);
        return prohlizec.verze;
    } finally {
        await prohlizec.zavri();
    }
}

// An engine started several times, and more while a target is unsteady; with the machine's load
// average as it began and ended.
async function mer_motor(druh) {
    const zatez_na_zacatku = zatez();
    const mereni = { kola: [], zpravy: [], rozklady: { kompilace: [], stranka: [] } };
    let verze;
    const { soud } = await mer_dokud_nejiste(async (n) => {
        for (let i = 0; i < n; i++) {
            verze = await start_motoru(druh, mereni);
        }
        return mereni.kola;
    }, () => {
        const nacteni = posud_nacteni(mereni.kola, cil);
        const zprava = posud_zpravu(mereni.zpravy, cil);
        const nejiste = [nacteni.verdikt, zprava.verdikt].includes('unsteady');
        return { nacteni, zprava, verdikt: nejiste ? 'unsteady' : 'judged' };
    }, { zacatek: startu, davka: startu, nejvic: 4 * startu });
    return {
        druh, verze, starty: mereni.kola.length, kola: mereni.kola.flat(),
        zpravy: mereni.zpravy.flat(), rozklady: mereni.rozklady, nacteni: soud.nacteni,
        zprava: soud.zprava, zatez: `${zatez_na_zacatku}-${zatez()}`,
    };
}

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
            + 'middle half of the rounds (each page once a round); report of 100 rows: ms from the '
            + 'Enter to its last row in the page and in the page that only appends the rows, mean '
            + 'of the middle half; ratios with their 95 % interval');
console.log(['engine'.padEnd(11), 'starts'.padEnd(7), 'rounds'.padEnd(7), 'empty'.padEnd(7),
             'compile'.padEnd(8), 'page'.padEnd(7), 'page/empty'.padEnd(16),
             'page/compile'.padEnd(16), 'report'.padEnd(7), 'append'.padEnd(7),
             'report/append'.padEnd(19), 'first frame'.padEnd(12), 'load'.padEnd(10),
             ''].join(''));
for (const { druh, verze, starty, kola, zpravy, nacteni, zprava, zatez: z } of vysledky) {
    const [p, k, s] = stranky.map((nazev) => stred(kola.map((kolo) => kolo[nazev])));
    const verdikt = zaroven(nacteni.verdikt, zprava.verdikt);
    console.log([druh.padEnd(11), String(starty).padEnd(7), String(kola.length).padEnd(7),
                 ms(p).padEnd(7), ms(k).padEnd(8), ms(s).padEnd(7),
                 s_intervalem(nacteni.k_prazdne, 2).padEnd(16),
                 s_intervalem(nacteni.ke_kompilaci, 2).padEnd(16),
                 ms(zprava.stranka).padEnd(7), ms(zprava.zapis).padEnd(7),
                 `${s_intervalem(zprava.k_zapisu, 2)} (${zpravy.length})`.padEnd(19),
                 (zprava.vcas ? 'whole' : 'NOT WHOLE').padEnd(12), z.padEnd(10), slovo[verdikt],
                 `  ${verze}`].join(''));
    zapis(nacteni.verdikt, `${druh}: first prompt ${ms(s)} ms, beside ${ms(p)} empty and `
          + `${ms(k)} compile-only`);
    zapis(posud(zprava.k_zapisu.interval, cil.k_zapisu), `${druh}: the report `
          + `${zprava.k_zapisu.odhad.toFixed(2)}x the page that only appends its rows`);
    zapis(zprava.vcas ? 'ok' : 'missed',
          `${druh}: the report not whole and in view at the first frame after the Enter`);
}

// Where the first prompt's time goes, beside the compile-only page's.
console.log(`\nsplit of the time to the first frame (loads apart from the rounds, with wrappers `
            + `that cost a little): ms from the mark before, in the order they came; `
            + `${rozkladu} loads of each page a start`);
for (const { druh, rozklady } of vysledky) {
    for (const [nazev, nacteni] of [['compile-only', rozklady.kompilace],
                                    ['page', rozklady.stranka]]) {
        const casti = rozdel(nacteni).map(({ znacka, usek }) => `${useky[znacka] ?? znacka} `
                                            + `${ms(usek)}`);
        console.log(`${druh.padEnd(11)}${nazev.padEnd(14)}${casti.join(', ')}`);
    }
}

console.log(`\ntargets: page <= ${cil.stranka_kib} KiB, module <= ${cil.modul_kib} KiB; first `
            + `prompt <= ${cil.k_prazdne}x the empty page or <= ${cil.ke_kompilaci}x the `
            + `compile-only page; the report's work <= ${cil.k_zapisu}x the page that only `
            + 'appends its rows, the report whole and in view at the first frame after the Enter. '
            + 'A target is judged only when its whole interval is on one side of its bar.');
console.log(`load: the machine's load average as the engine began and ended, on `
            + `${os.cpus().length} cores`);
if (minuly.length > 0) {
    console.log(`missed: ${minuly.join('; ')}`);
}
if (nejiste.length > 0) {
    console.log(`unsteady, not judged: ${nejiste.join('; ')}`);
}
process.exitCode = { ok: 0, missed: 1, unsteady: 3 }[zaroven(...verdikty)];
