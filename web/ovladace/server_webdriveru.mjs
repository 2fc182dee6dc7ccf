// A WebDriver server (WebKitGTK's or WPE's): a process group of its own on a free port, ready when
// its /status says so, and ended with whatever it started.
import { mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { Zaseknuti, spi } from './lhuty.mjs';
import { prikaz_serveru } from './motory.mjs';
import { bezi, spust_ve_skupine, ukonci_skupinu } from './skupina.mjs';

function volny_port() {
    return new Promise((hotovo, selhani) => {
        const server = createServer();
        server.on('error', selhani);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => hotovo(port));
        });
    });
}

async function server_pripraven(adresa) {
    try {
        const odpoved = await fetch(`${adresa}/status`, { signal: AbortSignal.timeout(1000) });
        return (await odpoved.json()).value?.ready === true;
    } catch {
        return false; // not listening yet
    }
}

async function cekej_na_server(server, cesta, ms = 60000) {
    const konec = Date.now() + ms;
    while (server.bezi) {
        if (await server_pripraven(server.adresa)) {
            return;
        }
        if (Date.now() >= konec) {
            throw new Zaseknuti(`${cesta}: not ready in ${ms / 1000} s`);
        }
        await spi(100);
    }
    throw new Error(`${cesta} exited: ${server.vypis.trim()}`);
}

// Ends the server and its browser (asked, after 5 s made to), and removes its X authority.
export async function ukonci_server(server) {
    await ukonci_skupinu(server.proces, 5000);
    if (server.xauth !== null) {
        rmSync(server.xauth, { recursive: true, force: true });
    }
}

// Yields the server of the engine `druh` from its program `cesta` once it is ready, as { adresa,
// bezi, vypis (the end of its error output), proces, xauth }; ukonci_server ends it.
export async function spust_server(druh, cesta) {
    const port = await volny_port();
    const xauth = druh === 'webkitgtk'
        ? mkdtempSync(path.join(tmpdir(), 'nahodne_pole-xvfb-')) : null;
    const [program, ...argumenty] = prikaz_serveru(druh, cesta, port, xauth);
    const proces = spust_ve_skupine(program, argumenty, { stdio: ['ignore', 'ignore', 'pipe'] });
    const server = { adresa: `http://127.0.0.1:${port}`, bezi: true, vypis: '', proces, xauth };
    proces.stderr.on('data', (d) => {
        server.vypis = (server.vypis + d).slice(-2000);
    });
    // A program that cannot start gives an error and no exit.
    proces.on('exit', () => {
        server.bezi = false;
    });
    proces.on('error', (chyba) => {
        server.vypis += chyba.message;
        server.bezi = bezi(proces);
    });
    try {
        await cekej_na_server(server, cesta);
    } catch (chyba) {
        await ukonci_server(server);
        throw chyba;
    }
    return server;
}
