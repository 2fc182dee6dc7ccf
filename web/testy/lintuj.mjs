// Lints every script of web/, the page's ES modules among them, as they stand in the source tree,
// with ESLint and web/eslint.config.mjs; any problem fails.
//   node web/testy/lintuj.mjs [--modules NODE_MODULES]
// The packages come from --modules, else from NAHODNE_POLE_NODE_MODULES, else from beside web/.
// Exits 0 when all is clean, 1 on a problem, 2 on a wrong call, 77 (ctest's skip) when ESLint or a
// package of its configuration is not installed.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { Chybi_balicek, nacti_balicek } from '../ovladace/balicky.mjs';

const preskoceno = 77;
let volby;
try {
    ({ values: volby } = parseArgs({ options: { modules: { type: 'string' } } }));
} catch (chyba) {
    console.error(`lintuj.mjs: ${chyba.message}`);
    console.error('usage: node web/testy/lintuj.mjs [--modules NODE_MODULES]');
    process.exit(2);
}
if (volby.modules !== undefined) {
    process.env.NAHODNE_POLE_NODE_MODULES = volby.modules;
}
// ESLint, and the configuration with the packages it loads (its rules and the globals' lists).
const web = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
const nastaveni = path.join(web, 'eslint.config.mjs');
let eslint;
try {
    eslint = nacti_balicek('eslint');
    await import(nastaveni);
} catch (chyba) {
    if (chyba instanceof Chybi_balicek) {
        console.log(`skipped: ${chyba.message}`);
        process.exit(preskoceno);
    }
    throw chyba;
}

const linter = new eslint.ESLint({ cwd: web, overrideConfigFile: nastaveni });
const vysledky = await linter.lintFiles(['.']);
const formatovac = await linter.loadFormatter('stylish');
process.stdout.write(await formatovac.format(vysledky));
const problemu = vysledky.reduce((n, v) => n + v.errorCount + v.warningCount, 0);
console.log(`ESLint ${eslint.ESLint.version}: ${problemu} problems in ${vysledky.length} scripts of `
            + `web/ (${vysledky.map((v) => path.relative(web, v.filePath)).join(', ')})`);
process.exit(problemu === 0 ? 0 : 1);
