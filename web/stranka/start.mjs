// The page's start: the module compiles as soon as the script runs, in the page's head, while the
// rest of the page is read; the console starts once the page is there.
import { nova_konzole, spust_konzoli } from './konzole.mjs';
import { ma_wasm, modul_z_base64 } from './modul.mjs';

export function spust_stranku() {
    const modul = ma_wasm() ? modul_z_base64(document.getElementById('modul').textContent.trim())
        : null;
    document.addEventListener('DOMContentLoaded', () => spust_konzoli(nova_konzole(), modul));
}
