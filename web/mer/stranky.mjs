// The pages that the web benchmark loads, made from the built page: the empty page, the
// compile-only page, the run-only page, the page itself, the page that only appends the report's
// rows, and the compile-only, run-only and program's pages with marks of where their time goes.
// Each with the benchmark's marks first in its head. The functions below that are turned into
// text run in the page.
import { bajty_z_base64, modul_z_base64, vytvor_instanci } from '../stranka/modul.mjs';
import { hlavicka, vyzvy } from '../stranka/vystup_programu.mjs';
import { do_hlavy } from '../ovladace/hlava.mjs';

// The report that the benchmark asks for: how many rows, and the bounds of their values, each as
// it is typed.
export const zprava_mereni = { radku: 100, meze: '1 9' };

// Put first into each page's <head>: marks, in performance.now() from the start of navigation,
// the end of the first frame drawn after the page is ready (the empty page: parsed; the
// compile-only page: the module instantiated; the run-only page, the program's page and the page
// that appends: the first prompt in the console), and, for the Enter on the bounds, the time the
// report's last row came and what the first frame after that Enter saw; `radku_zpravy` is how
// many rows the report has.
function znacka([vyzva_poctu, vyzva_mezi], hlavicka, radku_zpravy) {
    const mereni = {};
    window.mereni = mereni;
    // A message posted from the frame's callback comes once that frame's style, layout and paint
    // are done: each page's first layout counts, whether the page forced it before the frame or
    // left it to the frame.
    const po_snimku = () => {
        window.rozklad_znac?.('pripraveno');
        requestAnimationFrame(() => {
            const kanal = new MessageChannel();
            kanal.port1.onmessage = () => {
                mereni.zobrazeno = performance.now();
            };
            kanal.port2.postMessage(null);
        });
    };
    window.pripraveno = po_snimku;
    document.addEventListener('DOMContentLoaded', () => {
        const vystup = document.getElementById('vystup');
        if (vystup === null) {
            if (document.getElementById('modul') === null) {
                po_snimku();
            }
            return;
        }
        const radku = () => (vystup.textContent.split(`${hlavicka}\n`)[1] ?? '')
            .split('\n').length - 1;
        // The first prompt may be in before the document has finished loading.
        const vyzva = () => {
            if (!mereni.ceka && vystup.textContent.includes(vyzva_poctu)) {
                mereni.ceka = true;
                po_snimku();
            }
        };
        vyzva();
        new MutationObserver(() => {
            vyzva();
            if (mereni.enter !== undefined && mereni.posledni === undefined
                && radku() === radku_zpravy) {
                mereni.posledni = performance.now();
                // Called after the page's own callbacks of the same frame, if it has any.
                requestAnimationFrame((snimek) => {
                    const dole = vystup.getBoundingClientRect().bottom;
                    mereni.snimek = {
                        snimek, radku: radku(), videt: dole <= window.innerHeight + 1 && dole > 0,
                    };
                });
            }
        }).observe(vystup, { childList: true, characterData: true, subtree: true });
        // Before the page's own handler, which is on the field.
        window.addEventListener('keydown', (udalost) => {
            if (udalost.key === 'Enter' && vystup.textContent.endsWith(`${vyzva_mezi}\n`)
                && mereni.enter === undefined) {
                mereni.enter = performance.now();
                requestAnimationFrame((snimek) => {
                    mereni.prvni_snimek = snimek;
                });
            }
        }, true);
    });
}

// Put before the marks into the pages whose time is split: the first time each step began and
// ended, by wrapping what the page calls (its base64 decoder, the module's compiling and
// instantiating, its _start and first fd_read, focus, the frame's callbacks) and by marks put
// into the text of the page's script. The wrappers cost a little, so these loads are apart from
// the judged ones.
function rozklad() {
    const t = {};
    window.rozklad = t;
    const znac = (nazev) => {
        if (!(nazev in t)) {
            t[nazev] = performance.now();
        }
    };
    window.rozklad_znac = znac;
    znac('hlava');
    const obal = (objekt, jmeno, pred, po, upravy = {}) => {
        objekt[jmeno] = new Proxy(objekt[jmeno], {
            apply(f, ten, argumenty) {
                znac(pred);
                try {
                    return Reflect.apply(f, ten, argumenty);
                } finally {
                    znac(po);
                }
            },
            construct(f, argumenty, novy) {
                znac(pred);
                try {
                    return (upravy.vysledek ?? ((x) => x))(
                        Reflect.construct(f, (upravy.argumenty ?? ((x) => x))(argumenty), novy));
                } finally {
                    znac(po);
                }
            },
        });
    };
    // The run up to its first read: from _start to the first fd_read.
    const importy = ([modul, i]) => {
        const w = i?.wasi_snapshot_preview1;
        if (!w?.fd_read) {
            return [modul, i];
        }
        const fd_read = (...a) => {
            znac('cteni');
            return w.fd_read(...a);
        };
        return [modul, { ...i, wasi_snapshot_preview1: { ...w, fd_read } }];
    };
    const instance = (i) => {
        const exports = { ...i.exports };
        const start = exports._start;
        exports._start = (...a) => {
            znac('start');
            return start(...a);
        };
        return { exports };
    };
    obal(window, 'atob', 'atob', 'atob_konec');
    if (typeof Uint8Array.fromBase64 === 'function') {
        obal(Uint8Array, 'fromBase64', 'atob', 'atob_konec');
    }
    obal(WebAssembly, 'Module', 'kompilace', 'kompilace_konec');
    obal(WebAssembly, 'compile', 'kompilace', 'kompilace_konec');
    obal(WebAssembly, 'Instance', 'instance', 'instance_konec',
         { argumenty: importy, vysledek: instance });
    // The layout that focus forces, and the one the first frame makes after its callbacks, apart
    // from the rest: forced here, where the engine would make it next anyway.
    const rozvrzeni = (znacka) => {
        document.documentElement.getBoundingClientRect();
        znac(znacka);
    };
    const fokus = HTMLElement.prototype.focus;
    HTMLElement.prototype.focus = function (...a) {
        znac('fokus');
        rozvrzeni('fokus_rozvrzeni');
        fokus.apply(this, a);
        znac('fokus_konec');
    };
    const snimek = window.requestAnimationFrame;
    window.requestAnimationFrame = (zpetne) => snimek((cas) => {
        znac('snimek');
        zpetne(cas);
        queueMicrotask(() => rozvrzeni('snimek_rozvrzeni'));
    });
    document.addEventListener('DOMContentLoaded', () => znac('dcl'));
}

// What each mark of `rozklad` ends, as the benchmark prints it: the time from the mark before it.
export const useky = {
    hlava: 'to the head',
    pred_skriptem: 'to the script',
    skript: 'script compiled',
    atob: 'module text',
    atob_konec: 'base64 decoded',
    kompilace: 'bytes (after atob)',
    kompilace_konec: 'compile',
    skript_konec: 'rest of script',
    instance: 'to instantiate',
    instance_konec: 'instantiate',
    start: 'to _start',
    cteni: 'run to read',
    fokus: 'output',
    fokus_rozvrzeni: 'layout for focus',
    fokus_konec: 'focus',
    dcl: 'to DOMContentLoaded',
    pripraveno: 'to ready',
    snimek: 'to the frame',
    snimek_rozvrzeni: 'frame callbacks and layout',
    zobrazeno: 'rest of the frame',
};

// The page that appends the report's rows as the page's log holds them, and nothing else: what
// any page must do to show those rows. Its prompts are what the program writes under Node
// (`vystup`), a block a line, with the echo of each line sent; the report, at the Enter on the
// bounds, is the page's own log after that echo, as the benchmark took it from a report of the
// page itself and put it into `window.zprava_html` (its rows a table of cells for a screen reader),
// made in one go by the engine's HTML parser.
function jen_zapis(vystup, vyzva_mezi) {
    const meze = `${vyzva_mezi}\n`;
    const [pocet] = vystup.split(meze);
    document.addEventListener('DOMContentLoaded', () => {
        const log = document.getElementById('vystup');
        const radek = document.getElementById('radek');
        const do_logu = (text) => {
            const radky = document.createDocumentFragment();
            for (const r of text.match(/[^\n]*\n|[^\n]+$/g)) {
                const blok = document.createElement('div');
                blok.textContent = r;
                radky.append(blok);
            }
            log.append(radky);
            requestAnimationFrame(() => radek.scrollIntoView({ block: 'nearest' }));
        };
        do_logu(pocet);
        radek.focus();
        let odpovedi = 0;
        radek.addEventListener('keydown', (udalost) => {
            if (udalost.key !== 'Enter' || odpovedi === 2) {
                return;
            }
            udalost.preventDefault();
            const text = `${radek.value}\n`;
            radek.value = '';
            odpovedi += 1;
            if (odpovedi === 1) {
                do_logu(text + meze);
            } else {
                do_logu(text);
                log.insertAdjacentHTML('beforeend', window.zprava_html);
            }
        });
    });
}

// A script that does only what any page that shows the program's first prompt must: decodes,
// compiles and instantiates the module by the page's own functions (`funkce`, of
// stranka/modul.mjs, put into the script beside it as their text), at once where the engine
// allows it, else in the background. The compile-only page (`beh` false) instantiates it with
// imports that do nothing, and waits for the document. The run-only page (`beh` true) waits for
// the document, as the page does, instantiates the module with the least bridge of the seven
// calls it imports, and runs it to its first read: what the program writes goes into the log as
// text, and that read ends the run. The ratio of the page to either is what the page's own code
// costs beyond it.
async function jen_modul(beh, funkce) {
    const dokument = () => (document.readyState === 'loading'
        ? new Promise((hotovo) => document.addEventListener('DOMContentLoaded', hotovo)) : null);
    // Each yields its result or a promise of it.
    const modul = await funkce.modul_z_base64(document.getElementById('modul').textContent.trim());
    const instance = (importy) => funkce.vytvor_instanci(modul, importy);
    if (!beh) {
        const nic = {};
        for (const { name } of WebAssembly.Module.imports(modul)) {
            nic[name] = () => 0;
        }
        await instance({ wasi_snapshot_preview1: nic });
        await dokument();
        window.pripraveno();
        return;
    }
    await dokument();
    const log = document.getElementById('vystup');
    const dekoder = new TextDecoder();
    const prvni_cteni = new Error('the first read');
    let pamet = null;
    const most = {
        fd_write(fd, iovs, pocet, zapsano) {
            const slova = new DataView(pamet.buffer);
            let n = 0;
            for (let i = 0; i < pocet; i++) {
                const delka = slova.getUint32(iovs + 8 * i + 4, true);
                const adresa = slova.getUint32(iovs + 8 * i, true);
                log.append(dekoder.decode(new Uint8Array(pamet.buffer, adresa, delka),
                                          { stream: true }));
                n += delka;
            }
            slova.setUint32(zapsano, n, true);
            return 0;
        },
        fd_read() {
            throw prvni_cteni;
        },
        proc_exit() {
            throw prvni_cteni;
        },
        fd_close: () => 0,
        fd_seek: () => 0,
        fd_fdstat_get: () => 0,
        clock_time_get: () => 0,
    };
    const { exports } = await instance({ wasi_snapshot_preview1: most });
    pamet = exports.memory;
    try {
        exports._start();
    } catch (chyba) {
        if (chyba !== prvni_cteni) {
            throw chyba;
        }
    }
}

const modul_a_skript = /(<script id="modul"[^>]*>[^<]*<\/script>\s*)<script>([^]*?)<\/script>/;

// The pages by name, from the built page `html` and the program's output `vystup` for a report;
// a string saying what is wrong where the page is not as these need.
export function stranky_mereni(html, vystup) {
    if (!modul_a_skript.test(html)) {
        return 'holds no <script id="modul"> followed by its script';
    }
    if (do_hlavy(html, '') === null) {
        return 'has no <head>';
    }
    const se_skriptem = (skript) => html.replace(modul_a_skript, (_, modul) => `${modul}<script>\n`
        + `${skript}\n</script>`);
    // The split's marks: just before the page's script, as its first statement (after its
    // directive), and as its last.
    const se_znackami = (text) => text.replace(modul_a_skript, (_, modul, skript) => `${modul}`
        + '<script>window.rozklad_znac(\'pred_skriptem\');</script>\n<script>'
        + `${skript.replace(/^(\s*'use strict';)?/, '$1window.rozklad_znac(\'skript\');')}`
        + 'window.rozklad_znac(\'skript_konec\');\n</script>');
    const s_znackou = (text) => do_hlavy(text, `(${znacka})(${JSON.stringify(vyzvy)}, `
        + `${JSON.stringify(hlavicka)}, ${zprava_mereni.radku});`);
    const s_rozkladem = (text) => do_hlavy(s_znackou(se_znackami(text)), `(${rozklad})();`);
    // modul_z_base64 calls bajty_z_base64 by its name.
    const text_funkci = [bajty_z_base64, modul_z_base64, vytvor_instanci].map(String).join('\n');
    const s_modulem = (beh) => se_skriptem(`${text_funkci}\n(${jen_modul})(${beh}, `
        + '{ modul_z_base64, vytvor_instanci });');
    const kompilace = s_modulem(false);
    const beh = s_modulem(true);
    return {
        prazdna: s_znackou('<!DOCTYPE html>\n<html lang="cs">\n<head>\n<meta charset="utf-8">\n'
                           + '<title>prazdna</title>\n<link rel="icon" href="data:,">\n</head>\n'
                           + '<body>\n<p>prazdna</p>\n</body>\n</html>\n'),
        kompilace: s_znackou(kompilace),
        beh: s_znackou(beh),
        stranka: s_znackou(html),
        zapis: s_znackou(se_skriptem(`(${jen_zapis})(${JSON.stringify(vystup)}, `
                                     + `${JSON.stringify(vyzvy[1])});`)),
        kompilace_rozklad: s_rozkladem(kompilace),
        beh_rozklad: s_rozkladem(beh),
        stranka_rozklad: s_rozkladem(html),
    };
}
