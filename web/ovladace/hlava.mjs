// A script put into a copy of a page, to run before anything of the page's own: the tests'
// recorder and planted faults, the benchmark's marks.

// The page with `skript` run first in its head, right after the charset, which must come within the
// first 1024 bytes; null when the page has no head.
export function do_hlavy(stranka, skript) {
    const hlava = /<head>\s*(<meta charset="utf-8">\s*)?/i.exec(stranka);
    if (hlava === null) {
        return null;
    }
    const konec = hlava.index + hlava[0].length;
    return `${stranka.slice(0, konec)}<script>\n${skript}\n</script>\n${stranka.slice(konec)}`;
}
