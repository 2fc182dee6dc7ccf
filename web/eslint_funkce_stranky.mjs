// ESLint's rule for the Node scripts that hand functions to a page: such a function is sent as its
// source text and runs there alone, so it may use the browser's globals and none of Node's, nor
// any name of the script around it; the rest of the script may use Node's globals and none of the
// browser's alone. The file's globals must hold both, so that no-undef reports only what neither
// has.
//
// A function runs in the page where it is (or names, through a constant or a declaration):
//   an argument of a call named in `volani` (page.evaluate(fn), s.vyhodnot(fn, ...), cekej(s, fn));
//   turned into text: String(fn), or ${fn} in a template, as a script for the page is written;
//   the first element of an array that is the value of a property named in `vlastnosti`
//   (a case's `pred: [fn, ...arguments]`).
// Options: { stranka: [names], node: [names], volani: [names], vlastnosti: [names] }.

const je_funkce = (uzel) => uzel?.type === 'ArrowFunctionExpression'
    || uzel?.type === 'FunctionExpression' || uzel?.type === 'FunctionDeclaration';

// The function that `uzel` is or names, or null.
function funkce_uzlu(uzel, zdroj) {
    if (je_funkce(uzel)) {
        return uzel;
    }
    if (uzel?.type !== 'Identifier') {
        return null;
    }
    const odkaz = zdroj.getScope(uzel).references.find((r) => r.identifier === uzel);
    const definice = odkaz?.resolved?.defs ?? [];
    if (definice.length !== 1) {
        return null;
    }
    const [d] = definice;
    if (d.type === 'FunctionName') {
        return d.node;
    }
    if (d.type === 'Variable' && d.parent.kind === 'const' && je_funkce(d.node.init)) {
        return d.node.init;
    }
    return null;
}

const jmeno_volani = (volani) => (volani.callee.type === 'Identifier' ? volani.callee.name
    : volani.callee.type === 'MemberExpression' && !volani.callee.computed
        ? volani.callee.property.name : null);

const pravidlo = {
    meta: {
        type: 'problem',
        docs: { description: 'globals and names of the right side in functions run in a page' },
        schema: false,
        messages: {
            jen_node: "'{{jmeno}}' is Node's, not the page's, in a function that runs in the page",
            jen_stranka: "'{{jmeno}}' is the page's, not Node's, outside a function run in it",
            zvenku: "'{{jmeno}}' is not in the page: it is defined outside this function, which "
                + 'runs there alone',
        },
    },
    create(kontext) {
        const volby = kontext.options[0] ?? {};
        const stranka = new Set(volby.stranka ?? []);
        const node = new Set(volby.node ?? []);
        const volani = new Set(volby.volani ?? []);
        const vlastnosti = new Set(volby.vlastnosti ?? []);
        const zdroj = kontext.sourceCode;
        const funkce = new Set();
        const oznac = (uzel) => {
            const f = funkce_uzlu(uzel, zdroj);
            if (f !== null) {
                funkce.add(f);
            }
        };
        // The function of the page that a scope lies in, or null.
        const ve_strance = (rozsah) => {
            for (let r = rozsah; r !== null; r = r.upper) {
                if (funkce.has(r.block)) {
                    return r.block;
                }
            }
            return null;
        };
        const nahlas = (odkaz, zprava) => kontext.report({
            node: odkaz.identifier, messageId: zprava, data: { jmeno: odkaz.identifier.name },
        });
        return {
            CallExpression(uzel) {
                const jmeno = jmeno_volani(uzel);
                const na_text = jmeno === 'String' && uzel.callee.type === 'Identifier';
                if (volani.has(jmeno) || na_text) {
                    uzel.arguments.forEach(oznac);
                }
            },
            TemplateLiteral(uzel) {
                uzel.expressions.forEach(oznac);
            },
            Property(uzel) {
                const klic = uzel.key.type === 'Identifier' ? uzel.key.name : uzel.key.value;
                if (vlastnosti.has(klic) && uzel.value.type === 'ArrayExpression') {
                    oznac(uzel.value.elements[0]);
                }
            },
            'Program:exit'() {
                const hotove = new Set();
                for (const f of funkce) {
                    for (const odkaz of zdroj.scopeManager.acquire(f).through) {
                        const v = odkaz.resolved;
                        if (v === null || hotove.has(odkaz)) {
                            continue; // no-undef's
                        }
                        hotove.add(odkaz);
                        if (v.scope.type === 'global' && v.defs.length === 0) {
                            if (!stranka.has(v.name)) {
                                nahlas(odkaz, 'jen_node');
                            }
                        } else if (!v.defs.some((d) => d.node === f)) {
                            nahlas(odkaz, 'zvenku');
                        }
                    }
                }
                for (const v of zdroj.scopeManager.globalScope.variables) {
                    if (v.defs.length > 0 || node.has(v.name)) {
                        continue;
                    }
                    for (const odkaz of v.references) {
                        if (ve_strance(odkaz.from) === null) {
                            nahlas(odkaz, 'jen_stranka');
                        }
                    }
                }
            },
        };
    },
};

export default { meta: { name: 'nahodne_pole' }, rules: { 'funkce-stranky': pravidlo } };
