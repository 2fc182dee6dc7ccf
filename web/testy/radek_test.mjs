// The reply line's rules (web/stranka/radek.mjs), one row a case: the field and the event, then
// what goes to the program, whether the input ends, what stays in the field and whether the key
// is the line's.
//   node --test web/testy/radek_test.mjs
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { po_konci_vstupu, po_klavese, po_vstupu } from '../stranka/radek.mjs';

const pole = (text, kurzor = text.length, ukonceno = false) => ({ text, kurzor, ukonceno });
// A keydown as the browser gives it, with no modifier unless named.
const klavesa = (key, code, jine = {}) => ({
    key, code, keyCode: 0, ctrlKey: false, altKey: false, metaKey: false, shiftKey: false,
    isComposing: false, ...jine,
});
const enter = (jine) => klavesa('Enter', 'Enter', { keyCode: 13, ...jine });
const ctrl = (key, code, jine) => klavesa(key, code, { ctrlKey: true, ...jine });

// [name, rule, field, event, expected]; expected: { poslat, konci, zustane, kurzor, prevzato },
// each false or empty unless given.
const pripady = [
    ['Enter on an empty line sends a newline', po_klavese, pole(''), enter(),
        { poslat: ['\n'], prevzato: true }],
    ['Enter at the end sends the whole line', po_klavese, pole('5 1 9'), enter(),
        { poslat: ['5 1 9\n'], prevzato: true }],
    ['Enter with the caret at the start sends the whole line', po_klavese, pole('5 1 9', 0),
        enter(), { poslat: ['5 1 9\n'], prevzato: true }],
    ['Enter with the caret inside sends the whole line', po_klavese, pole('5 1 9', 2), enter(),
        { poslat: ['5 1 9\n'], prevzato: true }],
    ['Shift+Enter is Enter too', po_klavese, pole('5'), enter({ shiftKey: true }),
        { poslat: ['5\n'], prevzato: true }],
    // Enter by what the key means, not where it is.
    ['the numeric keypad\'s Enter with the caret inside sends the whole line', po_klavese,
        pole('5 1', 1), klavesa('Enter', 'NumpadEnter', { keyCode: 13 }),
        { poslat: ['5 1\n'], prevzato: true }],
    ['a phone keyboard\'s Enter key, with no code, sends the line', po_klavese, pole('5'),
        klavesa('Enter', '', { keyCode: 13 }), { poslat: ['5\n'], prevzato: true }],
    ['a key that is no Enter, where Enter stands, is typed', po_klavese, pole('5'),
        klavesa('Unidentified', 'Enter'), {}],

    ['Ctrl+D on an empty line ends the input', po_klavese, pole(''), ctrl('d', 'KeyD'),
        { konci: true, prevzato: true }],
    ['Ctrl+D after text sends it without a newline', po_klavese, pole('5'), ctrl('d', 'KeyD'),
        { poslat: ['5'], prevzato: true }],
    ['Ctrl+D with the caret inside sends the whole text', po_klavese, pole('5 1', 1),
        ctrl('d', 'KeyD'), { poslat: ['5 1'], prevzato: true }],
    ['Ctrl+Shift+D ends the input', po_klavese, pole(''), ctrl('D', 'KeyD', { shiftKey: true }),
        { konci: true, prevzato: true }],
    ['Ctrl+D with Caps Lock ends the input', po_klavese, pole(''), ctrl('D', 'KeyD'),
        { konci: true, prevzato: true }],
    ['Ctrl+D in a Cyrillic layout (в) ends the input', po_klavese, pole(''), ctrl('в', 'KeyD'),
        { konci: true, prevzato: true }],
    ['Ctrl+D in a Greek layout (δ) sends the text', po_klavese, pole('7'), ctrl('δ', 'KeyD'),
        { poslat: ['7'], prevzato: true }],
    ['Ctrl+D in a Cyrillic layout with Shift (В) ends the input', po_klavese, pole(''),
        ctrl('В', 'KeyD', { shiftKey: true }), { konci: true, prevzato: true }],
    ['Ctrl+D where Dvorak has d (KeyH) ends the input', po_klavese, pole(''), ctrl('d', 'KeyH'),
        { konci: true, prevzato: true }],
    ['Ctrl+Shift+D where Dvorak has d (KeyH) ends the input', po_klavese, pole(''),
        ctrl('D', 'KeyH', { shiftKey: true }), { konci: true, prevzato: true }],
    ['Ctrl+E where Dvorak has e (KeyD) is no Ctrl+D', po_klavese, pole(''), ctrl('e', 'KeyD'), {}],
    ['Ctrl+Alt+D (AltGr) is no Ctrl+D', po_klavese, pole(''), ctrl('d', 'KeyD', { altKey: true }),
        {}],
    ['Cmd+Ctrl+D is no Ctrl+D', po_klavese, pole(''), ctrl('d', 'KeyD', { metaKey: true }), {}],
    ['D alone is typed, not taken', po_klavese, pole(''), klavesa('d', 'KeyD'), {}],
    ['another Ctrl key is the browser\'s', po_klavese, pole('5'), ctrl('c', 'KeyC'), {}],

    ['Enter while composing (isComposing) sends nothing', po_klavese, pole('5'),
        enter({ isComposing: true }), {}],
    ['Enter as keyCode 229 (Safari ends a composition) sends nothing', po_klavese, pole('5'),
        enter({ keyCode: 229 }), {}],
    ['Ctrl+D while composing sends nothing', po_klavese, pole(''),
        ctrl('d', 'KeyD', { isComposing: true }), {}],

    ['typing without a line break sends nothing', po_vstupu, pole('5 1', 2), null, {}],
    ['a paste of two lines sends both', po_vstupu, pole('5\n1 9\n'), null,
        { poslat: ['5\n', '1 9\n'] }],
    ['a paste of a line and a part keeps the part', po_vstupu, pole('7\n2 '), null,
        { poslat: ['7\n'], zustane: '2 ', kurzor: 2 }],
    ['CR LF is one line break', po_vstupu, pole('5\r\n1 9\r\n'), null,
        { poslat: ['5\n', '1 9\n'] }],
    ['a lone CR is a line break', po_vstupu, pole('5\r1 9\r4'), null,
        { poslat: ['5\n', '1 9\n'], zustane: '4', kurzor: 1 }],
    ['empty lines are sent too', po_vstupu, pole('\n\n5'), null,
        { poslat: ['\n', '\n'], zustane: '5', kurzor: 1 }],
    ['a paste inside the line keeps the caret in the rest', po_vstupu, pole('ax\nyb', 4), null,
        { poslat: ['ax\n'], zustane: 'yb', kurzor: 1 }],
    ['a phone keyboard\'s Enter as an input of a line break', po_vstupu, pole('5\n', 2), null,
        { poslat: ['5\n'] }],

    ['Konec vstupu on an empty line ends the input', po_konci_vstupu, pole(''), null,
        { konci: true, prevzato: true }],
    ['Konec vstupu sends the text without a newline, then ends', po_konci_vstupu,
        pole('5 1 9', 1), null, { poslat: ['5 1 9'], konci: true, prevzato: true }],

    ['after the end Enter sends nothing', po_klavese, pole('5', 1, true), enter(),
        { zustane: '5', kurzor: 1 }],
    ['after the end Ctrl+D sends nothing', po_klavese, pole('', 0, true), ctrl('d', 'KeyD'), {}],
    ['after the end a paste sends nothing', po_vstupu, pole('5\n', 2, true), null,
        { zustane: '5\n', kurzor: 2 }],
    ['after the end Konec vstupu sends nothing', po_konci_vstupu, pole('5', 1, true), null,
        { zustane: '5', kurzor: 1 }],
];

for (const [nazev, pravidlo, radek, udalost, cekane] of pripady) {
    test(nazev, () => {
        const v = udalost === null ? pravidlo(radek) : pravidlo(radek, udalost);
        const konci = cekane.konci ?? false;
        assert.deepEqual({
            poslat: v.poslat, ozvena: v.ozvena, konci: v.konci, prevzato: v.prevzato,
            text: v.radek.text, kurzor: v.radek.kurzor, ukonceno: v.radek.ukonceno,
        }, {
            poslat: cekane.poslat ?? [],
            // A terminal echoes all it sends, and nothing else.
            ozvena: (cekane.poslat ?? []).join(''),
            konci,
            prevzato: cekane.prevzato ?? false,
            text: cekane.zustane ?? (cekane.prevzato || cekane.poslat ? '' : radek.text),
            kurzor: cekane.kurzor ?? (cekane.prevzato || cekane.poslat ? 0 : radek.kurzor),
            ukonceno: radek.ukonceno || konci,
        });
    });
}
