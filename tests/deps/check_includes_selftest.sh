#!/usr/bin/env bash
# The include check finds each kind of broken rule in a small tree (fixture/), and nothing that
# the rules allow; without the table of public headers it refuses to pass.
set -u
here=$(cd "$(dirname "$0")" && pwd)
out=$(bash "$here/check_includes.sh" "$here/fixture")
rc=$?
found=$(cut -d: -f1-2 <<<"$out" | sort)
expected=$(printf '%s\n' engine/runtime/Bad.h:2 game/core/Bad.h:2 game/player/Bad.cpp:1 game/player/Bad.cpp:2 \
  game/player/Bad.cpp:3 render/Bad.cpp:1 | sort)
status=0
if [ $rc -ne 1 ]; then echo "the check exited $rc on a tree with broken rules, not 1"; status=1; fi
if [ "$found" != "$expected" ]; then
  echo "the check reported:"; echo "$out"; echo "expected broken includes at:"; echo "$expected"; status=1
fi
empty=$(mktemp -d)
mkdir -p "$empty/docs" && echo "# no table" >"$empty/docs/architecture.md"
bash "$here/check_includes.sh" "$empty" >/dev/null
if [ $? -ne 2 ]; then echo "the check passed without a table of public headers"; status=1; fi
rm -rf "$empty"
exit $status
