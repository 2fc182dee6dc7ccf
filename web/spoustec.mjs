// Runs the WebAssembly build of nahodne_pole under Node's WASI, on this process's own standard
// streams, and exits with the program's status. Writes nothing of its own on a normal run.
//   node --no-warnings --experimental-wasi-unstable-preview1 web/spoustec.mjs MODULE.wasm
import { readFileSync } from 'node:fs';
import { WASI } from 'node:wasi';

const cesta = process.argv[2];
if (cesta === undefined || process.argv.length > 3) {
    process.stderr.write('usage: node spoustec.mjs MODULE.wasm\n');
    process.exit(2);
}

let modul;
try {
    modul = await WebAssembly.compile(readFileSync(cesta));
} catch (chyba) {
    process.stderr.write(`spoustec.mjs: ${cesta}: ${chyba.message}\n`);
    process.exit(2);
}

const wasi = new WASI({
    version: 'preview1',
    args: ['nahodne_pole'],
    env: {},
    stdin: 0,
    stdout: 1,
    stderr: 2,
    returnOnExit: true,
});
// wasiImport rather than getImportObject(), which Node 18 does not have.
const instance = await WebAssembly.instantiate(modul, { wasi_snapshot_preview1: wasi.wasiImport });
// process.exitCode rather than process.exit(): the program's own writes went straight to the
// descriptors, so there is nothing buffered to lose either way, and this lets Node end normally.
process.exitCode = wasi.start(instance);
