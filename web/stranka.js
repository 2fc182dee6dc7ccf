'use strict';
// The console of the page: runs the module inlined in #modul, one run at a time, with a reply
// line that behaves as a terminal's line mode.
{
    const $ = (id) => document.getElementById(id);
    const vystup = $('vystup');
    const radek = $('radek');
    const konzole = $('konzole');
    const chyby = $('chyby');
    const stav = $('stav');
    const znovu = $('znovu');
    const konec = $('konec');

    const ma_jspi = typeof WebAssembly === 'object'
        && typeof WebAssembly.Suspending === 'function'
        && typeof WebAssembly.promising === 'function';

    let beh = null; // the bridge of the run in progress, null between runs
    const kodovani = new TextEncoder();

    function ukaz_vystup(text) {
        if (text !== '') {
            // A text node per write: the log announces only what is new.
            vystup.append(text);
            radek.scrollIntoView({ block: 'nearest' });
        }
    }

    // Echoes what was sent, as the terminal does, and hands it to the program.
    function posli(text) {
        ukaz_vystup(text);
        beh.posli(kodovani.encode(text));
    }

    function ukonci_vstup() {
        if (radek.value !== '') {
            posli(radek.value);
            radek.value = '';
        }
        beh.posli(new Uint8Array(0));
        radek.disabled = true;
        konec.disabled = true;
    }

    // Sends each complete line in the field; a paste may bring several at once.
    radek.addEventListener('input', () => {
        // The field's value has its line breaks as LF, whatever the pasted text had.
        const radky = radek.value.split('\n');
        if (radky.length > 1 && beh !== null) {
            radek.value = radky.pop();
            for (const r of radky) {
                posli(r + '\n');
            }
        }
    });

    radek.addEventListener('keydown', (udalost) => {
        if (beh === null || udalost.isComposing) {
            return;
        }
        if (udalost.key === 'Enter') {
            // The whole line, wherever the cursor is.
            udalost.preventDefault();
            posli(radek.value + '\n');
            radek.value = '';
        } else if (udalost.ctrlKey && !udalost.altKey && !udalost.metaKey
                   && udalost.key.toLowerCase() === 'd') {
            udalost.preventDefault();
            if (radek.value === '') {
                ukonci_vstup();
            } else {
                // Ctrl+D after some text sends it without a newline.
                posli(radek.value);
                radek.value = '';
            }
        }
    });

    konec.addEventListener('click', () => {
        if (beh !== null) {
            ukonci_vstup();
        }
    });

    // A click anywhere in the console puts the cursor on the reply line, unless text is being
    // selected for copying.
    konzole.addEventListener('click', () => {
        if (!radek.disabled && String(window.getSelection()) === '') {
            radek.focus();
        }
    });

    function modul_z_base64() {
        const text = atob($('modul').textContent.trim());
        const bajty = new Uint8Array(text.length);
        for (let i = 0; i < text.length; i++) {
            bajty[i] = text.charCodeAt(i);
        }
        return WebAssembly.compile(bajty);
    }

    async function spust(modul) {
        vystup.textContent = '';
        chyby.textContent = '';
        chyby.hidden = true;
        stav.textContent = 'Program bezi.';
        znovu.hidden = true;
        radek.value = '';
        radek.disabled = false;
        konec.disabled = false;
        konec.hidden = false;
        radek.focus();

        const dekodery = { 1: new TextDecoder(), 2: new TextDecoder() };
        let chybovy_vystup = '';
        const ukaz_chyby = (text) => {
            // Without the closing newline, which would show as an empty line.
            chybovy_vystup += text;
            chyby.textContent = chybovy_vystup.trimEnd();
            chyby.hidden = chyby.textContent === '';
        };
        const pis = (fd, data) => {
            const text = dekodery[fd].decode(data, { stream: true });
            if (fd === 1) {
                ukaz_vystup(text);
            } else if (text !== '') {
                ukaz_chyby(text);
            }
        };
        beh = vytvor_wasi(pis);
        const { volani } = beh;
        const importy = { ...volani, fd_read: new WebAssembly.Suspending(volani.fd_read) };
        const instance = await WebAssembly.instantiate(modul, { wasi_snapshot_preview1: importy });
        beh.pripoj(instance.exports.memory);

        let kod;
        try {
            await WebAssembly.promising(instance.exports._start)();
            kod = 0;
        } catch (chyba) {
            if (!(chyba instanceof Konec_behu)) {
                throw chyba;
            }
            kod = chyba.stav;
        } finally {
            beh = null;
        }
        ukaz_vystup(dekodery[1].decode());
        ukaz_chyby(dekodery[2].decode());

        radek.disabled = true;
        konec.hidden = true;
        stav.textContent = `Program skoncil se stavem ${kod}.`;
        znovu.hidden = false;
        znovu.focus();
    }

    function selhani(chyba) {
        beh = null;
        radek.disabled = true;
        konec.hidden = true;
        stav.textContent = `Beh programu selhal: ${chyba.message}`;
        znovu.hidden = false;
    }

    if (!ma_jspi) {
        konzole.hidden = true;
        $('ovladani').hidden = true;
        $('bez_jspi').hidden = false;
    } else {
        radek.focus();
        const modul = modul_z_base64();
        const start = () => modul.then(spust).catch(selhani);
        znovu.addEventListener('click', start);
        start();
    }
}
