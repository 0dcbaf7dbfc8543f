#!/usr/bin/env bash
# The include rules of docs/architecture.md, checked on every quoted include of the source
# folders (engine/, render/, game/, app/):
#   engine/ includes no game/, render/ or app/; render/ includes no game/ or app/;
#   game/ includes no render/ or app/; game/core includes only engine/ and game/core;
#   a subsystem folder (game/<name>/) includes of another subsystem only the public headers that
#   docs/architecture.md lists for it ("all" opens a whole folder), and no top-level game file.
# Usage: check_includes.sh [ROOT]   (ROOT holds docs/ and the source folders; default: .)
# Prints one line per broken rule and exits 1 when there is any.
set -u
root=${1:-.}
cd "$root" || exit 2
doc=docs/architecture.md
[ -f "$doc" ] || { echo "$doc: missing"; exit 2; }

# The public headers per subsystem, from the table rows "| `game/<name>` | `A.h`, `B.h` |".
declare -A public=()
while IFS= read -r row; do
  folder=$(sed -n 's/^|[[:space:]]*`\(game\/[A-Za-z0-9_]*\)`[[:space:]]*|.*/\1/p' <<<"$row")
  [ -n "$folder" ] || continue
  cell=$(cut -d'|' -f3 <<<"$row")
  if [[ $cell =~ ^[[:space:]]*all([[:space:]]|$) ]]; then
    public[$folder]='*'
  else
    public[$folder]=" $(grep -oE '`[A-Za-z0-9_]+\.h`' <<<"$cell" | tr -d '`' | tr '\n' ' ')"
  fi
done <"$doc"
if [ ${#public[@]} -eq 0 ]; then
  echo "$doc: no table of public headers (rows like | \`game/player\` | \`PlayerInteraction.h\` |)"
  exit 2
fi

broken=0
say() {
  echo "$1: includes \"$2\": $3"
  broken=1
}

while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  [[ $rest =~ \"([^\"]*)\" ]] || continue
  inc=${BASH_REMATCH[1]}
  where="$file:$line"
  case "$file" in
    engine/*)
      case "$inc" in game/* | render/* | app/*) say "$where" "$inc" "engine/ knows neither the game, the renderer nor the app" ;; esac ;;
    render/*)
      case "$inc" in game/* | app/*) say "$where" "$inc" "render/ draws engine data and includes no game/ or app/" ;; esac ;;
    game/*)
      case "$inc" in
        render/* | app/*) say "$where" "$inc" "game/ includes no render/ or app/"; continue ;;
      esac
      [[ $file == game/*/* ]] || continue  # Game.cpp, StartOrder.cpp: the top of the game
      own=${file#game/}
      own=game/${own%%/*}
      if [ "$own" = game/core ]; then
        case "$inc" in engine/* | game/core/*) ;; *) say "$where" "$inc" "game/core includes only engine/ and game/core" ;; esac
        continue
      fi
      case "$inc" in
        game/*/*)
          other=${inc#game/}
          other=game/${other%%/*}
          [ "$other" = "$own" ] && continue
          header=${inc#"$other"/}
          list=${public[$other]-}
          if [ "$list" != '*' ] && [[ $list != *" $header "* ]]; then
            say "$where" "$inc" "not a public header of $other (docs/architecture.md lists them)"
          fi ;;
        game/*) say "$where" "$inc" "a subsystem includes no top-level game file" ;;
      esac ;;
  esac
done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' engine render game app 2>/dev/null)

exit $broken
