// The console's phases (web/stranka/faze.mjs): every transition the page makes, a row each, against
// the table; every other pair of a phase and an event refused; every phase shown. (What each phase
// shows is checked in the browsers, as a person meets it.)
//   node --test web/testy/faze_test.mjs
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { dalsi_faze, prechody, vzhled } from '../stranka/faze.mjs';

// [phase, event, the phase it leads to]
const povolene = [
    ['nacitani', 'spusteni', 'bezi'],
    ['nacitani', 'bez_wasm', 'bez_wasm'],
    ['nacitani', 'konec_behu', 'skoncil'],
    ['bezi', 'konec_vstupu', 'vstup_ukoncen'],
    ['bezi', 'konec_behu', 'skoncil'],
    ['vstup_ukoncen', 'konec_behu', 'skoncil'],
    ['skoncil', 'odchod', 'opusteny'],
    ['skoncil', 'spusteni', 'bezi'],
    ['opusteny', 'spusteni', 'bezi'],
];
const faze = ['nacitani', 'bez_wasm', 'bezi', 'vstup_ukoncen', 'skoncil', 'opusteny'];
const udalosti = ['spusteni', 'bez_wasm', 'konec_vstupu', 'konec_behu', 'odchod'];

for (const [z, udalost, do_faze] of povolene) {
    test(`${z} --${udalost}--> ${do_faze}`, () => {
        assert.equal(dalsi_faze(z, udalost), do_faze);
    });
}

test('every other event of every phase is refused', () => {
    for (const z of faze) {
        for (const udalost of udalosti) {
            if (!povolene.some(([a, b]) => a === z && b === udalost)) {
                assert.throws(() => dalsi_faze(z, udalost), /takes no event/, `${z} ${udalost}`);
            }
        }
    }
    assert.throws(() => dalsi_faze('zadna', 'spusteni'), /takes no event/);
});

test('the table holds these phases alone, each shown, and no more transitions', () => {
    assert.deepEqual(Object.keys(prechody).sort(), [...faze].sort());
    assert.deepEqual(Object.keys(vzhled).sort(), [...faze].sort());
    const vsechny = Object.entries(prechody).flatMap(([z, p]) => Object.keys(p).map((u) => [z, u]));
    assert.equal(vsechny.length, povolene.length);
});
