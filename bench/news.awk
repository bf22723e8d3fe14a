# The yardstick bench/run races vornel against: writes to standard output the bytes
# vornel writes to Vornel.Mec, for news texts whose lines are at most 68 characters
# long (so that no line is cut and none gets the line end of the length rule) and
# control files whose first seven lines are at most 78.
# Usage: LC_ALL=C mawk -f bench/news.awk Vornel.Ctl Vornel.Txt > Vornel.Mec
BEGIN {
  opening = "[cls][repeatseq 1 left 255][right]"
  bar = "\260\261\262"
  for (i = 0; i < 72; i++) bar = bar "\333"
  bar = bar "\262\261\260\r\n"
  awaiting_title = 1
}

# The control file: its first seven lines are the settings.
FNR == NR {
  if (FNR <= 7) {
    gsub(/\r/, "")
    setting[FNR] = $0
  }
  next
}

{
  gsub(/\r/, "")
  if (awaiting_title) {
    printf "%s%s%s%s[locate 1 %d]%s[white]", opening, setting[1], bar, setting[2],
      40 - int(length($0) / 2), $0
    awaiting_title = 0
    row = 2
  } else if (substr($0, 1, 2) == "//") {
    printf "\r\n\r\n%s%s[menu]YN|\r\n[choice]N [goto end]\r\n", setting[4], setting[5]
    awaiting_title = 1
  } else {
    printf "%s[locate %d 6]%s", setting[3], ++row, $0
  }
}

END { printf "\r\n[/end]" }
