// ESLint's configuration for web/: the recommended rules over every script, each with the globals
// of where it runs. ctest runs it as web_lint (web/testy/lintuj.mjs), over the sources themselves.
//   stranka/*.mjs  the page's ES modules, which the build bundles into the page: the browser's
//                  globals (Node's tests import some of them, and run what they test);
//   *.mjs, *.cjs   Node: its scripts, tests and drivers; a function of theirs that runs in the page
//                  has the browser's globals (eslint_funkce_stranky.mjs says which those are).
// Its packages come from the node_modules folder named by NAHODNE_POLE_NODE_MODULES, else from
// beside web/, as the browser tests' do.
import funkce_stranky from './eslint_funkce_stranky.mjs';
import { nacti_balicek } from './ovladace/balicky.mjs';

const js = nacti_balicek('@eslint/js');
const globals = nacti_balicek('globals');

const prohlizec = { ...globals.builtin, ...globals.browser };
// An ES module has none of CommonJS's names (require, module, __dirname).
const node = { ...globals.builtin, ...globals.nodeBuiltin };
const stranka = 'stranka/**/*.mjs';

// Which functions of a Node script run in the page, and the globals of each side.
export const volby_funkci_stranky = {
    stranka: Object.keys(prohlizec),
    node: Object.keys({ ...node, ...globals.node }),
    // The drivers' calls that run a function in the page, cekej(s, fn, ...) and the benchmark's
    // po_nacteni(prohlizec, adresa, fn).
    volani: ['evaluate', 'evaluateHandle', 'evaluateOnNewDocument', 'waitForFunction', '$eval',
             '$$eval', 'executeScript', 'executeAsyncScript', 'vyhodnot', 'cekej', 'po_nacteni'],
    vlastnosti: ['pred'],
};
// A Node script's globals: both sides', which the rule then tells apart.
export const globaly_node = { ...node, ...globals.browser };

export default [
    js.configs.recommended,
    {
        files: ['**/*.mjs', '**/*.cjs'],
        ignores: [stranka],
        languageOptions: { globals: globaly_node },
        plugins: { nahodne_pole: funkce_stranky },
        rules: { 'nahodne_pole/funkce-stranky': ['error', volby_funkci_stranky] },
    },
    { files: ['**/*.cjs'], languageOptions: { sourceType: 'commonjs', globals: globals.commonjs } },
    { files: [stranka], languageOptions: { globals: prohlizec } },
];
