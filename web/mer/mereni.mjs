// What one start of an engine measures for the web benchmark (mer.mjs): the pages of
// stranky.mjs loaded in rounds, reports of 100 rows in the page and in the appending page, and the
// loads whose time is split by marks.
import { vyzvy } from '../stranka/vystup_programu.mjs';
import { spust_prohlizec } from '../ovladace/prohlizec.mjs';
import { cekej } from '../ovladace/v_strance.mjs';
import { zprava_mereni } from './stranky.mjs';

// The pages of a round, and those whose time is split.
export const stranky_kola = ['prazdna', 'kompilace', 'beh', 'stranka'];
export const stranky_rozkladu = ['kompilace', 'beh', 'stranka'];

// A load of the page at `adresa`: what `sonda`, polled in it, yields once it yields anything.
async function po_nacteni(prohlizec, adresa, sonda) {
    const s = await prohlizec.otevri(adresa);
    try {
        const vysledek = await cekej(s, sonda);
        if (vysledek === null) {
            throw new Error(`${adresa}: not shown in 10 s`);
        }
        return vysledek;
    } finally {
        await s.zavri();
    }
}

// The work on the benchmark's report (zprava_mereni) in the page at `adresa`: ms from the Enter on
// the bounds to its last row in the log, whether it was whole and in view at the first frame
// after it, and the log after the echo of the bounds as HTML. `html` is that of the page's log
// for the page that only appends it.
async function zprava_sta(prohlizec, adresa, html = null) {
    const s = await prohlizec.otevri(adresa);
    try {
        const vyzva = (t) => cekej(s, (x) => document.getElementById('vystup').textContent
            .endsWith(x), [t]);
        if (!await vyzva(`${vyzvy[0]}\n`)
            || !await cekej(s, () => document.activeElement?.id === 'radek')) {
            throw new Error('no first prompt with the reply field focused');
        }
        if (html !== null) {
            await s.vyhodnot((h) => {
                window.zprava_html = h;
            }, html);
        }
        await s.pis(String(zprava_mereni.radku));
        await s.klavesa('Enter');
        if (!await vyzva(`${vyzvy[1]}\n`)) {
            throw new Error('no bounds prompt');
        }
        await s.pis(zprava_mereni.meze);
        await s.klavesa('Enter');
        const m = await cekej(s, () => window.mereni.snimek && window.mereni.posledni
            && window.mereni);
        if (m === null) {
            throw new Error(`the report of ${zprava_mereni.radku} rows did not come`);
        }
        const log = await s.vyhodnot((meze) => {
            const bloky = [...document.getElementById('vystup').children];
            const echo = bloky.findIndex((b) => b.textContent === `${meze}\n`);
            return bloky.slice(echo + 1).map((b) => b.outerHTML).join('');
        }, zprava_mereni.meze);
        return {
            prace: m.posledni - m.enter,
            vcas: m.snimek.snimek === m.prvni_snimek && m.snimek.radku === zprava_mereni.radku
                && m.snimek.videt,
            log,
        };
    } finally {
        await s.zavri();
    }
}

// A report in the page and one in the page that only appends its rows as the page's log held
// them (`log`), in turn.
async function dvojice_zprav(prohlizec, adresy, i, log) {
    const dvojice = {};
    for (const nazev of i % 2 === 0 ? ['stranka', 'zapis'] : ['zapis', 'stranka']) {
        dvojice[nazev] = await zprava_sta(prohlizec, adresy[nazev], nazev === 'zapis' ? log : null);
    }
    return {
        stranka: dvojice.stranka.prace, zapis: dvojice.zapis.prace, vcas: dvojice.stranka.vcas,
    };
}

// The time to the first frame of a load of a page; and the marks of one with the split's
// wrappers.
const zobrazeni = (prohlizec, adresa) => po_nacteni(prohlizec, adresa,
                                                    () => window.mereni?.zobrazeno);
const rozklad_nacteni = (prohlizec, adresa) => po_nacteni(
    prohlizec, adresa, () => window.mereni?.zobrazeno !== undefined
        && { ...window.rozklad, zobrazeno: window.mereni.zobrazeno });

// One round: each page loaded once, beginning with another page each round, so that neither a
// drift of the machine's load nor the page loaded before favours one of them.
async function kolo(prohlizec, adresy, poradi) {
    const casy = {};
    for (let j = 0; j < stranky_kola.length; j++) {
        const nazev = stranky_kola[(poradi + j) % stranky_kola.length];
        casy[nazev] = await zobrazeni(prohlizec, adresy[nazev]);
    }
    return casy;
}

// One start of the engine `druh`: two rounds unmeasured (the first loads of anything are slower),
// then `jak.kol` rounds and `jak.zprav` pairs of reports, each a group of its own added to
// `mereni.kola` and `mereni.zpravy`, then `jak.rozkladu` loads of each page whose time is split,
// added to `mereni.rozklady`; the pages' addresses are `jak.adresy`, the npm packages in
// `jak.moduly`. Yields the engine's version.
export async function start_motoru(druh, jak, { kola, zpravy, rozklady }) {
    const { adresy, zprav, rozkladu } = jak;
    const prohlizec = await spust_prohlizec(druh, { moduly: jak.moduly });
    try {
        for (let i = 0; i < 2; i++) {
            await kolo(prohlizec, adresy, i);
        }
        const k = [];
        for (let i = 0; i < jak.kol; i++) {
            k.push(await kolo(prohlizec, adresy, i));
        }
        // One report unmeasured, for the log that the appending page appends.
        const { log } = await zprava_sta(prohlizec, adresy.stranka);
        const z = [];
        for (let i = 0; i < zprav; i++) {
            z.push(await dvojice_zprav(prohlizec, adresy, i, log));
        }
        for (let i = 0; i < rozkladu; i++) {
            for (const nazev of stranky_rozkladu) {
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

