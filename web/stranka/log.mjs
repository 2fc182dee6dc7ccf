// The console's output log: the program's output and the echo of what was sent, as bytes until
// the console shows them, then as text in the log, a block a line and the report a table. Its
// state, the log's own: the element, the bytes not yet shown with the decoder they go through,
// and the element to bring into view at the next frame.
import { mista_carek } from './ohlaseni.mjs';
import { hlavicka_zpravy, radek_zpravy } from './vystup_programu.mjs';

export function novy_log(vystup) {
    return { vystup, kusy: [], dekoder: new TextDecoder(), do_pohledu: null };
}

// A new run's log: empty, and a decoder of its own, as a character may end in a later write.
export function vymaz_log(log) {
    log.vystup.textContent = '';
    log.kusy = [];
    log.dekoder = new TextDecoder();
}

// Bytes for the log, shown when the console next shows its output.
export function pridej(log, bajty) {
    log.kusy.push(bajty);
}

// The bytes not yet shown, decoded together and put into the log: one decoder call for a report,
// not one a row; `dokonceno` at the end of the run, when no character is left to end later.
// Yields the text that went in.
export function ukaz(log, dokonceno = false) {
    if (log.kusy.length === 0 && !dokonceno) {
        return '';
    }
    const vse = new Uint8Array(log.kusy.reduce((n, kus) => n + kus.length, 0));
    let n = 0;
    for (const kus of log.kusy) {
        vse.set(kus, n);
        n += kus.length;
    }
    log.kusy = [];
    const text = log.dekoder.decode(vse, { stream: !dokonceno });
    if (text !== '') {
        do_logu(log.vystup, text);
    }
    return text;
}

// The element to bring into view at the next frame, once for all the output until then: a scroll
// now would lay the page out again for every read.
export function do_pohledu_pri_snimku(log, prvek) {
    if (log.do_pohledu === null) {
        requestAnimationFrame(() => {
            log.do_pohledu.scrollIntoView({ block: 'nearest' });
            log.do_pohledu = null;
        });
    }
    log.do_pohledu = prvek;
}

// A line of the report, as its regular expression (hlavicka_zpravy, radek_zpravy)
// matched it, as a row of a table of two columns in HTML: each cell reaches a screen reader as its
// word alone, while the padding, the tab and the newline between them are shown and copied but not
// read (espeak-ng drops a minus after two spaces). A cell of a number is named by it, its text kept
// from the accessibility tree: Chromium gives each cell's text to Orca as an insertion of its own,
// and Orca 43 prunes its event queue once it holds 50 events and drops events once it holds 100,
// the live region's with the rest, so that a report of 23 rows or more was never said; named
// cells reach it in no event of their own, at any count. A report's rows go in by one parse, not
// by six elements and their attributes each. The groups are what the expressions matched,
// letters, spaces, a tab, digits, '-' and '\n' alone, so they need no escaping.
function html_radku(shoda, role) {
    let html = '<div role="row">';
    for (let i = 1; i < shoda.length; i++) {
        if (shoda[i] === '') {
            continue;
        }
        if (i % 2 === 1) {
            html += `<span aria-hidden="true">${shoda[i]}</span>`;
        } else if (role === 'cell') {
            html += `<span role="cell" aria-label="${shoda[i]}"><span aria-hidden="true">`
                + `${shoda[i]}</span></span>`;
        } else {
            html += `<span role="${role}">${shoda[i]}</span>`;
        }
    }
    return `${html}</div>`;
}

// A line of the log outside the report, its text in `prvek`: each run of white space between a
// number and the number after it (the announcer's commas, ohlaseni.mjs) in a span whose generated
// comma (stranka.css) neither shows nor is copied, nor is in the text, but reaches a screen reader,
// so that browse mode says the echo "-9 -1" as "-9, -1" (espeak-ng: "minus nine dash one"
// without).
function napln_radek(prvek, radek) {
    // A fragment, not the parts spread as arguments: a pasted line may hold more numbers than a
    // call takes arguments.
    const casti = document.createDocumentFragment();
    let od = 0;
    for (const [zacatek, za_mezerou] of mista_carek(radek)) {
        const carka = document.createElement('span');
        carka.className = 'carka';
        carka.textContent = radek.slice(zacatek, za_mezerou);
        if (zacatek > od) {
            casti.append(radek.slice(od, zacatek));
        }
        casti.append(carka);
        od = za_mezerou;
    }
    if (od < radek.length) {
        casti.append(radek.slice(od));
    }
    prvek.replaceChildren(casti);
}

// A line that the text left open, continued: a row of the report by its text alone, another
// line built again only where its commas change, so that a selection in it is kept otherwise.
function pokracuj_radek(prvek, kus) {
    const pred = prvek.textContent;
    const radek = pred + kus;
    if (prvek.getAttribute('role') === 'row'
        || String(mista_carek(radek)) === String(mista_carek(pred))) {
        prvek.append(kus);
    } else {
        napln_radek(prvek, radek);
    }
}

// The log's last line: in the report, its last row.
function posledni_radek(vystup) {
    const posledni = vystup.lastElementChild;
    return posledni?.getAttribute('role') === 'table' ? posledni.lastElementChild : posledni;
}

// Decoded text into the log, a block a line, each holding its newline: so that a screen reader's
// browse mode reads the log line by line, and the report as a table, while what shows and what a
// copy gives are the text itself (Chromium's browse mode, under Orca 43, read a log of one text
// node as "blank" line after line; both engines read the table a cell at a time, the second cell
// with its column header). A line that the text leaves open is continued by the next. A
// long report costs one layout, not one a row.
function do_logu(vystup, text) {
    const posledni = posledni_radek(vystup);
    let zacatek = 0;
    if (posledni !== null && !posledni.textContent.endsWith('\n')) {
        zacatek = text.indexOf('\n') + 1 || text.length;
        pokracuj_radek(posledni, text.slice(0, zacatek));
    }
    const radky = document.createDocumentFragment();
    let tabulka = vystup.lastElementChild?.getAttribute('role') === 'table'
        ? vystup.lastElementChild : null;
    // The rows for `tabulka` not yet in it, as HTML.
    let radky_tabulky = '';
    const do_tabulky = () => {
        if (radky_tabulky !== '') {
            tabulka.insertAdjacentHTML('beforeend', radky_tabulky);
            radky_tabulky = '';
        }
    };
    while (zacatek < text.length) {
        const za_radkem = text.indexOf('\n', zacatek) + 1 || text.length;
        const radek = text.slice(zacatek, za_radkem);
        const hlavicka = hlavicka_zpravy.exec(radek);
        const cisla = tabulka === null ? null : radek_zpravy.exec(radek);
        if (hlavicka !== null) {
            do_tabulky();
            tabulka = document.createElement('div');
            tabulka.setAttribute('role', 'table');
            radky.append(tabulka);
            radky_tabulky = html_radku(hlavicka, 'columnheader');
        } else if (cisla !== null) {
            radky_tabulky += html_radku(cisla, 'cell');
        } else {
            do_tabulky();
            const prvek = document.createElement('div');
            napln_radek(prvek, radek);
            radky.append(prvek);
            tabulka = null;
        }
        zacatek = za_radkem;
    }
    do_tabulky();
    vystup.append(radky);
}
