// A desktop of the screen-reader test's own, in a folder of its own: Xvfb on a free display, a
// session bus that starts no service, the accessibility bus and registry, speech-dispatcher
// writing each utterance to a file, Orca (its braille lines to a file too), and the reader of the
// accessibility tree. Every program runs in a process group of its own, ended with the desktop;
// what each writes goes to a log of its own, which a failure shows.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { spi } from '../ovladace/lhuty.mjs';
import { spust_ve_skupine, ukonci_skupinu } from '../ovladace/skupina.mjs';

const zde = path.dirname(fileURLToPath(import.meta.url));

// speech-dispatcher's generic module, which runs a command for each utterance: this one writes
// it to the file, as one record ended by a record separator, line breaks and all.
function nastav_rec(konfigurace, mluveno) {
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
function nastav_sbernici(soubor, beh) {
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

function spoustec_atspi() {
    for (const slozka of ['/usr/libexec', '/usr/lib/at-spi2-core', '/usr/lib/at-spi2']) {
        const cesta = path.join(slozka, 'at-spi-bus-launcher');
        if (fs.existsSync(cesta)) {
            return cesta;
        }
    }
    throw new Error('at-spi-bus-launcher not found');
}

// The desktop in the folder `adresar`, once Orca has said that it is on. `limit` is when (as
// Date.now()) every wait of the test ends.
export async function spust_plochu(adresar, limit) {
    const procesy = [];
    const mluveno = path.join(adresar, 'mluveno');
    const braille = path.join(adresar, 'braille');

    // A program in a process group of its own, so that it ends with whatever it started; its
    // output goes to its log, and its descriptor 3 to a pipe where `fd3` asks for one. With
    // `roura`, its standard input and output are pipes instead, and only its errors are logged.
    const spust = (program, argumenty, prostredi, { fd3 = false, roura = false } = {}) => {
        const jmeno = path.basename(program, '.py');
        const log = path.join(adresar, `${procesy.length}-${jmeno}.log`);
        const fd = fs.openSync(log, 'w');
        const stdio = roura ? ['pipe', 'pipe', fd] : ['ignore', fd, fd, ...(fd3 ? ['pipe'] : [])];
        const p = spust_ve_skupine(program, argumenty, { env: prostredi, stdio });
        fs.closeSync(fd);
        p.on('error', () => {});
        p.stdin?.on('error', () => {});
        p.log = log;
        procesy.push(p);
        return p;
    };
    const logy = () => fs.readdirSync(adresar).filter((jmeno) => jmeno.endsWith('.log'))
        .map((jmeno) => {
            const radky = fs.readFileSync(path.join(adresar, jmeno), 'utf8').trimEnd().split('\n');
            return `--- ${jmeno}, its last lines:\n${radky.slice(-15).join('\n')}`;
        }).join('\n');
    // Each group is asked to end, and after 3 s made to: Xvfb, asked, takes away its display's
    // lock and socket.
    const ukonci = () => Promise.all(procesy.map((p) => ukonci_skupinu(p, 3000)));
    // The first line that `p` writes to its descriptor 3.
    const prvni_radek = (p, co) => new Promise((hotovo, selhani) => {
        let text = '';
        p.stdio[3].on('data', (kus) => {
            text += kus;
            if (text.includes('\n')) {
                hotovo(text.slice(0, text.indexOf('\n')).trim());
            }
        });
        p.on('exit', (kod) => selhani(new Error(`${co} ended (${kod}) before it started`)));
    });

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
    nastav_rec(path.join(prostredi.XDG_CONFIG_HOME, 'speech-dispatcher'), mluveno);
    fs.writeFileSync(mluveno, '');
    fs.writeFileSync(braille, '');
    try {
        const x = spust('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten',
                                 'tcp'], prostredi, { fd3: true });
        prostredi.DISPLAY = `:${await prvni_radek(x, 'Xvfb')}`;
        const konfigurace_sbernice = path.join(adresar, 'sbernice.conf');
        nastav_sbernici(konfigurace_sbernice, beh);
        const sbernice = spust('dbus-daemon', [`--config-file=${konfigurace_sbernice}`, '--nofork',
                                               '--print-address=3'], prostredi, { fd3: true });
        prostredi.DBUS_SESSION_BUS_ADDRESS = await prvni_radek(sbernice, 'dbus-daemon');
        spust(spoustec_atspi(), ['--launch-immediately'], prostredi);
        spust('speech-dispatcher', ['--run-single', '--timeout', '0'], prostredi);
        const { program, python } = orca();
        const nastaveni = path.join(domov, 'orca');
        nastav_orcu(nastaveni);
        // Orca's own account of each event, where NAHODNE_POLE_ORCA_DEBUG names a file for it.
        const ladeni = process.env.NAHODNE_POLE_ORCA_DEBUG
            ? [`--debug-file=${process.env.NAHODNE_POLE_ORCA_DEBUG}`] : [];
        spust(python, [path.join(zde, 'spust_orcu.py'), program, `--user-prefs=${nastaveni}`,
                       ...ladeni], { ...prostredi, NAHODNE_POLE_BRAILLE: braille });
        const plocha = {
            prostredi, python, spust, ukonci, logy, limit,
            // The utterances so far, in order.
            reci: () => fs.readFileSync(mluveno, 'utf8').split('\x1e').slice(0, -1),
            // The lines Orca has brailled so far, each { cas, radek }, in order.
            braille: () => fs.readFileSync(braille, 'utf8').split('\n').filter((r) => r !== '')
                .map((r) => JSON.parse(r)),
        };
        await cekej_na_rec(plocha, /^Screen reader on/, 0, 'Orca\'s start');
        // The tree's reader once Orca is up, not beside its start: both would start the
        // accessibility registry, and Orca gives up on the one that loses.
        plocha.strom = await spust_strom(plocha);
        return plocha;
    } catch (chyba) {
        await ukonci();
        throw chyba;
    }
}

// The accessibility tree as the test reads it (strom.py, under Orca's Python): a question, its
// answer, one at a time.
async function spust_strom(plocha) {
    const p = plocha.spust(plocha.python, [path.join(zde, 'strom.py')], plocha.prostredi,
                           { roura: true });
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
            c.selhani(new Error(`strom.py ended (${kod})\n${plocha.logy()}`));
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

// Every wait of the test: asks `ziskej` (which may yield a promise) every `krok` ms until
// `splneno` holds of its answer, within `ms` and the test's limit; yields that answer, or fails
// with what `popis` makes of the last one.
export async function cekej_dokud(plocha, ziskej, splneno, popis, { ms, krok = 50 }) {
    const do_kdy = Math.min(Date.now() + ms, plocha.limit);
    for (;;) {
        const odpoved = await ziskej();
        if (splneno(odpoved)) {
            return odpoved;
        }
        if (Date.now() > do_kdy) {
            throw new Error(popis(odpoved));
        }
        await spi(krok);
    }
}

// Waits for an utterance after the first `od` that `vzor` matches; yields its index.
export async function cekej_na_rec(plocha, vzor, od, co) {
    const { i } = await cekej_dokud(plocha, () => {
        const vse = plocha.reci();
        return { vse, i: vse.findIndex((r, j) => j >= od && vzor.test(r)) };
    }, (nalez) => nalez.i >= 0, ({ vse }) => `${co}: not said; said since then: `
        + `${JSON.stringify(vse.slice(od))}\n${plocha.logy()}`, { ms: 15000 });
    return i;
}

// What espeak-ng, the voice Orca speaks with, makes of a text: its phonemes, in English (Orca's
// language here) or in Czech (the page's). It runs in the desktop's environment, so that the
// sound library's runtime folder is the desktop's, not a new one in /tmp.
export function fonemy(plocha, text, jazyk) {
    return execFileSync('espeak-ng', ['-v', jazyk, '-q', '-x', '--', text],
                        { env: plocha.prostredi }).toString().replace(/\s+/g, ' ').trim();
}

// How many seconds espeak-ng takes to say a text in English at its default rate, from the length
// of the sound it makes (a WAV file's data over its bytes a second).
export function sekundy(plocha, text) {
    const soubor = path.join(plocha.prostredi.TMPDIR, 'rec.wav');
    execFileSync('espeak-ng', ['-v', 'en', '-w', soubor, '--', text], { env: plocha.prostredi });
    const wav = fs.readFileSync(soubor);
    let bajtu_za_s = 0;
    for (let i = 12; i + 8 <= wav.length;) {
        const druh = wav.toString('latin1', i, i + 4);
        const delka = wav.readUInt32LE(i + 4);
        if (druh === 'fmt ') {
            bajtu_za_s = wav.readUInt32LE(i + 16);
        } else if (druh === 'data') {
            return delka / bajtu_za_s;
        }
        i += 8 + delka + (delka % 2);
    }
    throw new Error(`espeak-ng gave no sound for ${JSON.stringify(text)}`);
}
