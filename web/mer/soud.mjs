// The web benchmark's verdict from load times that vary from load to load and with the machine's
// load: each figure with an interval of where it would fall in another run, and each target met,
// missed, or not judged ("unsteady") while that interval still holds its bar.

// The mean of the middle half: as robust to a slow load as the median, and finer than the clock's
// step, which is a whole millisecond in WebKit.
export function stred(xs) {
    const s = [...xs].sort((a, b) => a - b);
    const ctvrt = s.length >> 2;
    const prostredek = s.slice(ctvrt, s.length - ctvrt);
    return prostredek.reduce((a, b) => a + b, 0) / prostredek.length;
}

// A small seeded generator (mulberry32): the same loads always give the same interval, and so the
// same verdict.
function generator(seminko) {
    let x = seminko >>> 0;
    return () => {
        x = (x + 0x6d2b79f5) >>> 0;
        let t = Math.imul(x ^ (x >>> 15), 1 | x);
        t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

// The 95 % interval of `odhad` over samples in groups (`skupiny`, an array of arrays), by the
// bootstrap: the groups drawn again with replacement, then the samples of each drawn group, many
// times. A group is one start of the engine, so that what sets one start apart from another (and
// one stretch of the machine's load from another) widens the interval as it would move another
// run. A sample is one round (every page loaded once, in turn), so that what slowed a whole round,
// as a burst of the machine's load does, stays paired in every draw and cancels in a ratio.
export function interval(skupiny, odhad, opakovani = 2000) {
    const nahodne = generator(1);
    const vyber = (xs) => xs.map(() => xs[Math.floor(nahodne() * xs.length)]);
    const odhady = [];
    for (let i = 0; i < opakovani; i++) {
        odhady.push(odhad(vyber(skupiny).flatMap(vyber)));
    }
    odhady.sort((a, b) => a - b);
    return [odhady[Math.floor(0.025 * opakovani)], odhady[Math.ceil(0.975 * opakovani) - 1]];
}

// A figure whose target is at most `bar`: 'ok' when its whole interval is at or under it,
// 'missed' when its whole interval is over it, else 'unsteady'.
export function posud([dolni, horni], bar) {
    if (horni <= bar) {
        return 'ok';
    }
    return dolni > bar ? 'missed' : 'unsteady';
}

// Either target met is enough; both must be missed to miss.
export function nebo(...verdikty) {
    if (verdikty.includes('ok')) {
        return 'ok';
    }
    return verdikty.every((v) => v === 'missed') ? 'missed' : 'unsteady';
}

// Every target must be met; one missed misses.
export function zaroven(...verdikty) {
    if (verdikty.includes('missed')) {
        return 'missed';
    }
    return verdikty.every((v) => v === 'ok') ? 'ok' : 'unsteady';
}

// A ratio of the middle-half means of two pages over the same rounds, with its interval.
function pomer(kola, citatel, jmenovatel) {
    const odhad = (k) => stred(k.map((x) => x[citatel])) / stred(k.map((x) => x[jmenovatel]));
    return { odhad: odhad(kola.flat()), interval: interval(kola, odhad) };
}

// The first prompt's target over rounds of { prazdna, kompilace, beh, stranka } load times, a group
// of rounds for each start of the engine: within `cil.ke_behu` times the run-only page, which does
// no more than any page must to show that prompt. The ratios to the empty and the compile-only
// pages come beside it, unjudged.
export function posud_nacteni(kola, cil) {
    const ke_behu = pomer(kola, 'stranka', 'beh');
    return {
        k_prazdne: pomer(kola, 'stranka', 'prazdna'),
        ke_kompilaci: pomer(kola, 'stranka', 'kompilace'),
        ke_behu,
        verdikt: posud(ke_behu.interval, cil.ke_behu),
    };
}

// The report's target over its runs, each a pair of the page's work and the work of the page that
// only appends the same rows ({ stranka, zapis, vcas }, in ms), a group for each start of the
// engine: the page's work within `cil.k_zapisu` times the appending page's, and every report of the
// page whole and in view at the first frame after the Enter; the verdict of each (`verdikty`) and
// of both.
export function posud_zpravu(zpravy, cil) {
    const k_zapisu = pomer(zpravy, 'stranka', 'zapis');
    const vcas = zpravy.flat().every((z) => z.vcas);
    const verdikty = {
        k_zapisu: posud(k_zapisu.interval, cil.k_zapisu), vcas: vcas ? 'ok' : 'missed',
    };
    return {
        k_zapisu,
        stranka: stred(zpravy.flat().map((z) => z.stranka)),
        zapis: stred(zpravy.flat().map((z) => z.zapis)),
        vcas,
        verdikty,
        verdikt: zaroven(verdikty.k_zapisu, verdikty.vcas),
    };
}

// Where a load's time goes: from loads that each noted the time of their marks (an object of
// mark -> ms from the start of navigation), each mark's time (the mean of the middle half over
// the loads that have it) and the time from the mark before it, in the order they came.
export function rozdel(nacteni) {
    const znacky = [...new Set(nacteni.flatMap((z) => Object.keys(z)))];
    const casy = znacky.map((znacka) => [znacka, stred(nacteni.filter((z) => znacka in z)
        .map((z) => z[znacka]))]).sort((a, b) => a[1] - b[1]);
    return casy.map(([znacka, cas], i) => ({
        znacka, cas, usek: cas - (i > 0 ? casy[i - 1][1] : 0),
    }));
}

// Measures in batches: `pridej(n)` adds n samples and yields all so far, `posud_vse(vzorky)`
// judges them. From `zacatek` samples on, `davka` more at a time while the verdict is
// 'unsteady', up to `nejvic`; yields the last judgement.
export async function mer_dokud_nejiste(pridej, posud_vse, { zacatek, davka, nejvic }) {
    let vzorky = await pridej(zacatek);
    let soud = posud_vse(vzorky);
    while (soud.verdikt === 'unsteady' && vzorky.length < nejvic) {
        vzorky = await pridej(Math.min(davka, nejvic - vzorky.length));
        soud = posud_vse(vzorky);
    }
    return { vzorky, soud };
}
