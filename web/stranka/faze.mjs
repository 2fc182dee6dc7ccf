// The console's phases as plain data: which phase each event leads to, and what each phase shows
// and takes. The console (konzole.mjs) moves between them by dalsi_faze alone, and applies a
// phase to its elements in one place.

// From each phase, the events it takes and the phase each leads to; any other event is a fault of
// the page's code. The events:
//   spusteni      a run starts;
//   bez_wasm      the engine has no WebAssembly, so that nothing can run;
//   konec_vstupu  the reply line ends the input, the program still running;
//   konec_behu    the run ends, or could not start;
//   odchod        the focus leaves the status line after a run.
export const prechody = {
    nacitani: { spusteni: 'bezi', bez_wasm: 'bez_wasm', konec_behu: 'skoncil' },
    bez_wasm: {},
    bezi: { konec_vstupu: 'vstup_ukoncen', konec_behu: 'skoncil' },
    vstup_ukoncen: { konec_behu: 'skoncil' },
    skoncil: { odchod: 'opusteny', spusteni: 'bezi' },
    opusteny: { spusteni: 'bezi' },
};

export function dalsi_faze(faze, udalost) {
    const dalsi = prechody[faze]?.[udalost];
    if (dalsi === undefined) {
        throw new Error(`the console's phase ${faze} takes no event ${udalost}`);
    }
    return dalsi;
}

// What each phase shows and takes:
//   konzole  whether the console and its buttons show (else the note that the engine cannot run
//            the program);
//   pole     the reply field with its label: 'zapnuto' takes input; 'jen_cteni' is read-only;
//            'vypnuto' is disabled and hidden, from a screen reader too, so that browse mode
//            meets no label of a dead field;
//   konec_vstupu  "Konec vstupu": 'zapnuto', 'necinne' (shown but inert) or 'skryto';
//   znovu    whether "Spustit znovu" shows;
//   stav     the status line's text; null: the run's own, which its end gives;
//   fokus    whether the status line takes the focus as the phase begins (and may take it only
//            while it holds it).
// Loading and running differ by their status alone: a line may be typed ahead while the module
// loads. Once the input has ended, the field and the button stay enabled, read-only and inert, so
// that the focus is not lost to the page before the run's end moves it to the status line. Ended
// and left differ by whether the status line may take the focus.
export const vzhled = {
    nacitani: {
        konzole: true, pole: 'zapnuto', konec_vstupu: 'zapnuto', znovu: false,
        stav: 'Nacitam program...', fokus: false,
    },
    bez_wasm: {
        konzole: false, pole: 'vypnuto', konec_vstupu: 'skryto', znovu: false,
        stav: 'Nacitam program...', fokus: false,
    },
    bezi: {
        konzole: true, pole: 'zapnuto', konec_vstupu: 'zapnuto', znovu: false,
        stav: 'Program bezi.', fokus: false,
    },
    vstup_ukoncen: {
        konzole: true, pole: 'jen_cteni', konec_vstupu: 'necinne', znovu: false,
        stav: 'Program bezi.', fokus: false,
    },
    skoncil: {
        konzole: true, pole: 'vypnuto', konec_vstupu: 'skryto', znovu: true, stav: null,
        fokus: true,
    },
    opusteny: {
        konzole: true, pole: 'vypnuto', konec_vstupu: 'skryto', znovu: true, stav: null,
        fokus: false,
    },
};
