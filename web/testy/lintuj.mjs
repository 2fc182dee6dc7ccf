// Lints every script of web/ and the page's script as the build joins it (stranka.cmake writes it
// beside the page), with ESLint and web/eslint.config.mjs; any problem fails.
//   node web/testy/lintuj.mjs --script build-web/nahodne_pole.js [--modules NODE_MODULES]
// The packages come from --modules, else from NAHODNE_POLE_NODE_MODULES, else from beside web/.
// Exits 0 when all is clean, 1 on a problem, 2 on a wrong call, 77 (ctest's skip) when ESLint or a
// package of its configuration is not installed.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { Chybi_balicek, nacti_balicek } from '../ovladace/balicky.mjs';

const preskoceno = 77;
let volby;
try {
    ({ values: volby } = parseArgs({
        options: { script: { type: 'string' }, modules: { type: 'string' } },
    }));
} catch (chyba) {
    console.error(`lintuj.mjs: ${chyba.message}`);
    process.exit(2);
}
if (volby.script === undefined) {
    console.error('usage: node web/testy/lintuj.mjs --script build-web/nahodne_pole.js '
                  + '[--modules NODE_MODULES]');
    process.exit(2);
}
if (volby.modules !== undefined) {
    process.env.NAHODNE_POLE_NODE_MODULES = volby.modules;
}
// ESLint, and the configuration with the packages it loads (its rules and the globals' lists).
const web = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
const nastaveni = path.join(web, 'eslint.config.mjs');
let eslint;
let casti;
let skript_stranky;
try {
    eslint = nacti_balicek('eslint');
    ({ casti, skript_stranky } = await import(nastaveni));
} catch (chyba) {
    if (chyba instanceof Chybi_balicek) {
        console.log(`skipped: ${chyba.message}`);
        process.exit(preskoceno);
    }
    throw chyba;
}
let skript;
try {
    skript = readFileSync(volby.script, 'utf8');
} catch (chyba) {
    console.error(`lintuj.mjs: ${chyba.message} (the build of the page writes it)`);
    process.exit(1);
}

const linter = new eslint.ESLint({ cwd: web, overrideConfigFile: nastaveni });
const soubory = await linter.lintFiles(['.']);
const [spojeny] = await linter.lintText(skript, { filePath: path.join(web, skript_stranky) });
spojeny.filePath = path.resolve(volby.script);

// Where a problem of the joined script stands in its part: the one line of the parts with the
// same text (a module's without its `export`), where there is one.
const radky_casti = casti.flatMap((cast) => readFileSync(path.join(web, cast), 'utf8').split('\n')
    .map((radek, i) => [radek.replace(/^export /, ''), `web/${cast}:${i + 1}`]));
const radky = skript.split('\n');
for (const zprava of spojeny.messages) {
    const stejne = radky_casti.filter(([radek]) => radek === radky[zprava.line - 1]);
    if (stejne.length === 1) {
        zprava.message += ` (${stejne[0][1]})`;
    }
}
const vysledky = [...soubory, spojeny];

const formatovac = await linter.loadFormatter('stylish');
process.stdout.write(await formatovac.format(vysledky));
const problemu = vysledky.reduce((n, v) => n + v.errorCount + v.warningCount, 0);
console.log(`ESLint ${eslint.ESLint.version}: ${problemu} problems in ${soubory.length} scripts of `
            + `web/ (${soubory.map((v) => path.relative(web, v.filePath)).join(', ')}) and the `
            + `page's, ${path.resolve(volby.script)}`);
process.exit(problemu === 0 ? 0 : 1);
