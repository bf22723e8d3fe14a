#!/bin/sh
# Rebuilds a board's news display and publishes it only when every step succeeded.
#
# Usage: nightly-news.sh [--allow-warnings] [--allow-empty] [--pictures=DIR] [--codepage=N]
#                        [--ignore=NAMES] [BOARD_DIR]
#
# Copies Vornel.Ctl and Vornel.Txt (in any letter case) from BOARD_DIR (default: the
# current directory) into a fresh staging directory, runs vornel-check and then vornel
# there, and only when both succeed replaces the board's Vornel.Mec in one rename,
# keeping its permissions. Whatever fails, the old display stays as it was; a display
# that the user running the job could not write (frozen with chmod a-w) is refused,
# as vornel refuses it, and so is a display of no items in place of one with items
# (an emptied Vornel.Txt) unless --allow-empty is given. Every message names the files
# on the board, never the staged copies, which are gone by the time anyone reads the
# log. Each run starts with a line of the time (UTC) and the board and ends with its
# outcome; the programs' CR LF lines are passed on as LF lines.
#
# With --codepage=N, every run of vornel-check reads and fixes the text in code page N
# (as its --codepage=N does), and the command that the job suggests when
# vornel-check --fix would change a file carries it; without it, VORNEL_CODEPAGE
# reaches vornel-check as it would from any shell, and the suggested command carries
# it as --codepage. Set either in a cron job, whose environment is not your shell's.
#
# With --pictures=DIR, once the display is installed, vornel-check --pictures=DIR
# writes each page as DIR/page-NN.ans, and where ansilove is on PATH each is also
# drawn as DIR/page-NN.png beside it (ansilove -S), the PNGs of pages that are gone
# removed; no other file in DIR is touched. A failure there never undoes the
# publishing: it is said in the log and ends the job with status 4.
#
# With --ignore=NAME[,NAME...], given once or more, every vornel-check run of the job
# leaves out the findings of those kinds (the names in brackets at the end of each
# finding), so that they no longer stop the job.
#
# Exit status: 0 the new display is installed; otherwise the failed step's own:
#   1  vornel-check found warnings (and --allow-warnings was not given), or the news
#      holds no items where the display has some (and --allow-empty was not given)
#   2  a file is missing or cannot be read or copied, vornel-check reported an error
#      (one about a line of a file too), or a wrong command line
#   3  the new display could not be installed in BOARD_DIR (the directory is not
#      writable, say), or the display there is read-only
#   4  the new display is installed, but the pictures (--pictures) could not all be
#      written or drawn
#   127  vornel or vornel-check is not on PATH
#   any other: vornel's or vornel-check's own exit status
set -eu

me=nightly-news
usage="usage: nightly-news.sh [--allow-warnings] [--allow-empty] [--pictures=DIR] [--codepage=N] [--ignore=NAMES] [BOARD_DIR]"

say() { printf '%s: %s\n' "$me" "$*"; }
fail() {
  status=$1
  shift
  printf '%s: %s\n' "$me" "$*" >&2
  exit "$status"
}

# Options may come before or after BOARD_DIR; after "--" everything is BOARD_DIR. A
# wrong command line is reported after the run's first line, so that the log shows
# when it happened.
allow_warnings=no
allow_empty=no
pictures=
codepage=
ignore=
options_ended=no
board=.
boards=0
wrong=
for argument; do
  if [ "$options_ended" = no ]; then
    case $argument in
      --)
        options_ended=yes
        continue
        ;;
      --allow-warnings)
        allow_warnings=yes
        continue
        ;;
      --allow-empty)
        allow_empty=yes
        continue
        ;;
      --pictures=?*)
        pictures=${argument#--pictures=}
        continue
        ;;
      --pictures | --pictures=)
        [ -n "$wrong" ] || wrong="--pictures needs a directory, as --pictures=DIR; $usage"
        continue
        ;;
      --codepage=?*)
        codepage=${argument#--codepage=}
        continue
        ;;
      --codepage | --codepage=)
        [ -n "$wrong" ] || wrong="--codepage needs a code page, as --codepage=866; $usage"
        continue
        ;;
      --ignore=?*)
        ignore=$ignore${ignore:+,}${argument#--ignore=}
        continue
        ;;
      --ignore | --ignore=)
        [ -n "$wrong" ] || wrong="--ignore needs the names of findings, as --ignore=NAME; $usage"
        continue
        ;;
      --help)
        [ -z "$wrong" ] || continue
        printf '%s\n' "$usage" \
          "Builds the news display of BOARD_DIR (default: the current directory) with vornel" \
          "in a staging directory and installs Vornel.Mec only when the run succeeded." \
          "  --allow-warnings  build even when vornel-check reports warnings" \
          "  --allow-empty     replace a display of news items with one of none" \
          "  --pictures=DIR    then write each page to DIR as page-NN.ans, and as" \
          "                    page-NN.png where ansilove is on PATH" \
          "  --codepage=N      check and suggest the fix in code page N (else" \
          "                    VORNEL_CODEPAGE, else 437)" \
          "  --ignore=NAMES    leave out the findings of these kinds in every check"
        exit 0
        ;;
      -?*)
        [ -n "$wrong" ] || wrong="unknown option '$argument'; $usage"
        continue
        ;;
    esac
  fi
  board=$argument
  boards=$((boards + 1))
done
[ "$boards" -le 1 ] || [ -n "$wrong" ] || wrong="more than one BOARD_DIR; $usage"
case $board in
  -*) board=./$board ;;  # keeps a name such as "-news" from reading as an option
esac

# Messages name the board by its absolute path, as vornel names its files; CDPATH
# would make cd look elsewhere and print where it went.
unset CDPATH
entered=yes
absolute=$(cd "$board" 2>/dev/null && pwd) || {
  absolute=$board
  entered=no
}
# A log of many nights is told apart by this line.
say "$(date -u +%Y-%m-%dT%H:%M:%SZ) $absolute"
[ -z "$wrong" ] || fail 2 "$wrong"
[ -d "$board" ] || fail 2 "$board: no such directory"
[ "$entered" = yes ] || fail 2 "$board: cannot be entered"
board=$absolute
# The pictures are written from the staging directory: a relative DIR is taken from
# where the job was started.
case $pictures in
  '' | /*) ;;
  *) pictures=$PWD/$pictures ;;
esac

# Sort names the way vornel does: by their bytes.
LC_ALL=C
export LC_ALL

# Sets `found` to the name vornel would replace in $board for `name` (matched with
# `pattern`): the exact name when it is there, else the first case variant in byte
# order, else nothing.
find_name() {
  name=$1 pattern=$2 found=
  if [ -e "$board/$name" ] || [ -L "$board/$name" ]; then
    found=$name
    return
  fi
  for candidate in "$board"/$pattern; do
    if [ -e "$candidate" ] || [ -L "$candidate" ]; then
      found=${candidate##*/}
      return
    fi
  done
}

# Sets `found` to the name vornel would read in $board for `name` (matched with
# `pattern`): of the exact name and then the case variants in byte order, the first
# that can be read and is not a directory. When none can, `found` is empty and
# `why` tells what is wrong with the first of them, naming it on the board.
find_input() {
  name=$1 pattern=$2 found='' why=''
  for candidate in "$board/$name" "$board"/$pattern; do
    if [ -d "$candidate" ]; then
      problem="is a directory"
    elif [ -L "$candidate" ] && [ ! -e "$candidate" ]; then
      problem="is a link to nothing"
    elif [ ! -e "$candidate" ]; then
      continue
    elif [ ! -r "$candidate" ]; then
      problem="cannot be read: permission denied"
    else
      found=${candidate##*/}
      return
    fi
    [ -n "$why" ] || why="$candidate: $problem"
  done
  [ -n "$why" ] || why="$board/$name: not there, in any letter case"
}

# The permission letters of one rwx triplet of `ls -l`, as chmod takes them.
bits() {
  case $1 in r??) printf r ;; esac
  case $1 in ?w?) printf w ;; esac
  case $1 in ??[xst]) printf x ;; esac
}

# The display of no items: what vornel writes for news without an item.
is_empty_display() {
  printf '\r\n[/end]' | cmp -s - "$1"
}

# Replace the display vornel itself would replace, case variants included.
find_name Vornel.Mec '[Vv][Oo][Rr][Nn][Ee][Ll].[Mm][Ee][Cc]'
display=$found
target=$board/${display:-Vornel.Mec}
# Every stop says what callers see meanwhile.
kept="no display yet"
[ -z "$display" ] || [ ! -f "$target" ] || kept="the display is unchanged"

work=
temporary=
cleanup() {
  [ -z "$temporary" ] || rm -f -- "$temporary"
  [ -z "$work" ] || rm -rf -- "$work"
}
trap cleanup EXIT
trap 'fail 129 "stopped by a hangup; $kept"' HUP
trap 'fail 130 "interrupted; $kept"' INT
trap 'fail 143 "stopped by a TERM signal; $kept"' TERM

# Whether the display can be installed at all is found out by doing what installing
# does, at the start: creating a file of the job's own in the board directory. (Only
# trying tells; permission bits do not show access control lists, read-only mounts
# or a full directory.) Noclobber makes the shell create it exclusively, so a file of
# that name that is not ours is never touched.
fresh=$board/.Vornel.Mec.$$
if ! (set -C && : >"$fresh") 2>/dev/null; then
  [ ! -e "$fresh" ] || fail 3 "$fresh: in the way of the job's temporary file; $kept"
  fail 3 "the board directory $board is not writable by $(id -un 2>/dev/null || id -u); $kept"
fi
rm -f -- "$fresh"

for program in vornel-check vornel; do
  command -v "$program" >/dev/null 2>&1 || fail 127 "$program: not found on PATH"
done

# The staging directory, beside the file that takes the exit status of a staged run.
work=$(mktemp -d) || fail 2 "cannot create a staging directory"
mkdir -- "$work/board" || fail 2 "cannot create a staging directory"
# As the programs name it: by the path the system gives, links resolved.
stage=$(cd "$work/board" && pwd -P) || fail 2 "cannot enter the staging directory"

staged=
control=
for exact in Vornel.Ctl Vornel.Txt; do
  case $exact in
    Vornel.Ctl) find_input "$exact" '[Vv][Oo][Rr][Nn][Ee][Ll].[Cc][Tt][Ll]' ;;
    *) find_input "$exact" '[Vv][Oo][Rr][Nn][Ee][Ll].[Tt][Xx][Tt]' ;;
  esac
  [ -n "$found" ] || fail 2 "$why; $kept"
  cp -- "$board/$found" "$stage/$found" || fail 2 "$board/$found: cannot be copied; $kept"
  staged="$staged $found"
  [ -n "$control" ] || control=$found
  news=$found
done
say "staged$staged from $board"

# Passes lines on with the staging directory's path replaced by the board's, so that
# a program's messages name the board's files, and with no CR: vornel ends its lines
# in CR LF, and a log of LF lines keeps them apart. Plain text, not patterns: either
# path may hold any character.
as_board() {
  from=$stage to=$board awk '{
    gsub(/\r/, "")
    rest = $0
    out = ""
    while ((at = index(rest, ENVIRON["from"])) > 0) {
      out = out substr(rest, 1, at - 1) ENVIRON["to"]
      rest = substr(rest, at + length(ENVIRON["from"]))
    }
    print out rest
  }'
}

# Runs a command in the staging directory, its output and its errors each passed on
# through as_board, and sets `status` to its exit status.
run_staged() {
  {
    {
      (
        set +e
        cd "$stage" && "$@"
        echo "$?" >"$work/status"
      ) 2>&1 1>&3 3>&- | as_board >&2
    } 3>&1 | as_board
  }
  status=2
  read -r status <"$work/status" || :
}

# The page given to every run of vornel-check, and the one the suggested fix names.
page=
[ -z "$codepage" ] || page=--codepage=$codepage
suggested=$page
[ -n "$suggested" ] || [ -z "${VORNEL_CODEPAGE:-}" ] || suggested=--codepage=$VORNEL_CODEPAGE

# Ends the job after the check, with `vornel-check --fix` named when it would change
# the staged news text or settings, each named: many findings are its to mend.
stop_after_check() {
  fixable=0
  (
    set +e
    cd "$stage" && vornel-check --fix --dry-run ${page:+"$page"} ${ignore:+"--ignore=$ignore"} "$stage"
    echo "$?" >"$work/fixable"
  ) 2>/dev/null | awk 'index($0, "+++ ") == 1' >"$work/changed" || :
  read -r fixable <"$work/fixable" || fixable=0
  if [ "$fixable" -eq 1 ]; then
    changed=
    for name in "$news" "$control"; do
      if grep -Fqx -e "+++ $stage/$name" "$work/changed"; then
        changed="${changed:+$changed and }$board/$name"
      fi
    done
    fix="vornel-check --fix${suggested:+ $suggested}"
    printf '%s: %s\n' "$me" "$fix would change ${changed:-$board/$news}, which may mend this; \
$fix --dry-run '$board' shows how" >&2
  fi
  fail "$@"
}

say "checking the news with vornel-check"
run_staged vornel-check ${page:+"$page"} ${ignore:+"--ignore=$ignore"} "$stage"
checked=$status
case $checked in
  0) ;;
  1)
    if [ "$allow_warnings" = yes ]; then
      say "building despite the warnings (--allow-warnings)"
    elif [ "$allow_empty" = yes ]; then
      say "building to see whether the news holds no items (--allow-empty)"
    else
      stop_after_check 1 "vornel-check found warnings; $kept (--allow-warnings builds anyway)"
    fi
    ;;
  *) stop_after_check "$checked" "vornel-check failed with status $checked; $kept" ;;
esac

say "building the display with vornel"
run_staged vornel
[ "$status" -eq 0 ] || fail "$status" "vornel failed with status $status; $kept"
[ -f "$stage/Vornel.Mec" ] || fail 3 "vornel wrote no Vornel.Mec; $kept"

empty=no
if is_empty_display "$stage/Vornel.Mec"; then empty=yes; fi
if [ "$empty" = no ] && [ "$checked" -ne 0 ] && [ "$allow_warnings" = no ]; then
  # Built only to see whether --allow-empty applies: it does not.
  stop_after_check 1 "vornel-check found warnings; $kept (--allow-warnings builds anyway)"
fi

if [ -n "$display" ] && { [ -L "$target" ] || [ ! -f "$target" ]; }; then
  fail 3 "$target: not a regular file; $kept"
fi
# A display its user could not write is frozen on purpose: vornel refuses to replace
# it, and so does the job, though it could rename over it.
if [ -n "$display" ] && [ ! -w "$target" ]; then
  fail 3 "$target: the display is read-only; it is left unchanged"
fi

# An emptied news text warns, and its display has no page at all: it replaces a
# display of news only when asked to, whatever warnings are allowed.
if [ "$empty" = yes ] && [ -n "$display" ] && ! is_empty_display "$target"; then
  [ "$allow_empty" = yes ] ||
    fail 1 "$board/$news holds no news items; $kept (--allow-empty installs a display of none)"
  say "replacing the display with one of no items (--allow-empty)"
fi

# The new display goes to a temporary name next to the old one, so that the rename
# below swaps them at once, under the name tried at the start.
(set -C && : >"$fresh") 2>/dev/null || fail 3 "$fresh: cannot be created; $kept"
temporary=$fresh
cat -- "$stage/Vornel.Mec" >"$temporary" ||
  fail 3 "$temporary: cannot be written; $kept"
if [ -n "$display" ]; then
  # Owner, group and permission bits as the mode field and the id columns of ls -ldn
  # show them (both fixed by POSIX).
  read -r old_mode _ old_owner old_group _ <<EOF
$(ls -ldn -- "$target")
EOF
  read -r _ _ new_owner new_group _ <<EOF
$(ls -ldn -- "$temporary")
EOF
  case $old_mode in
    -?????????*) ;;
    *) fail 3 "$target: cannot read its permissions; $kept" ;;
  esac
  if [ "$new_owner:$new_group" != "$old_owner:$old_group" ]; then
    chown -- "$old_owner:$old_group" "$temporary" ||
      fail 3 "$target: cannot carry its owner and group over; $kept"
  fi
  rest=${old_mode#?}
  user=$(bits "${rest%"${rest#???}"}")
  rest=${rest#???}
  group=$(bits "${rest%"${rest#???}"}")
  rest=${rest#???}
  other=$(bits "${rest%"${rest#???}"}")
  chmod -- "u=$user,g=$group,o=$other" "$temporary" ||
    fail 3 "$target: cannot carry its permissions over; $kept"
fi
mv -f -- "$temporary" "$target" || fail 3 "$target: cannot be replaced; $kept"
temporary=
kept="the display is installed"
say "installed $target"
[ -n "$pictures" ] || exit 0

# Draws each page-NN.ans of the pictures as page-NN.png beside it, under a temporary
# name first so that no PNG is ever half-drawn, and removes the PNGs of pages that
# are gone (page-NN.png, of two digits or more, without its .ans). Sets `drawn` to
# the number drawn; returns 1 after saying what went wrong.
draw_pictures() {
  drawn=0 problem=0
  for picture in "$pictures"/page-*.ans; do
    [ -f "$picture" ] || continue
    png=${picture%.ans}.png
    partial=$pictures/.${png##*/}.tmp
    temporary=$partial
    if ansilove -q -S -o "$partial" "$picture" && mv -f -- "$partial" "$png"; then
      drawn=$((drawn + 1))
    else
      printf '%s: %s\n' "$me" "$png: ansilove could not draw it" >&2
      problem=1
    fi
    rm -f -- "$partial"
    temporary=
  done
  for png in "$pictures"/page-*.png; do
    number=${png##*/page-}
    number=${number%.png}
    case $number in
      '' | ? | *[!0-9]*) continue ;;
    esac
    [ -e "${png%.png}.ans" ] || [ ! -f "$png" ] || rm -f -- "$png" || {
      printf '%s: %s\n' "$me" "$png: the picture of a page that is gone cannot be removed" >&2
      problem=1
    }
  done
  return "$problem"
}

say "writing the pictures to $pictures with vornel-check"
run_staged vornel-check ${page:+"$page"} --pictures="$pictures" ${ignore:+"--ignore=$ignore"} "$board"
case $status in
  0 | 1) ;;
  *) fail 4 "vornel-check --pictures failed with status $status; $kept, its pictures not all written" ;;
esac
if ! command -v ansilove >/dev/null 2>&1; then
  say "wrote the pictures to $pictures (ansilove is not on PATH: no PNG drawn)"
  exit 0
fi
draw_pictures || fail 4 "ansilove could not draw every picture; $kept"
say "wrote the pictures to $pictures; ansilove drew $drawn of them as PNGs"
