#!/bin/bash
# What orvia_skin.dll offers and needs, read from its PE headers:
#   check_dll_exports.sh <objdump> <orvia_skin.dll>
# It must export exactly OrviaCreateSkin, OrviaFreeSkin and OrviaSkinVersion
# by their plain names, import only DLLs of the system (no MinGW runtime
# DLL), and reach gdiplus.dll by name at run time rather than import it.
set -uo pipefail
objdump="$1"
dll="$2"
dump="$("$objdump" -p "$dll")" || { echo "FAILED: cannot read $dll"; exit 1; }
status=0

exports="$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$dump" | sed -n 's/^\s*\[ *[0-9]*\] \(.*\)$/\1/p' | sort | tr '\n' ' ')"
expected="OrviaCreateSkin OrviaFreeSkin OrviaSkinVersion "
if [ "$exports" != "$expected" ]; then
  echo "FAILED: exports are '$exports', expected '$expected'"
  status=1
fi

# The libraries of the system this DLL may use.
allowed=" kernel32.dll user32.dll gdi32.dll ole32.dll oleaut32.dll oleacc.dll shell32.dll msimg32.dll msvcrt.dll advapi32.dll "
imports="$(sed -n 's/^\s*DLL Name: //p' <<<"$dump" | tr 'A-Z' 'a-z')"
for name in $imports; do
  case "$name" in
    libgcc*|libstdc++*|libwinpthread*|mingw*) echo "FAILED: imports the MinGW runtime DLL $name"; status=1 ;;
    gdiplus.dll) echo "FAILED: imports gdiplus.dll instead of loading it by name"; status=1 ;;
    *) [[ "$allowed" == *" $name "* ]] || { echo "FAILED: imports $name, which is not a system DLL"; status=1; } ;;
  esac
done
[ -n "$imports" ] || { echo "FAILED: no import table found"; status=1; }

[ $status -eq 0 ] && echo "exports: $exports; imports: $(echo $imports)"
exit $status
