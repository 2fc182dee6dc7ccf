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
