// A failure of the program's console planted into the page, before its script runs, as a broken
// terminal or /dev/full would make it: for the browser cases (a case's `pred`) and the
// screen-reader test.

// Run in the page: the page's import `volani` (fd_read, or fd_write to fd 1) made to return the
// WASI error `kod` from its call `projde` + 1 on (the calls before it go through), in the first
// `behu` runs (all when omitted), whichever way the page makes its instance.
export function zasad_selhani(volani, kod, behu = Infinity, projde = 0) {
    let beh = 0;
    const zmen = (importy) => {
        if (beh++ < behu) {
            const wasi = importy.wasi_snapshot_preview1;
            const skutecne = wasi[volani];
            let volano = 0;
            wasi[volani] = (fd, ...zbytek) => (++volano > projde
                && (volani === 'fd_read' || fd === 1) ? kod : skutecne(fd, ...zbytek));
        }
        return importy;
    };
    const { instantiate, Instance } = WebAssembly;
    WebAssembly.instantiate = (modul, importy) => instantiate.call(WebAssembly, modul,
                                                                   zmen(importy));
    WebAssembly.Instance = function (modul, importy) {
        return new Instance(modul, zmen(importy));
    };
}
