// A probe run in a page: a function sent as its text, which runs there alone, called with
// arguments that go as JSON; after the page's next frame where that is what it must see; and a
// wait until a function run in the page yields something. `s` is a page of either adapter (its
// `vyhodnot(fn, ...args)`).
import { spi } from './lhuty.mjs';

// Run in the page: the probe whose text is `text`, called with `args` and awaited; with
// `po_snimcich`, once the page's next frame has been drawn and the one after it has begun, when
// what the page did before is on screen. No probe: only that wait.
async function sonda_v_strance(text, args, po_snimcich) {
    if (po_snimcich) {
        await new Promise((hotovo) => requestAnimationFrame(() => requestAnimationFrame(hotovo)));
    }
    return text === null ? null : new Function(`return (${text});`)()(...args);
}

// Yields what the probe `sonda` (a function or its text) yields in the page `s`, given `args`.
export const v_strance = (s, sonda, ...args) => s.vyhodnot(sonda_v_strance, String(sonda), args,
                                                            false);

// The same once the page's next frame is on screen; without a probe, only waits for that frame.
export const po_snimcich = (s, sonda = null, ...args) => s.vyhodnot(
    sonda_v_strance, sonda === null ? null : String(sonda), args, true);

// Polls `fn` (run in the page with `args`) until it yields something truthy; yields that, or
// null when `ms` pass first.
export async function cekej(s, fn, args = [], ms = 10000) {
    const konec = Date.now() + ms;
    for (;;) {
        const vysledek = await s.vyhodnot(fn, ...args);
        if (vysledek) {
            return vysledek;
        }
        if (Date.now() >= konec) {
            return null;
        }
        await spi(25);
    }
}
