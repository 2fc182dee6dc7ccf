// The reply line's rules, as a terminal's line mode has them, over plain data alone: the field as
// { text, kurzor, ukonceno } (its text, the caret's offset in it, whether the input has ended) and
// an event as the browser describes it. Each rule yields
//   { radek, poslat, ozvena, konci, prevzato }:
// the field after the event, the texts that go to the program in their order, what the console
// echoes of them (as a terminal echoes what it sends: all of it), whether the end of input goes
// after them, and whether the event was the line's own, so that the browser's default action for
// it is prevented. The field the rules yield is the line's state: the page keeps it, its text
// and caret as the browser's field holds them at the next event.

export function novy_radek() {
    return { text: '', kurzor: 0, ukonceno: false };
}

const beze_zmeny = (radek, prevzato = false) => ({
    radek, poslat: [], ozvena: '', konci: false, prevzato,
});

// Sends `text` and empties the field; `konci` ends the input after it.
function odesli(radek, text, konci = false) {
    return {
        radek: { text: '', kurzor: 0, ukonceno: radek.ukonceno || konci },
        poslat: text === '' ? [] : [text],
        ozvena: text,
        konci,
        prevzato: true,
    };
}

// Ctrl+D by its character where the layout gives a Latin letter (Shift and Caps Lock change only
// its case), else by the physical key, as a Cyrillic or Greek layout gives 'в' or 'δ' there.
function je_ctrl_d(klavesa) {
    if (!klavesa.ctrlKey || klavesa.altKey || klavesa.metaKey) {
        return false;
    }
    const znak = klavesa.key.length === 1 ? klavesa.key.toLowerCase() : '';
    return /^[a-z]$/.test(znak) ? znak === 'd' : klavesa.code === 'KeyD';
}

// A keydown: { key, code, keyCode, ctrlKey, altKey, metaKey, isComposing }.
export function po_klavese(radek, klavesa) {
    // An input method's keys pick its characters; Safari marks the one that ends a composition by
    // keyCode 229 alone.
    if (radek.ukonceno || klavesa.isComposing || klavesa.keyCode === 229) {
        return beze_zmeny(radek);
    }
    if (klavesa.key === 'Enter') {
        // The whole line, wherever the caret is.
        return odesli(radek, `${radek.text}\n`);
    }
    if (je_ctrl_d(klavesa)) {
        // On an empty line the end of input; after some text, that text without a newline.
        return odesli(radek, radek.text, radek.text === '');
    }
    return beze_zmeny(radek);
}

// The field after an input (typing, a paste, a phone keyboard's Enter): each complete line goes,
// the rest stays, the caret where it was in that rest. A paste gives LF line breaks, but text
// inserted by the editing command keeps its CR in WebKit: CR LF and a lone CR count as LF.
export function po_vstupu(radek) {
    if (radek.ukonceno) {
        return beze_zmeny(radek);
    }
    const radky = radek.text.replace(/\r\n?/g, '\n').split('\n');
    if (radky.length === 1) {
        return beze_zmeny(radek);
    }
    const zbytek = radky.pop();
    const odeslano = radek.text.length - zbytek.length;
    const poslat = radky.map((r) => `${r}\n`);
    return {
        radek: { text: zbytek, kurzor: Math.max(0, radek.kurzor - odeslano), ukonceno: false },
        poslat,
        ozvena: poslat.join(''),
        konci: false,
        prevzato: false,
    };
}

// "Konec vstupu": what the field holds, without a newline, then the end of input.
export function po_konci_vstupu(radek) {
    return radek.ukonceno ? beze_zmeny(radek) : odesli(radek, radek.text, true);
}
