// The words the tests expect of the program and of its page, written here once, apart from the
// page's code: a misspelt text of the page fails a test instead of passing for the right one.

// The program's own lines.
export const vyzva_poctu = 'Zadej pocet prvku!';
export const vyzva_mezi = 'Zadej dolni a horni mez!';
export const hlavicka = 'Neserazene Serazene';
export const stav_konce = (kod) => `Program skoncil se stavem ${kod}.`;

// The page's own: its status line, and the reply field's name before any prompt.
export const nacitani = 'Nacitam program...';
export const bezi = 'Program bezi.';
export const bez_vyzvy = 'Vase odpoved';
export const selhani = (zprava) => `Beh programu selhal: ${zprava}`;

// A text inside a pattern, matching itself alone; and the pattern of a text with a value, such
// as a status with its number, that matches it with any value of the pattern `cast`.
export const unik = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
export const vzor = (s_hodnotou, cast) => s_hodnotou('\0').split('\0').map(unik).join(cast);

// The page's other words, each as a reader meets it (white space as one space): its title and
// heading, the intro, the notes without JavaScript or WebAssembly, the buttons, and the names
// of the log and of the error box.
export const jazyk = 'cs';
export const titulek = 'nahodne_pole';
export const uvod = [
    'Program vyplni pole nahodnymi cisly z rozsahu, ktery zadate, a vypise je vedle kopie serazene '
    + 'od nejvetsiho. Nejdriv se zepta na pocet prvku, cele cislo od 1 do 100, pak na dolni a horni '
    + 'mez, cela cisla, dolni mensi nez horni; na jinou odpoved se zepta znovu. Odpovedi piste na '
    + 'radek pod vyzvou a posilejte klavesou Enter. Ctrl+D na prazdnem radku nebo tlacitko Konec '
    + 'vstupu ukonci vstup.',
    'Dve spusteni v teze sekunde daji stejna cisla. Rozsah sirsi nez 2147483648 hodnot da jen svych '
    + 'nejnizsich 2147483648.',
];
export const bez_javascriptu = 'Program bezi v prohlizeci a potrebuje zapnuty JavaScript.';
export const bez_wasm = [
    'Tento prohlizec neumi program spustit: nema WebAssembly, nebo ho ma vypnute.',
    'Otevrete stranku v prohlizeci Chrome, Edge, Firefox nebo Safari z roku 2022 nebo novejsim, se '
    + 'zapnutym WebAssembly.',
];
export const konec_vstupu = 'Konec vstupu';
export const znovu = 'Spustit znovu';
export const vystup = 'Vystup programu';
export const chyby = 'Chybovy vystup programu';
