// ESLint's configuration for web/: the recommended rules over every script, each with the globals
// of where it runs. ctest runs it as web_lint (web/testy/lintuj.mjs), which lints the page's
// script too, as the build joins it.
//   *.mjs, *.cjs   Node: its scripts, tests and drivers; a function of theirs that runs in the page
//                  has the browser's globals (eslint_funkce_stranky.mjs says which those are);
//   a module of the page (a .mjs that stranka.cmake joins into the page's script, as radek.mjs):
//                  runs in the page and under Node's tests, so only what both have;
//   *.js           a classic script of the browser; those of the page's script are linted only
//                  joined, as the page runs them: alone, each uses the others' names;
//   nahodne_pole.js  the page's script as the build joins it (in the build tree; no file here).
// Its packages come from the node_modules folder named by NAHODNE_POLE_NODE_MODULES, else from
// beside web/, as the browser tests' do.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import funkce_stranky from './eslint_funkce_stranky.mjs';
import { nacti_balicek } from './ovladace/balicky.mjs';

const web = path.dirname(fileURLToPath(import.meta.url));
const js = nacti_balicek('@eslint/js');
const globals = nacti_balicek('globals');

// The page's script as the build joins it: named for its config, linted from the build tree.
export const skript_stranky = 'nahodne_pole.js';

// The parts of the page's script, as stranka.cmake lists them.
const seznam = /^set\(casti_skriptu ([^)]+)\)$/m.exec(
    readFileSync(path.join(web, 'stranka.cmake'), 'utf8'));
export const casti = seznam === null ? [] : seznam[1].split(/\s+/);
if (casti.length === 0) {
    throw new Error('eslint.config.mjs: stranka.cmake lists no part of the page script');
}

const prohlizec = { ...globals.builtin, ...globals.browser };
// An ES module has none of CommonJS's names (require, module, __dirname).
const node = { ...globals.builtin, ...globals.nodeBuiltin };
const oboji = Object.fromEntries(Object.entries(prohlizec).filter(([jmeno]) => jmeno in node));

// Which functions of a Node script run in the page, and the globals of each side.
export const volby_funkci_stranky = {
    stranka: Object.keys(prohlizec),
    node: Object.keys({ ...node, ...globals.node }),
    // The drivers' calls that run a function in the page, and cekej(s, fn, ...).
    volani: ['evaluate', 'evaluateHandle', 'evaluateOnNewDocument', 'waitForFunction', '$eval',
             '$$eval', 'executeScript', 'executeAsyncScript', 'vyhodnot', 'cekej'],
    vlastnosti: ['pred'],
};
// A Node script's globals: both sides', which the rule then tells apart.
export const globaly_node = { ...node, ...globals.browser };

export default [
    { ignores: casti.filter((c) => c.endsWith('.js')) },
    js.configs.recommended,
    {
        files: ['**/*.mjs', '**/*.cjs'],
        ignores: casti,
        languageOptions: { globals: globaly_node },
        plugins: { nahodne_pole: funkce_stranky },
        rules: { 'nahodne_pole/funkce-stranky': ['error', volby_funkci_stranky] },
    },
    { files: ['**/*.cjs'], languageOptions: { sourceType: 'commonjs', globals: globals.commonjs } },
    { files: casti.filter((c) => c.endsWith('.mjs')), languageOptions: { globals: oboji } },
    { files: ['**/*.js'], languageOptions: { sourceType: 'script', globals: prohlizec } },
];
