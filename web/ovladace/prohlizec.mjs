// The one launcher of an engine for the browser cases and the benchmark, from the engine's program
// on PATH or the one given. Either adapter (puppeteer.mjs, webdriver.mjs) has the same calls, each
// bounded (lhuty.mjs):
//   an engine   druh, verze; dotyk and telefon (how a tap and a phone's screen are made, in words),
//               skutecny_dotyk (whether a tap is a touch, not a click);
//               otevri(adresa, { na_telefonu, okno: [width, height] }) yields a page; zavri();
//   a page      vyhodnot(fn, ...args) runs fn in the page (args as JSON; a promise is awaited);
//               pis(text), klavesa(name), ctrl(letter), klikni(selector), dotkni(selector),
//               sirka(px) (the window narrowed or widened), snimek(file.png), zavri().
import { motory, najdi_motor } from './motory.mjs';
import { spust_puppeteer } from './puppeteer.mjs';
import { spust_webdriver } from './webdriver.mjs';

// Starts the engine: `cesta` is its browser (puppeteer) or WebDriver server (selenium).
export async function spust_prohlizec(druh, { cesta: dana, moduly } = {}) {
    if (!(druh in motory)) {
        throw new Error(`unknown engine '${druh}' (${Object.keys(motory).join(', ')})`);
    }
    const cesta = dana === undefined ? najdi_motor(druh) : dana;
    if (cesta === null) {
        throw new Error(`${druh} is not on PATH (${motory[druh].programy.join(', ')}; Debian: `
                        + `${motory[druh].baliky}); give --executable`);
    }
    return motory[druh].ovladac === 'puppeteer' ? spust_puppeteer(druh, cesta, moduly)
        : spust_webdriver(druh, cesta, moduly);
}
