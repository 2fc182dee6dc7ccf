// What the page tells a screen reader (web/ohlaseni.mjs), one row a case: the log's new text and
// the moment, then the channel and what is said. What espeak-ng makes of the texts said here
// (`espeak-ng -v en -q -x -- TEXT`, and `-v cs`): "1, -5" is "one, minus five", "1 -5" "one dash
// five", ",-5" and "x  -5" lose the minus.
//   node --test web/testy/ohlaseni_test.mjs
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { mista_carek, ohlaseni } from '../ohlaseni.mjs';

const vyzva_poctu = 'Zadej pocet prvku!\n';
const vyzva_mezi = 'Zadej dolni a horni mez!\n';
const prvni = { druh: 'prvni' };
const dalsi = { druh: 'dalsi' };
const konec = (stav) => ({ druh: 'konec', stav });
const stav0 = 'Program skoncil se stavem 0.';

// [name, text, moment, channel, said]
const pripady = [
    ['a run\'s first prompt is the field\'s description', vyzva_poctu, prvni, 'popis',
        'Zadej pocet prvku!'],
    ['a later prompt goes to the live region, with the echoed reply', `0\n${vyzva_poctu}`, dalsi,
        'zivy', '0. Zadej pocet prvku!'],
    ['nothing at the first prompt says nothing, and keeps the description for later', '', prvni,
        'zadny', ''],
    ['nothing at a later prompt says nothing', '', dalsi, 'zadny', ''],
    ['only empty lines and blanks say nothing', '\n  \n\t\n', dalsi, 'zadny', ''],
    ['the end says the rest with the status, in the live region',
        `1 9\nNeserazene Serazene\n  3 \t  7\n  7 \t  3\n`, konec(stav0), 'zivy',
        '1, 9. Neserazene Serazene. 3, 7. 7, 3. Program skoncil se stavem 0.'],
    ['an end with nothing new says the status alone', '', konec('Program skoncil se stavem 1.'),
        'zivy', 'Program skoncil se stavem 1.'],
    ['a run that ends before its first prompt says its status in the live region', '',
        { druh: 'konec', stav: 'Beh programu selhal: zkouska' }, 'zivy',
        'Beh programu selhal: zkouska.'],
    ['leaving the status clears what was said', 'Zadej', { druh: 'odchod' }, 'vymazat', ''],

    // Signs: every number after a number apart by a comma, in a row and in a reply.
    ['a row of negative numbers, padded and with a tab, each with its minus',
        ' -3 \t  -3\n -5 \t  -5\n', dalsi, 'zivy', '-3, -3. -5, -5.'],
    ['a reply of two negative numbers', `-9 -1\n${vyzva_mezi}`, dalsi, 'zivy',
        '-9, -1. Zadej dolni a horni mez!'],
    ['a reply of three numbers, the signs mixed', `5 -1 9\n`, dalsi, 'zivy', '5, -1, 9.'],
    ['wide numbers, a number then a negative one', '1000000000 \t -2000000000\n', dalsi, 'zivy',
        '1000000000, -2000000000.'],
    ['a word then a number takes no comma', 'abc -4 x\n', dalsi, 'zivy', 'abc -4 x.'],
    ['a minus right after a comma gets its space', '1,-5\n', dalsi, 'zivy', '1, -5.'],
    ['a comma before a digit stays as it is', '1,5\n', dalsi, 'zivy', '1,5.'],
    ['a lone dash is no number', '1 - 5\n', dalsi, 'zivy', '1 - 5.'],
    ['a plus sign counts as a number\'s', '1 +5\n', dalsi, 'zivy', '1, +5.'],

    // Whitespace and punctuation.
    ['a header of two spaces apart is one space', 'Neserazene  Serazene\n', dalsi, 'zivy',
        'Neserazene Serazene.'],
    ['leading and trailing blanks go', '   abc   \n', dalsi, 'zivy', 'abc.'],
    ['a tab between words is one space', 'a\tb\n', dalsi, 'zivy', 'a b.'],
    ['a question mark is kept, and takes no full stop', 'proc?\n', dalsi, 'zivy', 'proc?'],
    ['a full stop is not doubled', '5.\n', dalsi, 'zivy', '5.'],
    ['other punctuation is kept inside the line', 'a, b; c\n', dalsi, 'zivy', 'a, b; c.'],
    ['a line left open is said as it is', '5', dalsi, 'zivy', '5.'],
    ['empty lines between are left out', '5\n\n\n7\n', dalsi, 'zivy', '5. 7.'],
];

for (const [nazev, text, moment, kanal, receno] of pripady) {
    test(nazev, () => {
        assert.deepEqual(ohlaseni(text, moment), { kanal, text: receno });
    });
}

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
