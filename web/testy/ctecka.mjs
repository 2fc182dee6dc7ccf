// The page as a screen reader's user meets it: Orca in a desktop of the test's own (plocha.mjs),
// the browser showing the page from disk, the keyboard driven by xdotool. Each step loads the page
// anew and waits for what Orca says and brailles next, within a time limit, so that any step runs
// alone (--test-name-pattern); every process is ended by its own id.
//   node --test-reporter=spec [--test-name-pattern=REGEX] web/testy/ctecka.mjs
//        --engine chromium|firefox|webkitgtk --executable PROGRAM
//        --page build-web/nahodne_pole.html [--speech FILE] [--time-limit SECONDS]
// --speech keeps what was said, an utterance a line as a JSON string.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';
import { do_hlavy } from '../ovladace/hlava.mjs';
import { prikaz_okna } from '../ovladace/motory.mjs';
import { spi } from '../ovladace/lhuty.mjs';
import { ukonci_skupinu } from '../ovladace/skupina.mjs';
import { souhrn_zpravy } from '../stranka/ohlaseni.mjs';
import { cekej_dokud, cekej_na_rec, fonemy, sekundy, spust_plochu } from './plocha.mjs';
import { zasad_selhani } from './selhani.mjs';
import * as texty from './texty.mjs';

const { values: volby } = parseArgs({
    options: {
        engine: { type: 'string' },
        executable: { type: 'string' },
        page: { type: 'string' },
        speech: { type: 'string' },
        'time-limit': { type: 'string', default: '300' },
    },
});
if (!['chromium', 'firefox', 'webkitgtk'].includes(volby.engine) || !volby.executable
    || !volby.page) {
    console.error('usage: ctecka.mjs --engine chromium|firefox|webkitgtk --executable PROGRAM '
                  + '--page PAGE');
    process.exit(2);
}
if (!fs.existsSync(volby.page)) {
    console.error(`ctecka.mjs: no page ${volby.page}`);
    process.exit(1);
}
// When every wait of the test ends (as Date.now()), kept by the desktop.
const limit = Date.now() + Number(volby['time-limit']) * 1000;
const adresar = fs.mkdtempSync(path.join(os.tmpdir(), 'nahodne_pole_ctecka.'));
const webkit = volby.engine === 'webkitgtk';

let plocha = null;
const zacatek = Date.now();
before(async () => {
    plocha = await spust_plochu(adresar, limit);
    await novy_prohlizec(volby.page);
});
after(async () => {
    await plocha?.ukonci();
    if (volby.speech && plocha !== null) {
        fs.writeFileSync(volby.speech, plocha.reci().map((r) => `${JSON.stringify(r)}\n`).join(''));
    }
    fs.rmSync(adresar, { recursive: true, force: true });
    console.log(`# ${volby.engine}: ${((Date.now() - zacatek) / 1000).toFixed(1)} s`);
});
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
    process.on(signal, () => (plocha?.ukonci() ?? Promise.resolve()).finally(() => {
        fs.rmSync(adresar, { recursive: true, force: true });
        process.exit(1);
    }));
}

// The browser, showing the page from disk in a window of the screen's size, in a profile of its
// own in the test's folder.
function prohlizec_pod_orcou(soubor) {
    const [program, ...argumenty] = prikaz_okna(volby.engine, volby.executable, {
        profil: fs.mkdtempSync(path.join(adresar, 'profil-')),
        adresa: pathToFileURL(path.resolve(soubor)).href, rozmer: [1280, 1024],
    });
    return plocha.spust(program, argumenty, plocha.prostredi);
}

// ---- What the page holds ----

// Waits until `podminka` holds of what the accessibility tree answers to `otazka`; yields the
// answer. A key is typed only where the tree says it will land, and a key that did not land fails
// as that, not later as speech that never came.
function dokud(otazka, podminka, co, ms = 10000) {
    return cekej_dokud(plocha, () => {
        // A browser that cannot start, or ends, fails the test with what it said, first.
        if (prohlizec !== null && (prohlizec.exitCode !== null || prohlizec.signalCode !== null)) {
            const vypis = fs.readFileSync(prohlizec.log, 'utf8').trimEnd().split('\n').slice(-10);
            throw new Error(`the browser ${volby.executable} ended `
                            + `(${prohlizec.exitCode ?? prohlizec.signalCode}) before ${co}; `
                            + `what it wrote last:\n${vypis.join('\n')}`);
        }
        return plocha.strom(otazka);
    }, podminka, (odpoved) => `${co}: not so; the accessibility tree says `
        + `${JSON.stringify(odpoved)}`, { ms, krok: 25 });
}

// The reply field, focused in a page that has loaded: what a key will reach. `jine_nez` is a
// field of an earlier load, which a reload replaces. (Whether the window is the active one is no
// sign: Firefox, started under load, may leave its frame without that state, the keys reaching it
// all the same.)
function pole_s_fokusem(jine_nez = null) {
    return dokud({ co: 'fokus' }, (f) => f !== null && f.id === 'radek' && f.cesta !== jine_nez
                 && !f.nacita_se, 'the reply field has the focus');
}

const log = { co: 'text', id: 'vystup' };
// How many lines of a text are the reply `radek`, its numbers and signs alone compared: a page
// may give a reader the echo's numbers apart by a comma that does not show.
const cisla_radku = (radek) => radek.replace(/[^\d\s-]/g, '').replace(/\s+/g, ' ').trim();
const radku = (text, radek) => (text ?? '').split('\n')
    .filter((r) => cisla_radku(r) === cisla_radku(radek)).length;

// ---- What is heard ----

const presne = (text) => new RegExp(`^${texty.unik(text)}$`);

// Each negative number of what was said heard with its minus, in both languages, as espeak-ng's
// phonemes have it: m'aIn@s in English, m'i:nus (m'i:nuz before a voiced sound) in Czech. "1 -5"
// is "one dash five", "jeden pet"; "1, -5" has its minus.
const minus = { en: /m'aIn@s/g, cs: /m'i:nu[sz]/g };
function se_znamenky(receno, co) {
    for (const text of receno) {
        const zapornych = (text.match(/(?<![\w-])-\d/g) ?? []).length;
        for (const jazyk of Object.keys(minus)) {
            const f = fonemy(plocha, text, jazyk);
            const n = (f.match(minus[jazyk]) ?? []).length;
            if (n !== zapornych) {
                throw new Error(`${co}: ${JSON.stringify(text)} has ${zapornych} negative numbers, `
                                + `and espeak-ng -v ${jazyk} says ${n} minus signs: ${f}`);
            }
        }
    }
}

// What Orca says of its own modes as the focus moves, and of leaving a table.
const rezim = /^(Browse|Focus) mode$|^leaving table\.$/;

// ---- What is brailled ----

// Waits for a line brailled since `od` (seconds, as Date.now() / 1000) that `vzor` matches;
// yields the lines brailled since `od` up to it.
async function cekej_na_braille(vzor, od, co) {
    const { radky, i } = await cekej_dokud(plocha, () => {
        const vse = plocha.braille().filter((b) => b.cas >= od).map((b) => b.radek);
        return { radky: vse, i: vse.findIndex((r) => vzor.test(r)) };
    }, (nalez) => nalez.i >= 0, (nalez) => `${co}: not brailled; brailled since then: `
        + `${JSON.stringify(nalez.radky)}`, { ms: 10000 });
    return radky.slice(0, i + 1);
}

// The reply field as Orca brailles it, named by `vyzva`, its text after the name, "$l" its end.
const pole_v_braillu = (vyzva) => new RegExp(`^\\s*${texty.unik(vyzva)}\\s.*\\$l$`);

// ---- The keyboard ----

// Typed as a quick typist would, so that each key is the browser's before the next.
function pis(text) {
    execFileSync('xdotool', ['type', '--delay', '120', '--', text], { env: plocha.prostredi });
}

function klavesa(nazev) {
    execFileSync('xdotool', ['key', '--delay', '120', nazev], { env: plocha.prostredi });
}

// A reply typed into the focused field and sent: the field holds it before the Enter, and the
// log then holds it once more as an echoed line. Firefox lost a reply's keys in about 1 run in 15
// with 7 busy processes beside it, the tree showing the field focused in a loaded page all the
// same, and nothing of them in the field: such keys are typed once more (the field emptied
// first), and keys lost twice fail the test, naming them.
async function odpovez(odpoved) {
    await pole_s_fokusem();
    const pred = await plocha.strom(log);
    const v_poli = (f) => f?.id === 'radek' && f.text === odpoved;
    pis(odpoved);
    try {
        await dokud({ co: 'fokus' }, v_poli, 'the keys', 3000);
    } catch {
        console.log(`# the keys of ${JSON.stringify(odpoved)} typed again`);
        klavesa('ctrl+a');
        klavesa('BackSpace');
        pis(odpoved);
        await dokud({ co: 'fokus' }, v_poli,
                    `the keys of ${JSON.stringify(odpoved)} reached the reply field`);
    }
    klavesa('Return');
    await dokud(log, (text) => radku(text, odpoved) > radku(pred, odpoved),
                `the Enter after ${JSON.stringify(odpoved)} reached the page (its echo in the log)`);
}

// ---- A load, and a run ----

let pole_nacteni = null;
let nacteno = 0;
let prohlizec = null;
// What was said and brailled before the browser started: its first load's speech comes after.
let pred_prohlizecem = { reci: 0, braille: 0 };

// A browser of its own showing the page `soubor`, the one before ended first.
async function novy_prohlizec(soubor) {
    if (prohlizec !== null) {
        await ukonci_skupinu(prohlizec, 3000);
    }
    pred_prohlizecem = { reci: plocha.reci().length, braille: Date.now() / 1000 };
    nacteno = 0;
    prohlizec = prohlizec_pod_orcou(soubor);
}

// The page loaded anew (but the first time, when the browser has just opened it), its first
// prompt said as the reply field's name when the field gets the focus, and brailled; yields the
// index of the utterance after it. In WebKitGTK, a load whose
// field's caret event came before its focus is held to the field's name: Orca 43 then takes the
// field as its focus at the caret, silently, and says nothing of the focus that follows (seen in
// about 1 start in 10 beside the other screen-reader tests).
async function nacti() {
    const prvni = nacteno === 0;
    const pred = prvni ? pred_prohlizecem.reci : plocha.reci().length;
    const od_braillu = prvni ? pred_prohlizecem.braille : Date.now() / 1000;
    if (!prvni) {
        // F5 once the page of the last load holds the focus, wherever in it.
        await dokud({ co: 'fokus' }, (f) => f?.dokument !== null && f?.dokument !== undefined
                    && !f.nacita_se, 'the page has the focus');
        klavesa('F5');
    }
    nacteno += 1;
    const f = await pole_s_fokusem(pole_nacteni);
    pole_nacteni = f.cesta;
    if (webkit && f.kurzor_pred_fokusem) {
        if (f.jmeno !== texty.vyzva_poctu) {
            throw new Error(`load ${nacteno}: the field is named ${JSON.stringify(f.jmeno)}`);
        }
        console.log(`# load ${nacteno}: the caret's event came before the focus; nothing said`);
        return plocha.reci().length;
    }
    const i = await cekej_na_rec(plocha, presne(`${texty.vyzva_poctu} entry.`), pred,
                                 `the first prompt at load ${nacteno}`);
    if (!webkit) {
        await cekej_na_braille(pole_v_braillu(texty.vyzva_poctu), od_braillu,
                               `the first prompt at load ${nacteno}`);
    }
    return i + 1;
}

// What the page says from the utterance `od` on, once `konec` matches the last; yields it.
async function az_po(konec, od, co) {
    const i = await cekej_na_rec(plocha, konec, od, co);
    return plocha.reci().slice(od, i + 1);
}

// A run to its end: the count, then the bounds. The status 0 is said as the focus reaches the
// status line, the rest of the output as one utterance after it, which `zprava` matches; yields
// what was said from the Enter on the bounds up to that utterance, and how many seconds after
// that Enter the status was heard.
async function beh(pocet, meze, zprava) {
    let od = await nacti();
    await odpovez(String(pocet));
    od = await cekej_na_rec(plocha, presne(`${pocet}. ${texty.vyzva_mezi}`), od,
                            `the count ${pocet}`) + 1;
    const enter = Date.now();
    await odpovez(meze.join(' '));
    await cekej_na_rec(plocha, presne(stav0), od, 'the status');
    const do_stavu = (Date.now() - enter) / 1000;
    const receno = await az_po(zprava, od, `the report of ${pocet} rows`);
    return { receno, do_stavu };
}

// The report's utterance: the echoed bounds (where they fit), its header and rows, a row a
// sentence, and where not all fit, `souhrn`, how many it has; yields the rows said, each as
// [left, right].
function radky_zpravy(zprava, meze, pocet, souhrn = null) {
    const m = new RegExp(`^(?:(-?\\d+), (-?\\d+)\\. )?${hlavicka_v_reci}`
                         + '((?: -?\\d+, -?\\d+\\.)*)( .*)?$').exec(zprava);
    if (m === null) {
        throw new Error(`the report as said: ${JSON.stringify(zprava)}`);
    }
    if (m[1] !== undefined && `${m[1]} ${m[2]}` !== meze.join(' ')) {
        throw new Error(`the report begins with the bounds ${m[1]}, ${m[2]}`);
    }
    const radky = m[3].trim() === '' ? []
        : m[3].trim().split(/\.\s*/).filter((r) => r !== '').map((r) => r.split(', ').map(Number));
    const konec = m[4]?.trim() ?? null;
    if (konec !== souhrn || (souhrn === null) !== (radky.length === pocet)) {
        throw new Error(`${radky.length} rows of ${pocet} said, then ${JSON.stringify(konec)}, `
                        + `expected ${souhrn === null ? 'all' : JSON.stringify(souhrn)}: `
                        + `${JSON.stringify(zprava)}`);
    }
    const vlevo = radky.map((r) => r[0]);
    if (radky.some((r) => r.length !== 2) || vlevo.some((c) => !(c >= meze[0] && c <= meze[1]))) {
        throw new Error(`the rows as said: ${JSON.stringify(radky)}`);
    }
    return radky;
}

// ---- The steps ----

const stav0 = texty.stav_konce(0);
// Any status at a run's end, wherever in an utterance; and the button of the next run as said.
const je_stav = new RegExp(texty.vzor(texty.stav_konce, '\\d+'));
const na_znovu = new RegExp(`^${texty.unik(texty.znovu)}`);
// The report's columns, as their headers name them, and its header as said, a sentence.
const sloupce_zpravy = texty.hlavicka.split(' ');
const hlavicka_v_reci = `${texty.hlavicka}\\.`;
// What the page says of the program's output: its prompts, and its report.
const je_vystup = new RegExp([texty.vyzva_poctu, texty.vyzva_mezi, texty.hlavicka].join('|'));
const meze = [-9, -1];
const cislo = '(-?\\d+)';
// A cell as said in browse mode, and the second with its column's header.
const radek_bunek = new RegExp(`^\\s*${cislo}\\s*\\.$`);
const druha_bunka = new RegExp(`^${sloupce_zpravy[1]} column header\\s+${cislo}\\s*\\.$`);
const zprava_devet = new RegExp(`^${meze.join(', ')}\\. ${hlavicka_v_reci}`);
const konec_hlavicky = new RegExp(`^${sloupce_zpravy[1]} column header\\.$`);

// Keys of browse mode from the utterance `od` on, each with the utterance its speech ends at.
function prohlizeni(od) {
    return async (nazev, konec, co) => {
        klavesa(nazev);
        const vse = await az_po(konec, od, co);
        od += vse.length;
        return vse;
    };
}

test('the first prompt, on every load, before a key, said and brailled', async () => {
    for (let n = 0; n < 3; n++) {
        await nacti();
    }
});

if (webkit) {
    // What Orca 43.1 says in WebKitGTK 2.50's MiniBrowser ends at the first prompt of each load,
    // said as the reply field's name when the field gets the focus (why: tests/web.cmake). What
    // the page does is still checked in the tree: the reply reaches it, and the next prompt its
    // live region.
    test('a reply reaches the page, and its prompt the live region', async () => {
        await nacti();
        await odpovez('0');
        await dokud({ co: 'text', id: 'hlaseni' },
                    (text) => text?.trim() === `0. ${texty.vyzva_poctu}`,
                    'the live region holds the next prompt');
    });
} else {
    test('each reply said with the prompt that follows it, once, numbers with signs, each prompt '
         + 'brailled as it comes', async () => {
        let od = await nacti();
        for (const [odpoved, vyzva, receno] of [
            ['0', texty.vyzva_poctu, `0. ${texty.vyzva_poctu}`],
            ['3', texty.vyzva_mezi, `3. ${texty.vyzva_mezi}`],
            ['5 5', texty.vyzva_mezi, `5, 5. ${texty.vyzva_mezi}`],
            ['1 -5', texty.vyzva_mezi, `1, -5. ${texty.vyzva_mezi}`],
        ]) {
            const od_braillu = Date.now() / 1000;
            await odpovez(odpoved);
            const vse = await az_po(presne(receno), od, `the reply ${odpoved}`);
            const vystupy = vse.filter((r) => je_vystup.test(r));
            if (vystupy.length !== 1) {
                throw new Error(`after the reply ${odpoved}: ${JSON.stringify(vse)}`);
            }
            se_znamenky(vystupy, `the reply ${odpoved}`);
            od += vse.length;
            // The prompt shows as it comes: flashed with what was said, and in the field's line,
            // which it names. (Firefox ESR 153 with Orca 43.1, in about 1 run in 4: once the first
            // key went into the empty field, Orca took its caret for the next button's and then
            // passed over the field's emptying, so that after the flash the display showed the
            // field with the reply sent and the prompt before it, until the next key.)
            await cekej_na_braille(new RegExp(texty.unik(vyzva)), od_braillu,
                                   `the prompt after ${odpoved}`);
        }
    });

    test('the run\'s end: the status as its line gets the focus, then the report, a row a '
         + 'sentence, each number with its sign; the status brailled, never an empty line',
         async () => {
        const od_braillu = Date.now() / 1000;
        const { receno, do_stavu } = await beh(3, meze, zprava_devet);
        const vystupy = receno.filter((r) => je_vystup.test(r) || je_stav.test(r));
        if (vystupy.length !== 2 || vystupy[0] !== stav0) {
            throw new Error(`after the Enter on the bounds: ${JSON.stringify(receno)}`);
        }
        radky_zpravy(vystupy[1], meze, 3);
        se_znamenky(vystupy, 'the run\'s end');
        console.log(`# the status within ${do_stavu.toFixed(1)} s of the Enter`);
        const radky = await cekej_na_braille(new RegExp(`^${texty.unik(stav0)}`), od_braillu,
                                             'the status line');
        await spi(500);
        const po = plocha.braille().filter((b) => b.cas >= od_braillu).map((b) => b.radek)
            .slice(radky.length - 1);
        if (po.some((r) => r.trim() === '')) {
            throw new Error(`an empty line brailled after the end: ${JSON.stringify(po)}`);
        }
    });

    test('right after the end, Up and Down in browse mode, without Tab: the rows from the last, '
         + 'the header, the echoed bounds with their signs; Down back to the status', async () => {
        const { receno } = await beh(3, meze, zprava_devet);
        const radky = radky_zpravy(receno.at(-1), meze, 3);
        const po_klavese = prohlizeni(plocha.reci().length);
        const precteno = [];
        for (let n = radky.length; n >= 1; n--) {
            const vse = await po_klavese('Up', druha_bunka, `Up to the row ${n}`);
            if (vse.some((r) => je_stav.test(r))) {
                throw new Error(`the status said again: ${JSON.stringify(vse)}`);
            }
            const bunky = vse.filter((r) => radek_bunek.test(r) || druha_bunka.test(r));
            precteno.push(bunky.map((r) => Number((radek_bunek.exec(r) ?? druha_bunka.exec(r))[1])));
            se_znamenky(vse, `the row ${n} in browse mode`);
        }
        if (String(precteno) !== String([...radky].reverse())) {
            throw new Error(`Up read the rows ${JSON.stringify(precteno)}, `
                            + `not ${JSON.stringify([...radky].reverse())}`);
        }
        const hlavicka = await po_klavese('Up', konec_hlavicky, 'the header row');
        if (!hlavicka.includes(`${sloupce_zpravy[0]} column header.`)) {
            throw new Error(`the header row said ${JSON.stringify(hlavicka)}`);
        }
        // The log's line shows "-9 -1"; its comma, for a reader alone, keeps the second minus.
        se_znamenky(await po_klavese('Up', /-\d/, 'the echoed bounds'), 'the echoed bounds');
        await po_klavese('Down', konec_hlavicky, 'Down to the header row');
        for (let n = 1; n <= radky.length; n++) {
            await po_klavese('Down', druha_bunka, `Down to the row ${n}`);
        }
        const stav = (await po_klavese('Down', je_stav, 'Down to the status line'))
            .filter((r) => !rezim.test(r));
        if (String(stav) !== stav0) {
            throw new Error(`Down to the status line said ${JSON.stringify(stav)}`);
        }
    });

    // Orca's table keys in browse mode (Alt+Shift+arrows): from the header row down the second
    // column, then back up the first, a cell at a time, each with its place.
    test('the table cell by cell, by column', async () => {
        const { receno } = await beh(3, meze, zprava_devet);
        const radky = radky_zpravy(receno.at(-1), meze, 3);
        const po_klavese = prohlizeni(plocha.reci().length);
        for (let n = radky.length; n >= 1; n--) {
            await po_klavese('Up', druha_bunka, `Up to the row ${n}`);
        }
        await po_klavese('Up', konec_hlavicky, 'Up to the header row');
        const misto = /^Row (\d+), column (\d+)\.$/;
        const bunka = async (nazev, radek, sloupec) => {
            const vse = await po_klavese(nazev, misto, `row ${radek}, column ${sloupec}`);
            const [, r, s] = misto.exec(vse.at(-1)).map(Number);
            if (r !== radek || s !== sloupec) {
                throw new Error(`${nazev} went to row ${r}, column ${s}: ${JSON.stringify(vse)}`);
            }
            se_znamenky(vse, `row ${radek}, column ${sloupec}`);
            return vse.slice(0, -1);
        };
        const hlavicka = await bunka('alt+shift+Right', 1, 2);
        if (!hlavicka.includes(`${sloupce_zpravy[1]} column header.`)) {
            throw new Error(`row 1, column 2 said ${JSON.stringify(hlavicka)}`);
        }
        const cisla = (vse) => vse.filter((r) => radek_bunek.test(r))
            .map((r) => Number(radek_bunek.exec(r)[1]));
        const sloupce = [[], []];
        for (let r = 2; r <= radky.length + 1; r++) {
            sloupce[1].push(...cisla(await bunka('alt+shift+Down', r, 2)));
        }
        await po_klavese('alt+shift+Down', /^Bottom of column\.$/, 'the bottom of the column');
        sloupce[0].unshift(...cisla(await bunka('alt+shift+Left', radky.length + 1, 1)));
        for (let r = radky.length; r >= 2; r--) {
            sloupce[0].unshift(...cisla(await bunka('alt+shift+Up', r, 1)));
        }
        const ocekavane = [radky.map((r) => r[0]), radky.map((r) => r[1])];
        if (String(sloupce) !== String(ocekavane)) {
            throw new Error(`the columns as read: ${JSON.stringify(sloupce)}, `
                            + `not ${JSON.stringify(ocekavane)}`);
        }
    });

    // What is said unasked after the Enter on the bounds, the status included, within 30 s of
    // espeak-ng at its default rate; what is not said is in the table all the same.
    const v_rozpoctu = (receno) => {
        const s = receno.reduce((soucet, r) => soucet + sekundy(plocha, r), 0);
        if (s > 30) {
            throw new Error(`said after the Enter: ${s.toFixed(1)} s of espeak-ng, over 30 s: `
                            + `${JSON.stringify(receno)}`);
        }
        return s;
    };
    // [count, lower, upper bound, how the report ends where it is cut]: the longest report of
    // one-digit numbers said whole, the shortest cut, and the longest report of wide numbers.
    for (const [pocet, d, h, souhrn] of [
        [10, 1, 9, null],
        [11, 1, 9, souhrn_zpravy(11)],
        [100, -1000000, 1000000, souhrn_zpravy(100)],
    ]) {
        test(`a report of ${pocet} rows of ${d} to ${h}: the status within 5 s, `
             + `${souhrn === null ? 'said whole' : 'cut'} within 30 s of espeak-ng, every row in `
             + 'the table', async () => {
            const { receno, do_stavu } = await beh(
                pocet, [d, h], new RegExp(`^(-?\\d+, -?\\d+\\. )?${hlavicka_v_reci}`));
            if (do_stavu > 5 || receno.filter((r) => je_stav.test(r)).length !== 1) {
                throw new Error(`the status after ${do_stavu.toFixed(1)} s: `
                                + `${JSON.stringify(receno)}`);
            }
            const radky = radky_zpravy(receno.at(-1), [d, h], pocet, souhrn);
            se_znamenky([receno.at(-1)], 'the report');
            const s = v_rozpoctu(receno);
            const tabulka = await dokud({ co: 'tabulka', id: 'vystup' },
                                        (t) => t?.length === pocet + 1, 'the table\'s rows');
            const cisla = tabulka.slice(1).map((r) => r.map(Number));
            const serazene = cisla.map((r) => r[0]).sort((a, b) => b - a);
            if (String(tabulka[0]) !== String(sloupce_zpravy)
                || cisla.some((r) => r.length !== 2 || !(r[0] >= d && r[0] <= h))
                || String(cisla.map((r) => r[1])) !== String(serazene)
                || String(radky) !== String(cisla.slice(0, radky.length))) {
                throw new Error(`the table: ${JSON.stringify(tabulka)}`);
            }
            console.log(`# ${pocet} rows: ${radky.length} said, ${s.toFixed(1)} s of espeak-ng; `
                        + `the status within ${do_stavu.toFixed(1)} s of the Enter`);
        });
    }

    // The program's error output, shown apart in the error box, an alert, which says it: in a
    // browser of its own, the page with its console failing in the middle of a run, as a broken
    // terminal would; then the page itself again, in a browser of its own too.
    test('an error of the program: the error box says it, and the status 1 is said', async () => {
        const soubor = path.join(adresar, 'selhani.html');
        // The console's reads fail (WASI's EIO) once the program reads a second reply. (Its
        // first read waits, and reads the first reply when the program is wound back into it.)
        fs.writeFileSync(soubor, do_hlavy(fs.readFileSync(volby.page, 'utf8'),
                                          `(${zasad_selhani})('fd_read', 29, Infinity, 2);`));
        await novy_prohlizec(soubor);
        try {
            const od = await nacti();
            await odpovez('5');
            await cekej_na_rec(plocha, /nahodne_pole: chyba cteni: I\/O error/, od, 'the error');
            await cekej_na_rec(plocha, presne(texty.stav_konce(1)), od, 'the status 1');
        } finally {
            await novy_prohlizec(volby.page);
        }
    });

    test('Spustit znovu, and Ctrl+D at its first prompt: status 1 said once', async () => {
        await beh(3, meze, zprava_devet);
        let od = plocha.reci().length;
        klavesa('Tab');
        od += (await az_po(na_znovu, od, texty.znovu)).length;
        klavesa('Return');
        od = await cekej_na_rec(plocha, presne(`${texty.vyzva_poctu} entry.`), od,
                                'the first prompt of the new run') + 1;
        await pole_s_fokusem();
        klavesa('ctrl+d');
        await dokud({ co: 'text', id: 'stav' }, (text) => text === texty.stav_konce(1),
                    'the Ctrl+D reached the page (its status)');
        await cekej_na_rec(plocha, presne(texty.stav_konce(1)), od, 'the status 1');
        klavesa('Tab');
        const vse = await az_po(na_znovu, od, `${texty.znovu} at the end`);
        const stavy = vse.filter((r) => je_stav.test(r));
        if (stavy.length !== 1) {
            throw new Error(`from Ctrl+D to Spustit znovu: ${JSON.stringify(vse)}`);
        }
    });
}
