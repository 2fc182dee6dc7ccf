// Starts a headless Chromium or Firefox for the tests and the measurement: the browser given, or
// the first one found on PATH, with a fresh profile and nothing that talks to the network.
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// puppeteer-core comes from npm ci beside package.json; without it, one line says so.
let puppeteer;
try {
    ({ default: puppeteer } = await import('puppeteer-core'));
} catch (chyba) {
    if (chyba.code !== 'ERR_MODULE_NOT_FOUND') {
        throw chyba;
    }
    const slozka = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
    process.stderr.write(`${path.basename(process.argv[1])}: puppeteer-core is not installed: `
                         + `run npm ci in ${slozka}\n`);
    process.exit(2);
}

const jmena = {
    chromium: ['chromium', 'chromium-browser', 'google-chrome', 'google-chrome-stable'],
    firefox: ['firefox-esr', 'firefox'],
};

export function najdi_prohlizec(druh) {
    for (const adresar of (process.env.PATH ?? '').split(path.delimiter)) {
        for (const jmeno of jmena[druh]) {
            const cesta = path.join(adresar || '.', jmeno);
            try {
                accessSync(cesta, constants.X_OK);
                return cesta;
            } catch {
                // not here
            }
        }
    }
    return null;
}

function argumenty_chromia() {
    const args = ['--disable-background-networking', '--disable-component-update',
                  '--disable-sync', '--no-first-run', '--disable-gpu'];
    // Chromium will not start as root with its sandbox; users are not root.
    if (process.getuid?.() === 0) {
        args.push('--no-sandbox');
    }
    return args;
}

// Yields the browser; closing it also removes the profile.
export async function spust_prohlizec(druh, cesta = najdi_prohlizec(druh)) {
    if (!(druh in jmena)) {
        throw new Error(`unknown browser '${druh}' (chromium or firefox)`);
    }
    if (cesta === null) {
        throw new Error(`${druh} is not on PATH (${jmena[druh].join(', ')}); give --executable`);
    }
    const profil = mkdtempSync(path.join(tmpdir(), 'nahodne_pole-profil-'));
    // A call that hangs fails the case in seconds, not in the default three minutes.
    const volby = {
        executablePath: cesta, headless: true, userDataDir: profil, protocolTimeout: 20000,
    };
    let prohlizec;
    try {
        prohlizec = await puppeteer.launch(druh === 'chromium'
            ? { ...volby, browser: 'chrome', args: argumenty_chromia() }
            : { ...volby, browser: 'firefox' });
    } catch (chyba) {
        rmSync(profil, { recursive: true, force: true });
        throw chyba;
    }
    const zavri = prohlizec.close.bind(prohlizec);
    prohlizec.close = async () => {
        try {
            await zavri();
        } finally {
            rmSync(profil, { recursive: true, force: true });
        }
    };
    return prohlizec;
}
