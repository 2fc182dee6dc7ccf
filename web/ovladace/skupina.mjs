// A program started in a process group of its own, and the end of that group: asked (SIGTERM),
// then, where its program has not ended within a while, made to (SIGKILL). A group, so that ending
// it ends whatever the program started too: an X server, a browser's own processes.
import { spawn } from 'node:child_process';

// The child process of `program`, the leader of its group; `volby` as spawn's.
export function spust_ve_skupine(program, argumenty, volby = {}) {
    return spawn(program, argumenty, { ...volby, detached: true });
}

// Whether the group's program has started and not yet ended.
export const bezi = (proces) => proces.pid !== undefined && proces.exitCode === null
    && proces.signalCode === null;

function posli_skupine(proces, signal) {
    try {
        process.kill(-proces.pid, signal);
    } catch {
        // Already gone.
    }
}

// Yields once the program has ended, or `ms` after the group was made to end. Only a group whose
// program still runs is signalled: once it has ended, its id may be another's.
export async function ukonci_skupinu(proces, ms = 3000) {
    const konec = new Promise((hotovo) => {
        proces.once('exit', hotovo);
        if (!bezi(proces)) {
            hotovo();
        }
    });
    for (const signal of ['SIGTERM', 'SIGKILL']) {
        if (!bezi(proces)) {
            return;
        }
        posli_skupine(proces, signal);
        let casovac;
        await Promise.race([konec, new Promise((hotovo) => {
            casovac = setTimeout(hotovo, ms);
        })]);
        clearTimeout(casovac);
    }
}
