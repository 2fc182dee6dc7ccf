// The page's bridge to WASI (web/stranka/wasi.mjs) under Node: each call against WASI preview1's
// numbers, with a memory and asyncify's exports of its own; then the real module run through it,
// pausing in its reads as in a browser.
//   node --test web/testy/most_test.mjs            (the calls alone)
//   NAHODNE_POLE_MODUL=build-web/nahodne_pole.wasm node --test web/testy/most_test.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { Konec_behu, vytvor_wasi } from '../stranka/wasi.mjs';
import * as texty from './texty.mjs';

const chyba = { badf: 8, fault: 21, inval: 28, spipe: 70 };
const mimo = 0x7ffffff0; // an address far outside a one-page memory
const kodovani = new TextEncoder();

// The bridge over one page of memory, with asyncify's exports recorded rather than acted on.
function most() {
    const zapsano = [];
    const odviti = [];
    const exporty = {
        memory: new WebAssembly.Memory({ initial: 1 }),
        // The room's address, as the module exports it: a global.
        cekani_misto: { value: 4096 },
        asyncify_get_state: () => 0,
        asyncify_start_unwind: (misto) => odviti.push(misto),
        asyncify_stop_unwind() {},
        asyncify_start_rewind() {},
        asyncify_stop_rewind() {},
        // Returns at once, as a module that does not wait.
        _start() {},
    };
    const w = vytvor_wasi((fd, data) => zapsano.push([fd, new TextDecoder().decode(data)]));
    // A run of a module that ends at once leaves its exports attached to the bridge.
    w.spust(exporty);
    const d = () => new DataView(exporty.memory.buffer);
    const b = () => new Uint8Array(exporty.memory.buffer);
    // iovec at 0: 8 bytes at 64; at 16: outside the memory; at 32: 0 bytes at 64; at 48: past the
    // memory's end.
    const iovec = (kde, adresa, delka) => {
        d().setUint32(kde, adresa, true);
        d().setUint32(kde + 4, delka, true);
    };
    iovec(0, 64, 8);
    iovec(16, mimo, 4);
    iovec(32, 64, 0);
    iovec(48, 65500, 100);
    // The room's end, as the module's data has it.
    d().setUint32(4100, 5120, true);
    // Reads fd 0 into the iovec at `kde`; yields the status and what was read.
    const cti = (kde = 0) => {
        const kod = w.volani.fd_read(0, kde, 1, 128);
        const n = d().getUint32(128, true);
        return [kod, new TextDecoder().decode(b().slice(64, 64 + n))];
    };
    return { w, v: w.volani, d, b, zapsano, odviti, cti };
}

test('fd_write: stdout and stderr only, whole iovecs, EFAULT outside the memory', () => {
    const { v, d, b, zapsano } = most();
    b().set(kodovani.encode('ab'), 64);
    d().setUint32(4, 2, true);
    assert.deepEqual([v.fd_write(0, 0, 1, 128), v.fd_write(3, 0, 1, 128)],
                     [chyba.badf, chyba.badf]);
    assert.equal(v.fd_write(2, 0, 1, 128), 0);
    assert.equal(d().getUint32(128, true), 2);
    assert.deepEqual(zapsano, [[2, 'ab']]);
    assert.equal(v.fd_write(1, 16, 1, 128), chyba.fault);
    assert.equal(v.fd_write(1, 48, 1, 128), chyba.fault);
    assert.equal(v.fd_write(1, 0, 1, mimo), chyba.fault);
});

test('fd_close, fd_seek and fd_fdstat_get: a terminal and a log that cannot seek', () => {
    const { v, d } = most();
    assert.deepEqual([v.fd_seek(1, 0n, 0, 128), v.fd_seek(7, 0n, 0, 128)],
                     [chyba.spipe, chyba.badf]);
    for (const fd of [0, 1, 2]) {
        assert.equal(v.fd_fdstat_get(fd, 256), 0);
        // Only a character device is a terminal to the C library, which then writes line by line.
        assert.equal(d().getUint8(256), fd === 1 ? 0 : 2, 'the file type');
        const prava = d().getBigUint64(264, true);
        assert.equal(prava & (1n << 2n | 1n << 5n), 0n, 'no seek or tell right');
        assert.notEqual(prava & (fd === 0 ? 1n << 1n : 1n << 6n), 0n, 'the read or write right');
    }
    assert.equal(v.fd_fdstat_get(3, 256), chyba.badf);
    assert.equal(v.fd_fdstat_get(0, mimo), chyba.fault);
    assert.deepEqual(
        [v.fd_close(1), v.fd_write(1, 0, 1, 128), v.fd_close(1), v.fd_fdstat_get(1, 256)],
        [0, chyba.badf, chyba.badf, chyba.badf]);
});

test('clock_time_get: both clocks in nanoseconds', () => {
    const { v, d } = most();
    const hodiny = [
        ['realtime', 0, () => BigInt(Date.now()) * 1000000n],
        ['monotonic', 1, () => BigInt(Math.round(performance.now() * 1e6))],
    ];
    for (const [nazev, id, ted] of hodiny) {
        const pred = ted();
        assert.equal(v.clock_time_get(id, 1000n, 512), 0);
        const po = ted();
        const cas = d().getBigUint64(512, true);
        assert.ok(cas >= pred - 1000000n && cas <= po + 1000000n,
                  `${nazev}: ${cas} not in ${pred}..${po}`);
    }
    assert.equal(v.clock_time_get(9, 1000n, 512), chyba.inval);
    assert.equal(v.clock_time_get(0, 1000n, mimo), chyba.fault);
});

test('proc_exit: ends the run with its status', () => {
    const { v } = most();
    assert.throws(() => v.proc_exit(3), (e) => e instanceof Konec_behu && e.stav === 3);
});

test('fd_read: one send at most per read, then the end of input for good', () => {
    const { w, v, cti, odviti } = most();
    assert.equal(v.fd_read(1, 0, 1, 128), chyba.badf);
    w.posli(kodovani.encode('0123456789'));
    w.posli(kodovani.encode('ab'));
    w.posli(new Uint8Array(0));
    assert.deepEqual([cti(), cti(), cti()], [[0, '01234567'], [0, '89'], [0, 'ab']]);
    // After the end, every read gives 0 at once, and a later send is not read.
    w.posli(kodovani.encode('7\n'));
    assert.deepEqual([cti(), cti()], [[0, ''], [0, '']]);
    assert.deepEqual(odviti, []);
});

test('fd_read: nothing sent yet, the module unwinds into its room to wait', () => {
    const { cti, odviti, d } = most();
    assert.deepEqual(cti(), [0, '']);
    assert.deepEqual(odviti, [4096]);
    assert.deepEqual([d().getUint32(4096, true), d().getUint32(4100, true)], [4104, 5120]);
});

test('fd_read: a read of 0 bytes returns 0 at once, without waiting', () => {
    const { w, cti, odviti } = most();
    assert.deepEqual(cti(32), [0, '']);
    w.posli(kodovani.encode('5\n'));
    assert.deepEqual([cti(32), cti()], [[0, ''], [0, '5\n']]);
    assert.deepEqual(odviti, []);
});

test('fd_read: EFAULT loses no byte, whether the count or a buffer is bad', () => {
    const { w, v, cti, odviti } = most();
    w.posli(kodovani.encode('5 1 9\n'));
    assert.equal(v.fd_read(0, 0, 1, mimo), chyba.fault);
    assert.equal(v.fd_read(0, 16, 1, 128), chyba.fault);
    assert.equal(v.fd_read(0, 48, 1, 128), chyba.fault);
    assert.deepEqual(cti(), [0, '5 1 9\n']);
    assert.deepEqual(odviti, []);
});

// The program itself, paused in each read until its line is sent, as the page runs it.
const modul = process.env.NAHODNE_POLE_MODUL;
test('the module: the dialogue paused at each prompt, and the end of input', {
    skip: !modul && 'NAHODNE_POLE_MODUL is not set', timeout: 30000,
}, async () => {
    const zkompilovany = await WebAssembly.compile(readFileSync(modul));
    const pripady = [
        { posilani: ['5\n', '1 9\n'], stav: 0, radku: 5 },
        { posilani: ['0\n', '100 -3 ', '-1\n'], stav: 0, radku: 100 },
        { posilani: ['5\n', ''], stav: 1, radku: 0 },
        { posilani: [''], stav: 1, radku: 0 },
    ];
    for (const { posilani, stav, radku } of pripady) {
        const nazev = JSON.stringify(posilani);
        let vystup = '';
        let zapisu = 0;
        let cekani = 0;
        const w = vytvor_wasi((fd, data) => {
            vystup += new TextDecoder().decode(data);
        }, () => {
            // Each wait gets the next send.
            cekani++;
            const dalsi = posilani.shift();
            const posli = () => w.posli(kodovani.encode(dalsi ?? ''));
            // The first at once, from within the wait; the others later, as a user's line comes.
            if (cekani === 1) {
                posli();
            } else {
                setTimeout(posli, 1);
            }
        });
        const volani = {
            ...w.volani,
            fd_write: (...argumenty) => {
                zapisu++;
                return w.volani.fd_write(...argumenty);
            },
        };
        const instance = await WebAssembly.instantiate(zkompilovany,
                                                       { wasi_snapshot_preview1: volani });
        const kod = await w.spust(instance.exports);
        assert.equal(kod, stav, `${nazev}: ${vystup}`);
        assert.ok(cekani >= 1, `${nazev}: the module never waited`);
        // A prompt before each wait, and the report in a few writes, not one a row.
        assert.ok(zapisu <= cekani + 3, `${nazev}: ${zapisu} writes for ${cekani} waits`);
        const zprava = vystup.split(`${texty.hlavicka}\n`)[1] ?? '';
        assert.equal(zprava.split('\n').length - 1, radku, `${nazev}: ${vystup}`);
        assert.ok(vystup.startsWith(`${texty.vyzva_poctu}\n`), vystup);
    }
});
