// The page's cost to a user: its size and the module's, and the time from opening it to the first
// prompt on screen, beside an empty page opened the same way. Both pages alternate in one browser,
// each run in a fresh browser context, so that a noisy machine slows both alike and the ratio
// still means something. Prints a table; not a test.
//   node web/mer.mjs --page PAGE.html --module MODULE.wasm [--runs N] [--executable CHROMIUM]
import { copyFileSync, existsSync, mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';
import { spust_prohlizec } from './testy/prohlizece.mjs';

const { values: volby } = parseArgs({
    options: {
        page: { type: 'string' },
        module: { type: 'string' },
        runs: { type: 'string', default: '15' },
        executable: { type: 'string' },
    },
});
const behu = Number(volby.runs);
if (!volby.page || !volby.module || !(behu >= 1)) {
    console.error('usage: node web/mer.mjs --page PAGE.html --module MODULE.wasm '
                  + '[--runs N] [--executable CHROMIUM]');
    process.exit(2);
}

for (const soubor of [volby.page, volby.module]) {
    if (!existsSync(soubor)) {
        console.error(`mer.mjs: ${soubor}: no such file`);
        process.exit(2);
    }
}

const slozka = mkdtempSync(path.join(tmpdir(), 'nahodne_pole-mer-'));
const stranka = path.join(slozka, 'nahodne_pole.html');
const prazdna = path.join(slozka, 'prazdna.html');
copyFileSync(volby.page, stranka);
writeFileSync(prazdna, '<!DOCTYPE html>\n<html lang="cs">\n<meta charset="utf-8">\n'
              + '<title>prazdna</title>\n<link rel="icon" href="data:,">\n<p>prazdna</p>\n');

// In the page, from the start of navigation: the frame after the first prompt is in the console
// (on the empty page, the frame after the document is parsed).
function znacka() {
    const zobrazeno = () => requestAnimationFrame(() => {
        window.__zobrazeno = performance.now();
    });
    document.addEventListener('DOMContentLoaded', () => {
        const vystup = document.getElementById('vystup');
        if (vystup === null) {
            zobrazeno();
            return;
        }
        const pozorovatel = new MutationObserver(() => over());
        const over = () => {
            if (vystup.textContent.includes('Zadej pocet prvku!')) {
                pozorovatel.disconnect();
                zobrazeno();
                return true;
            }
            return false;
        };
        if (!over()) {
            pozorovatel.observe(vystup, { childList: true, characterData: true, subtree: true });
        }
    });
}

async function zmer(prohlizec, soubor) {
    const kontext = await prohlizec.createBrowserContext();
    try {
        const page = await kontext.newPage();
        await page.evaluateOnNewDocument(znacka);
        await page.goto(pathToFileURL(soubor).href, { waitUntil: 'load' });
        await page.waitForFunction(() => window.__zobrazeno !== undefined, { timeout: 10000 });
        return await page.evaluate(() => ({
            dcl: performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd,
            zobrazeno: window.__zobrazeno,
        }));
    } finally {
        await kontext.close();
    }
}

const median = (xs) => {
    const s = [...xs].sort((a, b) => a - b);
    const m = s.length >> 1;
    return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};

let prohlizec;
try {
    prohlizec = await spust_prohlizec('chromium', volby.executable);
} catch (chyba) {
    console.error(`mer.mjs: chromium: ${chyba.message}`);
    rmSync(slozka, { recursive: true, force: true });
    process.exit(2);
}
const casy = { prazdna: [], stranka: [] };
try {
    // Two rounds unmeasured: the first start of anything is slower.
    for (let i = -2; i < behu; i++) {
        for (const [klic, soubor] of [['prazdna', prazdna], ['stranka', stranka]]) {
            const cas = await zmer(prohlizec, soubor);
            if (i >= 0) {
                casy[klic].push(cas);
            }
        }
    }
} finally {
    await prohlizec.close();
    rmSync(slozka, { recursive: true, force: true });
}

const kib = (b) => `${b} B (${(b / 1024).toFixed(1)} KiB)`;
console.log(`page    ${volby.page}: ${kib(statSync(volby.page).size)}`);
console.log(`module  ${volby.module}: ${kib(statSync(volby.module).size)}`);
console.log(`\nms from the start of navigation, median of ${behu} (min..max), headless Chromium, `
            + 'file://');
const sloupec = (hodnoty) => {
    const text = `${median(hodnoty).toFixed(1)} (${Math.min(...hodnoty).toFixed(1)}..`
                 + `${Math.max(...hodnoty).toFixed(1)})`;
    return text.padEnd(24);
};
console.log(`${''.padEnd(30)}${'empty page'.padEnd(24)}${'nahodne_pole'.padEnd(24)}ratio`);
for (const [nazev, klic] of [['DOMContentLoaded', 'dcl'],
                             ['first prompt shown (*)', 'zobrazeno']]) {
    const a = casy.prazdna.map((c) => c[klic]);
    const b = casy.stranka.map((c) => c[klic]);
    console.log(`${nazev.padEnd(30)}${sloupec(a)}${sloupec(b)}${(median(b) / median(a)).toFixed(2)}`);
}
console.log('(*) empty page: the first frame after DOMContentLoaded');
