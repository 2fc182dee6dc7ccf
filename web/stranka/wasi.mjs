// The seven WASI preview1 calls the program imports, for one run in the page. fd 0 is a terminal
// in line mode: each read takes what the user sent, and waits when nothing is there; an empty send
// is the end of input. fd 1 and 2 go to `pis`. The module is asyncified, so a read that must wait
// unwinds the module's stack into its own room (`cekani_misto`) and returns; `spust` then waits for
// the user's line and calls `_start` again, which rewinds to the read. This needs nothing of the
// engine but WebAssembly itself.

const wasi_chyba = { badf: 8, fault: 21, inval: 28, spipe: 70 };
// What asyncify_get_state() gives while the module rewinds to the read that waited.
const asyncify_navijeni = 2;

// Thrown by proc_exit through the module's frames; `spust` yields its status.
export class Konec_behu {
    constructor(stav) {
        this.stav = stav;
    }
}

// Yields the calls to import, a way to feed fd 0, and `spust(exporty)`, the run. `ceka` is called
// each time the program waits for the user.
export function vytvor_wasi(pis, ceka = () => {}) {
    let exporty = null;
    const otevrene = new Set([0, 1, 2]);
    const fronta = [];     // sent bytes the program has not read yet, one array per send
    let ukonceno = false;  // the end of input was sent: once the queue is read, every read gives 0
    let prisly = null;     // resolves the wait for the next send
    let odvinuto = false;  // a read unwound the module to wait

    // A view goes stale when the memory grows, so each access makes its own.
    const bajty = () => new Uint8Array(exporty.memory.buffer);
    const slova = () => new DataView(exporty.memory.buffer);

    // The (address, length) pairs of an iovec array, all inside the memory.
    function useky(iovs, pocet) {
        const d = slova();
        const vysledek = [];
        for (let i = 0; i < pocet; i++) {
            const adresa = d.getUint32(iovs + 8 * i, true);
            const delka = d.getUint32(iovs + 8 * i + 4, true);
            if (adresa + delka > d.byteLength) {
                throw new RangeError('iovec outside the memory');
            }
            vysledek.push([adresa, delka]);
        }
        return vysledek;
    }

    // A pointer out of the memory makes DataView throw; the module gets EFAULT, not a trap.
    const chranit = (volani) => (...argumenty) => {
        try {
            return volani(...argumenty);
        } catch (chyba) {
            if (chyba instanceof RangeError) {
                return wasi_chyba.fault;
            }
            throw chyba;
        }
    };

    // Unwinds the module: its frames go into its own room, from the start of its free part on;
    // the room's first word says where that is, its second where the room ends.
    function odvin() {
        const misto = exporty.cekani_misto.value;
        slova().setUint32(misto, misto + 8, true);
        exporty.asyncify_start_unwind(misto);
        odvinuto = true;
    }

    const fd_read = chranit((fd, iovs, pocet, precteno) => {
        if (exporty.asyncify_get_state() === asyncify_navijeni) {
            // Back in the read that waited: its frames are in place again.
            exporty.asyncify_stop_rewind();
        }
        if (fd !== 0 || !otevrene.has(fd)) {
            return wasi_chyba.badf;
        }
        const kusy = useky(iovs, pocet);
        // The count is written first, so that a bad pointer to it fails before a byte is taken.
        slova().setUint32(precteno, 0, true);
        if (kusy.every(([, delka]) => delka === 0) || (fronta.length === 0 && ukonceno)) {
            return 0;
        }
        if (fronta.length === 0) {
            odvin();
            return 0;
        }
        // As a terminal's read: at most the rest of one send, so an end of input queued behind
        // it is seen by the next read.
        const cast = fronta[0];
        let n = 0;
        const b = bajty();
        for (const [adresa, delka] of kusy) {
            const kus = cast.subarray(n, n + delka);
            b.set(kus, adresa);
            n += kus.length;
        }
        if (n < cast.length) {
            fronta[0] = cast.subarray(n);
        } else {
            fronta.shift();
        }
        slova().setUint32(precteno, n, true);
        return 0;
    });

    const volani = {
        fd_read,
        fd_write: chranit((fd, iovs, pocet, zapsano) => {
            if ((fd !== 1 && fd !== 2) || !otevrene.has(fd)) {
                return wasi_chyba.badf;
            }
            let n = 0;
            for (const [adresa, delka] of useky(iovs, pocet)) {
                pis(fd, bajty().slice(adresa, adresa + delka));
                n += delka;
            }
            slova().setUint32(zapsano, n, true);
            return 0;
        }),
        fd_close: (fd) => (otevrene.delete(fd) ? 0 : wasi_chyba.badf),
        // A console cannot seek.
        fd_seek: (fd) => (otevrene.has(fd) ? wasi_chyba.spipe : wasi_chyba.badf),
        fd_fdstat_get: chranit((fd, stav) => {
            if (!otevrene.has(fd)) {
                return wasi_chyba.badf;
            }
            // A character device without the seek and tell rights is what the C library takes
            // for a terminal. fd 1 is not one: the console shows output only when the program
            // waits or ends, so the library may buffer a report whole rather than write it line
            // by line (the program flushes its prompts itself).
            const d = slova();
            d.setUint8(stav, fd === 1 ? 0 : 2); // unknown or character device
            d.setUint16(stav + 2, 0, true);
            d.setBigUint64(stav + 8, fd === 0 ? 1n << 1n : 1n << 6n, true); // fd_read / fd_write
            d.setBigUint64(stav + 16, 0n, true);
            return 0;
        }),
        clock_time_get: chranit((hodiny, _presnost, cas) => {
            let ns;
            if (hodiny === 0) {
                ns = BigInt(Date.now()) * 1000000n;
            } else if (hodiny === 1) {
                ns = BigInt(Math.round(performance.now() * 1e6));
            } else {
                return wasi_chyba.inval;
            }
            slova().setBigUint64(cas, ns, true);
            return 0;
        }),
        proc_exit: (stav) => {
            throw new Konec_behu(stav);
        },
    };

    return {
        volani,
        // Bytes for fd 0; an empty array is the end of input, as Ctrl+D on an empty line.
        posli(data) {
            if (ukonceno) {
                return;
            }
            if (data.length === 0) {
                ukonceno = true;
            } else {
                fronta.push(data);
            }
            if (prisly !== null) {
                const hotovo = prisly;
                prisly = null;
                hotovo();
            }
        },
        // Runs the program of `exporty` (the instance's exports) to its end; yields its status.
        async spust(instance_exporty) {
            exporty = instance_exporty;
            for (;;) {
                odvinuto = false;
                try {
                    exporty._start();
                } catch (chyba) {
                    if (chyba instanceof Konec_behu) {
                        return chyba.stav;
                    }
                    throw chyba;
                }
                if (!odvinuto) {
                    return 0;
                }
                exporty.asyncify_stop_unwind();
                const prislo = new Promise((hotovo) => {
                    prisly = hotovo;
                });
                ceka();
                await prislo;
                exporty.asyncify_start_rewind(exporty.cekani_misto.value);
            }
        },
    };
}
