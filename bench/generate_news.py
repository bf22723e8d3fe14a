#!/usr/bin/env python3
"""Writes a realistic Vornel.Txt of about SIZE bytes: items of 5 to 20 body lines of
20 to 75 characters (a few longer), CR LF line ends, from a fixed seed.

Usage: generate_news.py SIZE PATH [--body LOW HIGH] [--long-share SHARE]
  --body LOW HIGH     body lines of LOW to HIGH characters (default 20 75); with
                      LOW equal to HIGH, every body line has exactly that length
  --long-share SHARE  the share of body lines of 80 to 200 characters (default 0.03)
  --utf8              news as a sysop writes it in a modern editor: UTF-8, words of
                      four Latin-script languages (code page 850), LF line ends
  --russian           news of a Russian board: Russian words among the English ones,
                      LF line ends, UTF-8 (with --utf8) or PC text in code page 866
"""
import argparse
import random

WORDS = ("the board file area upload download echomail netmail sysop caller door game "
         "new old night morning message area conference node modem baud fidonet points "
         "hub backbone nodelist update weekly daily trivia scores reset backup disk "
         "archive offline reader packet mailer frontend schedule event callers thanks").split()

# Words of German, French, Spanish and Portuguese news, mixed with the English ones:
# most lines hold a letter or two outside ASCII, all of them on code page 850.
UTF8_WORDS = WORDS + ("Grüße für Nachrichten öffnen Übertragung straße "
                      "été déjà fenêtre reçu où préféré "
                      "mañana año información también señal "
                      "não ação opções você Índice À").split()


# Words of Russian news, mixed with the English ones: every letter on code page 866.
RUSSIAN_WORDS = WORDS + ("новости доски сегодня завтра собрание клуб файлы письма "
                         "узел сеть почта обмен игра ночью утром привет спасибо "
                         "так уже сон это все мы вы они был будет Москва Новое "
                         "СРОЧНО Ещё правила").split()


def line(rng, low, high, exact=False, words_from=WORDS):
    target = rng.randint(low, high)
    words = []
    length = 0
    while length < target:
        word = rng.choice(words_from)
        words.append(word)
        length += len(word) + 1
    text = " ".join(words)[:target]
    if exact:
        # A space at either end would be a character a reader cannot see.
        return text[:-1] + "s" if text.endswith(" ") else text
    return text.rstrip() or "x"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("size", type=int)
    parser.add_argument("path")
    parser.add_argument("--body", type=int, nargs=2, default=[20, 75], metavar=("LOW", "HIGH"))
    parser.add_argument("--long-share", type=float, default=0.03)
    parser.add_argument("--utf8", action="store_true")
    parser.add_argument("--russian", action="store_true")
    args = parser.parse_args()
    vocabulary = RUSSIAN_WORDS if args.russian else UTF8_WORDS if args.utf8 else WORDS
    line_end = "\n" if args.utf8 or args.russian else "\r\n"
    encoding = "utf-8" if args.utf8 else "cp866" if args.russian else "latin-1"
    low, high = args.body
    rng = random.Random(20261216)
    parts = []
    written = 0
    while written < args.size:
        item = [line(rng, 10, 40, words_from=vocabulary).title()]
        for _ in range(rng.randint(5, 20)):
            if rng.random() < args.long_share:
                item.append(line(rng, 80, 200, words_from=vocabulary))
            else:
                item.append(line(rng, low, high, exact=low == high, words_from=vocabulary))
        item.append("//")
        text = line_end.join(item) + line_end
        data = text.encode(encoding)
        parts.append(data)
        written += len(data)
    with open(args.path, "wb") as out:
        out.write(b"".join(parts))


if __name__ == "__main__":
    main()
