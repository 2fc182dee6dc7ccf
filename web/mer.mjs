// The page's cost to a user, in each browser engine: the sizes of the page and the module; the
// time from opening the page to its first prompt on screen, beside an empty page and the page
// with a script that only compiles and instantiates its module, opened the same way in the same
// run; and a report of 100 rows, from the Enter on the bounds to the last row in view. Prints a
// table and exits 1 when a target below is missed, 2 when it cannot measure.
//   node web/mer.mjs --page PAGE.html --module MODULE.wasm [--engines chromium,firefox,...]
//        [--runs N] [--modules NODE_MODULES]
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';
import { cekej, do_hlavy, motory, najdi_motor, spust_prohlizec } from './testy/ovladace.mjs';

// The targets.
const cil = {
    stranka_kib: 100,
    modul_kib: 40,
    // The first prompt within this many times the empty page's time to its first frame...
    k_prazdne: 1.2,
    // ...or, where compiling the module alone takes longer than that, within this many times
    // the compile-only page's.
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
        modules: { type: 'string', default: process.env.NAHODNE_POLE_NODE_MODULES },
    },
});
const behu = Number(volby.runs);
const motory_mereni = volby.engines.split(',');
if (!volby.page || !volby.module || !(behu >= 1) || !motory_mereni.every((m) => m in motory)) {
    console.error('usage: node web/mer.mjs --page PAGE.html --module MODULE.wasm '
                  + `[--engines ${Object.keys(motory).join(',')}] [--runs N] `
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

const median = (xs) => {
    const s = [...xs].sort((a, b) => a - b);
    const m = s.length >> 1;
    return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};
// The mean of the middle half: as robust to a slow load as the median, and finer than the clock's
// step, which is a whole millisecond in WebKit.
const stred = (xs) => {
    const s = [...xs].sort((a, b) => a - b);
    const ctvrt = s.length >> 2;
    const prostredek = s.slice(ctvrt, s.length - ctvrt);
    return prostredek.reduce((a, b) => a + b, 0) / prostredek.length;
};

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

const vysledky = [];
try {
    for (const druh of motory_mereni) {
        const prohlizec = await spust_prohlizec(druh, { moduly: volby.modules });
        try {
            const casy = { prazdna: [], kompilace: [], stranka: [] };
            // Two rounds unmeasured: the first start of anything is slower.
            for (let i = -2; i < behu; i++) {
                for (const nazev of Object.keys(casy)) {
                    const cas = await zobrazeni(prohlizec, adresy[nazev]);
                    if (i >= 0) {
                        casy[nazev].push(cas);
                    }
                }
            }
            const zpravy = [];
            for (let i = 0; i < 5; i++) {
                zpravy.push(await zprava_sta(prohlizec));
            }
            vysledky.push({ druh, verze: prohlizec.verze, casy, zpravy });
        } finally {
            await prohlizec.zavri();
        }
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

const minuly = [];
const kib = (b) => `${b} B (${(b / 1024).toFixed(1)} KiB)`;
for (const [nazev, soubor, limit] of [['page', volby.page, cil.stranka_kib],
                                      ['module', volby.module, cil.modul_kib]]) {
    const velikost = statSync(soubor).size;
    const ok = velikost <= limit * 1024;
    console.log(`${nazev.padEnd(8)}${kib(velikost).padEnd(22)} budget ${limit} KiB  `
                + `${ok ? 'ok' : 'MISSED'}`);
    if (!ok) {
        minuly.push(`${nazev} over ${limit} KiB`);
    }
}

const ms = (x) => x.toFixed(1);
console.log('\nfirst frame with the page ready, ms from the start of navigation, mean of the '
            + `middle half of ${behu}; `
            + 'report of 100 rows: the page\'s work in ms from the Enter, median (max) of 5');
console.log(['engine'.padEnd(12), 'empty'.padEnd(8), 'compile'.padEnd(8), 'page'.padEnd(8),
             'page/empty'.padEnd(12), 'page/compile'.padEnd(14), 'report'.padEnd(14),
             'first frame'.padEnd(13), ''].join(''));
for (const { druh, verze, casy, zpravy } of vysledky) {
    const [p, k, s] = [casy.prazdna, casy.kompilace, casy.stranka].map(stred);
    // The compile-only page's ratio is the bar only where compiling alone misses the first.
    const nacteni_ok = s <= cil.k_prazdne * p
        || (k > cil.k_prazdne * p && s <= cil.ke_kompilaci * k);
    const prace = zpravy.map((z) => z.prace);
    const prace_ok = median(prace) <= cil.prace_ms;
    const vcas_ok = zpravy.every((z) => z.vcas);
    console.log([druh.padEnd(12), ms(p).padEnd(8), ms(k).padEnd(8), ms(s).padEnd(8),
                 (s / p).toFixed(2).padEnd(12), (s / k).toFixed(2).padEnd(14),
                 `${ms(median(prace))} (${ms(Math.max(...prace))})`.padEnd(14),
                 (vcas_ok ? 'whole' : 'NOT WHOLE').padEnd(13),
                 nacteni_ok && prace_ok && vcas_ok ? 'ok' : 'MISSED', `  ${verze}`].join(''));
    if (!nacteni_ok) {
        minuly.push(`${druh}: first prompt ${ms(s)} ms, beside ${ms(p)} empty and ${ms(k)} `
                    + 'compile-only');
    }
    if (!prace_ok) {
        minuly.push(`${druh}: the page's work on the report ${ms(median(prace))} ms`);
    }
    if (!vcas_ok) {
        minuly.push(`${druh}: the report not whole and in view at the first frame after the Enter`);
    }
}
console.log(`\ntargets: page <= ${cil.stranka_kib} KiB, module <= ${cil.modul_kib} KiB; first `
            + `prompt <= ${cil.k_prazdne}x the empty page, or <= ${cil.ke_kompilaci}x the `
            + `compile-only page where that alone takes over ${cil.k_prazdne}x; the page's work `
            + `on the report <= ${cil.prace_ms} ms, the report whole and in view at the first `
            + 'frame after the Enter');
if (minuly.length > 0) {
    console.log(`missed: ${minuly.join('; ')}`);
    process.exitCode = 1;
}
