// The linter's rule for functions that Node scripts hand to the page (web/eslint_funkce_stranky.mjs),
// with the options and globals that web/eslint.config.mjs gives it: a table of scripts, each
// clean or with the reports it must get.
//   NAHODNE_POLE_NODE_MODULES=build-web/tests/web/node_modules node web/testy/funkce_stranky_test.mjs
// Exits 77 (ctest's skip) when ESLint or a package of its configuration is not
// installed.
import { describe, it } from 'node:test';
import { Chybi_balicek, nacti_balicek } from '../ovladace/balicky.mjs';

// ESLint, and the configuration with the packages it loads (its rules and the globals' lists).
let eslint;
let globaly_node;
let volby_funkci_stranky;
try {
    eslint = nacti_balicek('eslint');
    ({ globaly_node, volby_funkci_stranky } = await import('../eslint.config.mjs'));
} catch (chyba) {
    if (chyba instanceof Chybi_balicek) {
        console.log(`skipped: ${chyba.message}`);
        process.exit(77);
    }
    throw chyba;
}
const { default: plugin } = await import('../eslint_funkce_stranky.mjs');

const { RuleTester } = eslint;
RuleTester.describe = describe;
RuleTester.it = it;
RuleTester.itOnly = it.only;
const tester = new RuleTester({ languageOptions: { globals: globaly_node } });
const s_volbami = (code) => ({ code, options: [volby_funkci_stranky] });
const chyby = (code, ...zpravy) => ({
    ...s_volbami(code), errors: zpravy.map(([messageId, jmeno]) => ({ messageId, data: { jmeno } })),
});

tester.run('funkce-stranky', plugin.rules['funkce-stranky'], {
    valid: [
        // Each side with its own globals, and those that both have.
        'process.exitCode = 0; s.vyhodnot(() => document.title + window.innerWidth);',
        'console.log(new URL("a:b")); s.vyhodnot(() => console.log(new URL("a:b")));',
        // Named by a declaration or a constant, turned into text, or a case's `pred`.
        'function f() { return window.x; } page.evaluate(f);',
        'const f = () => document.body; export const t = `(${f})();`;',
        'function f() { return localStorage; } export const t = String(f);',
        'export const t = `(${async () => { await navigator.clipboard.readText(); }})();`;',
        'export const c = { pred: [() => { delete window.WebAssembly; }, 1] };',
        'cekej(s, (t) => document.getElementById("vystup").textContent === t, ["x"]);',
        // Its own names, nested functions and recursion are in the page too.
        's.vyhodnot((a) => { const b = a; return [1].map((c) => b + c); });',
        'function f(n) { return n ? f(n - 1) : document.title; } page.evaluate(f);',
        // A function handed to Node's own calls stays Node's.
        'setTimeout(() => process.exit(0), 1); [1].map(() => process.pid);',
        // A parameter is not followed: the driver's own `vyhodnot(fn)`.
        'export const v = (fn) => page.evaluate(fn); export const w = (fn) => `(${fn})()`;',
    ].map(s_volbami),
    invalid: [
        chyby('s.vyhodnot(() => process.pid);', ['jen_node', 'process']),
        chyby('document.title = "x";', ['jen_stranka', 'document']),
        chyby('export function f() { return requestAnimationFrame(() => {}); }',
              ['jen_stranka', 'requestAnimationFrame']),
        // Sent as its text, it cannot see the script's names.
        chyby('const a = 1; s.vyhodnot(() => a);', ['zvenku', 'a']),
        chyby('export function g(b) { return cekej(s, () => b); }', ['zvenku', 'b']),
        chyby('function f() { return Buffer.from(document.title); } page.evaluate(f);',
              ['jen_node', 'Buffer']),
        chyby('const f = () => process.env; ridic.executeScript(`return (${f})();`);',
              ['jen_node', 'process']),
        chyby('export const t = `(${() => process.argv})();`;', ['jen_node', 'process']),
        chyby('export const c = { pred: [() => process.exit(1), 1] };', ['jen_node', 'process']),
        chyby('function f() { return Buffer; } export const t = String(f);', ['jen_node', 'Buffer']),
        // What may be reassigned is not followed: its browser globals count as Node's.
        chyby('let f = () => document.title; page.evaluate(f);', ['jen_stranka', 'document']),
    ],
});
