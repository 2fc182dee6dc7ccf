'use strict';
// The console of the page: runs the module inlined in #modul, one run at a time, with a reply
// line that behaves as a terminal's line mode. The script stands in the page's head, so that the
// module compiles while the rest of the page is read; the console starts once it is there.
{
    const ma_wasm = typeof WebAssembly === 'object' && WebAssembly !== null
        && typeof WebAssembly.compile === 'function'
        && typeof WebAssembly.instantiate === 'function';
    const $ = (id) => document.getElementById(id);

    // The module is compiled, and each run's instance made, at once where the engine allows it on
    // the page's own thread, so that the program reaches its first prompt before the page's first
    // layout; older Chromium refuses a module this large there (a RangeError), and gets both done
    // in the background.
    function modul_z_base64() {
        const text = atob($('modul').textContent.trim());
        const bajty = new Uint8Array(text.length);
        for (let i = 0; i < text.length; i++) {
            bajty[i] = text.charCodeAt(i);
        }
        try {
            return Promise.resolve(new WebAssembly.Module(bajty));
        } catch (chyba) {
            return chyba instanceof RangeError ? WebAssembly.compile(bajty) : Promise.reject(chyba);
        }
    }

    function vytvor_instanci(modul, importy) {
        try {
            return new WebAssembly.Instance(modul, importy);
        } catch (chyba) {
            if (chyba instanceof RangeError) {
                return WebAssembly.instantiate(modul, importy);
            }
            throw chyba;
        }
    }

    const modul = ma_wasm ? modul_z_base64() : null;
    document.addEventListener('DOMContentLoaded', () => spust_konzoli(modul));

    // Everything of the console, once the page is read.
    function spust_konzoli(modul) {
        const vystup = $('vystup');
        const radek = $('radek');
        const konzole = $('konzole');
        const chyby = $('chyby');
        const stav = $('stav');
        const znovu = $('znovu');
        const konec = $('konec');

        // Where the field cannot grow with its text by CSS alone, it is given the height of its
        // text.
        const roste_samo = typeof CSS === 'object' && CSS.supports('field-sizing', 'content');

        let beh = null; // the bridge of the run in progress, null between runs
        // The bytes not yet in the console, the program's output and the echo of what was sent,
        // decoded together when they go in: one decoder call for a report, not one a row.
        let neukazane = [];
        let dekoder = new TextDecoder(); // the run's: a character may end in a later write
        const kodovani = new TextEncoder();

        // The element to bring into view at the next frame, once for all the output until then: a
        // scroll now would lay the page out again for every read.
        let do_pohledu = null;
        function ukaz_pri_snimku(prvek) {
            if (do_pohledu === null) {
                requestAnimationFrame(() => {
                    do_pohledu.scrollIntoView({ block: 'nearest' });
                    do_pohledu = null;
                });
            }
            do_pohledu = prvek;
        }

        // The output goes into the log once each time the program waits or ends, as one text
        // node: a screen reader announces only what is new, and a long report costs one layout,
        // not one a row.
        function ukaz_vystup(dokonceno = false) {
            if (neukazane.length === 0 && !dokonceno) {
                return;
            }
            const vse = new Uint8Array(neukazane.reduce((n, kus) => n + kus.length, 0));
            let n = 0;
            for (const kus of neukazane) {
                vse.set(kus, n);
                n += kus.length;
            }
            neukazane = [];
            const text = dekoder.decode(vse, { stream: !dokonceno });
            if (text !== '') {
                vystup.append(text);
                ukaz_pri_snimku(radek);
            }
        }

        function nastav_radek(text) {
            radek.value = text;
            if (!roste_samo) {
                // One row by CSS alone; only text is measured, so that an empty field costs no
                // layout.
                radek.style.height = '';
                if (text !== '') {
                    radek.style.height = `${radek.scrollHeight}px`;
                }
            }
        }

        // Echoes what was sent, as the terminal does, and hands it to the program.
        function posli(text) {
            const bajty = kodovani.encode(text);
            neukazane.push(bajty);
            ukaz_vystup();
            beh.posli(bajty);
        }

        // As "Konec vstupu" does: what is in the field goes first, without a newline.
        function ukonci_vstup() {
            if (radek.value !== '') {
                posli(radek.value);
                nastav_radek('');
            }
            beh.posli(new Uint8Array(0));
            radek.disabled = true;
            konec.disabled = true;
        }

        if (!roste_samo) {
            window.addEventListener('resize', () => nastav_radek(radek.value));
        }

        // Sends each complete line in the field; a paste may bring several at once.
        radek.addEventListener('input', () => {
            // A paste gives the field LF line breaks, whatever the text had; text inserted by the
            // editing command keeps its CR in WebKit, so CR LF and CR count as LF too.
            const radky = radek.value.replace(/\r\n?/g, '\n').split('\n');
            if (radky.length > 1 && beh !== null) {
                nastav_radek(radky.pop());
                for (const r of radky) {
                    posli(`${r}\n`);
                }
            } else {
                nastav_radek(radek.value);
            }
        });

        radek.addEventListener('keydown', (udalost) => {
            // Safari gives the key that ends a composition as keyCode 229, not as isComposing.
            if (beh === null || udalost.isComposing || udalost.keyCode === 229) {
                return;
            }
            if (udalost.key === 'Enter') {
                // The whole line, wherever the cursor is.
                udalost.preventDefault();
                posli(`${radek.value}\n`);
                nastav_radek('');
            } else if (udalost.ctrlKey && !udalost.altKey && !udalost.metaKey
                       && udalost.key.toLowerCase() === 'd') {
                udalost.preventDefault();
                if (radek.value === '') {
                    ukonci_vstup();
                } else {
                    // Ctrl+D after some text sends it without a newline.
                    posli(radek.value);
                    nastav_radek('');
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


        // A run's end, whether the program ended or could not run: the focus goes to the status,
        // where one more Enter does nothing, and "Spustit znovu" is the next Tab stop. The focus
        // lays the page out, so it comes before the rest of the output, which the frame then lays
        // out once.
        function dokonci(text) {
            beh = null;
            radek.disabled = true;
            konec.hidden = true;
            stav.textContent = text;
            znovu.hidden = false;
            stav.focus({ preventScroll: true });
            ukaz_vystup(true);
            ukaz_pri_snimku(stav);
        }

        async function spust(modul) {
            vystup.textContent = '';
            neukazane = [];
            dekoder = new TextDecoder();
            chyby.textContent = '';
            chyby.hidden = true;
            stav.textContent = 'Program bezi.';
            znovu.hidden = true;
            nastav_radek('');
            radek.disabled = false;
            konec.disabled = false;
            konec.hidden = false;

            const dekoder_chyb = new TextDecoder();
            let chybovy_vystup = '';
            const ukaz_chyby = (text) => {
                // Without the closing newline, which would show as an empty line.
                chybovy_vystup += text;
                chyby.textContent = chybovy_vystup.trimEnd();
                chyby.hidden = chyby.textContent === '';
            };
            const pis = (fd, data) => {
                if (fd === 1) {
                    neukazane.push(data);
                } else {
                    ukaz_chyby(dekoder_chyb.decode(data, { stream: true }));
                }
            };
            beh = vytvor_wasi(pis, ukaz_vystup);
            const { exports } = await vytvor_instanci(modul, { wasi_snapshot_preview1: beh.volani });
            // The program runs up to its first read before the focus lays the page out, so that the
            // first layout of a new page already holds the prompt.
            const skonci = beh.spust(exports);
            if (document.activeElement !== radek) {
                radek.focus();
            }
            const kod = await skonci;
            ukaz_chyby(dekoder_chyb.decode());
            dokonci(`Program skoncil se stavem ${kod}.`);
        }

        if (modul === null) {
            konzole.hidden = true;
            $('ovladani').hidden = true;
            $('bez_wasm').hidden = false;
        } else {
            const start = () => modul.then(spust).catch((chyba) => {
                dokonci(`Beh programu selhal: ${chyba.message}`);
            });
            znovu.addEventListener('click', start);
            start();
        }
    }
}
