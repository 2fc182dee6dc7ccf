// What a screen reader is told of the console's output. The rule, over plain data alone: the text
// that the log took since the last announcement, and the moment, one of
//   { druh: 'prvni' }        a run's first prompt (nothing of the run announced yet);
//   { druh: 'dalsi' }        a later prompt;
//   { druh: 'konec_behu', stav }  the run's end, with its status line;
//   { druh: 'odchod' }       the focus has left the status line after a run.
// Yields { kanal, text, vyzva }: what the live region does, what it says, and the reply field's
// name from now on, the channel one of
//   'zivy'     the live region says `text`, replacing what it held;
//   'zadny'    the live region is left as it is;
//   'vymazat'  the live region is emptied;
// and `vyzva` the prompt the program now waits at, which names the reply field, so that a braille
// display shows it beside the reply (null: the name stays). A run's first prompt is said as the
// field's name when the field gets the focus, and the run's status as the status line gets it, so
// neither goes to the live region. Then the announcer of a run, which keeps what the rule needs
// between the moments: the text not yet announced, and whether the run's first prompt was.
import { hlavicka_zpravy, radek_zpravy, vyzvy } from './vystup_programu.mjs';

// A number, whole and signed, as a word of a line starts it (its first two characters); and a
// digit, as a word of one ends.
const zacina_cislem = /^[-+]?\d/;
const cislice = /^\d$/;

// Where a line's numbers are apart by a comma as said: each run of white space between a number
// and the number after it, as [start, end] offsets in the line. espeak-ng reads "1 -5" as "one
// dash five" and "1, -5" as "one, minus five"; the log gives a screen reader its commas there too.
export function mista_carek(radek) {
    const mista = [];
    for (const m of radek.matchAll(/\s+/g)) {
        const za_mezerou = m.index + m[0].length;
        // Only the characters next to the run: a long pasted line costs no more than its length.
        if (cislice.test(radek.charAt(m.index - 1))
            && zacina_cislem.test(radek.slice(za_mezerou, za_mezerou + 2))) {
            mista.push([m.index, za_mezerou]);
        }
    }
    return mista;
}

// One line as said: its words apart by one space (a tab or a run of spaces would be a pause, and
// espeak-ng drops a minus after two spaces), a number after a number apart by a comma, a minus
// right after a comma given a space (",-5" is "five"), and a full stop at its end unless it ends
// in punctuation of its own, so that the speech pauses between the report's rows (Orca says a line
// break or a tab as a space, with no pause; a full stop gives espeak-ng one of 0.3 s).
function veta(radek) {
    let s_carkami = '';
    let od = 0;
    for (const [zacatek] of mista_carek(radek)) {
        s_carkami += `${radek.slice(od, zacatek)},`;
        od = zacatek;
    }
    s_carkami += radek.slice(od);
    const slova = s_carkami.split(/\s+/).filter((slovo) => slovo !== '')
        .map((slovo) => slovo.replace(/,(?=-\d)/g, ', '));
    if (slova.length === 0) {
        return null;
    }
    const text = slova.join(' ');
    return /[.!?]$/.test(text) ? text : `${text}.`;
}

// What is said unasked at a moment takes at most this many seconds of espeak-ng at its default
// rate: past that, a listener stops listening, and the first key cuts it off anyway.
export const rozpocet_s = 30;

// Seconds of espeak-ng (English voice, default rate) a sentence takes at most, counted from its
// characters alone: a digit other than 0 is a word or more ("seven", "seventy", "seven hundred"),
// a 0 is mostly not said at all, a letter is a tenth of a word, and anything else is a pause, a
// minus or a comma. Measured against espeak-ng 1.51 on 400 rows of random and worst-case numbers
// (7s are the longest to say) and on the page's own sentences, this is at least what each took,
// and 1.25 times as much on average.
export function trvani_s(veta) {
    let s = 0;
    for (const znak of veta) {
        if (znak >= '1' && znak <= '9') {
            s += 0.7;
        } else if (znak === '0' || /[A-Za-z]/.test(znak)) {
            s += 0.1;
        } else {
            s += 0.25;
        }
    }
    return s;
}

// How the announcement of a report that does not fit ends: how many rows it has in all, and that
// the log's table holds them.
export function souhrn_zpravy(radku) {
    if (radku === 1) {
        return 'Zprava ma 1 radek, je v tabulce.';
    }
    return `Zprava ma ${radku} ${radku <= 4 ? 'radky' : 'radku'}, vsechny jsou v tabulce.`;
}

// The lines of a text as sentences, each with what it is: the report's header, one of its rows,
// or another line (an echoed reply, a prompt).
function polozky(text) {
    let ve_zprave = false;
    const vysledek = [];
    for (const radek of text.split('\n')) {
        const druh = hlavicka_zpravy.test(`${radek}\n`) ? 'hlavicka'
            : ve_zprave && radek_zpravy.test(`${radek}\n`) ? 'radek' : 'jiny';
        ve_zprave = druh !== 'jiny';
        const v = veta(radek);
        if (v !== null) {
            vysledek.push({ veta: v, druh });
        }
    }
    return vysledek;
}

// The sentences said within the budget, of which `mimo` seconds go to what is said apart (the
// status, as its line gets the focus). Said whole where it all fits. Else what must be said: the
// last sentence at a prompt (the prompt itself), and of a report its header; then the report's
// rows in their order while they fit, and how many it has in all where some do not; then, in what
// is left, the other lines (an echoed reply, earlier prompts) in their order while they fit. Each
// said where it stands.
function v_rozpoctu(polozky_textu, moment, mimo) {
    const vse = polozky_textu.map((p) => p.veta);
    if (vse.reduce((s, v) => s + trvani_s(v), mimo) <= rozpocet_s) {
        return vse;
    }
    const posledni = polozky_textu.length - 1;
    const receno = polozky_textu.map((p, i) => p.druh === 'hlavicka'
        || (moment.druh !== 'konec_behu' && i === posledni));
    const radky = polozky_textu.filter((p) => p.druh === 'radek');
    const souhrn = radky.length > 0 ? souhrn_zpravy(radky.length) : null;
    let zbyva = rozpocet_s - mimo - (souhrn === null ? 0 : trvani_s(souhrn))
        - vse.filter((_, i) => receno[i]).reduce((s, v) => s + trvani_s(v), 0);
    // Takes the sentences of `druh` in their order while they fit; yields whether all did.
    const vezmi = (druh) => {
        for (const [i, p] of polozky_textu.entries()) {
            if (p.druh === druh && !receno[i]) {
                if (trvani_s(p.veta) > zbyva) {
                    return false;
                }
                receno[i] = true;
                zbyva -= trvani_s(p.veta);
            }
        }
        return true;
    };
    const vsechny_radky = vezmi('radek');
    if (vsechny_radky && souhrn !== null) {
        zbyva += trvani_s(souhrn);
    }
    vezmi('jiny');
    const vybrane = vse.filter((_, i) => receno[i]);
    return vsechny_radky ? vybrane : [...vybrane, souhrn];
}

// The last prompt the text holds, as the program wrote it at the end of a line.
function posledni_vyzva(text) {
    let nalez = null;
    let kde = -1;
    for (const vyzva of vyzvy) {
        const i = text.lastIndexOf(`${vyzva}\n`);
        if (i > kde) {
            nalez = vyzva;
            kde = i;
        }
    }
    return nalez;
}

export function ohlaseni(text, moment) {
    if (moment.druh === 'odchod') {
        return { kanal: 'vymazat', text: '', vyzva: null };
    }
    // After its end, the program waits at no prompt.
    const vyzva = moment.druh === 'konec_behu' ? null : posledni_vyzva(text);
    // A run's first prompt is the reply field's name: Firefox (ESR 153, in about a third of its
    // loads and on its first start) may build the page's accessible tree only after that prompt
    // is in place, and then tells of no change in a live region; the field's name is said as the
    // field gets the focus, and stays on a braille display.
    if (moment.druh === 'prvni' && vyzva !== null) {
        return { kanal: 'zadny', text: '', vyzva };
    }
    const mimo = moment.druh === 'konec_behu' ? trvani_s(veta(moment.stav) ?? '') : 0;
    const receno = v_rozpoctu(polozky(text), moment, mimo).join(' ');
    if (receno === '') {
        // At the end, nothing is left in the live region for browse mode to meet again.
        return { kanal: moment.druh === 'konec_behu' ? 'vymazat' : 'zadny', text: '', vyzva };
    }
    return { kanal: 'zivy', text: receno, vyzva };
}

// The announcer of one run: the log's text not yet announced, and whether anything of the run was.
export function novy_ohlasovatel() {
    return { fronta: '', ohlaseno: false };
}

// Text that the log took, to be announced with what comes next.
export function do_fronty(ohlasovatel, text) {
    ohlasovatel.fronta += text;
}

// What the screen reader is told at `udalost`: { druh: 'vyzva' } as the program waits for a reply
// (the run's first prompt, or a later one), { druh: 'konec_behu', stav } at the run's end, or
// { druh: 'odchod' } as the focus leaves the status line after it; the queue's text goes with it.
export function ohlas(ohlasovatel, udalost) {
    const moment = udalost.druh !== 'vyzva' ? udalost
        : { druh: ohlasovatel.ohlaseno ? 'dalsi' : 'prvni' };
    const vysledek = ohlaseni(ohlasovatel.fronta, moment);
    ohlasovatel.fronta = '';
    ohlasovatel.ohlaseno ||= vysledek.kanal !== 'zadny' || vysledek.vyzva !== null;
    return vysledek;
}
