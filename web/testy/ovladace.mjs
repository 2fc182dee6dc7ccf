// One small adapter per browser driver, behind the same few calls, for the tests and the
// measurement: start an engine, open a page, run a script in it, wait for a condition, keys and
// clicks, a screenshot, close. Chromium and Firefox through puppeteer-core; WebKitGTK and WPE
// through their WebDriver servers and selenium-webdriver.
//
// The npm packages come from the node_modules folder named by --modules or
// NAHODNE_POLE_NODE_MODULES (ctest sets it to the build tree's), else from beside web/.
import { spawn } from 'node:child_process';
import { accessSync, constants, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

// The page with `skript` run first in its head, right after the charset, which must come within the
// first 1024 bytes; null when the page has no head.
export function do_hlavy(stranka, skript) {
    const hlava = /<head>\s*(<meta charset="utf-8">\s*)?/i.exec(stranka);
    if (hlava === null) {
        return null;
    }
    const konec = hlava.index + hlava[0].length;
    return `${stranka.slice(0, konec)}<script>\n${skript}\n</script>\n${stranka.slice(konec)}`;
}

// Every call into a driver is bounded: a hung driver fails its case in seconds.
export const lhuta_volani = 20000;

export const motory = {
    chromium: {
        ovladac: 'puppeteer', programy: ['chromium', 'chromium-browser', 'google-chrome',
                                         'google-chrome-stable'],
        baliky: 'chromium',
    },
    firefox: { ovladac: 'puppeteer', programy: ['firefox-esr', 'firefox'], baliky: 'firefox-esr' },
    // WebKitGTK's MiniBrowser needs an X server: xvfb-run gives it one of its own.
    webkitgtk: {
        ovladac: 'webdriver', programy: ['WebKitWebDriver'], pomocne: ['xvfb-run'],
        baliky: 'webkit2gtk-driver xvfb',
    },
    wpe: {
        ovladac: 'webdriver', programy: ['WPEWebDriver'], pomocne: ['cog'],
        baliky: 'wpewebkit-driver cog',
    },
};

// A package that is not installed: the tests are skipped with this, not failed.
export class Chybi_balicek extends Error {}

// A driver that did not answer in time.
export class Zaseknuti extends Error {}

export function nacti_balicek(jmeno, moduly = process.env.NAHODNE_POLE_NODE_MODULES) {
    // ESM ignores NODE_PATH: resolve from the folder that holds node_modules.
    const odkud = moduly ? path.join(path.resolve(moduly), '..', 'x.cjs')
        : fileURLToPath(new URL('../x.cjs', import.meta.url));
    const pozadavek = createRequire(odkud);
    try {
        return pozadavek(jmeno);
    } catch (chyba) {
        if (chyba.code !== 'MODULE_NOT_FOUND') {
            throw chyba;
        }
        const kde = moduly ? path.resolve(moduly) : path.join(path.dirname(odkud), 'node_modules');
        throw new Chybi_balicek(`${jmeno} is not installed in ${kde} (npm ci beside a copy of `
                                + 'web/package.json and web/package-lock.json installs it; '
                                + 'ctest runs it as web_npm)');
    }
}

function na_ceste(jmeno) {
    if (jmeno.includes('/')) {
        return jmeno;
    }
    for (const adresar of (process.env.PATH ?? '').split(path.delimiter)) {
        const cesta = path.join(adresar || '.', jmeno);
        try {
            accessSync(cesta, constants.X_OK);
            return cesta;
        } catch {
            // not here
        }
    }
    return null;
}

// The engine's program (browser or WebDriver server) on PATH, or null.
export function najdi_motor(druh) {
    const motor = motory[druh];
    if ((motor.pomocne ?? []).some((p) => na_ceste(p) === null)) {
        return null;
    }
    for (const jmeno of motor.programy) {
        const cesta = na_ceste(jmeno);
        if (cesta !== null) {
            return cesta;
        }
    }
    return null;
}

export function s_lhutou(slib, ms, co) {
    let casovac;
    const vyprseni = new Promise((_, odmitni) => {
        casovac = setTimeout(() => odmitni(new Zaseknuti(`${co}: no answer in ${ms / 1000} s`)),
                             ms);
    });
    return Promise.race([slib, vyprseni]).finally(() => clearTimeout(casovac));
}

const spi = (ms) => new Promise((hotovo) => setTimeout(hotovo, ms));

// Two animation frames: WebKitGTK once gave the previous frame's picture without them.
function dva_snimky() {
    return new Promise((hotovo) => requestAnimationFrame(() => requestAnimationFrame(hotovo)));
}

// ---- puppeteer-core: Chromium and Firefox ----

function argumenty_chromia() {
    const args = ['--disable-background-networking', '--disable-component-update',
                  '--disable-sync', '--no-first-run', '--disable-gpu'];
    // Chromium will not start as root with its sandbox; users are not root.
    if (process.getuid?.() === 0) {
        args.push('--no-sandbox');
    }
    return args;
}

// A phone's screen, as puppeteer emulates it, touch included.
const telefon = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const ua_telefonu = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like '
                    + 'Gecko) Chrome/156.0.0.0 Mobile Safari/537.36';

function stranka_puppeteer(page, na_telefonu) {
    const vol = (slib, co) => s_lhutou(slib, lhuta_volani, co);
    return {
        // fn is serialised and run in the page; a promise it returns is awaited.
        vyhodnot: (fn, ...args) => vol(page.evaluate(fn, ...args), 'evaluate'),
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
        async snimek(cesta) {
            await vol(page.evaluate(dva_snimky), 'animation frames');
            await vol(page.screenshot({ path: cesta, fullPage: !na_telefonu }), 'screenshot');
        },
        zavri: () => vol(page.close(), 'close page'),
    };
}

async function spust_puppeteer(druh, cesta, moduly) {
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
        // How a tap is made on the phone's screen.
        dotyk: 'touch',
        telefon: 'a viewport of 390x844',
        async otevri(adresa, { na_telefonu = false, okno = null } = {}) {
            const page = await s_lhutou(prohlizec.newPage(), lhuta_volani, 'new page');
            if (na_telefonu) {
                // Firefox's WebDriver BiDi sets no user agent.
                await s_lhutou(druh === 'chromium'
                    ? page.emulate({ viewport: telefon, userAgent: ua_telefonu })
                    : page.setViewport(telefon), lhuta_volani, 'phone viewport');
            } else if (okno !== null) {
                await s_lhutou(page.setViewport({ width: okno[0], height: okno[1] }), lhuta_volani,
                               'window size');
            }
            await s_lhutou(page.goto(adresa), lhuta_volani, `open ${adresa}`);
            return stranka_puppeteer(page, na_telefonu);
        },
        async zavri() {
            try {
                await s_lhutou(prohlizec.close(), lhuta_volani, `closing ${druh}`);
            } catch (chyba) {
                prohlizec.process()?.kill('SIGKILL');
                throw chyba;
            } finally {
                rmSync(profil, { recursive: true, force: true });
            }
        },
    };
}

// ---- selenium-webdriver: WebKitGTK and WPE ----

function volny_port() {
    return new Promise((hotovo, selhani) => {
        const server = createServer();
        server.on('error', selhani);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => hotovo(port));
        });
    });
}

// A file:// page inside a frame of a page of its own, in a folder of its own: neither WebKit
// window can be given a phone's size (MiniBrowser's is at least 447 wide, cog's headless view stays
// 800x600), and a frame lays the page out as a screen of its size does. WebKit gives no focus to
// the page's field in a frame that is loading: a case there taps the field before it types.
function ramec(adresa, [sirka, vyska]) {
    const slozka = mkdtempSync(path.join(tmpdir(), 'nahodne_pole-ramec-'));
    const soubor = path.join(slozka, 'ramec.html');
    const src = adresa.replace(/&/g, '&amp;').replace(/"/g, '&quot;');
    writeFileSync(soubor, '<!DOCTYPE html>\n<html><head><meta charset="utf-8"><title>ramec</title>'
                  + '<link rel="icon" href="data:,"><style>body{margin:0}iframe{border:0;'
                  + 'display:block}</style></head><body>'
                  + `<iframe id="ramec" width="${sirka}" height="${vyska}" src="${src}"></iframe>`
                  + '</body></html>\n');
    return { adresa: pathToFileURL(soubor).href, slozka };
}

// The whole frame in the window for its screenshot: shrunk where it is taller or wider than the
// window, which cannot be made larger; the page inside is laid out as before.
async function ramec_v_okne() {
    const r = document.getElementById('ramec');
    const k = Math.min(1, window.innerHeight / r.offsetHeight, window.innerWidth / r.offsetWidth);
    document.body.style.transformOrigin = '0 0';
    document.body.style.transform = k < 1 ? `scale(${k})` : '';
    window.scrollTo(0, 0);
    await new Promise((hotovo) => requestAnimationFrame(() => requestAnimationFrame(hotovo)));
}

async function spust_webdriver(druh, cesta, moduly) {
    const selenium = nacti_balicek('selenium-webdriver', moduly);
    const http = nacti_balicek('selenium-webdriver/http', moduly);
    const { WebDriver, Key, By } = selenium;
    const port = await volny_port();
    // xvfb-run's X authority file in a folder of this run's: its own folder stays behind when a
    // signal ends it, as closing does.
    const xauth = druh === 'webkitgtk'
        ? mkdtempSync(path.join(tmpdir(), 'nahodne_pole-xvfb-')) : null;
    const [program, ...argumenty] = druh === 'webkitgtk'
        ? ['xvfb-run', '-a', '-f', path.join(xauth, 'Xauthority'), cesta, `--port=${port}`]
        : [cesta, `--port=${port}`];
    // A process group of its own, so that closing ends the X server and the browser with it.
    const server = spawn(program, argumenty,
                         { detached: true, stdio: ['ignore', 'ignore', 'pipe'] });
    let vypis = '';
    server.stderr.on('data', (d) => {
        vypis = (vypis + d).slice(-2000);
    });
    const skoncil = new Promise((hotovo) => server.on('exit', hotovo));
    let bezi = true;
    skoncil.then(() => {
        bezi = false;
    });
    const ukonci = async () => {
        if (bezi) {
            try {
                process.kill(-server.pid, 'SIGTERM');
            } catch {
                // already gone
            }
            if (await Promise.race([skoncil.then(() => true), spi(5000)]) !== true) {
                try {
                    process.kill(-server.pid, 'SIGKILL');
                } catch {
                    // already gone
                }
            }
        }
        if (xauth !== null) {
            rmSync(xauth, { recursive: true, force: true });
        }
    };
    const vol = (slib, co) => s_lhutou(slib, lhuta_volani, co);
    let ridic;
    try {
        const adresa = `http://127.0.0.1:${port}`;
        for (let pripraven = false; !pripraven;) {
            if (!bezi) {
                throw new Error(`${cesta} exited: ${vypis.trim()}`);
            }
            try {
                const odpoved = await fetch(`${adresa}/status`,
                                            { signal: AbortSignal.timeout(1000) });
                pripraven = (await odpoved.json()).value?.ready === true;
            } catch {
                // not listening yet
            }
            if (!pripraven) {
                await spi(100);
            }
        }
        const schopnosti = druh === 'webkitgtk'
            ? { 'webkitgtk:browserOptions': { args: ['--automation'] } }
            : {
                'wpe:browserOptions': {
                    binary: 'cog', args: ['--automation', '--platform=headless'],
                },
            };
        const vykonavatel = new http.Executor(new http.HttpClient(adresa));
        ridic = await s_lhutou(WebDriver.createSession(vykonavatel, schopnosti), 60000,
                               `starting ${druh}`);
        await vol(ridic.manage().setTimeouts({ script: lhuta_volani, pageLoad: lhuta_volani }),
                  'timeouts');
        if (druh === 'webkitgtk') {
            await vol(ridic.manage().window().setRect({ width: 1024, height: 768 }), 'window size');
        }
    } catch (chyba) {
        await ukonci();
        throw chyba;
    }
    const schopnosti = await vol(ridic.getCapabilities(), 'capabilities');
    const verze = `${schopnosti.get('browserName')} ${schopnosti.get('browserVersion')}`;
    const klavesy = { Enter: Key.ENTER, Tab: Key.TAB, Space: ' ', Backspace: Key.BACK_SPACE };
    let v_ramci = null; // the frame page of the page open in a frame, with its folder

    const prvek = (selektor) => vol(ridic.findElement(By.css(selektor)), `find ${selektor}`);
    // Runs `skript` in the frame page around the page, then comes back into the frame.
    async function v_okne_ramce(skript, co) {
        await vol(ridic.switchTo().defaultContent(), 'leave the frame');
        try {
            return await vol(skript(), co);
        } finally {
            await vol(ridic.switchTo().frame(0), 'enter the frame');
        }
    }
    // A frame may be taller than the window, and the driver scrolls only the frame's own page to
    // bring an element into view: the page around it is scrolled to the element first.
    async function klikni(selektor) {
        const e = await prvek(selektor);
        if (v_ramci !== null) {
            const stred = await vol(ridic.executeScript(
                'const r = arguments[0].getBoundingClientRect(); return (r.top + r.bottom) / 2;',
                e), `find ${selektor}`);
            await v_okne_ramce(() => ridic.executeScript(
                'const r = document.getElementById("ramec").getBoundingClientRect(); '
                + 'window.scrollBy(0, r.top + arguments[0] - window.innerHeight / 2);', stred),
                               `scroll to ${selektor}`);
        }
        await vol(e.click(), `click ${selektor}`);
    }
    const stranka = () => ({
        vyhodnot: (fn, ...args) => vol(ridic.executeScript(`return (${fn}).apply(null, arguments);`,
                                                           ...args), 'execute script'),
        pis: (text) => vol(ridic.actions().sendKeys(text).perform(), 'type'),
        klavesa: (nazev) => vol(ridic.actions().sendKeys(klavesy[nazev] ?? nazev).perform(),
                                `key ${nazev}`),
        ctrl: (pismeno) => vol(ridic.actions().keyDown(Key.CONTROL).sendKeys(pismeno)
            .keyUp(Key.CONTROL).perform(), `Control+${pismeno}`),
        klikni,
        dotkni: klikni,
        // The frame narrowed or widened, as the window would be.
        async sirka(sirka) {
            if (v_ramci === null) {
                throw new Error('the window is resized only around a page in a frame');
            }
            await v_okne_ramce(() => ridic.executeScript(
                'document.getElementById("ramec").width = arguments[0];', sirka), 'resize');
        },
        async snimek(soubor) {
            await vol(ridic.executeScript(`return (${dva_snimky})();`), 'animation frames');
            let png;
            if (v_ramci !== null) {
                png = await v_okne_ramce(async () => {
                    await ridic.executeScript(`(${ramec_v_okne})();`);
                    try {
                        return await (await prvek('#ramec')).takeScreenshot();
                    } finally {
                        await ridic.executeScript('document.body.style.transform = "";');
                    }
                }, 'screenshot');
            } else {
                png = await vol(ridic.takeScreenshot(), 'screenshot');
            }
            writeFileSync(soubor, png, 'base64');
        },
        async zavri() {
            if (v_ramci !== null) {
                rmSync(v_ramci.slozka, { recursive: true, force: true });
                v_ramci = null;
            }
            await vol(ridic.get('about:blank'), 'close page');
        },
    });
    return {
        druh,
        verze,
        // How a tap is made: their touch actions reach the page as mouse events, which a click
        // gives as well, without pretending.
        dotyk: 'a click, since WebKit\'s WebDriver turns touch actions into mouse events',
        telefon: 'a frame of 390x844: the window cannot be made that small',
        async otevri(adresa, { na_telefonu = false, okno = null } = {}) {
            const rozmer = na_telefonu ? [390, 844] : okno;
            if (rozmer !== null) {
                v_ramci = ramec(adresa, rozmer);
                await vol(ridic.get(v_ramci.adresa), `open ${v_ramci.adresa}`);
                await vol(ridic.switchTo().frame(0), 'enter the frame');
                // The frame's page loads on its own.
                await vol((async () => {
                    while (await ridic.executeScript('return document.readyState') !== 'complete') {
                        await spi(50);
                    }
                })(), `load ${adresa}`);
            } else {
                await vol(ridic.get(adresa), `open ${adresa}`);
            }
            return stranka();
        },
        async zavri() {
            try {
                await vol(ridic.quit(), `closing ${druh}`);
            } finally {
                await ukonci();
            }
        },
    };
}

// Starts the engine: `cesta` is its browser (puppeteer) or WebDriver server (selenium).
export async function spust_prohlizec(druh, { cesta = najdi_motor(druh), moduly } = {}) {
    if (!(druh in motory)) {
        throw new Error(`unknown engine '${druh}' (${Object.keys(motory).join(', ')})`);
    }
    if (cesta === null) {
        throw new Error(`${druh} is not on PATH (${motory[druh].programy.join(', ')}; Debian: `
                        + `${motory[druh].baliky}); give --executable`);
    }
    return motory[druh].ovladac === 'puppeteer' ? spust_puppeteer(druh, cesta, moduly)
        : spust_webdriver(druh, cesta, moduly);
}

// Polls `fn` (run in the page with `args`) until it yields something truthy; yields that, or
// null when `ms` pass first.
export async function cekej(stranka, fn, args = [], ms = 10000) {
    const konec = Date.now() + ms;
    for (;;) {
        const vysledek = await stranka.vyhodnot(fn, ...args);
        if (vysledek) {
            return vysledek;
        }
        if (Date.now() >= konec) {
            return null;
        }
        await spi(25);
    }
}
