// The page's cost to a user, in each browser engine: the sizes of the page and the module; the
// time from opening the page to its first prompt on screen, beside the least a page can do to show
// that prompt (the run-only page: the module run to its first read, its output put into the log
// as text), with an empty page and a page that only compiles and instantiates the module beside
// them; and the page's work on a report of 100 rows, from the Enter on the bounds to the last row
// in the log, beside a page that only appends the same rows. The other pages are made from the
// built page (stranky.mjs) and loaded in the same run, so that each target is a ratio of two times
// taken side by side. Each engine is started S times (3), and S more while a verdict is unsteady,
// up to 4S; each start (mereni.mjs) loads the pages in turn, round by round, N rounds (7), then
// makes 6 reports in each of the two pages, in turn, then loads the compile-only page, the
// run-only page and the page twice each with marks of where their time goes (the split it
// prints). Prints a table (tabulka.mjs) and exits 0 when every target below is met, 1 when one is
// missed, 3 when none is missed but one is unsteady (its interval still holds its bar after 4S
// starts: not judged), 2 when it cannot measure.
//   node web/mer/mer.mjs --page PAGE.html --module MODULE.wasm [--engines chromium,firefox,...]
//        [--runs N] [--starts S] [--modules NODE_MODULES]
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import os, { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';
import { motory, najdi_motor } from '../ovladace/motory.mjs';
import { start_motoru, stranky_rozkladu } from './mereni.mjs';
import { mer_dokud_nejiste, posud_nacteni, posud_zpravu } from './soud.mjs';
import { stranky_mereni, zprava_mereni } from './stranky.mjs';
import { vypis } from './tabulka.mjs';

// The size budget's one home is web/rozpocet.cmake, which ctest's web_rozpocet runs: its limits
// in bytes, as KiB here.
const rozpocet = readFileSync(fileURLToPath(new URL('../rozpocet.cmake', import.meta.url)), 'utf8');
const limit_kib = (co) => Number(new RegExp(`^set\\(limit_${co} (\\d+)\\)`, 'm')
    .exec(rozpocet)[1]) / 1024;

// The targets.
const cil = {
    stranka_kib: limit_kib('STRANKA'),
    modul_kib: limit_kib('MODUL'),
    // The first prompt within this many times the run-only page's time to its first frame: the
    // page's own code (its console, its log, the focus) may add a tenth to what showing the
    // program's first prompt takes at the least.
    ke_behu: 1.1,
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

// What the program writes for the benchmark's report, under Node: the appending page's prompts.
const spoustec = fileURLToPath(new URL('../spoustec.mjs', import.meta.url));
let vystup_programu;
try {
    vystup_programu = execFileSync(process.execPath, [
        '--no-warnings', '--experimental-wasi-unstable-preview1', spoustec, volby.module,
    ], { input: `${zprava_mereni.radku}\n${zprava_mereni.meze}\n`, encoding: 'utf8' });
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

const zatez = () => os.loadavg()[0].toFixed(1);

// An engine started several times, and more while a target is unsteady; with the machine's load
// average as it began and ended.
async function mer_motor(druh) {
    const zatez_na_zacatku = zatez();
    const mereni = {
        kola: [], zpravy: [],
        rozklady: Object.fromEntries(stranky_rozkladu.map((nazev) => [nazev, []])),
    };
    const jak = { adresy, moduly: volby.modules, kol: behu, zprav, rozkladu };
    let verze;
    const { soud } = await mer_dokud_nejiste(async (n) => {
        for (let i = 0; i < n; i++) {
            verze = await start_motoru(druh, jak, mereni);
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

process.exitCode = { ok: 0, missed: 1, unsteady: 3 }[vypis(vysledky, {
    cil, rozkladu, soubory: { page: volby.page, module: volby.module },
})];
