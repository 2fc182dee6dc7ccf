// What a screen reader is told of the console's output, over plain data alone: the text that the
// log took since the last announcement, and the moment, one of
//   { druh: 'prvni' }        a run's first prompt (nothing of the run announced yet);
//   { druh: 'dalsi' }        a later prompt;
//   { druh: 'konec', stav }  the run's end, with its status line;
//   { druh: 'odchod' }       the focus has left the status line after a run.
// Yields { kanal, text }: the channel and what it holds, the channel one of
//   'popis'    the reply field's description, said as the field gets the focus;
//   'zivy'     the live region, which replaces what it held (the field's description goes);
//   'zadny'    nothing to say: nothing changes;
//   'vymazat'  the live region and the field's description emptied.
// The page inlines this file with its `export`s taken away.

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
        const konec = m.index + m[0].length;
        // Only the characters next to the run: a long pasted line costs no more than its length.
        if (cislice.test(radek.charAt(m.index - 1))
            && zacina_cislem.test(radek.slice(konec, konec + 2))) {
            mista.push([m.index, konec]);
        }
    }
    return mista;
}

// One line as said: its words apart by one space (a tab or a run of spaces would be a pause, and
// espeak-ng drops a minus after two spaces), a number after a number apart by a comma, a minus
// right after a comma given a space (",-5" is "five"), and a full stop at its end unless it has
// its own punctuation, so that the speech pauses between the report's rows (Orca
// says a line break or a tab as a space, with no pause; a full stop gives espeak-ng one of 0.3 s).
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

// The sentences of a text, a line each; empty lines say nothing.
export function vety(text) {
    return text.split('\n').map(veta).filter((v) => v !== null);
}

export function ohlaseni(text, moment) {
    if (moment.druh === 'odchod') {
        return { kanal: 'vymazat', text: '' };
    }
    const receno = vety(moment.druh === 'konec' ? `${text}\n${moment.stav}` : text).join(' ');
    if (receno === '') {
        return { kanal: 'zadny', text: '' };
    }
    // A run's first prompt is the reply field's description: Firefox (ESR 153, in about a third
    // of its loads and on its first start) may build the page's accessible tree only after that
    // prompt is in place, and then tells of no change in a live region. The end goes to the live
    // region, as the focus goes to the status, not to the field.
    return { kanal: moment.druh === 'prvni' ? 'popis' : 'zivy', text: receno };
}
