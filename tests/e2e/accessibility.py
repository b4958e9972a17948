"""Reads the running program as a screen reader does, over the accessibility bus.

usage: accessibility.py watch
           prints one line for every object that gains the focus: "focus ROLE INDEX NAME"
       accessibility.py expect CHECK...
           waits, up to E2E_TIMEOUT seconds, until each check holds in turn:
             table ROWS COLUMNS          the main window's table has that shape
             rowheader ROW TEXT          the header of a row
             columnheader COLUMN TEXT    the header of a column
             cell ROW COLUMN TEXT        the text of a cell
             focused ROW COLUMN          the cell that has the focus
             element TEXT                an element of the main window with that name is shown
             list WINDOW TEXT,TEXT,...   the painted list of a window: its items in order
             month WINDOW                the painted table of a window is a month: its
                                         non-empty cells run from 1 to 28, 29, 30 or 31
             control WINDOW ROLE TEXT    a control of a window has that role and name
             cells WINDOW TEXT,TEXT,...  the painted table of a window: its cells row by row
Every check polls; none waits a fixed time.
"""
import os
import sys
import time

import pyatspi

TIMEOUT = float(os.environ.get('E2E_TIMEOUT', '90'))


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == 'DUTYLOOM':
            return app
    return None


def windows():
    app = application()
    if app is None:
        return []
    return [app.getChildAtIndex(i) for i in range(app.childCount)]


def window(prefix):
    for w in windows():
        if w is not None and (w.name or '').startswith(prefix):
            return w
    return None


def find(node, test, depth=0):
    if node is None or depth > 12:
        return None
    if test(node):
        return node
    for i in range(node.childCount):
        found = find(node.getChildAtIndex(i), test, depth + 1)
        if found is not None:
            return found
    return None


def main_table():
    return find(window('DUTYLOOM > '), lambda n: n.getRoleName() == 'table')


def painted(prefix, role):
    return find(window(prefix), lambda n: n.getRoleName() == role)


def table_check(rows, columns):
    t = main_table().queryTable()
    return t.nRows == int(rows) and t.nColumns == int(columns), (t.nRows, t.nColumns)


def row_header(row, text):
    name = main_table().queryTable().getRowHeader(int(row)).name
    return name == text, name


def column_header(column, text):
    name = main_table().queryTable().getColumnHeader(int(column)).name
    return name == text, name


def cell(row, column, text):
    name = main_table().queryTable().getAccessibleAt(int(row), int(column)).name
    return name == text, name


def focused(row, column):
    t = main_table().queryTable()
    at = []
    for r in range(t.nRows):
        for c in range(t.nColumns):
            if t.getAccessibleAt(r, c).getState().contains(pyatspi.STATE_FOCUSED):
                at.append((r, c))
    return at == [(int(row), int(column))], at


def element(text):
    node = find(window('DUTYLOOM > '), lambda n: n.name == text)
    shown = node is not None and node.getState().contains(pyatspi.STATE_VISIBLE)
    return shown, node


def list_items(prefix, texts):
    node = painted(prefix, 'list')
    t = node.queryTable()
    items = [t.getAccessibleAt(r, 0).name for r in range(t.nRows)]
    return items == texts.split(','), items


def month(prefix):
    node = painted(prefix, 'table')
    t = node.queryTable()
    texts = [t.getAccessibleAt(r, c).name for r in range(t.nRows) for c in range(t.nColumns)]
    shown = [x for x in texts if x]
    days = [str(d) for d in range(1, len(shown) + 1)]
    return t.nColumns == 7 and 28 <= len(shown) <= 31 and shown == days, shown


def cells(prefix, texts):
    t = painted(prefix, 'table').queryTable()
    shown = [t.getAccessibleAt(r, c).name for r in range(t.nRows) for c in range(t.nColumns)]
    return shown == texts.split(','), shown


def everything(node, depth=0):
    if node is None or depth > 12:
        return []
    found = [(node.getRoleName(), node.name)]
    for i in range(node.childCount):
        found += everything(node.getChildAtIndex(i), depth + 1)
    return found


def control(prefix, role, text):
    node = find(window(prefix), lambda n: n.getRoleName() == role and n.name == text)
    return node is not None, node if node is not None else everything(window(prefix))


CHECKS = {
    'table': (table_check, 2),
    'rowheader': (row_header, 2),
    'columnheader': (column_header, 2),
    'cell': (cell, 3),
    'focused': (focused, 2),
    'element': (element, 1),
    'list': (list_items, 2),
    'month': (month, 1),
    'control': (control, 3),
    'cells': (cells, 2),
}


def expect(args):
    while args:
        check, count = CHECKS[args[0]]
        given, args = args[1:1 + count], args[1 + count:]
        deadline = time.time() + TIMEOUT
        seen = None
        while True:
            try:
                ok, seen = check(*given)
            except Exception as error:  # the window or table is not there yet
                ok, seen = False, repr(error)
            if ok:
                break
            if time.time() > deadline:
                sys.exit('%s %s: not within %ss, seen %r' % (check.__name__, given, TIMEOUT, seen))
            time.sleep(0.1)


def watch():
    def on_focus(event):
        if not event.detail1:
            return
        source = event.source
        print('focus %s %d %s' % (source.getRoleName(), source.getIndexInParent(), source.name),
              flush=True)

    pyatspi.Registry.registerEventListener(on_focus, 'object:state-changed:focused')
    print('watching', flush=True)
    pyatspi.Registry.start()


if __name__ == '__main__':
    if sys.argv[1] == 'watch':
        watch()
    else:
        expect(sys.argv[2:])
