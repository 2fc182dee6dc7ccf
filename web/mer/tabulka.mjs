// What the web benchmark prints (mer.mjs): the sizes against their budgets, a row an engine with
// its times, ratios and verdict, where the time to the first frame goes, the targets, and what
// was missed or not judged.
import { statSync } from 'node:fs';
import os from 'node:os';
import { stranky_kola } from './mereni.mjs';
import { rozdel, stred, zaroven } from './soud.mjs';
import { useky, zprava_mereni } from './stranky.mjs';

const slovo = { ok: 'ok', missed: 'MISSED', unsteady: 'unsteady' };
const kib = (b) => `${b} B (${(b / 1024).toFixed(1)} KiB)`;
const ms = (x) => x.toFixed(1);
const s_intervalem = ({ odhad, interval: [dolni, horni] }, cislice) => `${odhad.toFixed(cislice)} `
    + `${dolni.toFixed(cislice)}-${horni.toFixed(cislice)}`;

// The page's and the module's sizes, each a line; notes each verdict by `zapis`.
function vypis_velikosti(soubory, cil, zapis) {
    for (const [nazev, soubor, limit] of [['page', soubory.page, cil.stranka_kib],
                                          ['module', soubory.module, cil.modul_kib]]) {
        const velikost = statSync(soubor).size;
        const verdikt = velikost <= limit * 1024 ? 'ok' : 'missed';
        console.log(`${nazev.padEnd(8)}${kib(velikost).padEnd(22)} budget ${limit} KiB  `
                    + `${slovo[verdikt]}`);
        zapis(verdikt, `${nazev} over ${limit} KiB`);
    }
}

const sloupce = [['engine', 11], ['starts', 7], ['rounds', 7], ['empty', 7], ['compile', 8],
                 ['run', 7], ['page', 7], ['page/empty', 16], ['page/compile', 16],
                 ['page/run', 16], ['report', 7], ['append', 7], ['report/append', 20],
                 ['first frame', 12], ['load', 10]];

// A row an engine; notes each verdict by `zapis`.
function vypis_motory(vysledky, zapis) {
    console.log('\nfirst frame with the page ready, ms from the start of navigation, mean of the '
                + 'middle half of the rounds (each page once a round); report of '
                + `${zprava_mereni.radku} rows: ms from the Enter to its last row in the page and `
                + 'in the page that only appends the rows, mean of the middle half; ratios with '
                + 'their 95 % interval; the first prompt judged by page/run alone');
    console.log(sloupce.map(([nazev, sirka]) => nazev.padEnd(sirka)).join(''));
    for (const { druh, verze, starty, kola, zpravy, nacteni, zprava, zatez } of vysledky) {
        const casy = Object.fromEntries(stranky_kola.map((nazev) => [nazev, stred(kola.map(
            (kolo) => kolo[nazev]))]));
        const bunky = [druh, String(starty), String(kola.length), ms(casy.prazdna),
                       ms(casy.kompilace), ms(casy.beh), ms(casy.stranka),
                       s_intervalem(nacteni.k_prazdne, 2), s_intervalem(nacteni.ke_kompilaci, 2),
                       s_intervalem(nacteni.ke_behu, 2), ms(zprava.stranka), ms(zprava.zapis),
                       `${s_intervalem(zprava.k_zapisu, 2)} (${zpravy.length})`,
                       zprava.vcas ? 'whole' : 'NOT WHOLE', zatez];
        const verdikt = zaroven(nacteni.verdikt, zprava.verdikt);
        console.log(`${bunky.map((b, i) => b.padEnd(sloupce[i][1])).join('')}${slovo[verdikt]}  `
                    + `${verze}`);
        zapis(nacteni.verdikt, `${druh}: first prompt ${ms(casy.stranka)} ms, `
              + `${nacteni.ke_behu.odhad.toFixed(2)}x the run-only page's ${ms(casy.beh)}`);
        zapis(zprava.verdikty.k_zapisu, `${druh}: the report `
              + `${zprava.k_zapisu.odhad.toFixed(2)}x the page that only appends its rows`);
        zapis(zprava.verdikty.vcas,
              `${druh}: the report not whole and in view at the first frame after the Enter`);
    }
}

// Where the first prompt's time goes, in the compile-only and run-only pages and in the page.
function vypis_rozklady(vysledky, rozkladu) {
    console.log(`\nsplit of the time to the first frame (loads apart from the rounds, with wrappers `
                + `that cost a little): ms from the mark before, in the order they came; `
                + `${rozkladu} loads of each page a start`);
    for (const { druh, rozklady } of vysledky) {
        for (const [nazev, nacteni] of [['compile-only', rozklady.kompilace],
                                        ['run-only', rozklady.beh], ['page', rozklady.stranka]]) {
            const casti = rozdel(nacteni).map(({ znacka, usek }) => `${useky[znacka] ?? znacka} `
                                                + `${ms(usek)}`);
            console.log(`${druh.padEnd(11)}${nazev.padEnd(14)}${casti.join(', ')}`);
        }
    }
}

// Prints all of it from the engines' `vysledky` (as mer.mjs's mer_motor yields them), the
// targets `cil`, the loads of each page whose time is split, and the page's and module's files;
// yields the verdict of every target together.
export function vypis(vysledky, { cil, rozkladu, soubory }) {
    const verdikty = [];
    const minuly = [];
    const nejiste = [];
    // Notes a verdict and, unless it is 'ok', what it was about.
    const zapis = (verdikt, co) => {
        verdikty.push(verdikt);
        if (verdikt === 'missed') {
            minuly.push(co);
        } else if (verdikt === 'unsteady') {
            nejiste.push(co);
        }
    };
    vypis_velikosti(soubory, cil, zapis);
    vypis_motory(vysledky, zapis);
    vypis_rozklady(vysledky, rozkladu);
    console.log(`\ntargets: page <= ${cil.stranka_kib} KiB, module <= ${cil.modul_kib} KiB; first `
                + `prompt <= ${cil.ke_behu}x the run-only page (the empty and compile-only pages `
                + `stand beside it, unjudged); the report's work <= ${cil.k_zapisu}x the page that `
                + 'only appends its rows, the report whole and in view at the first frame after '
                + 'the Enter. A target is judged only when its whole interval is on one side of '
                + 'its bar.');
    console.log(`load: the machine's load average as the engine began and ended, on `
                + `${os.cpus().length} cores`);
    if (minuly.length > 0) {
        console.log(`missed: ${minuly.join('; ')}`);
    }
    if (nejiste.length > 0) {
        console.log(`unsteady, not judged: ${nejiste.join('; ')}`);
    }
    return zaroven(...verdikty);
}
