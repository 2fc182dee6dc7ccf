// The program's module, from the base64 the page holds it in, compiled, and each run's instance
// made. Both at once where the engine allows it on the page's own thread, so that the program
// reaches its first prompt before the page's first layout, with no task or microtask between;
// older Chromium refuses a module this large there (a RangeError), and gets both done in the
// background.

// The module's bytes: by Uint8Array.fromBase64 where the engine has it, several times faster than
// atob and a loop over its characters (the web benchmark's first prompt holds the page to it),
// else by that loop.
export function bajty_z_base64(base64) {
    if (typeof Uint8Array.fromBase64 === 'function') {
        return Uint8Array.fromBase64(base64);
    }
    const text = atob(base64);
    const bajty = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) {
        bajty[i] = text.charCodeAt(i);
    }
    return bajty;
}

// The compiled module, or a promise of it.
export function modul_z_base64(base64) {
    const bajty = bajty_z_base64(base64);
    try {
        return new WebAssembly.Module(bajty);
    } catch (chyba) {
        return chyba instanceof RangeError ? WebAssembly.compile(bajty) : Promise.reject(chyba);
    }
}

// The instance, or a promise of it.
export function vytvor_instanci(modul, importy) {
    try {
        return new WebAssembly.Instance(modul, importy);
    } catch (chyba) {
        if (chyba instanceof RangeError) {
            return WebAssembly.instantiate(modul, importy);
        }
        throw chyba;
    }
}

// Whether the engine runs WebAssembly at all (it may have it switched off).
export const ma_wasm = () => typeof WebAssembly === 'object' && WebAssembly !== null
    && typeof WebAssembly.compile === 'function'
    && typeof WebAssembly.instantiate === 'function';
