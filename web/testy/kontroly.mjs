// What the browser cases check of the page, from Node, each through a probe of sondy.mjs: the
// console's phase at a prompt and at the end, the log's lines and the report, what is in the
// window, the focus rings. A check that fails throws Selhani with what it saw.
import { mista_carek } from '../stranka/ohlaseni.mjs';
import { cekej, po_snimcich, v_strance } from '../ovladace/v_strance.mjs';
import {
    carky_radku, chyba_radku, chyba_sloupcu, fokus, mimo_okno, prstence, stav_stranky,
    text_logu, viditelne,
} from './sondy.mjs';
import * as texty from './texty.mjs';

// The prompts as the log holds them.
export const vyzva_poctu = `${texty.vyzva_poctu}\n`;
export const vyzva_mezi = `${texty.vyzva_mezi}\n`;
const cekani = 10000;

export class Selhani extends Error {}
export function over(podminka, zprava) {
    if (!podminka) {
        throw new Selhani(zprava);
    }
}
export const ukaz = (text) => JSON.stringify(text);

export const text_vystupu = (s) => v_strance(s, text_logu);
export const aktivni = (s) => v_strance(s, fokus);
// The status line's words while the program loads or runs, and the pattern of its status at the
// end, the number captured.
const stavy_behu = [texty.nacitani, texty.bezi];
const vzor_konce = texty.vzor(texty.stav_konce, '(\\d+)');
// The error box's text as shown: none while it is hidden.
export async function stav_ted(s) {
    const stav = await v_strance(s, stav_stranky, stavy_behu, vzor_konce);
    return { ...stav, chyby: stav.chyby_skryte ? '' : stav.chyby_text };
}
export const videt = (s, id) => v_strance(s, viditelne, id);

// Each phase as the cases expect it: waiting for a reply, the field described by nothing; and
// the run's end, where nothing of the field is left to meet.
const faze = {
    ceka: { pole: true, popisek: true, konec_vstupu: 'zapnuto', znovu: false, popis: null },
    konec: { pole: false, popisek: false, konec_vstupu: 'skryto', znovu: true, popis: null },
};

// The last prompt that `vystup` holds at a line's end: the one the reply field answers.
function posledni_vyzva(vystup) {
    const [vyzva] = [vyzva_poctu, vyzva_mezi].map((v) => [v, vystup.lastIndexOf(v)])
        .filter(([, i]) => i >= 0).sort(([, a], [, b]) => b - a).map(([v]) => v.trim());
    return vyzva ?? texty.bez_vyzvy;
}

// At a prompt, the reply field is named by it, and a run's first prompt is said by that name
// alone, nothing of it in the live region; at the end, the status line is named by its status,
// which the live region leaves to it.
function over_fazi(stav, nazev) {
    const rozdil = Object.keys(faze[nazev]).filter((klic) => stav.faze[klic] !== faze[nazev][klic])
        .map((klic) => `${klic} ${ukaz(stav.faze[klic])}, expected ${ukaz(faze[nazev][klic])}`);
    over(rozdil.length === 0, `${nazev === 'ceka' ? 'at a prompt' : 'at the end'}: `
         + `${rozdil.join('; ')}`);
    // The live region holds the last announcement alone.
    over(stav.hlaseni.length <= 1, `the live region holds ${ukaz(stav.hlaseni)}`);
    if (nazev === 'ceka') {
        over(stav.text === texty.bezi && stav.chyby_skryte,
             `at a prompt the status is ${ukaz(stav.text)}, the error box ${ukaz(stav.chyby)}`);
        over(stav.jmeno_pole === posledni_vyzva(stav.vystup), `at a prompt the reply field is `
             + `named ${ukaz(stav.jmeno_pole)}, not by the prompt`);
        over(stav.vystup !== vyzva_poctu || stav.hlaseni.length === 0, `at the first prompt the `
             + `live region holds ${ukaz(stav.hlaseni)}`);
        return;
    }
    over(stav.jmeno_stavu === stav.text, `at the end the status line is named `
         + `${ukaz(stav.jmeno_stavu)}, not by its text ${ukaz(stav.text)}`);
    if (stav.fokus === 'stav') {
        over(stav.hlaseni.every((h) => !h.includes(stav.text.replace(/\.$/, ''))),
             `the live region holds the status as well: ${ukaz(stav.hlaseni)}`);
    } else {
        over(stav.hlaseni.length === 0, `the focus left the status, and the live region still `
             + `holds ${ukaz(stav.hlaseni)}`);
    }
}

// Waits for the log to show `ocekavany`, the program then waiting for a reply; at a run's first
// prompt, also for the reply field to take the focus, which it does after that prompt's frame
// (but in WebKit's frame of a phone's screen, which gives a page's field no focus: its cases tap).
export async function cekej_na_vystup(s, ocekavany) {
    const ok = await cekej(s, (t, prvni) => document.getElementById('vystup').textContent === t
                           && (!prvni || window.top !== window
                               || document.activeElement?.id === 'radek'),
                           [ocekavany, ocekavany === vyzva_poctu], cekani);
    if (!ok) {
        throw new Selhani(`output is ${ukaz(await text_vystupu(s))}, expected ${ukaz(ocekavany)}`
                          + `${ocekavany === vyzva_poctu ? ', the reply field focused' : ''}; `
                          + `the focus is on ${ukaz(await aktivni(s))}`);
    }
    over_fazi(await stav_ted(s), 'ceka');
}

// Waits for the end of the run, which the status line tells; yields what the page shows then, at
// the second frame after it, by when the page has hidden the reply field.
export async function cekej_na_konec(s) {
    const skoncil = await cekej(s, (behu) => !behu.some((slova) => document
        .getElementById('stav').textContent.startsWith(slova)), [stavy_behu], cekani);
    if (!skoncil) {
        throw new Selhani(`the run did not end; output ${ukaz(await text_vystupu(s))}`);
    }
    await po_snimcich(s);
    const konec = await stav_ted(s);
    over_fazi(konec, 'konec');
    return konec;
}

export async function over_konec(s, stav) {
    const konec = await cekej_na_konec(s);
    over(konec.stav === stav, `${ukaz(konec.text)}, expected status ${stav}`);
    over(konec.chyby === '', `error output ${ukaz(konec.chyby)}, expected none`);
    over(!konec.konec_vstupu_videt, 'Konec vstupu is still shown after the run');
    await over_radky(s);
    return konec;
}

// The log a block a line and the report a table of cells (chyba_radku), and each line's comma
// spans where the announcer puts its commas.
async function over_radky(s) {
    const chyba = await v_strance(s, chyba_radku, texty.hlavicka.split(' '));
    over(chyba === null, chyba);
    // A reader hears "-9, -1" where a line shows "-9 -1": a comma that does not show between a
    // number and the next (the announcer's places), in no row of the report, whose cells the
    // reader takes apart.
    const { linky, vsech, spatna } = await v_strance(s, carky_radku);
    for (const { text, mista, v_tabulce } of linky) {
        const cekane = v_tabulce ? [] : mista_carek(text);
        over(ukaz(mista) === ukaz(cekane), `the line ${ukaz(text)} has its comma spans at `
             + `${ukaz(mista)}, expected ${ukaz(cekane)}`);
    }
    over(vsech === linky.reduce((n, { mista }) => n + mista.length, 0),
         `${vsech} comma spans in the log, some not a line's own`);
    over(spatna === null, `a comma span gives no hidden comma: ${spatna}`);
}

// The report after `pred`: a header and n rows "%3d \t %3d", the left column values in d..h in
// draw order, the right one the same values largest first; nothing after it.
export function over_zpravu(text, pred, n, d, h) {
    over(text.startsWith(pred), `output ${ukaz(text)} does not start with ${ukaz(pred)}`);
    const zprava = text.slice(pred.length);
    const hlavicka = `${texty.hlavicka}\n`;
    over(zprava.startsWith(hlavicka), `no header: ${ukaz(zprava)}`);
    const radky = zprava.slice(hlavicka.length).split('\n');
    over(radky.pop() === '', `report does not end with a newline: ${ukaz(zprava)}`);
    over(radky.length === n, `${radky.length} rows, expected ${n}`);
    const vlevo = [];
    const vpravo = [];
    for (const r of radky) {
        const m = /^(.*) \t (.*)$/.exec(r);
        const cislo = (x) => (/^ *-?\d+$/.test(x) ? Number(x) : NaN);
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
// terminal's tab stop puts it.
export async function over_sloupce(s) {
    const chyba = await v_strance(s, chyba_sloupcu, texty.hlavicka);
    over(chyba === null, chyba);
}

// The elements `ids` wholly inside the window at the next frame but one; else fails, saying where
// each of the others is.
export async function over_v_okne(s, ids) {
    const z = await po_snimcich(s, mimo_okno, ids);
    over(z.mimo.length === 0, `${z.mimo.join(', ')}: outside the window's 0..${z.okno} px`);
}

// After its steps, each case with a console finds it in the phase its status line tells: waiting
// for a reply while the program runs, else ended.
export async function over_fazi_na_konci(s) {
    if (!await videt(s, 'konzole')) {
        return;
    }
    const stav = await stav_ted(s);
    over_fazi(stav, stav.konec ? 'konec' : 'ceka');
}

// The focus on `id`, with its ring 2 px wide or more and at least 3:1 against the page around it
// in either scheme, as WCAG 2.2 asks of a focus indicator.
export async function over_prstenec_v(s, id) {
    over(await aktivni(s) === id, `the focus is on ${ukaz(await aktivni(s))}, not #${id}`);
    const z = await v_strance(s, prstence);
    over(z.tmave > 0, 'no custom property of the dark scheme found');
    for (const [schema, m] of [['light', z.svetle], ['dark', z.tmavy]]) {
        over(m.styl !== 'none' && m.sirka >= 2 && m.pomer >= 3,
             `#${id}, ${schema} scheme: the ring is ${m.styl} ${m.sirka} px ${m.barva} on `
             + `${m.pozadi}, ${m.pomer.toFixed(2)}:1`);
    }
}
