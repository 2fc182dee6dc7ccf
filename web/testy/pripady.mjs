// The browser tests' cases, one row each, run by prohlizece.mjs in every engine, each a test of
// node:test. A row:
//   nazev         the case's name;
//   telo(t)       its steps, with t.s the page and t.prohlizec the engine's adapter (see
//                 ../ovladace/prohlizec.mjs), t.snimek and t.snimek_telefonu the screenshots'
//                 paths;
//   pred          [function, ...arguments] run in the page before its own script: a change the
//                 case plants, such as a failing import;
//   cista         the page exactly as built, with nothing put into it;
//   pres_http     the page from a local server, whose own request log is checked;
//   bez_skriptu   the page as built, from a local server, in a frame where scripts do not run, as
//                 with JavaScript switched off; t.s is the page around the frame;
//   na_telefonu   on a phone's 390x844 screen;
//   okno          [width, height]: a window of that size.
// A page other than `cista` or `bez_skriptu` carries a recorder (see prohlizece.mjs), and after the
// case it must hold no script error and no request but the page itself.
import { spi } from '../ovladace/lhuty.mjs';
import { po_snimcich, v_strance } from '../ovladace/v_strance.mjs';
import {
    aktivni, cekej_na_konec, cekej_na_vystup, over, over_fazi_na_konci, over_konec,
    over_prstenec_v, over_sloupce, over_v_okne, over_zpravu, stav_ted, text_vystupu, ukaz, videt,
    vyzva_mezi, vyzva_poctu,
} from './kontroly.mjs';
import { zasad_selhani } from './selhani.mjs';
import {
    globaly_stranky, kopie_logu, pismo_v_px, pole_odpovedi, posledni_znak, rozmer_okna,
    siroke_prvky, slova_stranky, stranka_v_ramci, velikosti_pisma,
} from './sondy.mjs';
import * as texty from './texty.mjs';

async function odpovez(s, text) {
    await s.pis(text);
    await s.klavesa('Enter');
}

const ctrl_d = (s) => s.ctrl('d');

// The editing command a paste runs: the field's own handling of inserted text.
const vloz = (s, text) => s.vyhodnot((t) => document.execCommand('insertText', false, t), text);

export const pripady = [];
const pripad = (nazev, telo, volby = {}) => pripady.push({
    nazev,
    telo: volby.bez_skriptu ? telo : async (t) => {
        const poznamka = await telo(t);
        await over_fazi_na_konci(t.s);
        return poznamka;
    },
    ...volby,
});

pripad('vyzvy: odmitnute odpovedi vraci tutez vyzvu, pak cela zprava', async ({ s, snimek }) => {
    await cekej_na_vystup(s, vyzva_poctu);
    over(await aktivni(s) === 'radek', 'the cursor is not in the answer field');
    const kroky = [
        ['0', vyzva_poctu], ['101', vyzva_poctu], ['abc', vyzva_poctu], ['pět', vyzva_poctu],
        ['5', vyzva_mezi],
        ['5 5', vyzva_mezi], ['9 3', vyzva_mezi],
    ];
    let prepis = vyzva_poctu;
    for (const [odpoved, vyzva] of kroky) {
        await odpovez(s, odpoved);
        prepis += `${odpoved}\n${vyzva}`;
        await cekej_na_vystup(s, prepis);
    }
    await odpovez(s, '1 9');
    await over_konec(s, 0);
    over_zpravu(await text_vystupu(s), `${prepis}1 9\n`, 5, 1, 9);
    await over_sloupce(s);
    await s.snimek(snimek);
});

pripad('jeden radek 5 1 9 odpovi na obe vyzvy', async ({ s }) => {
    await cekej_na_vystup(s, vyzva_poctu);
    await odpovez(s, '5 1 9');
    await over_konec(s, 0);
    over_zpravu(await text_vystupu(s), `${vyzva_poctu}5 1 9\n${vyzva_mezi}`, 5, 1, 9);
});

// The page waits on its reads by itself: an engine without JSPI, as every WebKit before 2026 is,
// runs the whole dialogue, and one more Enter keeps the report.
pripad('bez JSPI: 5, pak 1 9, pak Enter navic', async ({ s }) => {
    over(await s.vyhodnot(() => typeof WebAssembly.Suspending + typeof WebAssembly.promising)
         === 'undefinedundefined', 'JSPI could not be taken away');
    await cekej_na_vystup(s, vyzva_poctu);
    await odpovez(s, '5');
    await cekej_na_vystup(s, `${vyzva_poctu}5\n${vyzva_mezi}`);
    await odpovez(s, '1 9');
    await over_konec(s, 0);
    const zprava = await text_vystupu(s);
    over_zpravu(zprava, `${vyzva_poctu}5\n${vyzva_mezi}1 9\n`, 5, 1, 9);
    await s.klavesa('Enter');
    await spi(300);
    over(await text_vystupu(s) === zprava, 'one more Enter changed the report');
}, {
    pred: [() => {
        delete WebAssembly.Suspending;
        delete WebAssembly.promising;
    }],
});

// Older Chromium compiles and instantiates no module over 4 KiB on the page's own thread (a
// RangeError): the page does both in the background there.
pripad('bez prekladu na hlavnim vlakne, jako starsi Chromium: 5 1 9', async ({ s }) => {
    await cekej_na_vystup(s, vyzva_poctu);
    await odpovez(s, '5 1 9');
    await over_konec(s, 0);
    over_zpravu(await text_vystupu(s), `${vyzva_poctu}5 1 9\n${vyzva_mezi}`, 5, 1, 9);
    const odmitnuto = await s.vyhodnot(() => window.odmitnuto.join(' '));
    over(odmitnuto === 'Module Instance', `refused on the page's thread: ${odmitnuto}`);
}, {
    pred: [() => {
        window.odmitnuto = [];
        for (const nazev of ['Module', 'Instance']) {
            WebAssembly[nazev] = function () {
                window.odmitnuto.push(nazev);
                throw new RangeError(`WebAssembly.${nazev}: over 4 KiB on the main thread`);
            };
        }
    }],
});

pripad('stranka z disku beze zmeny, sama v prazdne slozce: 5, pak 1 9', async ({ s }) => {
    await cekej_na_vystup(s, vyzva_poctu);
    const globaly = await v_strance(s, globaly_stranky);
    over(globaly.length === 0, `the page's script put ${ukaz(globaly)} on the window`);
    await odpovez(s, '5');
    await cekej_na_vystup(s, `${vyzva_poctu}5\n${vyzva_mezi}`);
    await odpovez(s, '1 9');
    await over_konec(s, 0);
    over_zpravu(await text_vystupu(s), `${vyzva_poctu}5\n${vyzva_mezi}1 9\n`, 5, 1, 9);
}, { cista: true });

// Ten-digit values: their tab reaches column 16, which tells a tab stop of 8 from one of 4.
pripad('siroke hodnoty: sloupce podle tabulatoru po 8 znacich', async ({ s }) => {
    await cekej_na_vystup(s, vyzva_poctu);
    await odpovez(s, '4 1000000000 2000000000');
    await over_konec(s, 0);
    over_zpravu(await text_vystupu(s), `${vyzva_poctu}4 1000000000 2000000000\n${vyzva_mezi}`,
                4, 1000000000, 2000000000);
    await over_sloupce(s);
});

// How the input ends; `vystup` is all the console may show afterwards.
const konce_vstupu = [
    { nazev: 'Ctrl+D hned na prvni vyzve', kroky: [ctrl_d], stav: 1, vystup: vyzva_poctu },
    {
        // The key that is D on a Latin keyboard, with a Cyrillic layout active.
        nazev: 'Ctrl+D v azbuce (в na klavese D)',
        kroky: [(s) => s.vyhodnot(() => document.getElementById('radek').dispatchEvent(
            new KeyboardEvent('keydown', {
                key: 'в', code: 'KeyD', ctrlKey: true, bubbles: true, cancelable: true,
            })))],
        stav: 1, vystup: vyzva_poctu,
    },
    {
        nazev: 'Ctrl+D na druhe vyzve',
        kroky: [(s) => odpovez(s, '5'), ctrl_d], stav: 1, vystup: `${vyzva_poctu}5\n${vyzva_mezi}`,
    },
    {
        nazev: 'tlacitko Konec vstupu',
        kroky: [(s) => odpovez(s, '5'), (s) => s.klikni('#konec')],
        stav: 1, vystup: `${vyzva_poctu}5\n${vyzva_mezi}`,
    },
    {
        // The field's text goes first, without a newline, as Ctrl+D sends it.
        nazev: 'tlacitko Konec vstupu s celou odpovedi v poli',
        kroky: [(s) => s.pis('5 1 9'), (s) => s.klikni('#konec')],
        stav: 0, zprava: [`${vyzva_poctu}5 1 9${vyzva_mezi}`, 5, 1, 9],
    },
    {
        nazev: 'tlacitko Konec vstupu s casti odpovedi v poli',
        kroky: [(s) => s.pis('5'), (s) => s.klikni('#konec')],
        stav: 1, vystup: `${vyzva_poctu}5${vyzva_mezi}`,
    },
    {
        // As on a terminal: the text goes without a newline, so the word is not yet complete.
        nazev: 'Ctrl+D po textu posle text bez noveho radku, druhe Ctrl+D konci',
        kroky: [(s) => s.pis('5'), ctrl_d, (s) => cekej_na_vystup(s, `${vyzva_poctu}5`), ctrl_d],
        stav: 1, vystup: `${vyzva_poctu}5${vyzva_mezi}`,
    },
    {
        // The line Ctrl+D left open is continued in the log, as on a terminal: "5 1 9" one row.
        nazev: 'Ctrl+D po textu, pak zbytek radku a Enter',
        kroky: [(s) => s.pis('5'), ctrl_d, (s) => odpovez(s, ' 1 9')],
        stav: 0, zprava: [`${vyzva_poctu}5 1 9\n${vyzva_mezi}`, 5, 1, 9],
    },
    {
        nazev: 'Ctrl+D po 1, pak po 0: jeden radek 10',
        kroky: [(s) => s.pis('1'), ctrl_d, (s) => cekej_na_vystup(s, `${vyzva_poctu}1`),
            (s) => s.pis('0'), ctrl_d, (s) => cekej_na_vystup(s, `${vyzva_poctu}10`),
            (s) => s.klavesa('Enter'), (s) => cekej_na_vystup(s, `${vyzva_poctu}10\n${vyzva_mezi}`),
            (s) => odpovez(s, '1 9')],
        stav: 0, zprava: [`${vyzva_poctu}10\n${vyzva_mezi}1 9\n`, 10, 1, 9],
    },
];
for (const k of konce_vstupu) {
    pripad(`konec vstupu: ${k.nazev}`, async ({ s }) => {
        await cekej_na_vystup(s, vyzva_poctu);
        for (const krok of k.kroky) {
            await krok(s);
        }
        await over_konec(s, k.stav);
        const text = await text_vystupu(s);
        if (k.zprava) {
            over_zpravu(text, ...k.zprava);
        } else {
            over(text === k.vystup, `output ${ukaz(text)}, expected ${ukaz(k.vystup)}`);
        }
    });
}

// One Enter too many after the last reply, as on a terminal, does nothing.
pripad('po konci behu Enter ani mezernik nic nespusti; fokus na stavu, Tab na Spustit znovu',
       async ({ s }) => {
           await cekej_na_vystup(s, vyzva_poctu);
           await odpovez(s, '5 1 9');
           const konec = await over_konec(s, 0);
           over(konec.fokus === 'stav', `after the end the focus is on ${ukaz(konec.fokus)}, `
                + 'not on the status line');
           for (const klavesa of ['Enter', 'Space']) {
               await s.klavesa(klavesa);
               // Time for a new run to start and clear the console.
               await spi(300);
               const ted = await stav_ted(s);
               over(ted.vystup === konec.vystup && ted.text === konec.text && ted.konec,
                    `after one more ${klavesa} the page shows ${ukaz(ted.text)} and output `
                    + `${ukaz(ted.vystup)}`);
           }
           await s.klavesa('Tab');
           over(await aktivni(s) === 'znovu', `one Tab after the end puts the focus on `
                + `${ukaz(await aktivni(s))}, not on Spustit znovu`);
           // Browse mode meets the report in the log alone once the status is left, and the
           // status line, no longer focusable, once.
           const hlaseni = (await stav_ted(s)).hlaseni;
           over(hlaseni.length === 0, `after the status was left the live region holds `
                + `${ukaz(hlaseni)}`);
           over(!await s.vyhodnot(() => document.getElementById('stav').hasAttribute('tabindex')),
                'the status line left is still focusable');
       });

pripad('Spustit znovu: Tab a Enter, pak klik; novy beh s prazdnou konzoli po stavu 1 i 0, '
       + 'Konec vstupu znovu k dispozici',
       async ({ s }) => {
           await cekej_na_vystup(s, vyzva_poctu);
           await ctrl_d(s);
           await over_konec(s, 1);
           // The keyboard alone: Tab to the button, Enter on it.
           await s.klavesa('Tab');
           await s.klavesa('Enter');
           await cekej_na_vystup(s, vyzva_poctu);
           over(await aktivni(s) === 'radek',
                'in the new run the cursor is not in the answer field');
           await odpovez(s, '3 10 20');
           await over_konec(s, 0);
           over_zpravu(await text_vystupu(s), `${vyzva_poctu}3 10 20\n${vyzva_mezi}`, 3, 10, 20);
           await s.klikni('#znovu');
           await cekej_na_vystup(s, vyzva_poctu);
           await odpovez(s, '1 -5 -4');
           await over_konec(s, 0);
           over_zpravu(await text_vystupu(s), `${vyzva_poctu}1 -5 -4\n${vyzva_mezi}`, 1, -5, -4);
           // The first run's end of input must not leave the button dead in a later run.
           await s.klikni('#znovu');
           await cekej_na_vystup(s, vyzva_poctu);
           await s.klikni('#konec');
           await over_konec(s, 1);
       });

// A console that fails: the program's own error line goes to the error area, never into the
// report.
const selhani_konzole = [
    {
        nazev: 'chyba cteni (EIO)', volani: 'fd_read', kod: 29,
        vystup: vyzva_poctu, chyby: 'nahodne_pole: chyba cteni: I/O error',
    },
    {
        nazev: 'chyba zapisu (ENOSPC)', volani: 'fd_write', kod: 51,
        vystup: '', chyby: 'nahodne_pole: chyba zapisu: No space left on device',
    },
];
for (const k of selhani_konzole) {
    pripad(`chybovy vystup zvlast: ${k.nazev}`, async ({ s }) => {
        const konec = await cekej_na_konec(s);
        over(konec.stav === 1, `${ukaz(konec.text)}, expected status 1`);
        over(konec.vystup === k.vystup, `output ${ukaz(konec.vystup)}, expected ${ukaz(k.vystup)}`);
        over(konec.chyby === k.chyby,
             `error output ${ukaz(konec.chyby)}, expected ${ukaz(k.chyby)}`);
    }, { pred: [zasad_selhani, k.volani, k.kod] });
}

pripad('novy beh smaze chybovy vystup predchoziho', async ({ s }) => {
    const prvni = await cekej_na_konec(s);
    over(prvni.chyby !== '', 'the first run, whose writes fail, shows no error output');
    await s.klikni('#znovu');
    await cekej_na_vystup(s, vyzva_poctu);
    const ted = await stav_ted(s);
    over(ted.chyby_skryte && ted.chyby_text === '',
         `the new run still shows the error output ${ukaz(ted.chyby_text)}`
         + `${ted.chyby_skryte ? ' (hidden)' : ''}`);
    await odpovez(s, '5 1 9');
    await over_konec(s, 0);
}, { pred: [zasad_selhani, 'fd_write', 51, 1] });

// The module cannot be instantiated: the run ends as one that finished does.
pripad('beh, ktery nejde spustit, konci jako dokonceny', async ({ s }) => {
    const konec = await cekej_na_konec(s);
    over(konec.text === texty.selhani('zkouska'),
         `status ${ukaz(konec.text)}, expected ${ukaz(texty.selhani('zkouska'))}`);
    over(konec.fokus === 'stav', `the focus is on ${ukaz(konec.fokus)}, not on the status line`);
    over(konec.radek_zakazan, 'the answer field is still enabled');
    over(!konec.konec_vstupu_videt, 'Konec vstupu is still shown after the run');
    await s.klavesa('Tab');
    over(await aktivni(s) === 'znovu', 'one Tab does not reach Spustit znovu');
}, {
    pred: [() => {
        WebAssembly.instantiate = () => Promise.reject(new Error('zkouska'));
        WebAssembly.Instance = function () {
            throw new Error('zkouska');
        };
    }],
});

pripad('klik do konzole vrati kurzor na radek odpovedi', async ({ s }) => {
    await cekej_na_vystup(s, vyzva_poctu);
    await s.klavesa('Tab');
    const jinde = await aktivni(s);
    over(jinde !== 'radek', 'Tab left the focus in the answer field');
    await s.klikni('#vystup');
    over(await aktivni(s) === 'radek',
         `after a click in the console the focus is on ${ukaz(await aktivni(s))}`);
    await odpovez(s, '5 1 9');
    await over_konec(s, 0);
});

// Text selected in the log during a run, to be copied, stays selected: the click that ends the
// mouse's selection leaves the focus where it was. The drag's selection and its click are made in
// the page, alike in every engine.
pripad('vyber mysi ve vystupu behem behu zustane, fokus neskoci', async ({ s }) => {
    await cekej_na_vystup(s, vyzva_poctu);
    await odpovez(s, '5');
    await cekej_na_vystup(s, `${vyzva_poctu}5\n${vyzva_mezi}`);
    const z = await s.vyhodnot(() => {
        document.activeElement.blur();
        const prvni = document.getElementById('vystup').firstElementChild;
        const rozsah = document.createRange();
        rozsah.setStart(prvni.firstChild, 6);
        rozsah.setEnd(prvni.firstChild, 11);
        getSelection().removeAllRanges();
        getSelection().addRange(rozsah);
        prvni.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true }));
        return { vybrano: String(getSelection()), fokus: document.activeElement?.id ?? '' };
    });
    over(z.vybrano === 'pocet' && z.fokus !== 'radek', `after the selection's click the `
         + `selection is ${ukaz(z.vybrano)} and the focus on ${ukaz(z.fokus)}`);
    // With nothing selected, a click brings the cursor back.
    await s.klikni('#vystup');
    over(await aktivni(s) === 'radek', 'a click with nothing selected leaves the field unfocused');
    await odpovez(s, '1 9');
    await over_konec(s, 0);
});

// What a screen reader is told: the live region holds the last announcement alone, each number
// after a number apart by a comma, so that espeak-ng says each minus.
pripad('ohlaseni: jen posledni, cisla se znamenkem oddelena carkou', async ({ s }) => {
    await cekej_na_vystup(s, vyzva_poctu);
    const kroky = [
        ['0', vyzva_poctu, `0. ${texty.vyzva_poctu}`],
        ['abc', vyzva_poctu, `abc. ${texty.vyzva_poctu}`],
        ['5', vyzva_mezi, `5. ${texty.vyzva_mezi}`],
        ['-1 -9', vyzva_mezi, `-1, -9. ${texty.vyzva_mezi}`],
    ];
    let prepis = vyzva_poctu;
    for (const [odpoved, vyzva, receno] of kroky) {
        await odpovez(s, odpoved);
        prepis += `${odpoved}\n${vyzva}`;
        await cekej_na_vystup(s, prepis);
        const { hlaseni } = await stav_ted(s);
        over(hlaseni.length === 1 && hlaseni[0] === receno,
             `after ${ukaz(odpoved)} the live region holds ${ukaz(hlaseni)}, not ${ukaz(receno)}`);
    }
    await odpovez(s, '-9 -1');
    const konec = await over_konec(s, 0);
    over_zpravu(konec.vystup, `${prepis}-9 -1\n`, 5, -9, -1);
    // The status is said as its line gets the focus, not here.
    const zprava = new RegExp(`^-9, -1\\. ${texty.unik(texty.hlavicka)}\\.( -\\d, -\\d\\.){5}$`);
    over(zprava.test(konec.hlaseni[0]), `the report announced as ${ukaz(konec.hlaseni[0])}`);
});

// An input method's Enter picks a word; it is not the user's Enter. Safari marks it by keyCode
// 229 alone.
for (const [nazev, init] of [['isComposing', { isComposing: true }], ['keyCode 229', {}]]) {
    pripad(`Enter behem skladani znaku (${nazev}) nic neposle`, async ({ s }) => {
        await cekej_na_vystup(s, vyzva_poctu);
        await s.pis('5');
        await s.vyhodnot((i, s229) => {
            const udalost = new KeyboardEvent('keydown', {
                key: 'Enter', code: 'Enter', bubbles: true, cancelable: true, ...i,
            });
            Object.defineProperty(udalost, 'keyCode', { get: () => (s229 ? 229 : 13) });
            document.getElementById('radek').dispatchEvent(udalost);
        }, init, !init.isComposing);
        await spi(200);
        const ted = await stav_ted(s);
        const pole = await s.vyhodnot(() => document.getElementById('radek').value);
        over(ted.vystup === vyzva_poctu && pole === '5',
             `output ${ukaz(ted.vystup)} and field ${ukaz(pole)} after a composing Enter`);
        await s.klavesa('Enter');
        await cekej_na_vystup(s, `${vyzva_poctu}5\n${vyzva_mezi}`);
    });
}

// Keys that mean something other than where they stand, as the browser gives them: the numeric
// keypad's Enter and a phone keyboard's Enter with no code, with the caret inside the line, where
// the whole line goes; Ctrl with the key that is D in a Dvorak layout, on an empty line.
const klavesy_jinde = [
    { nazev: 'Enter numericke klavesnice', init: { key: 'Enter', code: 'NumpadEnter' } },
    { nazev: 'Enter klavesnice telefonu bez code', init: { key: 'Enter', code: '' } },
    {
        nazev: 'Ctrl+D v rozlozeni Dvorak (d na klavese H)', text: '', stav: 1,
        init: { key: 'd', code: 'KeyH', ctrlKey: true },
    },
];
for (const k of klavesy_jinde) {
    pripad(`klavesa jinde nez obvykle: ${k.nazev}`, async ({ s }) => {
        await cekej_na_vystup(s, vyzva_poctu);
        const text = k.text ?? '5 1 9';
        if (text !== '') {
            await s.pis(text);
        }
        await s.vyhodnot((init) => {
            const radek = document.getElementById('radek');
            radek.setSelectionRange(2, 2);
            radek.dispatchEvent(new KeyboardEvent('keydown', {
                bubbles: true, cancelable: true, ...init,
            }));
        }, k.init);
        await over_konec(s, k.stav ?? 0);
        const vystup = await text_vystupu(s);
        if (text === '') {
            over(vystup === vyzva_poctu, `output ${ukaz(vystup)}, expected ${ukaz(vyzva_poctu)}`);
        } else {
            over_zpravu(vystup, `${vyzva_poctu}${text}\n${vyzva_mezi}`, 5, 1, 9);
        }
    });
}

// A line break pasted into the middle of a line: the line up to it goes, the rest stays with the
// caret at its start, where the pasted text ended, so that what is typed next goes there.
pripad('vlozeni konce radku doprostred radku, pak psani', async ({ s }) => {
    await cekej_na_vystup(s, vyzva_poctu);
    await s.pis('5 9');
    await s.vyhodnot(() => document.getElementById('radek').setSelectionRange(2, 2));
    await vloz(s, '1\n');
    await cekej_na_vystup(s, `${vyzva_poctu}5 1\n${vyzva_mezi}`);
    const pole = await s.vyhodnot(() => {
        const r = document.getElementById('radek');
        return { text: r.value, kurzor: r.selectionStart };
    });
    over(pole.text === '9' && pole.kurzor === 0,
         `after the paste the field holds ${ukaz(pole.text)} with the caret at ${pole.kurzor}`);
    await odpovez(s, '1');
    await over_konec(s, 0);
    over_zpravu(await text_vystupu(s), `${vyzva_poctu}5 1\n${vyzva_mezi}19\n`, 5, 1, 19);
});

pripad('dlouha odpoved je videt cela, po Enter je pole zase jeden radek', async ({ s }) => {
    await cekej_na_vystup(s, vyzva_poctu);
    const vyska_pole = async () => (await v_strance(s, pole_odpovedi)).videt;
    const jeden_radek = await vyska_pole();
    await s.pis('1234567890'.repeat(20));
    const pole = await v_strance(s, pole_odpovedi);
    over(pole.delka === 200, `the field holds ${pole.delka} characters, not 200`);
    over(pole.vyska <= pole.videt + 1 && pole.sirka <= pole.videt_sirka + 1,
         `the field shows ${pole.videt_sirka}x${pole.videt} px of its ${pole.sirka}x${pole.vyska}`);
    over(pole.dole <= pole.okno + 1, `the field ends at ${pole.dole} px, below the window's `
         + `${pole.okno}`);
    // Most of it deleted at once, as a person selects and deletes it: one row again.
    await s.vyhodnot(() => document.getElementById('radek').setSelectionRange(20, 200));
    await s.klavesa('Backspace');
    const zkracene = await vyska_pole();
    over(zkracene === jeden_radek,
         `with 20 characters left the field is ${zkracene} px high, not ${jeden_radek}`);
    await s.pis('1234567890'.repeat(18));
    // Sent, the reply is no count: the prompt comes again, and the empty field is one row high.
    await s.klavesa('Enter');
    await cekej_na_vystup(s, `${vyzva_poctu}${'1234567890'.repeat(20)}\n${vyzva_poctu}`);
    const po = await vyska_pole();
    over(po === jeden_radek, `the empty field is ${po} px high, not ${jeden_radek} as at first`);
});

// The output is only ever added to, and a long report comes in one piece (one append of its
// lines), not one a row.
pripad('vystup jen pribyva: 100 1 9 v malo pripojenich, posledni radek na obrazovce',
       async ({ s }) => {
           await cekej_na_vystup(s, vyzva_poctu);
           await s.vyhodnot(() => {
               const zmeny = { pridano: 0, odebrano: 0, text: 0 };
               window.zmeny_vystupu = zmeny;
               new MutationObserver((zaznamy) => {
                   for (const z of zaznamy) {
                       zmeny.pridano += z.addedNodes.length > 0 ? 1 : 0;
                       zmeny.odebrano += z.removedNodes.length;
                       zmeny.text += z.type === 'characterData' ? 1 : 0;
                   }
               }).observe(document.getElementById('vystup'),
                          { childList: true, characterData: true, subtree: true });
           });
           await odpovez(s, '100 1 9');
           await over_konec(s, 0);
           over_zpravu(await text_vystupu(s), `${vyzva_poctu}100 1 9\n${vyzva_mezi}`, 100, 1, 9);
           // The last row in view by the time the page is next shown.
           const z = {
               ...await s.vyhodnot(() => window.zmeny_vystupu),
               ...await po_snimcich(s, posledni_znak),
           };
           over(z.odebrano === 0 && z.text === 0, `the log lost ${z.odebrano} nodes and had `
                + `${z.text} texts changed`);
           over(z.pridano >= 1 && z.pridano <= 3,
                `the reply and the report came in ${z.pridano} appends, expected 1 to 3`);
           over(z.horni >= 0 && z.dolni <= z.okno + 1, `the last row is at ${z.horni}..${z.dolni} `
                + `px, outside the window's 0..${z.okno}`);
       });

// A copy of the log gives its text as the program wrote it, line breaks and tabs alike (Chromium
// and WPE leave out the last line break, as they do for any pre); innerText gives it too, with
// each line break doubled in Chromium, a block a line. Either, from the report as a table, as
// from the log of blocks before it.
pripad('kopie vystupu a jeho innerText jsou jeho text', async ({ s, prohlizec }) => {
    await cekej_na_vystup(s, vyzva_poctu);
    await odpovez(s, '3 -9 9');
    await over_konec(s, 0);
    const { vybrano, text, vnitrni } = await v_strance(s, kopie_logu);
    const bez_posledniho = text.slice(0, -1);
    const zdvojene = `${bez_posledniho.replace(/\n/g, '\n\n')}\n`;
    const cekane = {
        chromium: [bez_posledniho, zdvojene], firefox: [text, zdvojene], webkitgtk: [text, text],
        wpe: [bez_posledniho, text],
    }[prohlizec.druh];
    over(vybrano === cekane[0],
         `the selection gives ${ukaz(vybrano)}, expected ${ukaz(cekane[0])}`);
    over(vnitrni === cekane[1], `innerText is ${ukaz(vnitrni)}, expected ${ukaz(cekane[1])}`);
});

// Pasted text: each complete line is sent and echoed at once, as a terminal echoes typed-ahead
// lines; an incomplete last line stays in the field.
const vlozeni = [
    { vlozit: '5\n1 9\n', prepis: `${vyzva_poctu}5\n1 9\n${vyzva_mezi}`, zprava: [5, 1, 9] },
    {
        vlozit: '0\nabc\n4\n2 3\n',
        prepis: `${vyzva_poctu}0\nabc\n4\n2 3\n${vyzva_poctu}${vyzva_poctu}${vyzva_mezi}`,
        zprava: [4, 2, 3],
    },
    { vlozit: '5\r\n1 9\r\n', prepis: `${vyzva_poctu}5\n1 9\n${vyzva_mezi}`, zprava: [5, 1, 9] },
    {
        vlozit: '7\n2 ', dopsat: '4', pred_dopsanim: `${vyzva_poctu}7\n${vyzva_mezi}`,
        prepis: `${vyzva_poctu}7\n${vyzva_mezi}2 4\n`, zprava: [7, 2, 4],
    },
    // A line of more numbers than a call takes arguments: its echo is built without spreading
    // its parts.
    {
        nazev: 'vlozeni radku se 100000 cisly za odpovedmi',
        vlozit: `5 1 9${' 1'.repeat(100000)}\n`,
        prepis: `${vyzva_poctu}5 1 9${' 1'.repeat(100000)}\n${vyzva_mezi}`, zprava: [5, 1, 9],
    },
];
for (const v of vlozeni) {
    pripad(v.nazev ?? `vlozeni ${ukaz(v.vlozit)}${v.dopsat ? ` a dopsani ${ukaz(v.dopsat)}` : ''}`,
           async ({ s }) => {
               await cekej_na_vystup(s, vyzva_poctu);
               await vloz(s, v.vlozit);
               if (v.dopsat) {
                   await cekej_na_vystup(s, v.pred_dopsanim);
                   await odpovez(s, v.dopsat);
               }
               await over_konec(s, 0);
               over_zpravu(await text_vystupu(s), v.prepis, ...v.zprava);
           });
}

pripad('ze serveru: jediny pozadavek, stranka sama', async ({ s }) => {
    await cekej_na_vystup(s, vyzva_poctu);
    await odpovez(s, '5 1 9');
    await over_konec(s, 0);
}, { pres_http: true });

pripad('slova stranky, jeji jazyk, role jejich prvku a co je skryte', async ({ s }) => {
    await cekej_na_vystup(s, vyzva_poctu);
    const z = await v_strance(s, slova_stranky);
    const cekane = {
        jazyk: texty.jazyk, titulek: texty.titulek, nadpis: texty.titulek, verze: z.verze,
        uvod: texty.uvod, tlacitka: [texty.konec_vstupu, texty.znovu],
        vystup: ['log', texty.vystup, 'off'], chyby: ['alert', texty.chyby, true],
        hlaseni: ['polite', true], popisek: [texty.vyzva_poctu, true], skryte: [],
    };
    const rozdil = Object.keys(cekane).filter((k) => ukaz(z[k]) !== ukaz(cekane[k]))
        .map((k) => `${k}: ${ukaz(z[k])}, expected ${ukaz(cekane[k])}`);
    over(rozdil.length === 0, rozdil.join('; '));
    over(/^\d+\.\d+\.\d+$/.test(z.verze), `the heading's version is ${ukaz(z.verze)}`);
});

// Without WebAssembly, or with it switched off: a plain message, no console, no script error.
pripad('bez WebAssembly: zprava misto konzole', async ({ s }) => {
    // Time for anything asynchronous to go wrong.
    await spi(300);
    over(await s.vyhodnot(() => typeof WebAssembly) === 'undefined',
         'WebAssembly could not be taken away');
    const zprava = await videt(s, 'bez_wasm') ? await s.vyhodnot(() => [...document
        .querySelectorAll('#bez_wasm p')].map((p) => p.textContent.replace(/\s+/g, ' ').trim()))
        : [];
    over(ukaz(zprava) === ukaz(texty.bez_wasm), `the message is ${ukaz(zprava)}`);
    for (const id of ['konzole', 'radek', 'ovladani', 'konec']) {
        over(!await videt(s, id), `#${id} is visible`);
    }
}, {
    pred: [() => {
        delete window.WebAssembly;
    }],
});

// A tap puts the keyboard on the field, as a phone shows it; where the driver cannot touch, a
// click stands in, and the line says so.
pripad('telefon: klepnuti do pole, odpoved, Konec vstupu, Spustit znovu',
       async ({ s, prohlizec }) => {
           await cekej_na_vystup(s, vyzva_poctu);
           const rozmer = await v_strance(s, rozmer_okna);
           over(rozmer.sirka === 390 && rozmer.vyska === 844,
                `the screen is ${rozmer.sirka}x${rozmer.vyska}, not 390x844`);
           over(rozmer.stranka <= rozmer.sirka,
                `the page is ${rozmer.stranka} px wide, wider than the screen`);
           await s.vyhodnot(() => {
               window.ukazatele = [];
               document.addEventListener('pointerdown', (u) => window.ukazatele.push(u.pointerType),
                                         true);
               document.getElementById('radek').blur();
           });
           await s.dotkni('#radek');
           over(await aktivni(s) === 'radek', 'a tap on the field does not focus it');
           await odpovez(s, '5');
           await cekej_na_vystup(s, `${vyzva_poctu}5\n${vyzva_mezi}`);
           await s.dotkni('#konec');
           await over_konec(s, 1);
           over(await text_vystupu(s) === `${vyzva_poctu}5\n${vyzva_mezi}`,
                'more output after the end of input');
           const ukazatele = await s.vyhodnot(() => window.ukazatele);
           const cekane = prohlizec.skutecny_dotyk ? 'touch' : 'mouse';
           over(ukazatele.length === 2 && ukazatele.every((u) => u === cekane),
                `the taps came as ${ukazatele.join(', ')}, expected ${cekane}`);
           await s.dotkni('#znovu');
           await cekej_na_vystup(s, vyzva_poctu);
           return `${prohlizec.telefon}; each tap by ${prohlizec.dotyk}`;
       }, { na_telefonu: true });

// A run's end in view: the status line and the button for the next run, on a phone and in a
// window, after a report taller than either. The phone's screen is kept as a screenshot.
for (const [nazev, volby] of [['telefon 390x844', { na_telefonu: true }],
                              ['okno 1280x800', { okno: [1280, 800] }]]) {
    pripad(`${nazev}: po zprave 100 radku je stav i Spustit znovu na obrazovce`,
           async ({ s, snimek_telefonu }) => {
               await cekej_na_vystup(s, vyzva_poctu);
               await s.dotkni('#radek');
               await odpovez(s, '100 1 9');
               await over_konec(s, 0);
               // Taken first, so that a failure can be seen as well.
               if (volby.na_telefonu) {
                   await s.snimek(snimek_telefonu);
               }
               await over_v_okne(s, ['stav', 'znovu']);
           }, volby);
}

// Lines pasted ahead: the prompts they bring push the field down, and it stays in view.
pripad('po vlozeni 40 radku je pole odpovedi na obrazovce', async ({ s }) => {
    await cekej_na_vystup(s, vyzva_poctu);
    await vloz(s, '0\n'.repeat(40));
    await cekej_na_vystup(s, `${vyzva_poctu}${'0\n'.repeat(40)}${vyzva_poctu.repeat(40)}`);
    await over_v_okne(s, ['radek']);
});

// Where the field grows by the page's code, not by CSS, a narrower window wraps its text into
// more rows, which it must be measured again to show; a wider one, fewer.
pripad('uzsi a sirsi okno: dlouha odpoved je videt cela', async ({ s }) => {
    await cekej_na_vystup(s, vyzva_poctu);
    await s.dotkni('#radek');
    await s.pis('1234567890'.repeat(10));
    const pole = () => po_snimcich(s, pole_odpovedi);
    const pred = await pole();
    over(pred.delka === 100, `the field holds ${pred.delka} characters, not 100`);
    for (const [sirka, co] of [[320, 'narrower'], [390, 'wider again']]) {
        await s.sirka(sirka);
        const po = await pole();
        over(po.vyska <= po.videt + 1, `${co} (${sirka} px), the field shows ${po.videt} px of `
             + `its ${po.vyska}`);
        if (sirka === 390) {
            over(po.videt === pred.videt, `${co} (${sirka} px), the field is ${po.videt} px `
                 + `high, not ${pred.videt} as before`);
        }
    }
}, { na_telefonu: true });

// The text sizes are the browser's: the page states none in px, and with the root at 24 px, as a
// default font size of 24 px makes it, its text and the console's are 1.5 times as large, and the
// page still fits a 320 px screen.
pripad('velikost pisma podle prohlizece: 24 px misto 16, i na 320 px', async ({ s }) => {
    await cekej_na_vystup(s, vyzva_poctu);
    const v_px = await v_strance(s, pismo_v_px);
    over(v_px.length === 0, `font sizes in px for ${v_px.join(', ')}`);
    const velikosti = (koren) => v_strance(s, velikosti_pisma, koren);
    const male = await velikosti('');
    over(male.koren === 16, `the root's font size is ${male.koren} px, not the default 16`);
    const velke = await velikosti('24px');
    for (const co of ['text', 'konzole', 'pole', 'tlacitko']) {
        over(Math.abs(velke[co] - 1.5 * male[co]) < 0.5, `${co}: ${velke[co]} px with a root of `
             + `24 px, ${male[co]} px with 16: not 1.5 times`);
    }
    await s.sirka(320);
    const rozmer = await v_strance(s, rozmer_okna);
    over(rozmer.stranka <= rozmer.sirka,
         `at 24 px the page is ${rozmer.stranka} px wide on a ${rozmer.sirka} px screen`);
}, { na_telefonu: true });

pripad('kazdy prstenec fokusu 3:1 vuci strance, ve svetlem i tmavem schematu', async ({ s }) => {
    const over_prstenec = (id) => over_prstenec_v(s, id);
    await cekej_na_vystup(s, vyzva_poctu);
    await over_prstenec('radek');
    await s.klavesa('Tab');
    await over_prstenec('konec');
    await s.klavesa('Enter');
    await over_konec(s, 1);
    await over_prstenec('stav');
    await s.klavesa('Tab');
    await over_prstenec('znovu');
});

// A click of the mouse on each button, and the focus it leads to has its ring: a focus that the
// page moves after a click is no :focus-visible one.
pripad('klik mysi na Konec vstupu a na Spustit znovu: fokus, kam vede, ma svuj prstenec',
       async ({ s }) => {
           await cekej_na_vystup(s, vyzva_poctu);
           await s.klikni('#konec');
           await over_konec(s, 1);
           await over_prstenec_v(s, 'stav');
           await s.klikni('#znovu');
           await cekej_na_vystup(s, vyzva_poctu);
           await over_prstenec_v(s, 'radek');
       });

// The phase after the end of input, as it lasts until the run's end: each change of the page in
// it seen as it comes. The field keeps the focus, read-only, not disabled (a disabled field would
// drop the focus to the page), and "Konec vstupu" stays, inert.
pripad('po konci vstupu az do konce behu: pole ke cteni s fokusem, Konec vstupu necinne',
       async ({ s }) => {
           await cekej_na_vystup(s, vyzva_poctu);
           await s.vyhodnot((bezi) => {
               const $ = (id) => document.getElementById(id);
               window.snimky_faze = [];
               new MutationObserver(() => window.snimky_faze.push({
                   cteni: $('radek').readOnly, vypnuto: $('radek').disabled,
                   fokus: document.activeElement?.id ?? '', konec: $('konec').hidden ? 'skryto'
                       : $('konec').getAttribute('aria-disabled') ?? 'zapnuto',
                   bezi: $('stav').textContent === bezi,
               })).observe(document.querySelector('main'), {
                   attributes: true, childList: true, characterData: true, subtree: true,
               });
           }, texty.bezi);
           await ctrl_d(s);
           await over_konec(s, 1);
           const snimky = (await s.vyhodnot(() => window.snimky_faze)).filter((x) => x.bezi);
           const ukoncen = snimky.filter((x) => x.cteni || x.vypnuto);
           over(ukoncen.length > 0 && ukoncen.every((x) => x.cteni && !x.vypnuto
                                                    && x.fokus === 'radek' && x.konec === 'true'),
                `after the end of input, while the program runs: ${ukaz(snimky)}`);
       });

// At 320 px with the text at 200 %, as WCAG's reflow asks, nothing scrolls sideways: the heading's
// one word breaks, and so do a report's wide rows.
pripad('320 px a pismo na 200 %: nic se neposouva do strany', async ({ s }) => {
    await cekej_na_vystup(s, vyzva_poctu);
    await s.dotkni('#radek');
    await odpovez(s, '3 -2000000000 2000000000');
    await over_konec(s, 0);
    await s.sirka(320);
    await s.vyhodnot(() => {
        document.documentElement.style.fontSize = '200%';
    });
    const z = await po_snimcich(s, siroke_prvky);
    over(z.koren === 32, `the root's font size is ${z.koren} px, not 32`);
    over(z.okno === 320, `the window is ${z.okno} px wide, not 320`);
    over(z.stranka <= z.okno && z.nadpis <= z.okno, `the page is ${z.stranka} px wide, its `
         + `heading ends at ${z.nadpis} px, on a ${z.okno} px screen`);
    over(z.siroke.length === 0, `scrolled inside: ${z.siroke.join(', ')}`);
}, { na_telefonu: true });

// With JavaScript off: the page's text and the note that it needs JavaScript, nothing of the
// console, which could not work.
pripad('bez JavaScriptu: jen text stranky a upozorneni', async ({ s }) => {
    const z = await v_strance(s, stranka_v_ramci);
    over(z.text, 'the page\'s text is not shown');
    // The note shows only where scripts do not run: without it the frame ran them.
    over(z.upozorneni.length === 1 && z.upozorneni[0] === texty.bez_javascriptu,
         `notes shown: ${ukaz(z.upozorneni)}, expected the one that names JavaScript`);
    over(z.videt.length === 0,
         `shown without JavaScript: ${z.videt.map((id) => `#${id}`).join(', ')}`);
}, { bez_skriptu: true });
