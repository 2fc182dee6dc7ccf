# What the accessibility tree holds, for the screen-reader test: run by Orca's own Python in the
# test's desktop, it answers a question a line on standard input with a JSON line on standard
# output. It follows the focus by the tree's own events, from before the browser starts, so that
# the test knows which object a key will reach, as Orca knows it, before it types.
#   {"co": "fokus"}             the focused object: its role, name, id, text, description,
#                               "cesta", its path in the tree, new for a new document's object,
#                               its document's path, whether that document is still loading,
#                               whether its window is the active one, and whether its caret moved
#                               before it first had the focus
#   {"co": "text", "id": ID}    the whole text of the element of that id, in the focused
#                               object's document, each child element's text in its place
#   {"co": "tabulka", "id": ID} the last table inside the element of that id, as a list of its
#                               rows, each a list of its cells' names (or their text, where a
#                               cell has no name), as the table interface gives them
import json
import sys

from gi.repository import GLib
import pyatspi

VLOZENY = '\ufffc'
posledni = {'fokus': None}
# The objects that have had the focus, and those whose caret moved before they first had it.
fokusovane = set()
kurzor_drive = set()


def pri_fokusu(udalost):
    if udalost.detail1 == 1:
        posledni['fokus'] = udalost.source
        fokusovane.add(cesta(udalost.source))


def pri_kurzoru(udalost):
    if cesta(udalost.source) not in fokusovane:
        kurzor_drive.add(cesta(udalost.source))


def atributy(objekt):
    vysledek = {}
    for atribut in objekt.getAttributes() or []:
        klic, _, hodnota = atribut.partition(':')
        vysledek[klic] = hodnota
    return vysledek


def cely_text(objekt):
    """The text of an object with each embedded child's text where the child stands."""
    try:
        text = objekt.queryText().getText(0, -1)
    except NotImplementedError:
        return ''.join(cely_text(dite) for dite in objekt if dite is not None)
    deti = iter([dite for dite in objekt if dite is not None])
    return ''.join(cely_text(next(deti)) if znak == VLOZENY else znak for znak in text)


def cesta(objekt):
    return f'{objekt.get_process_id()}{objekt.path}'


def dokument(objekt):
    while objekt is not None and objekt.getRole() not in (pyatspi.ROLE_DOCUMENT_WEB,
                                                          pyatspi.ROLE_DOCUMENT_FRAME):
        objekt = objekt.parent
    return objekt


def najdi(objekt, id_prvku):
    if atributy(objekt).get('id') == id_prvku:
        return objekt
    for dite in objekt:
        if dite is not None:
            nalez = najdi(dite, id_prvku)
            if nalez is not None:
                return nalez
    return None


def fokus():
    objekt = posledni['fokus']
    if objekt is None or not objekt.getState().contains(pyatspi.STATE_FOCUSED):
        return None
    try:
        text = objekt.queryText().getText(0, -1)
    except NotImplementedError:
        text = None
    doc = dokument(objekt)
    okno = objekt
    while okno.parent is not None and okno.getRole() != pyatspi.ROLE_FRAME:
        okno = okno.parent
    return {'role': objekt.getRoleName(), 'jmeno': objekt.name, 'id': atributy(objekt).get('id'),
            'text': text, 'popis': objekt.description, 'cesta': cesta(objekt),
            'dokument': None if doc is None else cesta(doc),
            'nacita_se': doc is not None and doc.getState().contains(pyatspi.STATE_BUSY),
            'kurzor_pred_fokusem': cesta(objekt) in kurzor_drive,
            'okno_aktivni': okno.getState().contains(pyatspi.STATE_ACTIVE)}


def text(id_prvku):
    objekt = posledni['fokus']
    doc = None if objekt is None else dokument(objekt)
    prvek = None if doc is None else najdi(doc, id_prvku)
    return None if prvek is None else cely_text(prvek)


def tabulky(objekt):
    if objekt.getRole() == pyatspi.ROLE_TABLE:
        yield objekt
    for dite in objekt:
        if dite is not None:
            yield from tabulky(dite)


def tabulka(id_prvku):
    objekt = posledni['fokus']
    doc = None if objekt is None else dokument(objekt)
    prvek = None if doc is None else najdi(doc, id_prvku)
    nalezene = [] if prvek is None else list(tabulky(prvek))
    if not nalezene:
        return None
    t = nalezene[-1].queryTable()
    return [[nazev_bunky(t.getAccessibleAt(r, s)) for s in range(t.nColumns)]
            for r in range(t.nRows)]


def nazev_bunky(bunka):
    return bunka.name or cely_text(bunka)


def odpovez(zdroj, podminka):
    radek = sys.stdin.readline()
    if radek == '':
        pyatspi.Registry.stop()
        return False
    try:
        dotaz = json.loads(radek)
        if dotaz['co'] == 'fokus':
            odpoved = fokus()
        elif dotaz['co'] == 'tabulka':
            odpoved = tabulka(dotaz['id'])
        else:
            odpoved = text(dotaz['id'])
    except Exception as chyba:
        # An object gone with its document, as at a reload, is no answer yet.
        odpoved = {'chyba': f'{type(chyba).__name__}: {chyba}'}
    print(json.dumps(odpoved), flush=True)
    return True


pyatspi.Registry.registerEventListener(pri_fokusu, 'object:state-changed:focused')
pyatspi.Registry.registerEventListener(pri_kurzoru, 'object:text-caret-moved')
GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP, odpovez)
print(json.dumps('ready'), flush=True)
pyatspi.Registry.start(gil=False)
