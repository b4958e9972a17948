#!/bin/bash
# Assembles the distribution that setup installs from, out of any build's bin/ directory: the
# two programs and an installation script, SETUP.inf, that lists every other file of the tree.
#   tools/assemble_dist.sh BIN_DIR OUT_DIR
set -euo pipefail
[ $# = 2 ] || { echo "usage: $0 BIN_DIR OUT_DIR" >&2; exit 2; }
bin=$1 out=$2
for program in setup dutyloom; do
  [ -x "$bin/$program" ] || { echo "$0: no program $bin/$program" >&2; exit 1; }
done
rm -rf "$out"
mkdir -p "$out"
cp -p "$bin/setup" "$bin/dutyloom" "$out/"
# The scheduler's icon, its windows' class, its worksheets' type and its command name travel beside it, where setup looks for them.
hints=$(cd "$(dirname "$0")/../src/resources/setup/desktop" && pwd)
mkdir -p "$out/desktop"
cp -p "$hints/dutyloom.svg" "$hints/dutyloom.png" "$hints/dutyloom.wmclass" \
  "$hints/dutyloom.mime.xml" "$hints/dutyloom.command" "$out/desktop/"

# Every file of the tree but the installer and its script, in a stable order.
files=()
while IFS= read -r -d '' file; do
  case "$file" in setup | SETUP.inf) continue ;; esac
  files+=("$file")
done < <(cd "$out" && find . -type f -printf '%P\0' | LC_ALL=C sort -z)

# The script's counts have three digits, and setup refuses a count that is not its entries'.
if [ "${#files[@]}" -gt 999 ]; then
  echo "$0: ${#files[@]} files, more than the 999 a script lists" >&2
  exit 1
fi

{
  printf '[PROGRAM]\n'
  printf 'progdesc=Duty Roster Scheduler\n'
  printf '\n[DEFAULTS]\n'
  printf 'dirfold=~/dutyloom\n'
  printf 'group=DUTYLOOM\n'
  printf 'no_items=1\n'
  printf '0=dutyloom,Duty Roster Scheduler\n'
  printf '\n[FILES]\n'
  printf 'no_files=%d\n' "${#files[@]}"
  for k in "${!files[@]}"; do printf '%d=%s\n' "$k" "${files[$k]}"; done
} >"$out/SETUP.inf"
echo "distribution in $out"
