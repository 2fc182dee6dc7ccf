// The console of the page: runs the module inlined in #modul, one run at a time, with a reply line
// that behaves as a terminal's line mode (its rules in radek.mjs). The script stands in the page's
// head, so that the module compiles while the rest of the page is read; the console starts once it
// is there. Its parts: the module and a run's instance; the output log; what is announced; the
// console's phases; the reply field; a run and its bridge; a run's end; the start.

// ---- The module and a run's instance ----

// The module's bytes from its base64: by Uint8Array.fromBase64 where the engine has it (0.2 ms in
// Chromium 156, where atob and a loop over its characters took 1.3 ms; under 1 ms against 1 ms in
// WebKitGTK 2.50), else by that loop (WPE 2.38).
function bajty_z_base64(base64) {
    if (typeof Uint8Array.fromBase64 === 'function') {
        return Uint8Array.fromBase64(base64);
    }
    const text = atob(base64);
    const bajty = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) {
        bajty[i] = text.charCodeAt(i);
    }
    return bajty;
}

// The module is compiled, and each run's instance made, at once where the engine allows it on the
// page's own thread, so that the program reaches its first prompt before the page's first layout;
// older Chromium refuses a module this large there (a RangeError), and gets both done in the
// background.
function modul_z_base64(base64) {
    const bajty = bajty_z_base64(base64);
    try {
        return Promise.resolve(new WebAssembly.Module(bajty));
    } catch (chyba) {
        return chyba instanceof RangeError ? WebAssembly.compile(bajty) : Promise.reject(chyba);
    }
}

function vytvor_instanci(modul, importy) {
    try {
        return new WebAssembly.Instance(modul, importy);
    } catch (chyba) {
        if (chyba instanceof RangeError) {
            return WebAssembly.instantiate(modul, importy);
        }
        throw chyba;
    }
}

// ---- The output log ----

// Runs `fn` once the next frame has been drawn.
function po_snimku(fn) {
    requestAnimationFrame(() => setTimeout(fn));
}

// The element to bring into view at the next frame, once for all the output until then: a scroll
// now would lay the page out again for every read.
function ukaz_pri_snimku(k, prvek) {
    if (k.do_pohledu === null) {
        requestAnimationFrame(() => {
            k.do_pohledu.scrollIntoView({ block: 'nearest' });
            k.do_pohledu = null;
        });
    }
    k.do_pohledu = prvek;
}

function vymaz_log(k) {
    k.vystup.textContent = '';
    k.hlaseni.textContent = '';
    k.popisek.textContent = 'Vase odpoved';
    k.k_ohlaseni = '';
    k.ohlaseno = false;
}

// A line of the report, as its regular expression (hlavicka_zpravy, radek_zpravy of ohlaseni.mjs)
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
    for (const [zacatek, konec] of mista_carek(radek)) {
        const carka = document.createElement('span');
        carka.className = 'carka';
        carka.textContent = radek.slice(zacatek, konec);
        if (zacatek > od) {
            casti.append(radek.slice(od, zacatek));
        }
        casti.append(carka);
        od = konec;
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
// long report costs one layout, not one a row. The reply field stays in view below it.
function do_logu(k, text) {
    const posledni = posledni_radek(k.vystup);
    let zacatek = 0;
    if (posledni !== null && !posledni.textContent.endsWith('\n')) {
        zacatek = text.indexOf('\n') + 1 || text.length;
        pokracuj_radek(posledni, text.slice(0, zacatek));
    }
    const radky = document.createDocumentFragment();
    let tabulka = k.vystup.lastElementChild?.getAttribute('role') === 'table'
        ? k.vystup.lastElementChild : null;
    // The rows for `tabulka` not yet in it, as HTML.
    let radky_tabulky = '';
    const do_tabulky = () => {
        if (radky_tabulky !== '') {
            tabulka.insertAdjacentHTML('beforeend', radky_tabulky);
            radky_tabulky = '';
        }
    };
    while (zacatek < text.length) {
        const konec = text.indexOf('\n', zacatek) + 1 || text.length;
        const radek = text.slice(zacatek, konec);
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
        zacatek = konec;
    }
    do_tabulky();
    k.vystup.append(radky);
    k.k_ohlaseni += text;
    ukaz_pri_snimku(k, k.radek);
}

// ---- What is announced ----

// What the log took since the last announcement, told as the announcer (ohlaseni.mjs) decides for
// the moment: the log itself is not live, as engines tell its changes apart so differently. As
// measured with Orca 43.1, Chromium 156 and Firefox ESR 153: Chromium gives each append as a
// deletion of all the log's text and an insertion of all of it, so Orca says the whole log again;
// Firefox and Orca pass on only the last of several elements added at once (Orca skips an event
// when a later one of the same kind from the same object is queued), so a live log of a block a
// line would lose lines. The live region holds one announcement, the last.
function ohlas(k, moment) {
    const { kanal, text, vyzva } = ohlaseni(k.k_ohlaseni, moment);
    k.k_ohlaseni = '';
    // The reply field is named by the prompt it answers (its label shows nowhere).
    if (vyzva !== null && k.popisek.textContent !== vyzva) {
        k.popisek.textContent = vyzva;
    }
    if (kanal === 'zadny') {
        k.ohlaseno ||= vyzva !== null;
        return;
    }
    k.ohlaseno = true;
    if (kanal === 'vymazat') {
        k.hlaseni.textContent = '';
        return;
    }
    const hlaseni = document.createElement('p');
    hlaseni.textContent = text;
    k.hlaseni.replaceChildren(hlaseni);
}

// Once the status line is left after a run, the run's last announcement goes, so that the
// reader's browse mode meets the report only in the log; and the status line is no longer
// focusable: Chromium's browse mode read a focusable status line twice (4 runs of 5 under Orca,
// none of 4 without).
function pripoj_hlaseni(k) {
    k.stav.addEventListener('focusout', () => {
        ohlas(k, { druh: 'odchod' });
        k.stav.removeAttribute('tabindex');
    });
}

// ---- The console's phases ----

// What each phase shows and takes: the reply field with its label (`pole`: it takes input; it is
// read-only; or it is disabled and hidden, from a screen reader too, so that browse mode meets no
// label of a dead field), "Konec vstupu" (enabled, shown but inert, or hidden), "Spustit znovu",
// the status line (null: the run's result), and whether the status line takes the focus. The error
// box, in every phase, shows what the program wrote to it, if anything. Waiting for a reply and
// running show alike: a line may be typed ahead. Once the input has ended, the field and the button
// stay enabled, read-only and inert, so that the focus is not lost to the page before the run's end
// moves it to the status.
const faze_konzole = {
    nacitani: { pole: 'zapnuto', konec: 'zapnuto', znovu: false, stav: 'Nacitam program...' },
    bezi: { pole: 'zapnuto', konec: 'zapnuto', znovu: false, stav: 'Program bezi.' },
    ceka: { pole: 'zapnuto', konec: 'zapnuto', znovu: false, stav: 'Program bezi.' },
    vstup_ukoncen: { pole: 'jen_cteni', konec: 'necinne', znovu: false, stav: 'Program bezi.' },
    skoncil: { pole: 'vypnuto', konec: 'skryto', znovu: true, stav: null, fokus: true },
    selhal: { pole: 'vypnuto', konec: 'skryto', znovu: true, stav: null, fokus: true },
};

// The status line takes the focus where one more Enter does nothing, and "Spustit znovu" is the
// next Tab stop. It is a block named by its status around the paragraph that shows it: so, as
// measured with Orca 43.1, Chromium 156 tells of the caret in the focused object before its focus,
// and Orca, having taken the caret's object for its focus already, would neither say a focused
// paragraph nor leave the reply field's focus mode, so that the arrows said nothing; and Firefox
// ESR 153 names no paragraph, so that a braille display showed an empty line. The focus comes
// before the field is hidden, and the field leaves the accessibility tree only once the frame
// after the focus has been drawn: Orca put its own focus into the log when the field left with the
// focus in it, and Firefox moved its caret (and a braille display's line, blank) to where the
// field was when it left in the same frame, and read from there.
function zamer_stav(k) {
    k.stav.tabIndex = -1;
    k.stav.focus({ preventScroll: true });
}

// The reply field and its label as the phase `f` has them.
function ukaz_pole(k, f) {
    k.radek.disabled = f.pole === 'vypnuto';
    k.radek.readOnly = f.pole === 'jen_cteni';
    k.radek.style.visibility = f.pole === 'vypnuto' ? 'hidden' : '';
    k.popisek.hidden = f.pole === 'vypnuto';
}

// The one place where the console's elements are shown, hidden, enabled or disabled. The texts are
// written only where they differ, so that a reader is told of no change that is none.
function ukaz_fazi(k, nazev) {
    const f = faze_konzole[nazev];
    k.faze = nazev;
    const stav = f.stav ?? k.vysledek;
    if (k.stav.textContent !== stav) {
        k.stav_text.textContent = stav;
        k.stav.setAttribute('aria-label', stav);
    }
    if (k.chyby.textContent !== k.chybovy_text) {
        k.chyby.textContent = k.chybovy_text;
    }
    k.chyby.hidden = k.chybovy_text === '';
    if (f.fokus && document.activeElement !== k.stav) {
        zamer_stav(k);
        k.radek.readOnly = true;
        po_snimku(() => ukaz_pole(k, faze_konzole[k.faze]));
    } else {
        ukaz_pole(k, f);
    }
    k.konec.hidden = f.konec === 'skryto';
    if (f.konec === 'necinne') {
        k.konec.setAttribute('aria-disabled', 'true');
    } else {
        k.konec.removeAttribute('aria-disabled');
    }
    k.znovu.hidden = !f.znovu;
}

// The bytes not yet in the log, the program's output and the echo of what was sent, decoded
// together when they go in: one decoder call for a report, not one a row. The decoder is the
// run's: a character may end in a later write.
function novy_neukazany() {
    return { kusy: [], dekoder: new TextDecoder() };
}

// Into the log once each time the program waits or ends; `dokonceno` at the end of the run.
function ukaz_vystup(k, dokonceno = false) {
    const { kusy, dekoder } = k.neukazane;
    if (kusy.length === 0 && !dokonceno) {
        return;
    }
    const vse = new Uint8Array(kusy.reduce((n, kus) => n + kus.length, 0));
    let n = 0;
    for (const kus of kusy) {
        vse.set(kus, n);
        n += kus.length;
    }
    k.neukazane.kusy = [];
    const text = dekoder.decode(vse, { stream: !dokonceno });
    if (text !== '') {
        do_logu(k, text);
    }
}

// ---- The reply field ----

// The input has ended unless a run is in progress with its field taking text: the phase says it.
function stav_pole(k) {
    const ukonceno = k.beh === null || faze_konzole[k.faze].pole !== 'zapnuto';
    return { text: k.radek.value, kurzor: k.radek.selectionStart, ukonceno };
}

// Where the field cannot grow with its text by CSS alone, it is given the height of its text.
function zmer_pole(k) {
    if (!k.roste_samo) {
        // One row by CSS alone; only text is measured, so that an empty field costs no layout.
        k.radek.style.height = '';
        if (k.radek.value !== '') {
            k.radek.style.height = `${k.radek.scrollHeight}px`;
        }
    }
}

function nastav_pole(k, { text, kurzor }) {
    if (k.radek.value !== text) {
        k.radek.value = text;
        k.radek.setSelectionRange(kurzor, kurzor);
    }
    zmer_pole(k);
}

// Echoes what was sent, as the terminal does, and hands it to the program.
function posli(k, text) {
    const bajty = k.kodovani.encode(text);
    k.neukazane.kusy.push(bajty);
    ukaz_vystup(k);
    k.beh.posli(bajty);
}

// What a rule of the reply line decided, done: the field first, so that an echo's frame shows it
// already emptied. The field is set and measured only where its text changes (`zmerit`: the user
// changed it), so that a key that only types costs no layout.
function proved(k, vysledek, { udalost = null, zmerit = false } = {}) {
    if (vysledek.prevzato) {
        udalost?.preventDefault();
    }
    if (k.beh === null) {
        return;
    }
    if (zmerit || vysledek.radek.text !== k.radek.value) {
        nastav_pole(k, vysledek.radek);
    }
    for (const text of vysledek.poslat) {
        posli(k, text);
    }
    if (vysledek.konci) {
        k.beh.posli(new Uint8Array(0));
        ukaz_fazi(k, 'vstup_ukoncen');
    } else if (vysledek.poslat.length > 0) {
        ukaz_fazi(k, 'bezi');
    }
}

function pripoj_pole(k) {
    k.radek.addEventListener('input', () => {
        proved(k, po_vstupu(stav_pole(k)), { zmerit: true });
    });
    k.radek.addEventListener('keydown', (udalost) => {
        proved(k, po_klavese(stav_pole(k), udalost), { udalost });
    });
    k.konec.addEventListener('click', () => proved(k, konec_vstupu(stav_pole(k))));
    if (!k.roste_samo) {
        window.addEventListener('resize', () => zmer_pole(k));
    }
    // A click anywhere in the console puts the cursor on the reply line, unless text is being
    // selected for copying.
    k.konzole.addEventListener('click', () => {
        if (!k.radek.disabled && String(window.getSelection()) === '') {
            k.radek.focus();
        }
    });
}

// ---- A run and its bridge ----

// The program's error output, apart from the log, without the closing newline, which would show
// as an empty line.
function novy_chybovy_vystup(k) {
    const dekoder = new TextDecoder();
    let text = '';
    return (data) => {
        text += data === null ? dekoder.decode() : dekoder.decode(data, { stream: true });
        k.chybovy_text = text.trimEnd();
        ukaz_fazi(k, k.faze);
    };
}

function priprav_beh(k) {
    vymaz_log(k);
    k.neukazane = novy_neukazany();
    k.chybovy_text = '';
    nastav_pole(k, novy_radek());
    ukaz_fazi(k, 'bezi');
}

async function spust(k, modul) {
    priprav_beh(k);
    const chybovy = novy_chybovy_vystup(k);
    const pis = (fd, data) => {
        if (fd === 1) {
            k.neukazane.kusy.push(data);
        } else {
            chybovy(data);
        }
    };
    k.beh = vytvor_wasi(pis, () => {
        ukaz_fazi(k, 'ceka');
        ukaz_vystup(k);
        ohlas(k, { druh: k.ohlaseno ? 'dalsi' : 'prvni' });
    });
    const { exports } = await vytvor_instanci(modul, { wasi_snapshot_preview1: k.beh.volani });
    const skonci = k.beh.spust(exports);
    // The reply field takes the focus as soon as the program waits, so that the page's first layout
    // already holds the prompt, and before the page is first drawn, so that a screen reader's first
    // event of a new page is that focus. Later, as measured
    // with Orca 43.1 and Chromium 156: Orca, still in the focus mode of the page before (a reload,
    // a link followed), took the new field for its focus silently in about 1 load in 5, and said
    // nothing of its prompt; with the field focused only after the page's load, Orca read the whole
    // page aloud. (Chromium tells Orca of the page's load after that first focus, and Orca, in the
    // field's focus mode, says "Loading. Please wait." and never that the load has finished.)
    if (document.activeElement !== k.radek) {
        k.radek.focus();
    }
    const kod = await skonci;
    chybovy(null);
    dokonci(k, 'skoncil', `Program skoncil se stavem ${kod}.`);
}

// ---- A run's end ----

// Whether the program ended or could not run: the focus goes to the status (its phase moves it);
// the button, below the status, is brought into view with it. The focus lays the page out, so it
// comes before the rest of the output, which the frame then lays out once.
function dokonci(k, faze, text) {
    k.beh = null;
    k.vysledek = text;
    ukaz_fazi(k, faze);
    ukaz_vystup(k, true);
    // Told as it comes, the status said as its line gets the focus.
    ohlas(k, { druh: 'konec', stav: text });
    ukaz_pri_snimku(k, k.znovu);
}

// ---- The start ----

// The console's elements and its state between the events: `beh` is the bridge of the run in
// progress, null between runs; `faze` the phase shown (see faze_konzole), `vysledek` the last
// run's status line, `chybovy_text` its error output; `k_ohlaseni` the log's text not yet
// announced, `ohlaseno` whether anything of the run was.
function nova_konzole() {
    const $ = (id) => document.getElementById(id);
    return {
        vystup: $('vystup'),
        hlaseni: $('hlaseni'),
        radek: $('radek'),
        popisek: $('popisek'),
        konzole: $('konzole'),
        chyby: $('chyby'),
        stav: $('stav'),
        stav_text: $('stav').firstElementChild,
        znovu: $('znovu'),
        konec: $('konec'),
        roste_samo: typeof CSS === 'object' && CSS.supports('field-sizing', 'content'),
        beh: null,
        neukazane: novy_neukazany(),
        kodovani: new TextEncoder(),
        do_pohledu: null,
        k_ohlaseni: '',
        ohlaseno: false,
        faze: 'nacitani',
        vysledek: '',
        chybovy_text: '',
    };
}

function spust_konzoli(modul) {
    const k = nova_konzole();
    if (modul === null) {
        k.konzole.hidden = true;
        document.getElementById('ovladani').hidden = true;
        document.getElementById('bez_wasm').hidden = false;
        return;
    }
    ukaz_fazi(k, 'nacitani');
    pripoj_pole(k);
    pripoj_hlaseni(k);
    const start = () => modul.then((m) => spust(k, m)).catch((chyba) => {
        dokonci(k, 'selhal', `Beh programu selhal: ${chyba.message}`);
    });
    k.znovu.addEventListener('click', start);
    start();
}

const ma_wasm = typeof WebAssembly === 'object' && WebAssembly !== null
    && typeof WebAssembly.compile === 'function'
    && typeof WebAssembly.instantiate === 'function';
const modul = ma_wasm ? modul_z_base64(document.getElementById('modul').textContent.trim()) : null;
document.addEventListener('DOMContentLoaded', () => spust_konzoli(modul));
