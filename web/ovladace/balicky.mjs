// The npm packages of the tests, the benchmark and the linter, from the node_modules folder named
// by --modules or NAHODNE_POLE_NODE_MODULES (ctest sets it to the build tree's), else from beside
// web/.
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// A package that is not installed: the tests are skipped with this, not failed.
export class Chybi_balicek extends Error {}

export function nacti_balicek(jmeno, moduly = process.env.NAHODNE_POLE_NODE_MODULES) {
    // ESM ignores NODE_PATH: resolve from the folder that holds node_modules.
    const odkud = moduly ? path.join(path.resolve(moduly), '..', 'x.cjs')
        : fileURLToPath(new URL('../x.cjs', import.meta.url));
    const pozadavek = createRequire(odkud);
    try {
        return pozadavek(jmeno);
    } catch (chyba) {
        if (chyba.code !== 'MODULE_NOT_FOUND') {
            throw chyba;
        }
        const kde = moduly ? path.resolve(moduly) : path.join(path.dirname(odkud), 'node_modules');
        throw new Chybi_balicek(`${jmeno} is not installed in ${kde} (npm ci beside a copy of `
                                + 'web/package.json and web/package-lock.json installs it; '
                                + 'ctest runs it as web_npm)');
    }
}
