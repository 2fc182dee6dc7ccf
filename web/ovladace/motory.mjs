// The browser engines: which program each is driven through, where it is on PATH, and how each
// browser is started, for the cases and the benchmark (through a driver) and for the
// screen-reader test (as a window of its own under Orca).
import { accessSync, constants, mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';

// A phone's screen, [width, height] in CSS px, as either driver opens a page on one.
export const rozmer_telefonu = [390, 844];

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

// ---- Chromium and Firefox ----

// Chromium asks nothing and fetches nothing of its own.
export function argumenty_chromia() {
    const args = ['--disable-background-networking', '--disable-component-update',
                  '--disable-sync', '--no-first-run', '--no-default-browser-check',
                  '--disable-gpu'];
    // Chromium will not start as root with its sandbox. A user's keeps it, which takes user
    // namespaces where the kernel allows them (not inside a chroot), else Chromium's setuid helper
    // (Debian: chromium-sandbox).
    if (process.getuid?.() === 0) {
        args.push('--no-sandbox');
    }
    return args;
}

// Firefox's preferences, each switched off, in a profile of its own: no question and no page of
// its own beside the test's.
const predvolby_firefoxu = [
    'browser.shell.checkDefaultBrowser', 'browser.aboutwelcome.enabled',
    'datareporting.policy.dataSubmissionEnabled', 'toolkit.telemetry.reportingpolicy.firstRun',
    'browser.startup.homepage_override.enabled', 'app.update.enabled',
    // No New Tab page loaded into a hidden tab of the window as the test reloads the page:
    // Orca says "Finished loading New Tab." of it, in the middle of the test's loads.
    'browser.newtab.preload',
];

// ---- A browser in a window of its own ----

// The command line of the browser `program` of the engine `druh` showing `adresa` in a window of
// `[sirka, vyska]` at the screen's corner, its profile (made here) in the empty folder `profil`.
export function prikaz_okna(druh, program, { profil, adresa, rozmer: [sirka, vyska] }) {
    if (druh === 'chromium') {
        // No offer to translate the Czech page, whose alert Orca reads at every reload.
        mkdirSync(path.join(profil, 'Default'));
        writeFileSync(path.join(profil, 'Default', 'Preferences'),
                      JSON.stringify({ translate: { enabled: false } }));
        return [program, '--force-renderer-accessibility', `--user-data-dir=${profil}`,
                ...argumenty_chromia(), '--window-position=0,0',
                `--window-size=${sirka},${vyska}`, adresa];
    }
    if (druh === 'firefox') {
        writeFileSync(path.join(profil, 'user.js'), predvolby_firefoxu
            .map((jmeno) => `user_pref("${jmeno}", false);\n`).join(''));
        return [program, '--no-remote', '--profile', profil, '--width', String(sirka),
                '--height', String(vyska), adresa];
    }
    // MiniBrowser keeps its data in the home of its environment.
    return [program, adresa];
}

// ---- WebKitGTK and WPE through their WebDriver servers ----

// The server's command line. WebKitGTK's MiniBrowser needs an X server: xvfb-run starts one of its
// own, whose X authority file goes into `xauth`, a folder of this run's, since xvfb-run's own
// folder stays in /tmp when a signal ends it, as closing does. Where the system has no
// /tmp/.X11-unix (as in a chroot), Xvfb makes that folder, and it stays.
export function prikaz_serveru(druh, cesta, port, xauth) {
    return druh === 'webkitgtk'
        ? ['xvfb-run', '-a', '-f', path.join(xauth, 'Xauthority'), cesta, `--port=${port}`]
        : [cesta, `--port=${port}`];
}

// The browser each server starts: MiniBrowser as it is, under its X server; cog with no display
// at all.
export const schopnosti = {
    webkitgtk: { 'webkitgtk:browserOptions': { args: ['--automation'] } },
    wpe: { 'wpe:browserOptions': { binary: 'cog', args: ['--automation', '--platform=headless'] } },
};
