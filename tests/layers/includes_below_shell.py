"""Fails when a file of the named folders reaches a header of shell/, directly or through the
headers it includes, since only the shell and main() may know the App and the main window.

usage: includes_below_shell.py SRC_DIR FOLDER...
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def includes(src, path):
    with open(os.path.join(src, path), encoding='utf-8', errors='replace') as f:
        return [name for name in INCLUDE.findall(f.read())
                if os.path.exists(os.path.join(src, name))]


def chain_to_shell(src, start):
    """The include chain from start to the first shell/ header it reaches, or None."""
    seen = {start}
    queue = [[start]]
    while queue:
        chain = queue.pop(0)
        for name in includes(src, chain[-1]):
            if name.startswith('shell/'):
                return chain + [name]
            if name not in seen:
                seen.add(name)
                queue.append(chain + [name])
    return None


def main():
    src, folders = sys.argv[1], sys.argv[2:]
    if not folders or not all(os.path.isdir(os.path.join(src, f)) for f in folders):
        print('no such folder among: ' + ' '.join(folders))
        return 1
    faults = []
    for folder in folders:
        for name in sorted(os.listdir(os.path.join(src, folder))):
            if not name.endswith(('.h', '.cpp')):
                continue
            chain = chain_to_shell(src, folder + '/' + name)
            if chain:
                faults.append(' -> '.join(chain))
    for fault in faults:
        print('includes shell/: ' + fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
