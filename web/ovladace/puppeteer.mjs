// The adapter of Chromium and Firefox, through puppeteer-core: an engine started headless in a
// profile of its own, its pages behind the calls that the WebDriver adapter has too.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { nacti_balicek } from './balicky.mjs';
import { lhuta_volani, s_lhutou, vol } from './lhuty.mjs';
import { argumenty_chromia, rozmer_telefonu } from './motory.mjs';

// A phone's screen, as puppeteer emulates it, touch included.
const telefon = {
    width: rozmer_telefonu[0], height: rozmer_telefonu[1], deviceScaleFactor: 2, isMobile: true,
    hasTouch: true,
};
const ua_telefonu = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like '
                    + 'Gecko) Chrome/156.0.0.0 Mobile Safari/537.36';

function stranka_puppeteer(page, na_telefonu) {
    // fn is serialised and run in the page; a promise it returns is awaited.
    const vyhodnot = (fn, ...args) => vol(page.evaluate(fn, ...args), 'evaluate');
    return {
        vyhodnot,
        pis: (text) => vol(page.keyboard.type(text), 'type'),
        // WebDriver BiDi (Firefox) knows the space bar only by its character.
        klavesa: (nazev) => vol(page.keyboard.press(nazev === 'Space' ? ' ' : nazev),
                                `key ${nazev}`),
        async ctrl(pismeno) {
            await vol(page.keyboard.down('Control'), 'Control down');
            await vol(page.keyboard.press(pismeno), `key ${pismeno}`);
            await vol(page.keyboard.up('Control'), 'Control up');
        },
        klikni: (selektor) => vol(page.click(selektor), `click ${selektor}`),
        dotkni: (selektor) => vol(na_telefonu ? page.tap(selektor) : page.click(selektor),
                                  `tap ${selektor}`),
        // The window narrowed or widened to `sirka` px, as a person does it.
        sirka: (sirka) => vol(page.setViewport({ ...page.viewport(), width: sirka }), 'resize'),
        // The whole page; on a phone, what its screen shows.
        snimek: (cesta) => vol(page.screenshot({ path: cesta, fullPage: !na_telefonu }),
                               'screenshot'),
        zavri: () => vol(page.close(), 'close page'),
    };
}

// The engine `druh` (chromium or firefox) from its program `cesta`.
export async function spust_puppeteer(druh, cesta, moduly) {
    const puppeteer = nacti_balicek('puppeteer-core', moduly);
    const profil = mkdtempSync(path.join(tmpdir(), 'nahodne_pole-profil-'));
    // A call that hangs fails in seconds, not in the default three minutes.
    const volby = {
        executablePath: cesta, headless: true, userDataDir: profil, protocolTimeout: lhuta_volani,
    };
    let prohlizec;
    try {
        prohlizec = await s_lhutou(puppeteer.launch(druh === 'chromium'
            ? { ...volby, browser: 'chrome', args: argumenty_chromia() }
            : { ...volby, browser: 'firefox' }), 60000, `starting ${druh}`);
    } catch (chyba) {
        rmSync(profil, { recursive: true, force: true });
        throw chyba;
    }
    return {
        druh,
        verze: await prohlizec.version(),
        // How a tap is made on the phone's screen: a touch.
        dotyk: 'touch',
        skutecny_dotyk: true,
        telefon: `a viewport of ${rozmer_telefonu.join('x')}`,
        async otevri(adresa, { na_telefonu = false, okno = null } = {}) {
            const page = await vol(prohlizec.newPage(), 'new page');
            if (na_telefonu) {
                // Firefox's WebDriver BiDi sets no user agent.
                await vol(druh === 'chromium'
                    ? page.emulate({ viewport: telefon, userAgent: ua_telefonu })
                    : page.setViewport(telefon), 'phone viewport');
            } else if (okno !== null) {
                await vol(page.setViewport({ width: okno[0], height: okno[1] }), 'window size');
            }
            await vol(page.goto(adresa), `open ${adresa}`);
            return stranka_puppeteer(page, na_telefonu);
        },
        async zavri() {
            try {
                await vol(prohlizec.close(), `closing ${druh}`);
            } catch (chyba) {
                prohlizec.process()?.kill('SIGKILL');
                throw chyba;
            } finally {
                rmSync(profil, { recursive: true, force: true });
            }
        },
    };
}
