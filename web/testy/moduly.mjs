// Installs the browser tests' npm packages (web/package.json, pinned by web/package-lock.json)
// into FOLDER/node_modules, out of the source tree, only when what is there was installed from
// another lockfile: a copy of the lockfile kept inside node_modules says which.
//   node web/testy/moduly.mjs FOLDER [NPM]
// Exits 0 when the packages are there, 77 (ctest's skip) when npm ci fails, as without the
// registry: the browser tests then skip themselves, saying the packages are missing; 1 when npm
// itself cannot be started.
import { spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, readFileSync, rmSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const preskoceno = 77;
if (process.argv.length !== 3 && process.argv.length !== 4) {
    console.error('usage: node web/testy/moduly.mjs FOLDER [NPM]');
    process.exit(2);
}
const npm_program = process.argv[3] ?? 'npm';
const slozka = path.resolve(process.argv[2]);
const web = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
const zamek = path.join(web, 'package-lock.json');
const moduly = path.join(slozka, 'node_modules');
// Inside node_modules, so that npm ci, which first removes the folder, removes it too.
const razitko = path.join(moduly, '.nahodne_pole-package-lock.json');

const obsah = (soubor) => (existsSync(soubor) ? readFileSync(soubor) : null);
if (obsah(razitko)?.equals(obsah(zamek))) {
    console.log(`${moduly}: installed from this web/package-lock.json`);
    process.exit(0);
}

mkdirSync(slozka, { recursive: true });
for (const soubor of ['package.json', 'package-lock.json']) {
    copyFileSync(path.join(web, soubor), path.join(slozka, soubor));
}
console.log(`npm ci in ${slozka}`);
const npm = spawnSync(npm_program, ['ci', '--no-audit', '--no-fund'],
                      { cwd: slozka, stdio: ['ignore', 'inherit', 'pipe'], timeout: 540000 });
if (npm.status === 0) {
    copyFileSync(zamek, razitko);
    process.exit(0);
}
process.stderr.write(npm.stderr ?? '');
// What is left is no whole install: the tests must not run against part of one.
rmSync(moduly, { recursive: true, force: true });
// npm that cannot start is a machine without it, not one without the registry.
if (npm.error && npm.error.code !== 'ETIMEDOUT') {
    console.error(`moduly.mjs: cannot start ${npm_program}: ${npm.error.message} (Debian: npm)`);
    process.exit(1);
}
const proc = npm.error ? npm.error.message : `exit status ${npm.status ?? npm.signal}`;
console.log(`skipped: npm ci failed (${proc}), as without the npm registry: the browser tests `
            + 'are skipped');
process.exit(preskoceno);
