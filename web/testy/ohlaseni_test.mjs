// What the page tells a screen reader (web/stranka/ohlaseni.mjs), one row a case: the log's new
// text and the moment, then the channel, what is said, and the prompt that names the reply field.
// What espeak-ng makes of the texts said here (`espeak-ng -v en -q -x -- TEXT`, and `-v cs`):
// "1, -5" is "one, minus five", "1 -5" "one dash five", ",-5" and "x  -5" lose the minus.
//   node --test web/testy/ohlaseni_test.mjs
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
    do_fronty, mista_carek, novy_ohlasovatel, ohlas, ohlaseni,
} from '../stranka/ohlaseni.mjs';
import * as texty from './texty.mjs';

const vyzva_poctu = `${texty.vyzva_poctu}\n`;
const vyzva_mezi = `${texty.vyzva_mezi}\n`;
const prvni = { druh: 'prvni' };
const dalsi = { druh: 'dalsi' };
const konec = (stav) => ({ druh: 'konec_behu', stav });
const stav0 = texty.stav_konce(0);
const konec0 = konec(stav0);
// A report of `n` rows of `a` and `b` after the bounds `meze`, as the log holds it.
const zprava = (meze, n, a = 7, b = a) => `${meze}\n${texty.hlavicka}\n`
    + `${String(a).padStart(3)} \t ${String(b).padStart(3)}\n`.repeat(n);
const radky = (n, veta = '7, 7.') => Array(n).fill(veta).join(' ');

// [name, text, moment, channel, said, the reply field's name from then on]
const pripady = [
    ['a run\'s first prompt is the field\'s name, and nothing live', vyzva_poctu, prvni, 'zadny',
        '', texty.vyzva_poctu],
    ['a later prompt goes to the live region, with the echoed reply, and names the field',
        `0\n${vyzva_poctu}`, dalsi, 'zivy', `0. ${texty.vyzva_poctu}`, texty.vyzva_poctu],
    ['a prompt after a line left open names the field by the prompt alone',
        `5${vyzva_mezi}`, dalsi, 'zivy', `5${texty.vyzva_mezi}`, texty.vyzva_mezi],
    ['of two prompts, the last names the field', `5 1\n${vyzva_mezi}`, dalsi, 'zivy',
        `5, 1. ${texty.vyzva_mezi}`, texty.vyzva_mezi],
    ['a prompt\'s words inside a line name nothing', `x ${texty.vyzva_poctu} y\n`, dalsi, 'zivy',
        `x ${texty.vyzva_poctu} y.`, null],
    ['an echo with no prompt leaves the name', '1', dalsi, 'zivy', '1.', null],
    ['nothing at the first prompt says nothing', '', prvni, 'zadny', '', null],
    ['nothing at a later prompt says nothing', '', dalsi, 'zadny', '', null],
    ['only empty lines and blanks say nothing', '\n  \n\t\n', dalsi, 'zadny', '', null],
    ['the end says the rest, its status left to the status line', zprava('1 9', 2, 3, 7),
        konec0, 'zivy', `1, 9. ${texty.hlavicka}. 3, 7. 3, 7.`, null],
    ['an end with nothing new empties the live region', '', konec(texty.stav_konce(1)),
        'vymazat', '', null],
    ['a run that ends before its first prompt empties the live region', '',
        konec(texty.selhani('zkouska')), 'vymazat', '', null],
    ['leaving the status empties the live region', 'Zadej', { druh: 'odchod' }, 'vymazat', '',
        null],

    // Signs: every number after a number apart by a comma, in a row and in a reply.
    ['a row of negative numbers, padded and with a tab, each with its minus',
        ' -3 \t  -3\n -5 \t  -5\n', dalsi, 'zivy', '-3, -3. -5, -5.', null],
    ['a reply of two negative numbers', `-9 -1\n${vyzva_mezi}`, dalsi, 'zivy',
        `-9, -1. ${texty.vyzva_mezi}`, texty.vyzva_mezi],
    ['a reply of three numbers, the signs mixed', '5 -1 9\n', dalsi, 'zivy', '5, -1, 9.', null],
    ['wide numbers, a number then a negative one', '1000000000 \t -2000000000\n', dalsi, 'zivy',
        '1000000000, -2000000000.', null],
    ['a word then a number takes no comma', 'abc -4 x\n', dalsi, 'zivy', 'abc -4 x.', null],
    ['a minus right after a comma gets its space', '1,-5\n', dalsi, 'zivy', '1, -5.', null],
    ['a comma before a digit stays as it is', '1,5\n', dalsi, 'zivy', '1,5.', null],
    ['a lone dash is no number', '1 - 5\n', dalsi, 'zivy', '1 - 5.', null],
    ['a plus sign counts as a number\'s', '1 +5\n', dalsi, 'zivy', '1, +5.', null],

    // Whitespace and punctuation.
    ['a header of two spaces apart is one space', 'Neserazene  Serazene\n', dalsi, 'zivy',
        `${texty.hlavicka}.`, null],
    ['leading and trailing blanks go', '   abc   \n', dalsi, 'zivy', 'abc.', null],
    ['a tab between words is one space', 'a\tb\n', dalsi, 'zivy', 'a b.', null],
    ['a question mark is kept, and takes no full stop', 'proc?\n', dalsi, 'zivy', 'proc?', null],
    ['a full stop is not doubled', '5.\n', dalsi, 'zivy', '5.', null],
    ['a dot inside a line still takes a full stop at its end', `1.5 3\n${vyzva_poctu}`, dalsi,
        'zivy', `1.5, 3. ${texty.vyzva_poctu}`, texty.vyzva_poctu],
    ['a question mark inside a line still takes one', 'a? b\n', dalsi, 'zivy', 'a? b.', null],
    ['an exclamation mark inside a line still takes one', 'x! 5\n', dalsi, 'zivy', 'x! 5.', null],
    ['other punctuation is kept inside the line', 'a, b; c\n', dalsi, 'zivy', 'a, b; c.', null],
    ['a line left open is said as it is', '5', dalsi, 'zivy', '5.', null],
    ['empty lines between are left out', '5\n\n\n7\n', dalsi, 'zivy', '5. 7.', null],

    // What is said unasked takes at most 30 s of espeak-ng, the status line's included: a report
    // too long is said by its header, the rows that fit, and how many it has in all.
    ['the longest report of small numbers said whole: 10 rows', zprava('1 9', 10), konec0, 'zivy',
        `1, 9. ${texty.hlavicka}. ${radky(10)}`, null],
    ['the shortest cut: 11 rows, of which 8 are said, before the echoed bounds', zprava('1 9', 11),
        konec0, 'zivy',
        `${texty.hlavicka}. ${radky(8)} Zprava ma 11 radku, vsechny jsou v tabulce.`, null],
    ['a longer status leaves room for fewer rows', zprava('1 9', 10),
        konec(texty.selhani('RuntimeError: unreachable executed')), 'zivy',
        `${texty.hlavicka}. ${radky(6)} Zprava ma 10 radku, vsechny jsou v tabulce.`, null],
    ['100 rows of wide numbers: the header, one row, the count',
        zprava('-1000000 1000000', 100, -993291, 916882), konec0, 'zivy',
        `-1000000, 1000000. ${texty.hlavicka}. -993291, 916882. `
        + 'Zprava ma 100 radku, vsechny jsou v tabulce.', null],
    ['a row of the widest numbers comes before the echoed bounds',
        zprava('-2147483648 2147483647', 1, -1777777777, 2147483647), konec0, 'zivy',
        `${texty.hlavicka}. -1777777777, 2147483647.`, null],
    ['two rows of the widest numbers: one is said, and the count',
        zprava('-2147483648 2147483647', 2, -1777777777, -1777777777), konec0, 'zivy',
        `${texty.hlavicka}. -1777777777, -1777777777. `
        + 'Zprava ma 2 radky, vsechny jsou v tabulce.', null],
    ['a report of one row too wide to say: its count alone',
        `${'7 '.repeat(40)}\n${texty.hlavicka}\n${'7'.repeat(40)} \t ${'7'.repeat(40)}\n`,
        konec0, 'zivy', `${texty.hlavicka}. Zprava ma 1 radek, je v tabulce.`, null],
    ['a row outside a report is no row', '  7 \t  7\n'.repeat(20), dalsi, 'zivy',
        radky(13), null],
    ['40 lines pasted ahead: what fits, and the last prompt',
        `${'0\n'.repeat(40)}${vyzva_poctu.repeat(40)}`, dalsi, 'zivy',
        `${Array(40).fill('0.').join(' ')} ${Array(6).fill(texty.vyzva_poctu).join(' ')} `
        + texty.vyzva_poctu, texty.vyzva_poctu],
    ['a line of 100000 numbers is left out, its prompt said', `5 1 9${' 1'.repeat(100000)}\n`
        + `${vyzva_mezi}`, dalsi, 'zivy', texty.vyzva_mezi, texty.vyzva_mezi],
];

for (const [nazev, text, moment, kanal, receno, vyzva] of pripady) {
    test(nazev, () => {
        assert.deepEqual(ohlaseni(text, moment), { kanal, text: receno, vyzva });
    });
}

// The announcer of a run, step by step: what the log took goes into its queue, and each
// announcement takes the queue; the first prompt it meets is the run's first, whatever else the
// queue held, and a new announcer's first prompt is its run's first again.
// [what the log took before it, the event, channel, said, the field's name]
const kroky = [
    ['Zadej ', null],
    ['pocet prvku!\n', { druh: 'vyzva' }, 'zadny', '', texty.vyzva_poctu],
    ['', { druh: 'vyzva' }, 'zadny', '', null],
    [`0\n${texty.vyzva_poctu}\n`, { druh: 'vyzva' }, 'zivy', `0. ${texty.vyzva_poctu}`,
        texty.vyzva_poctu],
    [`5 1 9\n${texty.vyzva_mezi}\n${texty.hlavicka}\n  3 \t  3\n`,
        { druh: 'konec_behu', stav: texty.stav_konce(0) }, 'zivy',
        `5, 1, 9. ${texty.vyzva_mezi} ${texty.hlavicka}. 3, 3.`, null],
    ['', { druh: 'odchod' }, 'vymazat', '', null],
];

test('the announcer of a run: its queue, and the run\'s first prompt', () => {
    let ohlasovatel = novy_ohlasovatel();
    for (const [text, udalost, kanal, receno, vyzva] of kroky) {
        do_fronty(ohlasovatel, text);
        if (udalost !== null) {
            assert.deepEqual(ohlas(ohlasovatel, udalost), { kanal, text: receno, vyzva },
                             `after ${JSON.stringify(text)}, at ${udalost.druh}`);
        }
    }
    ohlasovatel = novy_ohlasovatel();
    do_fronty(ohlasovatel, `x\n${vyzva_poctu}`);
    assert.deepEqual(ohlas(ohlasovatel, { druh: 'vyzva' }),
                     { kanal: 'zadny', text: '', vyzva: texty.vyzva_poctu });
});

// Where the log puts a comma that only a screen reader gets: the white space between a number and
// the number after it, as [start, end] in the line. [name, line, places]
const carky = [
    ['an echoed reply of two negative numbers', '-9 -1', [[2, 3]]],
    ['a row\'s padding and tab, one place', '  -3 \t  -3', [[4, 8]]],
    ['three numbers, two places', '5 -1 9', [[1, 2], [4, 5]]],
    ['a line\'s leading and trailing blanks are no place', '  5  ', []],
    ['a word before or after a number takes none', 'abc -4 x 5', []],
    ['a lone dash is no number', '1 - 5', []],
    ['a number with its comma already takes none', '1, -5', []],
    ['a plus sign counts as a number\'s', '1 +5', [[1, 2]]],
    ['an empty line has none', '', []],
];

for (const [nazev, radek, mista] of carky) {
    test(`comma places: ${nazev}`, () => {
        assert.deepEqual(mista_carek(radek), mista);
    });
}
