// The page as a screen reader's user meets it: Orca in a desktop of the test's own (Xvfb, a
// session bus, the accessibility bus and registry, speech-dispatcher writing each utterance to a
// file), the browser showing the page from disk, the keyboard driven by xdotool. Each step waits
// for what Orca says next, within a time limit; every process is ended by its own id.
//   node --test-reporter=spec web/testy/ctecka.mjs --engine chromium|firefox|webkitgtk
//        --executable PROGRAM
//        --page build-web/nahodne_pole.html [--speech FILE] [--time-limit SECONDS]
// --speech keeps what was said, an utterance a line as a JSON string.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

const { values: volby } = parseArgs({
    options: {
        engine: { type: 'string' },
        executable: { type: 'string' },
        page: { type: 'string' },
        speech: { type: 'string' },
        'time-limit': { type: 'string', default: '110' },
    },
});
if (!['chromium', 'firefox', 'webkitgtk'].includes(volby.engine) || !volby.executable
    || !volby.page) {
    console.error('usage: ctecka.mjs --engine chromium|firefox|webkitgtk --executable PROGRAM '
                  + '--page PAGE');
    process.exit(2);
}
if (!fs.existsSync(volby.page)) {
    console.error(`ctecka.mjs: no page ${volby.page}`);
    process.exit(1);
}
const limit = Number(volby['time-limit']) * 1000;
const adresar = fs.mkdtempSync(path.join(os.tmpdir(), 'nahodne_pole_ctecka.'));
const mluveno = path.join(adresar, 'mluveno');

// ---- The desktop ----

const procesy = [];

// A program in a process group of its own, so that it ends with whatever it started; what it
// writes goes to a log of its own, which a failure shows.
function spust(program, argumenty, prostredi, dalsi = []) {
    const log = path.join(adresar, `${procesy.length}-${path.basename(program)}.log`);
    const fd = fs.openSync(log, 'w');
    const p = spawn(program, argumenty, { env: prostredi, stdio: ['ignore', fd, fd, ...dalsi],
                                          detached: true });
    fs.closeSync(fd);
    p.on('error', () => {});
    procesy.push(p);
    return p;
}

function logy() {
    return fs.readdirSync(adresar).filter((jmeno) => jmeno.endsWith('.log')).map((jmeno) => {
        const radky = fs.readFileSync(path.join(adresar, jmeno), 'utf8').trimEnd().split('\n');
        return `--- ${jmeno}, its last lines:\n${radky.slice(-15).join('\n')}`;
    }).join('\n');
}

// Each group is asked to end, and after 3 s made to (as also at an exit of the test by any other
// way): Xvfb, asked, takes away its display's lock and socket.
function zabij(signal) {
    for (const p of procesy) {
        if (p.exitCode === null && p.signalCode === null) {
            try {
                process.kill(-p.pid, signal);
            } catch {
                // Already gone.
            }
        }
    }
}

async function ukonci_vse() {
    zabij('SIGTERM');
    const do_kdy = Date.now() + 3000;
    while (procesy.some((p) => p.exitCode === null && p.signalCode === null)
           && Date.now() < do_kdy) {
        await new Promise((hotovo) => setTimeout(hotovo, 50));
    }
    zabij('SIGKILL');
}
process.on('exit', () => {
    zabij('SIGKILL');
    fs.rmSync(adresar, { recursive: true, force: true });
});
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
    process.on(signal, () => ukonci_vse().finally(() => process.exit(1)));
}

// The first line that `p` writes to its descriptor 3.
function prvni_radek(p, co) {
    return new Promise((hotovo, selhani) => {
        let text = '';
        p.stdio[3].on('data', (kus) => {
            text += kus;
            if (text.includes('\n')) {
                hotovo(text.slice(0, text.indexOf('\n')).trim());
            }
        });
        p.on('exit', (kod) => selhani(new Error(`${co} ended (${kod}) before it started`)));
    });
}

// speech-dispatcher's generic module, which runs a command for each utterance: this one writes
// it to the file, as one record ended by a record separator, line breaks and all.
function nastav_rec(konfigurace) {
    fs.mkdirSync(path.join(konfigurace, 'modules'), { recursive: true });
    fs.writeFileSync(path.join(konfigurace, 'speechd.conf'), [
        'AddModule "soubor" "sd_generic" "soubor.conf"',
        'DefaultModule soubor',
        'AudioOutputMethod "alsa"',
        'AudioALSADevice "null"',
        '',
    ].join('\n'));
    fs.writeFileSync(path.join(konfigurace, 'modules', 'soubor.conf'), [
        `GenericExecuteSynth "printf '%s\\\\036' \\'$DATA\\' >> '${mluveno}'"`,
        // One record an utterance, as Orca gave it: not cut at its full stops and commas.
        'GenericDelimiters "\x1e"',
        'GenericMaxChunkLength 100000',
        'GenericPunctNone " "',
        'GenericPunctSome " "',
        'GenericPunctMost " "',
        'GenericPunctAll " "',
        'AddVoice "en" "MALE1" "vychozi"',
        'GenericLanguage "en" "en" "utf-8"',
        '',
    ].join('\n'));
}

// A session bus that starts no service of its own: no portal that the browsers would ask for,
// which mounts a file system of its own in the runtime folder.
function nastav_sbernici(beh) {
    const soubor = path.join(adresar, 'sbernice.conf');
    fs.writeFileSync(soubor, `<busconfig>
  <type>session</type>
  <listen>unix:dir=${beh}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
`);
    return soubor;
}

// Orca speaks, without echoing the keys, so that what is heard is what the page says.
function nastav_orcu(slozka) {
    fs.mkdirSync(slozka, { recursive: true });
    fs.writeFileSync(path.join(slozka, 'user-settings.conf'), JSON.stringify({
        general: { enableKeyEcho: false, enableEchoByCharacter: false, enableEchoByWord: false },
        profiles: { default: { profile: ['Default', 'default'], pronunciations: {},
                               keybindings: {} } },
        pronunciations: {},
        keybindings: {},
    }));
}

// Orca's program and the Python it runs under, from the program's first line.
function orca() {
    const program = execFileSync('sh', ['-c', 'command -v orca']).toString().trim();
    const prvni = fs.readFileSync(program, 'utf8').split('\n')[0];
    return { program, python: prvni.replace(/^#!\s*/, '').split(/\s+/)[0] };
}

async function spust_plochu() {
    const domov = path.join(adresar, 'domov');
    const beh = path.join(adresar, 'beh');
    fs.mkdirSync(domov);
    fs.mkdirSync(beh, { mode: 0o700 });
    const prostredi = {
        PATH: process.env.PATH,
        HOME: domov,
        XDG_RUNTIME_DIR: beh,
        XDG_CONFIG_HOME: path.join(domov, '.config'),
        XDG_DATA_HOME: path.join(domov, '.local', 'share'),
        XDG_CACHE_HOME: path.join(domov, '.cache'),
        // Chromium's folder for its singleton socket, which it leaves when it is made to end.
        TMPDIR: adresar,
        LANG: 'C.UTF-8',
        GNOME_ACCESSIBILITY: '1',
        ACCESSIBILITY_ENABLED: '1',
    };
    nastav_rec(path.join(prostredi.XDG_CONFIG_HOME, 'speech-dispatcher'));
    fs.writeFileSync(mluveno, '');

    const x = spust('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                    prostredi, ['pipe']);
    prostredi.DISPLAY = `:${await prvni_radek(x, 'Xvfb')}`;
    const sbernice = spust('dbus-daemon', [`--config-file=${nastav_sbernici(beh)}`, '--nofork',
                                           '--print-address=3'], prostredi, ['pipe']);
    prostredi.DBUS_SESSION_BUS_ADDRESS = await prvni_radek(sbernice, 'dbus-daemon');
    spust(spoustec_atspi(), ['--launch-immediately'], prostredi);
    spust('speech-dispatcher', ['--run-single', '--timeout', '0'], prostredi);
    const { program, python } = orca();
    const nastaveni = path.join(domov, 'orca');
    nastav_orcu(nastaveni);
    // Orca's own account of each event, where NAHODNE_POLE_ORCA_DEBUG names a file for it.
    const ladeni = process.env.NAHODNE_POLE_ORCA_DEBUG
        ? [`--debug-file=${process.env.NAHODNE_POLE_ORCA_DEBUG}`] : [];
    const spoustec = path.join(path.dirname(fileURLToPath(import.meta.url)), 'spust_orcu.py');
    spust(python, [spoustec, program, `--user-prefs=${nastaveni}`, ...ladeni], prostredi);
    return { prostredi, python };
}

// The accessibility tree as the test reads it (strom.py, under Orca's Python): a question, its
// answer, one at a time.
async function spust_strom(python, prostredi) {
    const log = fs.openSync(path.join(adresar, `${procesy.length}-strom.log`), 'w');
    const p = spawn(python, [path.join(path.dirname(fileURLToPath(import.meta.url)), 'strom.py')],
                    { env: prostredi, stdio: ['pipe', 'pipe', log], detached: true });
    fs.closeSync(log);
    p.on('error', () => {});
    p.stdin.on('error', () => {});
    procesy.push(p);
    const cekajici = [];
    let zbytek = '';
    p.stdout.setEncoding('utf8');
    p.stdout.on('data', (kus) => {
        zbytek += kus;
        for (let i = zbytek.indexOf('\n'); i >= 0; i = zbytek.indexOf('\n')) {
            cekajici.shift()?.hotovo(JSON.parse(zbytek.slice(0, i)));
            zbytek = zbytek.slice(i + 1);
        }
    });
    p.on('exit', (kod) => {
        for (const c of cekajici.splice(0)) {
            c.selhani(new Error(`strom.py ended (${kod})\n${logy()}`));
        }
    });
    const dotaz = (otazka) => new Promise((hotovo, selhani) => {
        cekajici.push({ hotovo, selhani });
        if (otazka !== null) {
            p.stdin.write(`${JSON.stringify(otazka)}\n`);
        }
    });
    // Its first line says that it follows the focus.
    await dotaz(null);
    return dotaz;
}

function spoustec_atspi() {
    for (const slozka of ['/usr/libexec', '/usr/lib/at-spi2-core', '/usr/lib/at-spi2']) {
        const cesta = path.join(slozka, 'at-spi-bus-launcher');
        if (fs.existsSync(cesta)) {
            return cesta;
        }
    }
    throw new Error('at-spi-bus-launcher not found');
}

function spust_prohlizec(prostredi) {
    const profil = path.join(adresar, `profil-${procesy.length}`);
    fs.mkdirSync(profil);
    const stranka = `file://${path.resolve(volby.page)}`;
    if (volby.engine === 'chromium') {
        const argumenty = ['--force-renderer-accessibility', `--user-data-dir=${profil}`,
                           '--no-first-run', '--no-default-browser-check', '--disable-gpu',
                           '--disable-background-networking', '--disable-component-update',
                           '--window-position=0,0', '--window-size=1280,1024', stranka];
        // Chromium will not start as root with its sandbox; users are not root.
        if (process.getuid?.() === 0) {
            argumenty.unshift('--no-sandbox');
        }
        return spust(volby.executable, argumenty, prostredi);
    }
    if (volby.engine === 'webkitgtk') {
        // MiniBrowser keeps its data in the test's own home.
        return spust(volby.executable, [stranka], prostredi);
    }
    fs.writeFileSync(path.join(profil, 'user.js'), [
        'browser.shell.checkDefaultBrowser', 'browser.aboutwelcome.enabled',
        'datareporting.policy.dataSubmissionEnabled', 'toolkit.telemetry.reportingpolicy.firstRun',
        'browser.startup.homepage_override.enabled', 'app.update.enabled',
        // No New Tab page loaded into a hidden tab of the window as the test reloads the page:
        // Orca says "Finished loading New Tab." of it, in the middle of the test's loads.
        'browser.newtab.preload',
    ].map((jmeno) => `user_pref("${jmeno}", false);\n`).join(''));
    return spust(volby.executable, ['--no-remote', '--profile', profil, '--width', '1280',
                                    '--height', '1024', stranka], prostredi);
}

// ---- What is said ----

// The utterances so far, in order.
function reci() {
    return fs.readFileSync(mluveno, 'utf8').split('\x1e').slice(0, -1);
}

const zacatek = Date.now();

// Waits for an utterance after the first `od` that `vzor` matches; yields its index.
async function cekej_na(vzor, od, co) {
    const do_kdy = Math.min(Date.now() + 15000, zacatek + limit);
    for (;;) {
        const vse = reci();
        const i = vse.findIndex((r, j) => j >= od && vzor.test(r));
        if (i >= 0) {
            return i;
        }
        if (Date.now() > do_kdy) {
            throw new Error(`${co}: not said; said since then: ${JSON.stringify(vse.slice(od))}\n`
                            + logy());
        }
        await new Promise((hotovo) => setTimeout(hotovo, 50));
    }
}

// ---- What the page holds ----

// Waits until `podminka` holds of what the accessibility tree answers to `otazka`; yields the
// answer. A key is typed only where the tree says it will land, and a key that did not land fails
// as that, not later as speech that never came.
async function dokud(strom, otazka, podminka, co) {
    const do_kdy = Math.min(Date.now() + 10000, zacatek + limit);
    for (;;) {
        const odpoved = await strom(otazka);
        if (podminka(odpoved)) {
            return odpoved;
        }
        if (Date.now() > do_kdy) {
            throw new Error(`${co}: not so; the accessibility tree says ${JSON.stringify(odpoved)}`);
        }
        await new Promise((hotovo) => setTimeout(hotovo, 25));
    }
}

// The reply field, focused in a page that has loaded: what a key will reach. `jine_nez` is a
// field of an earlier load, which a reload replaces. (Whether the window is the active one is no
// sign: Firefox, started under load, may leave its frame without that state, the keys reaching it
// all the same.)
function pole_s_fokusem(strom, jine_nez = null) {
    return dokud(strom, { co: 'fokus' }, (f) => f !== null && f.id === 'radek' && f.cesta !== jine_nez
                 && !f.nacita_se, 'the reply field has the focus');
}

const log = { co: 'text', id: 'vystup' };
// How many lines of a text are the reply `radek`, its numbers and signs alone compared: a page
// may give a reader the echo's numbers apart by a comma that does not show.
const cisla_radku = (radek) => radek.replace(/[^\d\s-]/g, '').replace(/\s+/g, ' ').trim();
const radku = (text, radek) => (text ?? '').split('\n')
    .filter((r) => cisla_radku(r) === cisla_radku(radek)).length;

// ---- What is heard ----

// What espeak-ng, the voice Orca speaks with, makes of a text: its phonemes, in English (Orca's
// language here) and in Czech (the page's), where the minus sign is m'aIn@s and m'i:nus (m'i:nuz
// before a voiced sound). "1 -5" is "one dash five", "jeden pet"; "1, -5" has its minus.
const minus = { en: /m'aIn@s/g, cs: /m'i:nu[sz]/g };

function fonemy(text, jazyk) {
    return execFileSync('espeak-ng', ['-v', jazyk, '-q', '-x', '--', text]).toString()
        .replace(/\s+/g, ' ').trim();
}

// Each negative number of what was said heard with its minus, in both languages.
function se_znamenky(receno, co) {
    for (const text of receno) {
        const zapornych = (text.match(/(?<![\w-])-\d/g) ?? []).length;
        for (const jazyk of Object.keys(minus)) {
            const f = fonemy(text, jazyk);
            const n = (f.match(minus[jazyk]) ?? []).length;
            if (n !== zapornych) {
                throw new Error(`${co}: ${JSON.stringify(text)} has ${zapornych} negative numbers, `
                                + `and espeak-ng -v ${jazyk} says ${n} minus signs: ${f}`);
            }
        }
    }
}

// ---- The keyboard ----

// Typed as a quick typist would, so that each key is the browser's before the next.
function pis(prostredi, text) {
    execFileSync('xdotool', ['type', '--delay', '120', '--', text], { env: prostredi });
}

function klavesa(prostredi, klavesa) {
    execFileSync('xdotool', ['key', '--delay', '120', klavesa], { env: prostredi });
}

// A reply typed into the focused field and sent: the field holds it before the Enter, and the
// log then holds it once more as an echoed line. Firefox still lost the first reply's keys once in
// about 40 runs with the three screen-reader tests and 7 busy processes beside each other, the
// tree showing the field focused in a loaded page all the same: the test then fails naming them.
async function odpovez(prostredi, strom, odpoved) {
    await pole_s_fokusem(strom);
    const pred = await strom(log);
    pis(prostredi, odpoved);
    await dokud(strom, { co: 'fokus' }, (f) => f?.id === 'radek' && f.text === odpoved,
                `the keys of ${JSON.stringify(odpoved)} reached the reply field`);
    klavesa(prostredi, 'Return');
    await dokud(strom, log, (text) => radku(text, odpoved) > radku(pred, odpoved),
                `the Enter after ${JSON.stringify(odpoved)} reached the page (its echo in the log)`);
}

// ---- The test ----

// What the page says of the program's output (its prompts, the echoes, the report): each update,
// and nothing else, has these words. The status line is apart.
const je_vystup = /Zadej|Neserazene/;
const vyzva_poctu = 'Zadej pocet prvku!';
const vyzva_mezi = 'Zadej dolni a horni mez!';
const nacteni = 3;
// A reply and what is said of it: the echo, the two numbers of a reply apart by a comma, and the
// prompt that follows.
const odpovedi = [
    ['0', `0. ${vyzva_poctu}`],
    ['0', `0. ${vyzva_poctu}`],
    ['3', `3. ${vyzva_mezi}`],
    ['5 5', `5, 5. ${vyzva_mezi}`],
    ['1 -5', `1, -5. ${vyzva_mezi}`],
];
// The report's count (the replies above end with it) and its bounds.
const pocet = 3;
const meze = [-9, -1];
const cislo = '(-?\\d+)';
// What Orca says of its own modes as the focus moves.
const rezim = /^(Browse|Focus) mode$/;
// A cell as said in browse mode, and the second with its column's header; spaces around a number
// let a cell's padding through, for the signs' check to judge.
const radek_bunek = new RegExp(`^\\s*${cislo}\\s*\\.$`);
const druha_bunka = new RegExp(`^Serazene column header\\s+${cislo}\\s*\\.$`);

test(`Orca in ${volby.engine}`, { timeout: limit }, async (t) => {
    t.after(async () => {
        await ukonci_vse();
        if (volby.speech) {
            fs.writeFileSync(volby.speech, reci().map((r) => `${JSON.stringify(r)}\n`).join(''));
        }
    });
    const { prostredi, python } = await spust_plochu();
    let od = await cekej_na(/^Screen reader on/, 0, 'Orca\'s start') + 1;
    // The tree's reader once Orca is up, not beside its start: both would start the
    // accessibility registry, and Orca gives up on the one that loses.
    const strom = await spust_strom(python, prostredi);
    spust_prohlizec(prostredi);
    const vystupy = [];
    // Says the update after the first `od` utterances; yields the index after it.
    const rekne = async (text, co) => {
        const i = await cekej_na(new RegExp(`^${text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}$`),
                                 od, co);
        vystupy.push(text);
        return i + 1;
    };
    // A key of browse mode and what it has said up to the utterance that `konec` matches.
    const po_klavese = async (nazev, konec, co) => {
        klavesa(prostredi, nazev);
        const i = await cekej_na(konec, od, co);
        const receno = reci().slice(od, i + 1);
        od = i + 1;
        return receno;
    };

    await t.test('the first prompt, on every load, before a key', async () => {
        let pole = null;
        for (let n = 1; n <= nacteni; n++) {
            if (n > 1) {
                await pole_s_fokusem(strom);
                // What this load says comes after its key.
                od = reci().length;
                klavesa(prostredi, 'F5');
            }
            // The field of this load, not of the one before, then its prompt said.
            const f = await pole_s_fokusem(strom, pole);
            pole = f.cesta;
            if (volby.engine === 'webkitgtk' && f.kurzor_pred_fokusem) {
                // WebKit told of the field's caret before its focus: Orca 43 then takes the
                // field as its focus at the caret, silently, and says nothing of the focus that
                // follows (seen in about 1 start in 10 beside the other screen-reader tests). The
                // page's part is the prompt as the field's description.
                if (f.popis !== vyzva_poctu) {
                    throw new Error(`load ${n}: the field's description is ${JSON.stringify(f.popis)}`);
                }
                console.log(`# load ${n}: the caret's event came before the focus; nothing said`);
                continue;
            }
            od = await rekne(vyzva_poctu, `the first prompt at load ${n}`);
        }
    });

    if (volby.engine === 'webkitgtk') {
        // What Orca 43.1 says in WebKitGTK 2.50's MiniBrowser ends here: the first prompt of each
        // load, as the field's description when the field gets the focus. Measured with the
        // tree's events, WebKit sends children-changed:add on the live region at each
        // announcement and no event when the field's description changes; Orca's WebKitGTK
        // script acts on no added child of a live region, on no changed description and on no
        // second focus of the same object, and it skips a focus on a paragraph, so nothing
        // later of a run is heard, its end neither. What the page does is still checked in the
        // tree: the reply reaches it, and the next prompt its live region.
        await t.test('a reply reaches the page, and its prompt the live region', async () => {
            await odpovez(prostredi, strom, '0');
            await dokud(strom, { co: 'text', id: 'hlaseni' },
                        (text) => text?.trim() === `0. ${vyzva_poctu}`,
                        'the live region holds the next prompt');
        });
        return;
    }

    await t.test('each reply with the prompt that follows it, once, numbers with signs', async () => {
        for (const [odpoved, receno] of odpovedi) {
            await odpovez(prostredi, strom, odpoved);
            od = await rekne(receno, `the reply ${odpoved}`);
            se_znamenky([receno], `the reply ${odpoved}`);
        }
    });

    let radky = [];
    await t.test('the report, a row a sentence, each number with its sign, the status once',
                 async () => {
        await odpovez(prostredi, strom, meze.join(' '));
        const zacatek_zpravy = `${meze.join(', ')}. Neserazene Serazene. `;
        const i = await cekej_na(new RegExp(`^${zacatek_zpravy}`), od, 'the report');
        const zprava = reci()[i];
        vystupy.push(zprava);
        od = i + 1;
        const m = new RegExp(`^${zacatek_zpravy}(.*) Program skoncil se stavem 0\\.$`).exec(zprava);
        if (m === null) {
            throw new Error(`the report and the status: ${JSON.stringify(zprava)}`);
        }
        radky = m[1].split('. ').map((r) => r.replace(/\.$/, '').split(', ').map(Number));
        const vlevo = radky.map((r) => r[0]);
        const vpravo = radky.map((r) => r[1]);
        const serazene = [...vlevo].sort((a, b) => b - a);
        if (radky.length !== pocet || radky.some((r) => r.length !== 2)
            || vlevo.some((c) => !(c >= meze[0] && c <= meze[1]))
            || String(vpravo) !== String(serazene)) {
            throw new Error(`the rows as said: ${JSON.stringify(m[1])}`);
        }
        se_znamenky([zprava], 'the report');
    });

    // Browse mode reads the page, not the output as it comes: what is said from the Tab to the
    // new run is apart from the updates.
    const prohlizeni = [0, 0];
    await t.test('Tab from the end reaches Spustit znovu, the status said once on the way',
                 async () => {
        prohlizeni[0] = od;
        const receno = await po_klavese('Tab', /^Spustit znovu/, 'Spustit znovu');
        // Nothing of the run's end is said again as its focus moves.
        if (receno.some((r) => /Program skoncil/.test(r))) {
            throw new Error(`after the report, before Spustit znovu: ${JSON.stringify(receno)}`);
        }
    });

    // Up from the button: the status line once, then the table's rows from the last, each cell
    // a number with its sign, the second with its column's header; then the echoed bounds.
    await t.test('browse mode: Up reads the status line once', async () => {
        const stav = (await po_klavese('Up', /Program skoncil/, 'the status line in browse mode'))
            .filter((r) => !rezim.test(r));
        if (String(stav) !== 'Program skoncil se stavem 0.') {
            throw new Error(`Up from Spustit znovu said ${JSON.stringify(stav)}`);
        }
    });

    await t.test('browse mode: Up reads the table by rows, each number with its sign', async () => {
        const precteno = [];
        for (let n = radky.length; n >= 1; n--) {
            const receno = await po_klavese('Up', druha_bunka, `the row ${n} in browse mode`);
            if (receno.some((r) => /Program skoncil/.test(r))) {
                throw new Error(`the status said again: ${JSON.stringify(receno)}`);
            }
            const bunky = receno.filter((r) => radek_bunek.test(r) || druha_bunka.test(r));
            precteno.push(bunky.map((r) => Number((radek_bunek.exec(r) ?? druha_bunka.exec(r))[1])));
            se_znamenky(receno, `the row ${n} in browse mode`);
        }
        if (String(precteno) !== String([...radky].reverse())) {
            throw new Error(`Up read the rows ${JSON.stringify(precteno)}, `
                            + `not ${JSON.stringify([...radky].reverse())}`);
        }
        const hlavicka = await po_klavese('Up', /^Serazene column header\.$/, 'the header row');
        if (!hlavicka.includes('Neserazene column header.')) {
            throw new Error(`the header row said ${JSON.stringify(hlavicka)}`);
        }
    });

    // The log's line shows "-9 -1"; its comma, for a reader alone, keeps the second minus.
    await t.test('browse mode: the echoed bounds heard with their signs', async () => {
        const meze_receno = await po_klavese('Up', /-\d/, 'the echoed bounds in browse mode');
        se_znamenky(meze_receno, 'the echoed bounds in browse mode');
    });

    // Orca's table keys in browse mode (Alt+Shift+arrows): from the header row down the second
    // column, then back up the first, a cell at a time, each with its place.
    await t.test('browse mode: the table cell by cell, by column', async () => {
        const misto = /^Row (\d+), column (\d+)\.$/;
        const bunka = async (nazev, radek, sloupec) => {
            const receno = await po_klavese(nazev, misto, `row ${radek}, column ${sloupec}`);
            const [, r, s] = misto.exec(receno.at(-1)).map(Number);
            if (r !== radek || s !== sloupec) {
                throw new Error(`${nazev} went to row ${r}, column ${s}: ${JSON.stringify(receno)}`);
            }
            se_znamenky(receno, `row ${radek}, column ${sloupec}`);
            return receno.slice(0, -1);
        };
        await po_klavese('Down', /^Serazene column header\.$/, 'the header row again');
        const hlavicka = await bunka('alt+shift+Right', 1, 2);
        if (!hlavicka.includes('Serazene column header.')) {
            throw new Error(`row 1, column 2 said ${JSON.stringify(hlavicka)}`);
        }
        const cisla = (receno) => receno.filter((r) => radek_bunek.test(r))
            .map((r) => Number(radek_bunek.exec(r)[1]));
        const sloupce = [[], []];
        for (let r = 2; r <= radky.length + 1; r++) {
            sloupce[1].push(...cisla(await bunka('alt+shift+Down', r, 2)));
        }
        await po_klavese('alt+shift+Down', /^Bottom of column\.$/, 'the bottom of the column');
        sloupce[0].unshift(...cisla(await bunka('alt+shift+Left', radky.length + 1, 1)));
        for (let r = radky.length; r >= 2; r--) {
            sloupce[0].unshift(...cisla(await bunka('alt+shift+Up', r, 1)));
        }
        const ocekavane = [radky.map((r) => r[0]), radky.map((r) => r[1])];
        if (String(sloupce) !== String(ocekavane)) {
            throw new Error(`the columns as read: ${JSON.stringify(sloupce)}, `
                            + `not ${JSON.stringify(ocekavane)}`);
        }
    });

    await t.test('a new run, and Ctrl+D at its first prompt: status 1 said once', async () => {
        // On to the next button, as browse mode's B does, and it starts a new run.
        await po_klavese('b', /^Spustit znovu/, 'Spustit znovu again');
        prohlizeni[1] = od;
        // No label of a field that takes no input is met in browse mode after a run.
        const mrtve = reci().slice(prohlizeni[0], prohlizeni[1]).filter((r) => /Vase odpoved/.test(r));
        if (mrtve.length > 0) {
            throw new Error(`browse mode after the run met ${JSON.stringify(mrtve)}`);
        }
        klavesa(prostredi, 'Return');
        od = await rekne(vyzva_poctu, 'the first prompt of the new run');
        await pole_s_fokusem(strom);
        klavesa(prostredi, 'ctrl+d');
        await dokud(strom, { co: 'text', id: 'stav' }, (text) => text === 'Program skoncil se stavem 1.',
                    'the Ctrl+D reached the page (its status)');
        od = await cekej_na(/^Program skoncil se stavem 1\.$/, od, 'the status 1') + 1;
        // Whatever the end of the run brings is said before the Tab's button: the status not
        // again, but in Firefox, whose Orca says a focused paragraph, as the focus reaches it
        // (Chromium's says nothing of it, so the status cannot be left to the focus alone). Where
        // the end brings nothing but the status, Firefox's Orca 43 says it from the live region and
        // once more, after "Browse mode", as the focus reaches the status line, also with the
        // field and "Konec vstupu" kept enabled until the end: its own repeat (after a report it
        // says the status once).
        const receno = (await po_klavese('Tab', /^Spustit znovu/, 'Spustit znovu at the end'))
            .filter((r) => !rezim.test(r));
        const znovu = receno.filter((r) => /Program skoncil/.test(r));
        const smi = volby.engine === 'firefox' ? ['Program skoncil se stavem 1.'] : [];
        if (znovu.length > smi.length || String(znovu) !== String(smi.slice(0, znovu.length))) {
            throw new Error(`after the status 1, before Spustit znovu: ${JSON.stringify(receno)}`);
        }
    });

    await t.test('nothing of the output said twice or said otherwise', () => {
        const receno = reci().filter((r, i) => je_vystup.test(r)
                                     && !(i >= prohlizeni[0] && i < prohlizeni[1]));
        if (String(receno) !== String(vystupy)) {
            throw new Error(`said ${JSON.stringify(receno)}, expected ${JSON.stringify(vystupy)}`);
        }
    });
    console.log(`# ${volby.engine}: ${((Date.now() - zacatek) / 1000).toFixed(1)} s`);
});
