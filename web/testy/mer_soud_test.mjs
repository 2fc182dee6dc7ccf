// The web benchmark's verdict: intervals, the three verdicts, the first prompt's bar against the
// run-only page, and more loads only while a verdict is unsteady.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
    interval, mer_dokud_nejiste, nebo, posud, posud_nacteni, posud_zpravu, rozdel, stred, zaroven,
} from '../mer/soud.mjs';

const cil = { ke_behu: 1.1, k_zapisu: 2 };

// Rounds whose pages take the ms of `casy` (by page: prazdna, kompilace, beh, stranka), each
// round slowed as a whole by a factor between 1 and 2, and each load by its own noise of up to
// +-`sum` (as a fraction); `seminko` gives another run.
function kola(n, casy, sum = 0, seminko = 7) {
    let x = seminko;
    const nahodne = () => {
        x = (x * 48271) % 2147483647;
        return x / 2147483647;
    };
    return Array.from({ length: n }, () => {
        const zpomaleni = 1 + nahodne();
        const s_sumem = (t) => t * zpomaleni * (1 + sum * (2 * nahodne() - 1));
        return Object.fromEntries(Object.entries(casy).map(([nazev, t]) => [nazev, s_sumem(t)]));
    });
}

test('the mean of the middle half leaves out the slowest and fastest quarters', () => {
    assert.equal(stred([20, 0, 10, 1000, 10, 0, 100, 20]), 15);
    assert.equal(stred([7]), 7);
});

test('a ratio\'s interval: what slows a whole round cancels; noise of each load widens it', () => {
    const odhad = (k) => stred(k.map((x) => x.stranka)) / stred(k.map((x) => x.prazdna));
    const [dolni, horni] = interval([kola(21, { prazdna: 10, kompilace: 10, stranka: 13 })], odhad);
    assert.ok(Math.abs(dolni - 1.3) < 1e-9 && Math.abs(horni - 1.3) < 1e-9, `${dolni}-${horni}`);
    const sumne = [kola(21, { prazdna: 10, kompilace: 10, stranka: 13 }, 0.2)];
    const [d, h] = interval(sumne, odhad);
    assert.ok(d < 1.3 && h > 1.3 && h - d < 0.3, `${d}-${h}`);
    assert.deepEqual(interval(sumne, odhad), [d, h], 'the same loads, the same interval');
    const vic = interval([kola(84, { prazdna: 10, kompilace: 10, stranka: 13 }, 0.2)], odhad);
    assert.ok(vic[1] - vic[0] < h - d, 'more rounds, a narrower interval');
});

test('a ratio\'s interval holds the true ratio in about 19 runs of 20', () => {
    const odhad = (k) => stred(k.map((x) => x.stranka)) / stred(k.map((x) => x.prazdna));
    let drzi = 0;
    for (let beh = 1; beh <= 60; beh++) {
        const seminko = (beh * 2654435761) % 2147483647;
        const [d, h] = interval([kola(21, { prazdna: 10, kompilace: 10, stranka: 13 }, 0.3,
                                      seminko)], odhad);
        drzi += d <= 1.3 && h >= 1.3 ? 1 : 0;
    }
    assert.ok(drzi >= 54, `${drzi} of 60`);
});

test('what sets one start of the engine apart widens the interval as it moves another run', () => {
    const odhad = (k) => stred(k.map((x) => x.stranka)) / stred(k.map((x) => x.prazdna));
    // Each start's page takes up to 10 % more or less than another's, beside little noise a load.
    const beh = (seminko) => Array.from({ length: 3 }, (_, start) => {
        const posun = 1 + 0.1 * Math.sin(seminko * 7 + start * 2.4);
        return kola(7, { prazdna: 10, kompilace: 10, stranka: 13 * posun }, 0.05,
                    (seminko * 2654435761 + start) % 2147483647);
    });
    let drzi = 0;
    for (let seminko = 1; seminko <= 40; seminko++) {
        const starty = beh(seminko);
        const [d, h] = interval(starty, odhad);
        const [pristi_d, pristi_h] = interval(beh(seminko + 100), odhad);
        // The next run's figure within this run's interval, and the other way round.
        drzi += d <= odhad(beh(seminko + 100).flat()) && h >= odhad(beh(seminko + 100).flat())
            && pristi_d <= odhad(starty.flat()) && pristi_h >= odhad(starty.flat()) ? 1 : 0;
    }
    assert.ok(drzi >= 36, `${drzi} of 40`);
});

test('a target is judged only when its whole interval is on one side of its bar', () => {
    for (const [rozsah, verdikt] of [
        [[0.9, 1.1], 'ok'], [[1.1, 1.1], 'ok'], [[1.05, 1.11], 'unsteady'],
        [[1.1, 1.2], 'unsteady'], [[1.1001, 1.2], 'missed'],
    ]) {
        assert.equal(posud(rozsah, 1.1), verdikt, `${rozsah}`);
    }
});

test('either of two bars met is enough; every target must be met', () => {
    const o = 'ok';
    const m = 'missed';
    const u = 'unsteady';
    for (const [a, b, jeden, oba] of [
        [o, o, o, o], [o, m, o, m], [o, u, o, u], [m, m, m, m], [m, u, u, m], [u, u, u, u],
    ]) {
        assert.equal(nebo(a, b), jeden, `${a} or ${b}`);
        assert.equal(nebo(b, a), jeden, `${b} or ${a}`);
        assert.equal(zaroven(a, b), oba, `${a} and ${b}`);
        assert.equal(zaroven(b, a), oba, `${b} and ${a}`);
    }
});

test('the first prompt: within its bar of the run-only page, whatever the other pages', () => {
    for (const [casy, verdikt] of [
        // 1.09x the run-only page, though 1.19x the compile-only page and 1.31x the empty one.
        [{ prazdna: 10, kompilace: 11, beh: 12, stranka: 13.1 }, 'ok'],
        // 1.13x the run-only page, though within 1.1x the compile-only page and 1.2x the empty one.
        [{ prazdna: 10, kompilace: 10.6, beh: 10.2, stranka: 11.5 }, 'missed'],
        // Just within and just over the bar.
        [{ prazdna: 10, kompilace: 10, beh: 20, stranka: 21.9 }, 'ok'],
        [{ prazdna: 10, kompilace: 10, beh: 20, stranka: 22.1 }, 'missed'],
        // A page faster than the run-only one.
        [{ prazdna: 5, kompilace: 5, beh: 20, stranka: 15 }, 'ok'],
    ]) {
        const soud = posud_nacteni([kola(21, casy)], cil);
        assert.equal(soud.verdikt, verdikt, JSON.stringify(casy));
        // Each ratio of the table beside it, to its own page.
        for (const [pomer, stranka] of [['ke_behu', 'beh'], ['ke_kompilaci', 'kompilace'],
                                        ['k_prazdne', 'prazdna']]) {
            assert.ok(Math.abs(soud[pomer].odhad - casy.stranka / casy[stranka]) < 1e-9,
                      `${pomer} ${soud[pomer].odhad} for ${JSON.stringify(casy)}`);
        }
    }
    const blizko = posud_nacteni([kola(21, { prazdna: 10, kompilace: 15, beh: 20, stranka: 22 },
                                      0.2)], cil);
    assert.equal(blizko.verdikt, 'unsteady');
    assert.ok(blizko.ke_behu.interval[0] < 1.1 && blizko.ke_behu.interval[1] > 1.1);
});

test('the report: its work within its bar of the appending page\'s, every report whole', () => {
    // Pairs of the page's work and the appending page's, each pair slowed alike as a load slows
    // a stretch of reports; the last row a slow outlier.
    const zpravy = (pomery, zapis = 1, vcas = true) => pomery.map((p, i) => {
        const zpomaleni = 1 + 0.2 * (i % 3);
        return { stranka: p * zapis * zpomaleni, zapis: zapis * zpomaleni, vcas };
    });
    for (const [z, verdikt] of [
        [zpravy([1.5, 1.6, 1.5, 1.7, 1.5, 1.6, 1.5, 1.6, 1.5, 1.7, 1.5, 9]), 'ok'],
        // A fast appending page does not make a fast page pass.
        [zpravy([2.5, 2.6, 2.5, 2.7, 2.5, 2.6, 2.5, 2.6, 2.5, 2.7, 2.5, 1], 0.4), 'missed'],
        [zpravy([1.6, 2.4, 1.7, 2.3, 1.6, 2.4, 1.7, 2.5]), 'unsteady'],
        [[...zpravy([1.2, 1.2, 1.2]), ...zpravy([1.2], 1, false)], 'missed'],
    ]) {
        assert.equal(posud_zpravu([z], cil).verdikt, verdikt, JSON.stringify(z));
    }
});

test('the split: each mark at its middle-half time, in the order they came, from the one before',
     () => {
    const nacteni = [
        { hlava: 2, skript: 5, fokus: 9 },
        { hlava: 2, skript: 4, fokus: 11 },
        // A mark only some loads have is placed by those that have it.
        { hlava: 2, skript: 6, fokus: 10, snimek: 14 },
        { hlava: 2, skript: 5, fokus: 10, snimek: 16 },
    ];
    assert.deepEqual(rozdel(nacteni), [
        { znacka: 'hlava', cas: 2, usek: 2 }, { znacka: 'skript', cas: 5, usek: 3 },
        { znacka: 'fokus', cas: 10, usek: 5 }, { znacka: 'snimek', cas: 15, usek: 5 },
    ]);
    // Marks that come in another order in another page keep their own order.
    assert.deepEqual(rozdel([{ dcl: 3, instance: 1 }]).map((u) => u.znacka), ['instance', 'dcl']);
});

test('more samples only while the verdict is unsteady, and no more than the most', async () => {
    // Judges the samples so far by their count alone.
    const pokus = async (verdikt_pri, { zacatek, davka, nejvic }) => {
        const vzorky = [];
        const davky = [];
        const { soud } = await mer_dokud_nejiste(async (n) => {
            davky.push(n);
            vzorky.push(...Array(n).fill(0));
            return vzorky;
        }, (v) => ({ verdikt: verdikt_pri(v.length) }), { zacatek, davka, nejvic });
        return { davky, verdikt: soud.verdikt };
    };
    const meze = { zacatek: 21, davka: 21, nejvic: 84 };
    assert.deepEqual(await pokus(() => 'missed', meze), { davky: [21], verdikt: 'missed' });
    assert.deepEqual(await pokus((n) => (n < 42 ? 'unsteady' : 'ok'), meze),
                     { davky: [21, 21], verdikt: 'ok' });
    assert.deepEqual(await pokus(() => 'unsteady', meze),
                     { davky: [21, 21, 21, 21], verdikt: 'unsteady' });
    assert.deepEqual(await pokus(() => 'unsteady', { zacatek: 21, davka: 21, nejvic: 50 }),
                     { davky: [21, 21, 8], verdikt: 'unsteady' });
});
