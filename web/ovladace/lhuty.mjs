// Every call into a browser's driver is bounded, so that a hung driver fails its case in seconds
// rather than stopping the run: the limit, what a call that overran throws, and a pause.

export const lhuta_volani = 20000;

// A driver that did not answer in time.
export class Zaseknuti extends Error {}

export function s_lhutou(slib, ms, co) {
    let casovac;
    const vyprseni = new Promise((_, odmitni) => {
        casovac = setTimeout(() => odmitni(new Zaseknuti(`${co}: no answer in ${ms / 1000} s`)),
                             ms);
    });
    return Promise.race([slib, vyprseni]).finally(() => clearTimeout(casovac));
}

// A call into a driver, within the usual limit; `co` names it in the error.
export const vol = (slib, co) => s_lhutou(slib, lhuta_volani, co);

export const spi = (ms) => new Promise((hotovo) => setTimeout(hotovo, ms));
