"""Writes a worksheet file of the current layout for the end-to-end tests, byte by byte.

usage: worksheet.py [--footer1=TEXT] [--macro=LETTER:TEXT ...]
                    PATH FIELD_SIZE WEEKS START_DATE START_WEEKDAY NAME[=CELL,CELL,...] ...
A name starting with "~" is a label row. Cells not given are blank. Names and cells are written
in Windows-1252. --macro=I:NIGHT puts NIGHT
into the macro of Ctrl+I.
"""
import sys


def pad(text, size):
    return text[:size] + b' ' * (size - len(text[:size]))


options = [a for a in sys.argv[1:] if a.startswith('--')]
args = [a for a in sys.argv[1:] if not a.startswith('--')]
footer1 = b''
macros = [b''] * 10
for option in options:
    key, _, value = option.partition('=')
    if key == '--footer1':
        footer1 = value.encode()
    elif key == '--macro':
        letter, _, text = value.partition(':')
        macros[ord(letter.upper()) - ord('A')] = text.encode()
    else:
        sys.exit('unknown option ' + key)
path, field_size, weeks, start, weekday = args[0:5]
names = args[5:]
days = 7 * int(weeks)
header = bytearray(b' ' * 128)
header[0:5] = b'5.07\0'
header[6:17] = start.encode()
header[17] = 0
header[18:19] = weekday.encode()
header[19:30] = start.encode()
header[30] = 0
header[31:32] = field_size.encode()
header[32:92] = pad(b'', 60)
header[92] = 0
header[93:96] = b'%2d\0' % int(weeks)
header[96:100] = b'%3d\0' % len(names)

body = bytes(header)
rows = []
for entry in names:
    name, _, cells = entry.partition('=')
    label = name.startswith('~')
    name = name.lstrip('~')
    body += (b'L' if label else b'\x07') + pad(name.encode('cp1252'), 11) + b' '
    given = [c.encode('cp1252') for c in cells.split(',')] if cells else []
    blank = b'~' * 11 if label else b' ' * 11
    row = b''.join(blank if label else pad(c, 11) for c in given)
    row += blank * (days - len(given))
    rows.append(row)
body += pad(footer1, 80) + b'\0' + pad(b'', 80) + b'\0'
body += b''.join(pad(m, 11) + b'\0' for m in macros)
body += b''.join(rows)
with open(path, 'wb') as f:
    f.write(body)
