// The adapter of WebKitGTK and WPE, through their WebDriver servers and selenium-webdriver: a
// session of the server, its page behind the calls that the puppeteer adapter has too, a screen
// of another size as a frame of that size (ramec.mjs).
import { writeFileSync } from 'node:fs';
import { nacti_balicek } from './balicky.mjs';
import { lhuta_volani, s_lhutou, vol } from './lhuty.mjs';
import { rozmer_telefonu, schopnosti } from './motory.mjs';
import { otevri_v_ramci, posun_k_prvku, snimek_ramce, zmen_sirku_ramce } from './ramec.mjs';
import { spust_server, ukonci_server } from './server_webdriveru.mjs';

const okno_webkitgtk = { width: 1024, height: 768 };

// A session of the server: the browser it starts, with every call bounded.
async function otevri_relaci(druh, server, moduly) {
    const { WebDriver } = nacti_balicek('selenium-webdriver', moduly);
    const http = nacti_balicek('selenium-webdriver/http', moduly);
    const vykonavatel = new http.Executor(new http.HttpClient(server.adresa));
    const ridic = await s_lhutou(WebDriver.createSession(vykonavatel, schopnosti[druh]), 60000,
                                 `starting ${druh}`);
    await vol(ridic.manage().setTimeouts({ script: lhuta_volani, pageLoad: lhuta_volani }),
              'timeouts');
    if (druh === 'webkitgtk') {
        await vol(ridic.manage().window().setRect(okno_webkitgtk), 'window size');
    }
    return ridic;
}

function klavesy_webdriver(ridic, Key) {
    const nazvy = { Enter: Key.ENTER, Tab: Key.TAB, Space: ' ', Backspace: Key.BACK_SPACE };
    return {
        pis: (text) => vol(ridic.actions().sendKeys(text).perform(), 'type'),
        klavesa: (nazev) => vol(ridic.actions().sendKeys(nazvy[nazev] ?? nazev).perform(),
                                `key ${nazev}`),
        ctrl: (pismeno) => vol(ridic.actions().keyDown(Key.CONTROL).sendKeys(pismeno)
            .keyUp(Key.CONTROL).perform(), `Control+${pismeno}`),
    };
}

async function klikni_webdriver(ridic, v_ramci, selektor) {
    const prvek = await vol(ridic.findElement({ css: selektor }), `find ${selektor}`);
    if (v_ramci) {
        await posun_k_prvku(ridic, prvek, `scroll to ${selektor}`);
    }
    await vol(prvek.click(), `click ${selektor}`);
}

async function snimek_webdriver(ridic, vyhodnot, v_ramci, soubor) {
    const png = v_ramci ? await snimek_ramce(ridic, vyhodnot)
        : await vol(ridic.takeScreenshot(), 'screenshot');
    writeFileSync(soubor, png, 'base64');
}

// `v_ramci`: the page is in a frame that stands for a screen of another size.
function stranka_webdriver(ridic, Key, v_ramci) {
    // In whichever page the session is in.
    const vyhodnot = (fn, ...args) => vol(ridic.executeScript(
        `return (${fn}).apply(null, arguments);`, ...args), 'execute script');
    const klikni = (selektor) => klikni_webdriver(ridic, v_ramci, selektor);
    return {
        vyhodnot,
        ...klavesy_webdriver(ridic, Key),
        klikni,
        // Their touch actions reach the page as mouse events, which a click gives as well.
        dotkni: klikni,
        async sirka(sirka) {
            if (!v_ramci) {
                throw new Error('the window is resized only around a page in a frame');
            }
            await zmen_sirku_ramce(ridic, sirka);
        },
        snimek: (soubor) => snimek_webdriver(ridic, vyhodnot, v_ramci, soubor),
        zavri: () => vol(ridic.get('about:blank'), 'close page'),
    };
}

// The engine `druh` (webkitgtk or wpe) from its WebDriver server `cesta`.
export async function spust_webdriver(druh, cesta, moduly) {
    const { Key } = nacti_balicek('selenium-webdriver', moduly);
    const server = await spust_server(druh, cesta);
    let ridic;
    let verze;
    try {
        ridic = await otevri_relaci(druh, server, moduly);
        const o_relaci = await vol(ridic.getCapabilities(), 'capabilities');
        verze = `${o_relaci.get('browserName')} ${o_relaci.get('browserVersion')}`;
    } catch (chyba) {
        await ukonci_server(server);
        throw chyba;
    }
    return {
        druh,
        verze,
        // How a tap is made: not by a touch.
        dotyk: 'a click, since WebKit\'s WebDriver turns touch actions into mouse events',
        skutecny_dotyk: false,
        telefon: `a frame of ${rozmer_telefonu.join('x')}: the window cannot be made that small`,
        async otevri(adresa, { na_telefonu = false, okno = null } = {}) {
            const rozmer = na_telefonu ? rozmer_telefonu : okno;
            if (rozmer === null) {
                await vol(ridic.get(adresa), `open ${adresa}`);
            } else {
                await otevri_v_ramci(ridic, adresa, rozmer);
            }
            return stranka_webdriver(ridic, Key, rozmer !== null);
        },
        async zavri() {
            try {
                await vol(ridic.quit(), `closing ${druh}`);
            } finally {
                await ukonci_server(server);
            }
        },
    };
}
