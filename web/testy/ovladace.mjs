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

const vol = (slib, co) => s_lhutou(slib, lhuta_volani, co);

const spi = (ms) => new Promise((hotovo) => setTimeout(hotovo, ms));

// Two animation frames: WebKitGTK once gave the previous frame's picture without them.
function dva_snimky() {
    return new Promise((hotovo) => requestAnimationFrame(() => requestAnimationFrame(hotovo)));
}

// ---- puppeteer-core: Chromium and Firefox ----

function argumenty_chromia() {
    const args = ['--disable-background-networking', '--disable-component-update',
                  '--disable-sync', '--no-first-run', '--disable-gpu'];
    // Chromium will not start as root with its sandbox. A user's keeps it, which takes user
    // namespaces where the kernel allows them (not inside a chroot), else Chromium's setuid helper
    // (Debian: chromium-sandbox).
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

// -- A WebDriver server: a process group of its own on a free port, ready when its /status says so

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

// WebKitGTK's MiniBrowser needs an X server: xvfb-run starts one of its own, whose X authority
// file goes into `xauth`, a folder of this run's, since xvfb-run's own folder stays in /tmp when a
// signal ends it, as closing does. Where the system has no /tmp/.X11-unix (as in a chroot), Xvfb
// makes that folder, and it stays.
function prikaz_serveru(druh, cesta, port, xauth) {
    return druh === 'webkitgtk'
        ? ['xvfb-run', '-a', '-f', path.join(xauth, 'Xauthority'), cesta, `--port=${port}`]
        : [cesta, `--port=${port}`];
}

// Yields the server once it is ready, as { adresa, bezi, vypis (the end of its error output),
// konec (a promise of its exit), pid, xauth }; ukonci_server ends it.
async function spust_server(druh, cesta) {
    const port = await volny_port();
    const xauth = druh === 'webkitgtk'
        ? mkdtempSync(path.join(tmpdir(), 'nahodne_pole-xvfb-')) : null;
    const [program, ...argumenty] = prikaz_serveru(druh, cesta, port, xauth);
    // A group of its own, so that ending it ends the X server and the browser with it.
    const proces = spawn(program, argumenty,
                         { detached: true, stdio: ['ignore', 'ignore', 'pipe'] });
    const server = {
        adresa: `http://127.0.0.1:${port}`, bezi: true, vypis: '', pid: proces.pid, xauth,
    };
    proces.stderr.on('data', (d) => {
        server.vypis = (server.vypis + d).slice(-2000);
    });
    server.konec = new Promise((hotovo) => {
        proces.on('exit', hotovo);
        proces.on('error', (chyba) => {
            server.vypis += chyba.message;
            hotovo();
        });
    }).then(() => {
        server.bezi = false;
    });
    try {
        await cekej_na_server(server, cesta);
    } catch (chyba) {
        await ukonci_server(server);
        throw chyba;
    }
    return server;
}

async function server_pripraven(adresa) {
    try {
        const odpoved = await fetch(`${adresa}/status`, { signal: AbortSignal.timeout(1000) });
        return (await odpoved.json()).value?.ready === true;
    } catch {
        return false; // not listening yet
    }
}

async function cekej_na_server(server, cesta, ms = 60000) {
    const konec = Date.now() + ms;
    while (server.bezi) {
        if (await server_pripraven(server.adresa)) {
            return;
        }
        if (Date.now() >= konec) {
            throw new Zaseknuti(`${cesta}: not ready in ${ms / 1000} s`);
        }
        await spi(100);
    }
    throw new Error(`${cesta} exited: ${server.vypis.trim()}`);
}

function posli_skupine(pid, signal) {
    try {
        process.kill(-pid, signal);
    } catch {
        // already gone
    }
}

async function ukonci_server(server) {
    if (server.bezi) {
        posli_skupine(server.pid, 'SIGTERM');
        if (await Promise.race([server.konec.then(() => true), spi(5000)]) !== true) {
            posli_skupine(server.pid, 'SIGKILL');
        }
    }
    if (server.xauth !== null) {
        rmSync(server.xauth, { recursive: true, force: true });
    }
}

// -- A session of the server: the browser it starts, with every call bounded

// MiniBrowser as it is, under its X server; cog with no display at all.
const schopnosti = {
    webkitgtk: { 'webkitgtk:browserOptions': { args: ['--automation'] } },
    wpe: { 'wpe:browserOptions': { binary: 'cog', args: ['--automation', '--platform=headless'] } },
};
const okno_webkitgtk = { width: 1024, height: 768 };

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

// -- A frame that stands for a screen of another size
// Neither WebKit window can be given a phone's size (MiniBrowser's is at least 447 px wide, cog's
// headless view stays 800x600): the page is opened in a frame of that size, in a page of its own,
// and a frame lays the page out as a screen of its size does. The driver works in the frame; what
// concerns the window is done in the page around it. WebKit gives no focus to the page's field in
// a frame that is loading: a case there taps the field before it types.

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
async function otevri_v_ramci(ridic, adresa, rozmer) {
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
async function posun_k_prvku(ridic, prvek, co) {
    const stred = await vol(ridic.executeScript(
        'const r = arguments[0].getBoundingClientRect(); return (r.top + r.bottom) / 2;', prvek),
                            co);
    await v_okne_ramce(ridic, () => ridic.executeScript(
        'const r = document.getElementById("ramec").getBoundingClientRect(); '
        + 'window.scrollBy(0, r.top + arguments[0] - window.innerHeight / 2);', stred), co);
}

// The frame narrowed or widened, as the window would be.
function zmen_sirku_ramce(ridic, sirka) {
    return v_okne_ramce(ridic, () => ridic.executeScript(
        'document.getElementById("ramec").width = arguments[0];', sirka), 'resize');
}

// Run in the page around the frame: the frame shrunk where it is taller or wider than the window
// (the page inside is laid out as before), in a box as tall as the window, whose screenshot is
// taken. WebKitGTK 2.50 paints an element's screenshot without the transforms of the element's
// ancestors (the page around a shrunk frame gave the frame's top 730 px at full size), and blacks
// out its top rows by as much as the element is shorter than the window (142 rows of a 390x844
// frame in a window 986 px high). Either WebKit takes the shrunk frame at its size before the
// transform, so the picture is the frame's full width with white at the right.
async function ramec_do_okna() {
    const obal = document.getElementById('obal');
    const r = document.getElementById('ramec');
    const k = Math.min(1, window.innerHeight / r.offsetHeight, window.innerWidth / r.offsetWidth);
    obal.style.width = `${Math.ceil(r.offsetWidth * k)}px`;
    obal.style.height = `${window.innerHeight}px`;
    r.style.transformOrigin = '0 0';
    r.style.transform = k < 1 ? `scale(${k})` : '';
    window.scrollTo(0, 0);
    await new Promise((hotovo) => requestAnimationFrame(() => requestAnimationFrame(hotovo)));
}

// The whole frame as a PNG in base64.
function snimek_ramce(ridic) {
    return v_okne_ramce(ridic, async () => {
        await ridic.executeScript(`return (${ramec_do_okna})();`);
        try {
            return await (await ridic.findElement({ css: '#obal' })).takeScreenshot();
        } finally {
            await ridic.executeScript('for (const id of ["obal", "ramec"]) '
                                      + 'document.getElementById(id).style.cssText = "";');
        }
    }, 'screenshot');
}

// -- A page under WebDriver: its scripts, keys, clicks and screenshots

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

async function snimek_webdriver(ridic, v_ramci, soubor) {
    await vol(ridic.executeScript(`return (${dva_snimky})();`), 'animation frames');
    const png = v_ramci ? await snimek_ramce(ridic)
        : await vol(ridic.takeScreenshot(), 'screenshot');
    writeFileSync(soubor, png, 'base64');
}

// `v_ramci`: the page is in a frame that stands for a screen of another size.
function stranka_webdriver(ridic, Key, v_ramci) {
    const klikni = (selektor) => klikni_webdriver(ridic, v_ramci, selektor);
    return {
        vyhodnot: (fn, ...args) => vol(ridic.executeScript(`return (${fn}).apply(null, arguments);`,
                                                           ...args), 'execute script'),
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
        snimek: (soubor) => snimek_webdriver(ridic, v_ramci, soubor),
        zavri: () => vol(ridic.get('about:blank'), 'close page'),
    };
}

async function spust_webdriver(druh, cesta, moduly) {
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
        // How a tap is made.
        dotyk: 'a click, since WebKit\'s WebDriver turns touch actions into mouse events',
        telefon: 'a frame of 390x844: the window cannot be made that small',
        async otevri(adresa, { na_telefonu = false, okno = null } = {}) {
            const rozmer = na_telefonu ? [390, 844] : okno;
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
