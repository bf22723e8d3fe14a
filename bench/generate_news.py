#!/usr/bin/env python3
"""Writes a realistic Vornel.Txt of about SIZE bytes: items of 5 to 20 body lines of
20 to 75 characters (a few longer), CR LF line ends, from a fixed seed."""
import random
import sys

WORDS = ("the board file area upload download echomail netmail sysop caller door game "
         "new old night morning message area conference node modem baud fidonet points "
         "hub backbone nodelist update weekly daily trivia scores reset backup disk "
         "archive offline reader packet mailer frontend schedule event callers thanks").split()


def line(rng, low, high):
    target = rng.randint(low, high)
    words = []
    length = 0
    while length < target:
        word = rng.choice(WORDS)
        words.append(word)
        length += len(word) + 1
    return " ".join(words)[:target].rstrip() or "x"


def main():
    size = int(sys.argv[1])
    path = sys.argv[2]
    rng = random.Random(20261216)
    parts = []
    written = 0
    while written < size:
        item = [line(rng, 10, 40).title()]
        for _ in range(rng.randint(5, 20)):
            item.append(line(rng, 80, 200) if rng.random() < 0.03 else line(rng, 20, 75))
        item.append("//")
        text = "\r\n".join(item) + "\r\n"
        parts.append(text)
        written += len(text)
    with open(path, "w", encoding="latin-1", newline="") as out:
        out.write("".join(parts))


if __name__ == "__main__":
    main()
