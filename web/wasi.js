'use strict';
// The seven WASI preview1 calls the program imports, for one run in the page. fd 0 is a terminal
// in line mode: each read waits for what the user sends next, and an empty send is the end of
// input. fd 1 and 2 go to `pis`. Nothing here blocks: fd_read returns a promise, which JSPI
// turns into a suspension of the module.

const wasi_chyba = { badf: 8, fault: 21, inval: 28, spipe: 70 };

// Thrown by proc_exit through the module's frames; the run's promise rejects with it.
class Konec_behu {
    constructor(stav) {
        this.stav = stav;
    }
}

// Yields the calls, ready to be imported (fd_read still to be wrapped for JSPI), and the ways to
// feed fd 0 and to attach the instance's memory.
function vytvor_wasi(pis) {
    let pamet = null;
    const otevrene = new Set([0, 1, 2]);
    const fronta = [];   // sent chunks the program has not read yet; an empty one is the end
    let cekajici = null; // resolves the read that waits for the next chunk
    let cast = null;     // the chunk being read, when a read took only part of it

    // A view goes stale when the memory grows, so each access makes its own, after any await.
    const bajty = () => new Uint8Array(pamet.buffer);
    const slova = () => new DataView(pamet.buffer);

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

    async function fd_read(fd, iovs, pocet, precteno) {
        if (fd !== 0 || !otevrene.has(fd)) {
            return wasi_chyba.badf;
        }
        if (cast === null) {
            if (fronta.length === 0) {
                await new Promise((hotovo) => { cekajici = hotovo; });
            }
            cast = fronta.shift();
        }
        return chranit(() => {
            // As a terminal's read: at most the rest of one chunk, so an end of input queued
            // behind it is seen by the next read.
            let n = 0;
            const b = bajty();
            for (const [adresa, delka] of useky(iovs, pocet)) {
                const kus = cast.subarray(n, n + delka);
                b.set(kus, adresa);
                n += kus.length;
                if (kus.length < delka) {
                    break;
                }
            }
            cast = n < cast.length ? cast.subarray(n) : null;
            slova().setUint32(precteno, n, true);
            return 0;
        })();
    }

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
            // for a terminal: output then goes out line by line.
            const d = slova();
            d.setUint8(stav, 2);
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
        pripoj(memory) {
            pamet = memory;
        },
        // Bytes for fd 0; an empty array is the end of input, as Ctrl+D on an empty line.
        posli(data) {
            fronta.push(data);
            if (cekajici !== null) {
                const hotovo = cekajici;
                cekajici = null;
                hotovo();
            }
        },
    };
}
