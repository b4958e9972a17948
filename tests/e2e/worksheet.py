"""Writes a worksheet file of the current layout for the end-to-end tests, byte by byte.

usage: worksheet.py PATH FIELD_SIZE WEEKS START_DATE START_WEEKDAY NAME[=CELL,CELL,...] ...
A name starting with "~" is a label row. Cells not given are blank.
"""
import sys


def pad(text, size):
    return text[:size] + b' ' * (size - len(text[:size]))


path, field_size, weeks, start, weekday = sys.argv[1:6]
names = sys.argv[6:]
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
    body += (b'L' if label else b'\x07') + pad(name.encode(), 11) + b' '
    given = [c.encode() for c in cells.split(',')] if cells else []
    blank = b'~' * 11 if label else b' ' * 11
    row = b''.join(blank if label else pad(c, 11) for c in given)
    row += blank * (days - len(given))
    rows.append(row)
body += pad(b'', 80) + b'\0' + pad(b'', 80) + b'\0'
body += (pad(b'', 11) + b'\0') * 10
body += b''.join(rows)
with open(path, 'wb') as f:
    f.write(body)
