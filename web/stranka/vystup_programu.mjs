// The program's own lines, as it writes them: its prompts, and the report's header and rows
// ("%3d \t %3d"), each row in five groups, the second and the fourth its cells. The log lays the
// report out as a table by them, and the announcer tells the report apart by them.

export const vyzvy = ['Zadej pocet prvku!', 'Zadej dolni a horni mez!'];
export const hlavicka = 'Neserazene Serazene';
export const hlavicka_zpravy = new RegExp(`^()(${hlavicka.replace(' ', ')( )(')})(\n)$`);
export const radek_zpravy = /^( *)(-?\d+)( \t *)(-?\d+)(\n)$/;
