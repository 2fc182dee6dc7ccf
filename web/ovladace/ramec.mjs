// A frame that stands for a screen of another size, under WebDriver. Neither WebKit window can be
// given a phone's size (MiniBrowser's is at least 447 px wide, cog's headless view stays 800x600):
// the page is opened in a frame of that size, in a page of its own, and a frame lays the page out
// as a screen of its size does. The driver works in the frame; what concerns the window is done in
// the page around it. WebKit gives no focus to the page's field in a frame that is loading: a case
// there taps the field before it types. `ridic` is selenium-webdriver's session, `vyhodnot` its
// page's call that runs a function in whichever page the session is in.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { spi, vol } from './lhuty.mjs';
import { po_snimcich, v_strance } from './v_strance.mjs';

function stranka_ramce(adresa, [sirka, vyska]) {
    const src = adresa.replace(/&/g, '&amp;').replace(/"/g, '&quot;');
    return '<!DOCTYPE html>\n<html><head><meta charset="utf-8"><title>ramec</title>'
        + '<link rel="icon" href="data:,"><style>body{margin:0}iframe{border:0;display:block}'
        + '#obal{overflow:hidden}</style></head><body><div id="obal">'
        + `<iframe id="ramec" width="${sirka}" height="${vyska}" src="${src}"></iframe>`
        + '</div></body></html>\n';
}

// Opens the file:// page `adresa` in a frame of `rozmer` [width, height] and leaves the driver in
// the frame. The page around it is a file in a folder of its own, removed once it has loaded.
export async function otevri_v_ramci(ridic, adresa, rozmer) {
    const slozka = mkdtempSync(path.join(tmpdir(), 'nahodne_pole-ramec-'));
    const soubor = path.join(slozka, 'ramec.html');
    writeFileSync(soubor, stranka_ramce(adresa, rozmer));
    try {
        await vol(ridic.get(pathToFileURL(soubor).href), `open ${adresa} in a frame`);
    } finally {
        rmSync(slozka, { recursive: true, force: true });
    }
    await vol(ridic.switchTo().frame(0), 'enter the frame');
    // The frame's page loads on its own.
    await vol((async () => {
        while (await ridic.executeScript('return document.readyState') !== 'complete') {
            await spi(50);
        }
    })(), `load ${adresa}`);
}

// Runs `skript` in the page around the frame, then comes back into the frame.
async function v_okne_ramce(ridic, skript, co) {
    await vol(ridic.switchTo().defaultContent(), 'leave the frame');
    try {
        return await vol(skript(), co);
    } finally {
        await vol(ridic.switchTo().frame(0), 'enter the frame');
    }
}

// A frame may be taller than the window, and the driver scrolls only the frame's own page to
// bring an element into view: the page around it is scrolled to the element first.
export async function posun_k_prvku(ridic, prvek, co) {
    const stred = await vol(ridic.executeScript(
        'const r = arguments[0].getBoundingClientRect(); return (r.top + r.bottom) / 2;', prvek),
                            co);
    await v_okne_ramce(ridic, () => ridic.executeScript(
        'const r = document.getElementById("ramec").getBoundingClientRect(); '
        + 'window.scrollBy(0, r.top + arguments[0] - window.innerHeight / 2);', stred), co);
}

// The frame narrowed or widened, as the window would be.
export function zmen_sirku_ramce(ridic, sirka) {
    return v_okne_ramce(ridic, () => ridic.executeScript(
        'document.getElementById("ramec").width = arguments[0];', sirka), 'resize');
}

// Run in the page around the frame: the frame shrunk where it is taller or wider than the window
// (the page inside is laid out as before), in a box as tall as the window, whose screenshot is
// taken. WebKitGTK 2.50 paints an element's screenshot without the transforms of the element's
// ancestors (the page around a shrunk frame gave the frame's top 730 px at full size), and blacks
// out its top rows by as much as the element is shorter than the window (142 rows of a 390x844
// frame in a window 986 px high). Either WebKit takes the shrunk frame at its size before the
// transform, so the picture is the frame's full width with white at the right. Yields nothing.
const ramec_do_okna = String(() => {
    const obal = document.getElementById('obal');
    const r = document.getElementById('ramec');
    const k = Math.min(1, window.innerHeight / r.offsetHeight, window.innerWidth / r.offsetWidth);
    obal.style.width = `${Math.ceil(r.offsetWidth * k)}px`;
    obal.style.height = `${window.innerHeight}px`;
    r.style.transformOrigin = '0 0';
    r.style.transform = k < 1 ? `scale(${k})` : '';
    window.scrollTo(0, 0);
});

// The whole frame as a PNG in base64, the frame shrunk to the window once the next frame shows it.
export function snimek_ramce(ridic, vyhodnot) {
    return v_okne_ramce(ridic, async () => {
        await v_strance({ vyhodnot }, ramec_do_okna);
        await po_snimcich({ vyhodnot });
        try {
            return await (await ridic.findElement({ css: '#obal' })).takeScreenshot();
        } finally {
            await ridic.executeScript('for (const id of ["obal", "ramec"]) '
                                      + 'document.getElementById(id).style.cssText = "";');
        }
    }, 'screenshot');
}
