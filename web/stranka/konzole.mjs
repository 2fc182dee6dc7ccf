// The page's console: one run at a time of the module, with a reply line that behaves as a
// terminal's line mode. Its elements are read once; each state it keeps has one owner: the phase
// (faze.mjs, moved by prejdi alone and shown by ukaz_fazi alone), the reply line's state
// (radek.mjs's rules yield it), the announcer's (ohlaseni.mjs), the log's (log.mjs), and the bridge
// of the run in progress (wasi.mjs).
import { vytvor_instanci } from './modul.mjs';
import { do_fronty, novy_ohlasovatel, ohlas } from './ohlaseni.mjs';
import { dalsi_faze, vzhled } from './faze.mjs';
import { do_pohledu_pri_snimku, novy_log, pridej, ukaz, vymaz_log } from './log.mjs';
import { novy_radek, po_klavese, po_konci_vstupu, po_vstupu } from './radek.mjs';
import { vytvor_wasi } from './wasi.mjs';

// Runs `fn` once the next frame has been drawn.
function po_snimku(fn) {
    requestAnimationFrame(() => setTimeout(fn));
}

// The page's console. `udaje` are what a phase shows beyond its own: the last run's status line,
// its error output, and the prompt that names the reply field (null: none yet, and the field keeps
// the name its label has in the page).
export function nova_konzole() {
    const $ = (id) => document.getElementById(id);
    const prvky = Object.freeze({
        vystup: $('vystup'), hlaseni: $('hlaseni'), radek: $('radek'), popisek: $('popisek'),
        konzole: $('konzole'), ovladani: $('ovladani'), bez_wasm: $('bez_wasm'),
        chyby: $('chyby'), stav: $('stav'), stav_text: $('stav').firstElementChild,
        znovu: $('znovu'), konec_vstupu: $('konec'),
    });
    return {
        prvky,
        bez_vyzvy: prvky.popisek.textContent,
        roste_samo: typeof CSS === 'object' && CSS.supports('field-sizing', 'content'),
        kodovani: new TextEncoder(),
        faze: 'nacitani',
        udaje: { stav: '', chyby: '', vyzva: null },
        odpoved: novy_radek(),
        ohlasovatel: novy_ohlasovatel(),
        log: novy_log(prvky.vystup),
        // The bridge of the run in progress (null between runs), and of the last run begun.
        beh: null,
        posledni_beh: null,
    };
}

// ---- The phase ----

// The next phase, by the event; `udaje` what changes with it.
function prejdi(k, udalost, udaje = {}) {
    k.faze = dalsi_faze(k.faze, udalost);
    Object.assign(k.udaje, udaje);
    ukaz_fazi(k);
}

// The reply field and its label as the phase `f` has them.
function ukaz_pole(prvky, f) {
    prvky.radek.disabled = f.pole === 'vypnuto';
    prvky.radek.readOnly = f.pole === 'jen_cteni';
    prvky.radek.style.visibility = f.pole === 'vypnuto' ? 'hidden' : '';
    prvky.popisek.hidden = f.pole === 'vypnuto';
}

// The status line takes the focus where one more Enter does nothing, and "Spustit znovu" is the
// next Tab stop. It is a block named by its status around the paragraph that shows it: so, as
// measured with Orca 43.1, Chromium 156 tells of the caret in the focused object before its focus,
// and Orca, having taken the caret's object for its focus already, would neither say a focused
// paragraph nor leave the reply field's focus mode, so that the arrows said nothing; and Firefox
// ESR 153 names no paragraph, so that a braille display showed an empty line. The focus comes
// before the field is hidden, and the field leaves the accessibility tree only once the frame
// after the focus has been drawn: Orca put its own focus into the log when the field left with the
// focus in it, and Firefox moved its caret (and a braille display's line, blank) to where the
// field was when it left in the same frame, and read from there. The selection, collapsed (unless
// text is selected to be copied), goes to the paragraph's start: Firefox then brailles the
// paragraph's line, the status alone, where it brailled the block's name and a cell for the
// paragraph in it.
function zamer_stav(prvky) {
    if (getSelection().isCollapsed) {
        getSelection().collapse(prvky.stav_text, 0);
    }
    prvky.stav.tabIndex = -1;
    prvky.stav.focus({ preventScroll: true });
    prvky.radek.readOnly = true;
}

// The one place where the console's elements are shown, hidden, enabled, disabled or named by the
// phase and its data, and where the status line may take the focus. The texts are written only
// where they differ, so that a reader is told of no change that is none.
function ukaz_fazi(k) {
    const f = vzhled[k.faze];
    const { prvky, udaje } = k;
    prvky.konzole.hidden = !f.konzole;
    prvky.ovladani.hidden = !f.konzole;
    prvky.bez_wasm.hidden = f.konzole;
    const stav = f.stav ?? udaje.stav;
    if (prvky.stav.textContent !== stav) {
        prvky.stav_text.textContent = stav;
        prvky.stav.setAttribute('aria-label', stav);
    }
    if (prvky.chyby.textContent !== udaje.chyby) {
        prvky.chyby.textContent = udaje.chyby;
    }
    prvky.chyby.hidden = udaje.chyby === '';
    const jmeno = udaje.vyzva ?? k.bez_vyzvy;
    if (prvky.popisek.textContent !== jmeno) {
        prvky.popisek.textContent = jmeno;
    }
    if (f.fokus) {
        if (document.activeElement !== prvky.stav) {
            zamer_stav(prvky);
        }
        po_snimku(() => ukaz_pole(prvky, vzhled[k.faze]));
    } else {
        prvky.stav.removeAttribute('tabindex');
        ukaz_pole(prvky, f);
    }
    prvky.konec_vstupu.hidden = f.konec_vstupu === 'skryto';
    if (f.konec_vstupu === 'necinne') {
        prvky.konec_vstupu.setAttribute('aria-disabled', 'true');
    } else {
        prvky.konec_vstupu.removeAttribute('aria-disabled');
    }
    prvky.znovu.hidden = !f.znovu;
}

// ---- What is announced ----

// What the announcer says of the log's new text at `udalost`: the live region holds one
// announcement, the last, and the prompt the program waits at names the reply field. The log itself
// is not live, as engines tell its changes apart so differently. As measured with Orca 43.1,
// Chromium 156 and Firefox ESR 153: Chromium gives each append as a deletion of all the log's text
// and an insertion of all of it, so Orca says the whole log again; Firefox and Orca pass on only
// the last of several elements added at once (Orca skips an event when a later one of the same
// kind from the same object is queued), so a live log of a block a line would lose lines.
function ohlas_konzole(k, udalost) {
    const { kanal, text, vyzva } = ohlas(k.ohlasovatel, udalost);
    if (vyzva !== null && vyzva !== k.udaje.vyzva) {
        k.udaje.vyzva = vyzva;
        ukaz_fazi(k);
    }
    if (kanal === 'vymazat') {
        k.prvky.hlaseni.textContent = '';
    } else if (kanal === 'zivy') {
        const hlaseni = document.createElement('p');
        hlaseni.textContent = text;
        k.prvky.hlaseni.replaceChildren(hlaseni);
    }
}

// The log's new output shown, and queued for the announcer; the reply field kept in view below it.
function ukaz_vystup(k, dokonceno = false) {
    const text = ukaz(k.log, dokonceno);
    if (text !== '') {
        do_fronty(k.ohlasovatel, text);
        do_pohledu_pri_snimku(k.log, k.prvky.radek);
    }
}

// ---- The reply field ----

// The reply line as its rules take it: its state as the last rule left it, its text and caret as
// the field holds them now.
const odpoved_ted = (k) => ({
    ...k.odpoved, text: k.prvky.radek.value, kurzor: k.prvky.radek.selectionStart,
});

// Where the field cannot grow with its text by CSS alone, it is given the height of its text.
function zmer_pole(k) {
    if (!k.roste_samo) {
        // One row by CSS alone; only text is measured, so that an empty field costs no layout.
        k.prvky.radek.style.height = '';
        if (k.prvky.radek.value !== '') {
            k.prvky.radek.style.height = `${k.prvky.radek.scrollHeight}px`;
        }
    }
}

function nastav_pole(k, { text, kurzor }) {
    if (k.prvky.radek.value !== text) {
        k.prvky.radek.value = text;
        k.prvky.radek.setSelectionRange(kurzor, kurzor);
    }
    zmer_pole(k);
}

// What a rule of the reply line decided, done: the field first, so that an echo's frame shows it
// already emptied; then the echo, as the terminal does; then the texts to the program, and the end
// of input after them. The field is set and measured only where its text changes (`zmerit`: the
// user changed it), so that a key that only types costs no layout. Without a run nothing goes.
function proved(k, vysledek, { udalost = null, zmerit = false } = {}) {
    if (vysledek.prevzato) {
        udalost?.preventDefault();
    }
    if (k.beh === null) {
        return;
    }
    k.odpoved = vysledek.radek;
    if (zmerit || vysledek.radek.text !== k.prvky.radek.value) {
        nastav_pole(k, vysledek.radek);
    }
    if (vysledek.ozvena !== '') {
        pridej(k.log, k.kodovani.encode(vysledek.ozvena));
        ukaz_vystup(k);
    }
    for (const text of vysledek.poslat) {
        k.beh.posli(k.kodovani.encode(text));
    }
    if (vysledek.konci) {
        k.beh.posli(new Uint8Array(0));
        prejdi(k, 'konec_vstupu');
    }
}

function pripoj_pole(k) {
    const { radek, konec_vstupu, konzole } = k.prvky;
    radek.addEventListener('input', () => {
        proved(k, po_vstupu(odpoved_ted(k)), { zmerit: true });
    });
    radek.addEventListener('keydown', (udalost) => {
        proved(k, po_klavese(odpoved_ted(k), udalost), { udalost });
    });
    konec_vstupu.addEventListener('click', () => proved(k, po_konci_vstupu(odpoved_ted(k))));
    if (!k.roste_samo) {
        window.addEventListener('resize', () => zmer_pole(k));
    }
    // A click anywhere in the console puts the cursor on the reply line, unless text is being
    // selected for copying.
    konzole.addEventListener('click', () => {
        if (!radek.disabled && String(window.getSelection()) === '') {
            radek.focus();
        }
    });
}

// Once the status line is left after a run, the run's last announcement goes, so that the
// reader's browse mode meets the report only in the log; and the status line is no longer
// focusable: Chromium's browse mode read a focusable status line twice (4 runs of 5 under Orca,
// none of 4 without).
function pripoj_stav(k) {
    k.prvky.stav.addEventListener('focusout', () => {
        if (k.faze === 'skoncil') {
            prejdi(k, 'odchod');
            ohlas_konzole(k, { druh: 'odchod' });
        }
    });
}

// ---- A run ----

// The program's error output, apart from the log, without the closing newline, which would show
// as an empty line. The error box, an alert, shows it once the frame after the write is drawn:
// the program writes it just before it ends, and Firefox ESR 153 with Orca 43.1 said no alert
// shown in the frame where the run's end moved the focus (in about 2 runs of 3). Unless another
// run has begun by then.
function novy_chybovy_vystup(k) {
    const dekoder = new TextDecoder();
    const beh = k.beh;
    let text = '';
    return (data) => {
        text += data === null ? dekoder.decode() : dekoder.decode(data, { stream: true });
        const chyby = text.trimEnd();
        po_snimku(() => {
            if (k.posledni_beh === beh) {
                k.udaje.chyby = chyby;
                ukaz_fazi(k);
            }
        });
    };
}

// A run of the module (compiled, or a promise of it).
async function spust(k, modul) {
    vymaz_log(k.log);
    k.prvky.hlaseni.textContent = '';
    k.ohlasovatel = novy_ohlasovatel();
    k.odpoved = novy_radek();
    nastav_pole(k, k.odpoved);
    prejdi(k, 'spusteni', { chyby: '', vyzva: null });
    let chybovy = null;
    k.beh = vytvor_wasi((fd, data) => (fd === 1 ? pridej(k.log, data) : chybovy(data)), () => {
        ukaz_vystup(k);
        ohlas_konzole(k, { druh: 'vyzva' });
    });
    k.posledni_beh = k.beh;
    chybovy = novy_chybovy_vystup(k);
    const zkompilovany = modul instanceof WebAssembly.Module ? modul : await modul;
    const instance = vytvor_instanci(zkompilovany, { wasi_snapshot_preview1: k.beh.volani });
    const { exports } = instance instanceof WebAssembly.Instance ? instance : await instance;
    const skonci = k.beh.spust(exports);
    // The reply field takes the focus as soon as the program waits, so that the page's first layout
    // already holds the prompt, and before the page is first drawn, so that a screen reader's first
    // event of a new page is that focus. Later, as measured with Orca 43.1 and Chromium 156: Orca,
    // still in the focus mode of the page before (a reload, a link followed), took the new field
    // for its focus silently in about 1 load in 5, and said nothing of its prompt; with the field
    // focused only after the page's load, Orca read the whole page aloud. (Chromium tells Orca of
    // the page's load after that first focus, and Orca, in the field's focus mode, says "Loading.
    // Please wait." and never that the load has finished.)
    if (document.activeElement !== k.prvky.radek) {
        k.prvky.radek.focus({ preventScroll: true });
    }
    const kod = await skonci;
    chybovy(null);
    dokonci(k, `Program skoncil se stavem ${kod}.`);
}

// The run's end, or a run that could not start: the focus goes to the status line (its phase
// moves it), "Spustit znovu" below it is brought into view with it. The focus lays the page out,
// so it comes before the rest of the output, which the frame then lays out once; the status is
// said as its line gets the focus.
function dokonci(k, stav) {
    k.beh = null;
    prejdi(k, 'konec_behu', { stav });
    ukaz_vystup(k, true);
    ohlas_konzole(k, { druh: 'konec_behu', stav });
    do_pohledu_pri_snimku(k.log, k.prvky.znovu);
}

// The console started with the module `modul` (compiled, or a promise of it), or without one
// where the engine has no WebAssembly; "Spustit znovu" starts each run after the first. A module
// still compiling shows the console loading until it is there; a compiled one runs at once.
export function spust_konzoli(k, modul) {
    if (modul === null) {
        prejdi(k, 'bez_wasm');
        return;
    }
    pripoj_pole(k);
    pripoj_stav(k);
    const selhal = (chyba) => dokonci(k, `Beh programu selhal: ${chyba.message}`);
    const spustit = () => spust(k, modul).catch(selhal);
    k.prvky.znovu.addEventListener('click', spustit);
    if (modul instanceof WebAssembly.Module) {
        spustit();
    } else {
        ukaz_fazi(k);
        modul.then(spustit, selhal);
    }
}
