// The browser cases' probes: functions that run in the page and yield what it shows, each
// exported as its text, which is all of it that reaches the page (v_strance of
// ../ovladace/v_strance.mjs runs one there): it runs alone, with none of this module's names,
// and whatever it yields goes back as JSON.

// Yields the log's text.
export const text_logu = String(() => document.getElementById('vystup').textContent);

// Yields the id of the element with the focus, '' for one without an id.
export const fokus = String(() => document.activeElement?.id ?? '');

// Yields what the page shows and takes, as a person and a screen reader meet it; `behu` are the
// status line's words while the program loads or runs, `vzor_konce` the pattern of its status at
// the end, which captures the number.
export const stav_stranky = String((behu, vzor_konce) => {
    const $ = (id) => document.getElementById(id);
    const stav = new RegExp(vzor_konce).exec($('stav').textContent);
    // Laid out, not hidden, and not kept from a screen reader.
    const vnima_se = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility
        !== 'hidden' && e.closest('[aria-hidden="true"]') === null;
    const konec = $('konec');
    return {
        konec: !behu.some((slova) => $('stav').textContent.startsWith(slova)),
        konec_vstupu_videt: konec.getClientRects().length > 0,
        stav: stav && Number(stav[1]),
        text: $('stav').textContent,
        chyby_skryte: $('chyby').hidden,
        chyby_text: $('chyby').textContent,
        fokus: document.activeElement?.id ?? '',
        radek_zakazan: $('radek').disabled,
        vystup: $('vystup').textContent,
        faze: {
            pole: !$('radek').disabled && vnima_se($('radek')),
            popisek: vnima_se(document.querySelector('label[for="radek"]')),
            konec_vstupu: !vnima_se(konec) ? 'skryto'
                : konec.disabled || konec.getAttribute('aria-disabled') === 'true' ? 'vypnuto'
                : 'zapnuto',
            znovu: vnima_se($('znovu')),
            popis: $('radek').getAttribute('aria-describedby'),
        },
        jmeno_pole: document.querySelector('label[for="radek"]').textContent,
        jmeno_stavu: $('stav').getAttribute('aria-label'),
        hlaseni: [...$('hlaseni').children].map((e) => e.textContent),
    };
});

// Yields null where the log's elements are as they must be, else what is wrong: a block a line,
// each holding its line's newline, so that browse mode reads it line by line; the report a table
// of two columns, its header and its rows, each cell its number alone to a screen reader and the
// rest of a row kept from it.
export const chyba_radku = String((sloupce) => {
    const vystup = document.getElementById('vystup');
    const ukaz = (text) => JSON.stringify(text);
    const radky = [];
    for (const e of vystup.children) {
        if (e.getAttribute('role') === 'table') {
            radky.push(...[...e.children].map((r, i) => [r, i === 0 ? 'columnheader' : 'cell']));
        } else {
            radky.push([e, null]);
        }
    }
    const text = vystup.textContent;
    if (radky.map(([e]) => e.textContent).join('') !== text
        || [...vystup.childNodes].some((u) => u.nodeType !== Node.ELEMENT_NODE)) {
        return `the log's text is not all in its line elements: ${ukaz(text)}`;
    }
    const hlavicka = text.indexOf(`${sloupce.join(' ')}\n`);
    let kde = 0;
    for (const [i, [e, role]] of radky.entries()) {
        const radek = e.textContent;
        const otevreny = i === radky.length - 1 && !radek.endsWith('\n');
        if (radek.indexOf('\n') !== (otevreny ? -1 : radek.length - 1)) {
            return `line element ${i} holds ${ukaz(radek)}, not one line`;
        }
        const ve_zprave = hlavicka >= 0 && kde >= hlavicka;
        kde += radek.length;
        if (role === null) {
            if (e.getAttribute('role') !== null || e.querySelector('[role]') !== null
                || (ve_zprave && /^ *-?\d+ \t *-?\d+\n$/.test(radek))) {
                return `the line ${ukaz(radek)} as a ${e.getAttribute('role') ?? 'block'} outside `
                       + 'the report\'s table';
            }
            continue;
        }
        const bunky = [...e.children].filter((b) => b.getAttribute('role') === role)
            .map((b) => b.textContent);
        const ctene = [...e.childNodes].filter((b) => b.nodeType !== Node.ELEMENT_NODE
            || (b.getAttribute('role') !== role && b.getAttribute('aria-hidden') !== 'true'));
        if (e.getAttribute('role') !== 'row' || ctene.length > 0
            || bunky.join(' ') !== radek.trim().split(/\s+/).join(' ') || bunky.length !== 2) {
            return `the table's line ${ukaz(radek)} as ${e.getAttribute('role')} of ${role}s `
                   + `${ukaz(bunky)}, with ${ctene.length} parts read besides`;
        }
    }
    const zahlavi = [...vystup.querySelectorAll('[role=columnheader]')].map((b) => b.textContent);
    if (hlavicka >= 0 && zahlavi.join() !== sloupce.join()) {
        return `the report's column headers are ${ukaz(zahlavi)}`;
    }
    return null;
});

// Yields each line of the log with where its comma spans stand, as [start, end] in the line, and
// whether the line is a row of the report's table; how many comma spans the log holds; and the
// first comma span whose generated comma is not the comma, or takes room on screen (its box wider
// than its own text), as HTML, else null.
export const carky_radku = String(() => {
    const vystup = document.getElementById('vystup');
    const radky = [...vystup.children].flatMap((e) => (e.getAttribute('role') === 'table'
        ? [...e.children].map((r) => [r, true]) : [[e, false]]));
    const linky = radky.map(([e, v_tabulce]) => {
        let kde = 0;
        const mista = [];
        for (const u of e.childNodes) {
            if (u.nodeType === Node.ELEMENT_NODE && u.classList.contains('carka')) {
                mista.push([kde, kde + u.textContent.length]);
            }
            kde += u.textContent.length;
        }
        return { text: e.textContent, mista, v_tabulce };
    });
    const vsech = vystup.querySelectorAll('.carka').length;
    const spatna = [...vystup.querySelectorAll('.carka')].find((c) => {
        const r = document.createRange();
        r.selectNodeContents(c);
        const sirka = c.getBoundingClientRect().width - r.getBoundingClientRect().width;
        return getComputedStyle(c, '::before').content !== '","' || Math.abs(sirka) > 0.5
            || c.children.length > 0;
    });
    return { linky, vsech, spatna: spatna === undefined ? null : spatna.outerHTML };
});

// Yields whether the element `id` is seen: laid out and not hidden (WPE 2.38 has no
// checkVisibility).
export const viditelne = String((id) => {
    const e = document.getElementById(id);
    return e !== null && e.getClientRects().length > 0
        && getComputedStyle(e).visibility !== 'hidden';
});

// Yields the names on the window that the window of an empty frame of the page lacks: the page's
// script's, which it must keep in a scope of its own.
export const globaly_stranky = String(() => {
    const ramec = document.createElement('iframe');
    document.body.append(ramec);
    const prazdne = new Set(Object.getOwnPropertyNames(ramec.contentWindow));
    ramec.remove();
    return Object.getOwnPropertyNames(window).filter((jmeno) => !prazdne.has(jmeno));
});

// Yields what the page says of its own, in its language, with each element's role, as a reader
// meets them: its title, heading and intro; its buttons; the names of the log, of the reply field
// (the first prompt) and of the error box; the live region and the field's label shown to no eye
// but there for a reader; what only one phase or one kind of browser shows hidden.
export const slova_stranky = String(() => {
    const $ = (id) => document.getElementById(id);
    const text = (e) => e.textContent.replace(/\s+/g, ' ').trim();
    const styl = (e) => getComputedStyle(e);
    // Kept from the eye, not from a reader: laid out in a box of one pixel, clipped.
    const jen_pro_ctecku = (e) => e.getBoundingClientRect().width <= 1 && styl(e).clip !== 'auto'
        && styl(e).display !== 'none' && styl(e).visibility !== 'hidden'
        && e.closest('[aria-hidden="true"], [hidden]') === null;
    return {
        jazyk: document.documentElement.lang,
        titulek: document.title,
        nadpis: text(document.querySelector('h1')).replace(/ \S+$/, ''),
        verze: text(document.querySelector('h1 .verze')),
        uvod: [...document.querySelectorAll('main > p')].map(text),
        tlacitka: [...document.querySelectorAll('button')].map(text),
        vystup: [$('vystup').getAttribute('role'), $('vystup').getAttribute('aria-label'),
                 $('vystup').getAttribute('aria-live')],
        chyby: [$('chyby').getAttribute('role'), $('chyby').getAttribute('aria-label'),
                $('chyby').hidden],
        hlaseni: [$('hlaseni').getAttribute('aria-live'), jen_pro_ctecku($('hlaseni'))],
        popisek: [document.querySelector('label[for="radek"]').textContent,
                  jen_pro_ctecku(document.querySelector('label[for="radek"]'))],
        skryte: ['bez_wasm', 'znovu'].filter((id) => !$(id).hidden),
    };
});

// Yields the focused element's ring against the page around it, from the computed styles, in the
// light scheme and in the dark one (its custom properties put on the root, as the dark scheme's
// media rule would), and how many custom properties the dark scheme has. The console's ring is
// drawn around the console, whose field has the focus.
export const prstence = String(() => {
    const slozky = (barva) => barva.match(/[\d.]+/g).map(Number);
    const jas = (barva) => {
        const [r, g, b] = slozky(barva).slice(0, 3).map((x) => {
            const c = x / 255;
            return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
        });
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const pozadi = (e) => {
        for (let x = e.parentElement; x !== null; x = x.parentElement) {
            const barva = getComputedStyle(x).backgroundColor;
            if ((slozky(barva)[3] ?? 1) > 0) {
                return barva;
            }
        }
        return 'rgb(255, 255, 255)';
    };
    const zmer = () => {
        const fokus = document.activeElement;
        const e = fokus.id === 'radek' ? document.getElementById('konzole') : fokus;
        const styl = getComputedStyle(e);
        const [a, b] = [jas(styl.outlineColor), jas(pozadi(e))].sort((x, y) => y - x);
        return {
            id: fokus.id, styl: styl.outlineStyle, sirka: parseFloat(styl.outlineWidth),
            barva: styl.outlineColor, pozadi: pozadi(e), pomer: (a + 0.05) / (b + 0.05),
        };
    };
    const svetle = zmer();
    const tmave = [...document.styleSheets].flatMap((l) => [...l.cssRules])
        .filter((p) => p.media && /prefers-color-scheme:\s*dark/.test(p.media.mediaText))
        .flatMap((p) => [...p.cssRules]).filter((p) => p.selectorText === ':root');
    const koren = document.documentElement.style;
    const vlastnosti = tmave.flatMap((p) => [...p.style]).filter((v) => v.startsWith('--'));
    for (const p of tmave) {
        for (const v of vlastnosti) {
            koren.setProperty(v, p.style.getPropertyValue(v));
        }
    }
    const tmavy = zmer();
    for (const v of vlastnosti) {
        koren.removeProperty(v);
    }
    return { svetle, tmavy, tmave: vlastnosti.length };
});

// Yields null where on screen the text after each row's tab starts at the next multiple of 8
// cells, where a terminal's tab stop puts it, else the first row where it does not. Measured from
// the rendered text.
export const chyba_sloupcu = String((hlavicka) => {
    const pre = document.getElementById('vystup');
    const uzly = [];
    const chodec = document.createTreeWalker(pre, NodeFilter.SHOW_TEXT);
    while (chodec.nextNode()) {
        uzly.push(chodec.currentNode);
    }
    // The x of the character at `index` of the whole output.
    const x = (index) => {
        for (const uzel of uzly) {
            if (index < uzel.length) {
                const r = document.createRange();
                r.setStart(uzel, index);
                r.setEnd(uzel, index + 1);
                return r.getBoundingClientRect().left;
            }
            index -= uzel.length;
        }
        return NaN;
    };
    const text = pre.textContent;
    const kde = text.indexOf(`${hlavicka}\n`);
    const sirka = (x(kde + 10) - x(kde)) / 10;
    let zacatek = text.indexOf('\n', kde) + 1;
    while (zacatek < text.length) {
        const tab = text.indexOf('\t', zacatek);
        const bunky = (Math.floor((tab - zacatek) / 8) + 1) * 8;
        const odsazeni = x(tab + 1) - x(zacatek);
        if (Math.abs(odsazeni - bunky * sirka) > 0.5) {
            return `text after a tab is ${odsazeni.toFixed(1)} px from the row's start, not `
                   + `${bunky} cells (${(bunky * sirka).toFixed(1)} px)`;
        }
        zacatek = text.indexOf('\n', zacatek) + 1;
    }
    return null;
});

// Yields where each of the elements `ids` that is not wholly inside the window stands, and the
// window's height.
export const mimo_okno = String((ids) => {
    const mimo = ids.map((id) => [id, document.getElementById(id).getBoundingClientRect()])
        .filter(([, r]) => r.height === 0 || r.top < 0 || r.bottom > window.innerHeight + 1)
        .map(([id, r]) => `#${id} at ${Math.round(r.top)}..${Math.round(r.bottom)} px`);
    return { mimo, okno: window.innerHeight };
});

// Yields the window's width and height, and the page's width.
export const rozmer_okna = String(() => ({
    sirka: window.innerWidth, vyska: window.innerHeight,
    stranka: document.documentElement.scrollWidth,
}));

// Yields the reply field's text length, the size of its text and how much of it shows, where it
// ends, and the window's height.
export const pole_odpovedi = String(() => {
    const r = document.getElementById('radek');
    return {
        delka: r.value.length, vyska: r.scrollHeight, videt: r.clientHeight,
        sirka: r.scrollWidth, videt_sirka: r.clientWidth,
        dole: r.getBoundingClientRect().bottom, okno: window.innerHeight,
    };
});

// Yields the selectors of the rules that give a font size in px, in every style sheet and the
// rules nested in theirs.
export const pismo_v_px = String(() => {
    const pravidla = (seznam) => [...seznam].flatMap((p) => [p, ...pravidla(p.cssRules ?? [])]);
    return pravidla([...document.styleSheets].flatMap((l) => [...l.cssRules]))
        .filter((p) => p.style?.fontSize.endsWith('px')).map((p) => p.selectorText);
});

// Yields the font sizes of the root, the page's text and the console's parts, in px, with the
// root's own set to `koren` ('' for the browser's).
export const velikosti_pisma = String((koren) => {
    document.documentElement.style.fontSize = koren;
    const velikost = (e) => parseFloat(getComputedStyle(e).fontSize);
    return {
        koren: velikost(document.documentElement),
        text: velikost(document.querySelector('main > p')),
        konzole: velikost(document.getElementById('vystup')),
        pole: velikost(document.getElementById('radek')),
        tlacitko: velikost(document.getElementById('konec')),
    };
});

// Yields the root's font size, the page's width and the window's, where the heading ends, and
// what scrolls inside itself, but for what is there for a screen reader alone.
export const siroke_prvky = String(() => {
    const siroke = [...document.querySelectorAll('body *:not(.skryte)')]
        .filter((e) => e.getClientRects().length > 0 && e.scrollWidth > e.clientWidth + 1
                && getComputedStyle(e).overflowX !== 'visible')
        .map((e) => e.id || e.tagName.toLowerCase());
    return {
        koren: parseFloat(getComputedStyle(document.documentElement).fontSize),
        stranka: document.documentElement.scrollWidth, okno: window.innerWidth,
        nadpis: document.querySelector('h1').getBoundingClientRect().right, siroke,
    };
});

// Yields where the log's last character stands, in whichever text node it is, and the window's
// height.
export const posledni_znak = String(() => {
    const chodec = document.createTreeWalker(document.getElementById('vystup'),
                                             NodeFilter.SHOW_TEXT);
    let uzel = null;
    while (chodec.nextNode()) {
        if (/[^\n]/.test(chodec.currentNode.data)) {
            uzel = chodec.currentNode;
        }
    }
    const r = document.createRange();
    const index = uzel.data.search(/[^\n]\n*$/);
    r.setStart(uzel, index);
    r.setEnd(uzel, index + 1);
    const posledni = r.getBoundingClientRect();
    return { horni: posledni.top, dolni: posledni.bottom, okno: window.innerHeight };
});

// Yields, with the whole log selected, what the selection gives, the log's text and its
// innerText.
export const kopie_logu = String(() => {
    const vystup = document.getElementById('vystup');
    const rozsah = document.createRange();
    rozsah.selectNodeContents(vystup);
    getSelection().removeAllRanges();
    getSelection().addRange(rozsah);
    return { vybrano: String(getSelection()), text: vystup.textContent,
             vnitrni: vystup.innerText };
});

// Yields, of the page in the frame #ramec, whether its text shows, the notes it shows, and which
// of the console's parts show.
export const stranka_v_ramci = String(() => {
    const d = document.getElementById('ramec').contentDocument;
    const videt_v = (e) => e.getClientRects().length > 0
        && d.defaultView.getComputedStyle(e).visibility !== 'hidden';
    return {
        text: videt_v(d.querySelector('main > p')),
        upozorneni: [...d.querySelectorAll('.upozorneni')].filter(videt_v)
            .map((e) => e.textContent.replace(/\s+/g, ' ').trim()),
        videt: ['konzole', 'radek', 'ovladani', 'konec', 'stav', 'znovu', 'bez_wasm']
            .filter((id) => videt_v(d.getElementById(id))),
    };
});
