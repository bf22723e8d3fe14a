#!/usr/bin/env python3
"""Benchmarks vornel against the I/O floor and an awk script, and vornel-check and its
text preview against vornel; see the README's Performance section.

Usage: bench/run_bench.py BUILD_DIR [--modern]   (a Release build holding src/vornel,
src/vornel-check and bench/floor; --modern prints only the tables of vornel-check's modes)
Prints one table; figures vary between runs and machines, ratios are what to compare.
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

MIB = 1 << 20
SIZES = [1 * MIB, 16 * MIB, 256 * MIB]
PREVIEW_SIZE = 64 * MIB
# News as a sysop writes it in a modern editor: UTF-8 of four languages, long lines.
MODERN_SIZE = 32 * MIB
MODERN_PEAK_SIZE = 64 * MIB
MODERN_NEWS = ("--utf8", "--long-share", "0.3")
# vornel-check's modes on that news, for the page that has all its letters.
MODERN_MODES = (("check", ["--codepage=850"]), ("--fix", ["--codepage=850", "--fix"]),
                ("--fix --dry-run", ["--codepage=850", "--fix", "--dry-run"]),
                ("text preview", ["--codepage=850", "--preview"]),
                ("HTML preview", ["--codepage=850", "--preview=html"]))
# The same on a Russian board: its news in UTF-8, and as PC text in 866.
CYRILLIC_NEWS = (("UTF-8", ("--utf8", "--russian", "--long-share", "0.3")),
                 ("866", ("--russian", "--long-share", "0.3")))
CYRILLIC_MODES = tuple((name, ["--codepage=866", *options[1:]]) for name, options in MODERN_MODES)
PAIRS = 5
# A whole run on a small news text takes about a millisecond: more pairs steady the median.
STARTUP_PAIRS = 101
# The text vornel and bench/news.awk both write pages for.
AWK_SIZE = 16 * MIB
HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLES = os.path.join(HERE, "..", "examples")


def timed(argv, cwd, allowed=(0,), stdout=subprocess.DEVNULL, env=None):
    """Runs argv in cwd; returns (wall, user, sys) in seconds. Any other exit status than
    those allowed ends the benchmark."""
    start = time.perf_counter()
    process = subprocess.Popen(argv, cwd=cwd, stdout=stdout, env=env)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) not in allowed:
        sys.exit(f"bench: {argv[0]} failed")
    return wall, usage.ru_utime, usage.ru_stime


def median_ratio(first, second, cwd):
    """Median over alternating pairs of first's wall time divided by second's."""
    return statistics.median(timed(first, cwd)[0] / timed(second, cwd)[0]
                             for _ in range(STARTUP_PAIRS))


def make_news(directory, size, *options):
    """A generated Vornel.Txt (see generate_news.py for the options) and the example
    Vornel.Ctl in `directory`."""
    os.makedirs(directory, exist_ok=True)
    subprocess.run([sys.executable, os.path.join(HERE, "generate_news.py"), str(size),
                    os.path.join(directory, "Vornel.Txt"), *options], check=True)
    shutil.copy(os.path.join(EXAMPLES, "Vornel.Ctl"), directory)


def instructions_per_byte(argv, directory, per_file="Vornel.Txt", size=None):
    """Instructions of a whole run of argv (cachegrind) per byte of `per_file` after it,
    or per `size` bytes."""
    if not shutil.which("valgrind"):
        return "n/a"
    out = subprocess.run(["valgrind", "--tool=cachegrind", "--cache-sim=no",
                          "--cachegrind-out-file=/dev/null", *argv], cwd=directory,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True).stderr
    refs = int(re.search(r"I\s+refs:\s+([\d,]+)", out).group(1).replace(",", ""))
    if size is None:
        size = os.path.getsize(os.path.join(directory, per_file))
    return f"{refs / size:.2f}"


def against_awk(vornel, directory):
    """Median wall-time and user-time ratios of vornel to bench/news.awk under mawk, over
    alternating pairs, after checking that both write the same bytes."""
    if not shutil.which("mawk"):
        return "n/a", "n/a"
    argv = ["mawk", "-f", os.path.join(HERE, "news.awk"), "Vornel.Ctl", "Vornel.Txt"]
    env = dict(os.environ, LC_ALL="C")
    awk_out = os.path.join(directory, "awk.out")
    walls, users = [], []
    for _ in range(PAIRS):
        run = timed([vornel], directory)
        with open(awk_out, "wb") as out:
            awk_run = timed(argv, directory, stdout=out, env=env)
        walls.append(run[0] / awk_run[0])
        users.append(run[1] / awk_run[1])
    with open(awk_out, "rb") as awk, open(os.path.join(directory, "Vornel.Mec"), "rb") as mec:
        if awk.read() != mec.read():
            sys.exit("bench: news.awk and vornel wrote different bytes")
    return f"{statistics.median(walls):.2f}", f"{statistics.median(users):.2f}"


def system_calls(vornel, directory):
    """Read calls on Vornel.Txt and write calls on Vornel.Mec, from strace."""
    if not shutil.which("strace"):
        return "n/a", "n/a"
    trace = os.path.join(directory, "strace.out")
    subprocess.run(["strace", "-y", "-e", "trace=read,write", "-o", trace, vornel], cwd=directory,
                   stdout=subprocess.DEVNULL, check=True)
    with open(trace, encoding="latin-1") as lines:
        text = lines.read()
    os.remove(trace)
    reads = len(re.findall(r"^read\(\d+</[^>]*/Vornel\.Txt>", text, re.M))
    writes = len(re.findall(r"^write\(\d+</[^>]*/Vornel\.Mec>", text, re.M))
    return reads, writes


def calls_by_rule(news, pages):
    """One read per 1020 bytes and one for the end; one write per full 1024-byte buffer."""
    with open(pages, "rb") as f:
        written = f.read()
    untranslated = len(written) - written.count(b"\n")
    return -(-os.path.getsize(news) // 1020) + 1, -(-untranslated // 1024)


def peak_kib(peak_rss, program, directory, allowed=(0,), arguments=()):
    run = subprocess.run([peak_rss, "--discard-output", program, *arguments], cwd=directory,
                         stdout=subprocess.PIPE, text=True)
    if run.returncode not in allowed:
        sys.exit(f"bench: {program} failed under peak_rss")
    return int(run.stdout.split()[-1])


def preview_row(vornel, check, peak_rss, work):
    """The text preview of PREVIEW_SIZE of news: its wall time, as a multiple of vornel's
    (median of alternating pairs), and its peak memory."""
    directory = os.path.join(work, "preview")
    make_news(directory, PREVIEW_SIZE)
    preview = [check, "--preview"]
    walls, ratios = [], []
    for _ in range(PAIRS):
        wall = timed(preview, directory, allowed=(0, 1))[0]
        walls.append(wall)
        ratios.append(wall / timed([vornel], directory)[0])
    peak = peak_kib(peak_rss, check, directory, (0, 1), ["--preview"])
    shutil.rmtree(directory)
    return [f"{PREVIEW_SIZE // MIB} MiB", f"{statistics.median(walls):.3f}",
            f"{statistics.median(ratios):.2f}", f"{peak / 1024:.2f}"]


def cpu(run):
    return run[1] + run[2]


def modern_rows(vornel, check, peak_rss, work, news_options=MODERN_NEWS, modes=MODERN_MODES):
    """Each of vornel-check's modes on MODERN_SIZE of UTF-8 news: CPU time (user and
    system) as a multiple of vornel's on the same text (median of alternating pairs),
    instructions per byte of a 4 MiB text (cachegrind) and peak memory at
    MODERN_PEAK_SIZE. The fix rewrites the text, so each run starts from a copy."""
    directory = os.path.join(work, "modern")
    make_news(directory, MODERN_SIZE, *news_options)
    news = os.path.join(directory, "Vornel.Txt")
    original = os.path.join(work, "modern.txt")
    shutil.copy(news, original)
    small = os.path.join(work, "modern-4mib")
    make_news(small, 4 * MIB, *news_options)
    small_original = os.path.join(work, "modern-4mib.txt")
    shutil.copy(os.path.join(small, "Vornel.Txt"), small_original)
    peak_directory = os.path.join(work, "modern-peak")
    make_news(peak_directory, MODERN_PEAK_SIZE, *news_options)
    peak_original = os.path.join(work, "modern-peak.txt")
    shutil.copy(os.path.join(peak_directory, "Vornel.Txt"), peak_original)
    rows = []
    for name, options in modes:
        ratios = []
        for _ in range(PAIRS):
            shutil.copy(original, news)
            mode = cpu(timed([check, *options], directory, allowed=(0, 1)))
            shutil.copy(original, news)
            ratios.append(mode / cpu(timed([vornel], directory)))
        shutil.copy(small_original, os.path.join(small, "Vornel.Txt"))
        per_byte = instructions_per_byte([check, *options], small, per_file=None,
                                         size=os.path.getsize(small_original))
        shutil.copy(peak_original, os.path.join(peak_directory, "Vornel.Txt"))
        peak = peak_kib(peak_rss, check, peak_directory, (0, 1), options)
        rows.append([name, f"{statistics.median(ratios):.2f}", per_byte, f"{peak / 1024:.2f}"])
    shutil.copy(small_original, os.path.join(small, "Vornel.Txt"))
    rows.append(["vornel", "1.00", instructions_per_byte([vornel], small), ""])
    for path in (directory, small, peak_directory):
        shutil.rmtree(path)
    return rows


def print_table(header, rows):
    widths = [max(len(str(c)) for c in column) for column in zip(header, *rows)]
    for row in [header, ["-" * w for w in widths]] + rows:
        print("| " + " | ".join(str(c).ljust(w) for c, w in zip(row, widths)) + " |")


def cyrillic_rows(vornel, check, peak_rss, work):
    """modern_rows on a Russian board's news, in UTF-8 and in 866, checked on 866."""
    rows = []
    for name, options in CYRILLIC_NEWS:
        for row in modern_rows(vornel, check, peak_rss, work, options, CYRILLIC_MODES):
            rows.append([f"{name}: {row[0]}", *row[1:]])
    return rows


def print_modern(modern, cyrillic):
    print(f"\nvornel-check on {MODERN_SIZE // MIB} MiB of UTF-8 news in four languages "
          f"(--codepage=850), CPU time × vornel's; instructions per byte of 4 MiB; peak "
          f"memory at {MODERN_PEAK_SIZE // MIB} MiB:\n")
    print_table(["mode", "CPU × vornel", "instr/byte", "peak MiB"], modern)
    print(f"\nThe same on {MODERN_SIZE // MIB} MiB of Russian news in UTF-8 and in 866 "
          f"(--codepage=866):\n")
    print_table(["news: mode", "CPU × vornel", "instr/byte", "peak MiB"], cyrillic)


def main():
    if len(sys.argv) > 2 and sys.argv[2] == "--modern":
        # Only the tables of vornel-check's modes.
        build = os.path.abspath(sys.argv[1])
        work = tempfile.mkdtemp(prefix="vornel-bench-")
        try:
            args = (os.path.join(build, "src", "vornel"), os.path.join(build, "src", "vornel-check"),
                    os.path.join(build, "bench", "peak_rss"), work)
            print_modern(modern_rows(*args), cyrillic_rows(*args))
        finally:
            shutil.rmtree(work, ignore_errors=True)
        return
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/bench")
    vornel = os.path.join(build, "src", "vornel")
    vornel_dynamic = os.path.join(build, "bench", "vornel_dynamic")
    check = os.path.join(build, "src", "vornel-check")
    floor = os.path.join(build, "bench", "floor")
    peak_rss = os.path.join(build, "bench", "peak_rss")
    work = tempfile.mkdtemp(prefix="vornel-bench-")
    try:
        rows, check_rows = [], []
        for size in SIZES:
            directory = os.path.join(work, str(size))
            make_news(directory, size)
            news = os.path.join(directory, "Vornel.Txt")
            ratios, runs = [], []
            for _ in range(PAIRS):
                run = timed([vornel], directory)
                written = os.path.getsize(os.path.join(directory, "Vornel.Mec"))
                floor_run = timed([floor, news, os.path.join(directory, "floor.out"),
                                   str(written)], directory)
                runs.append(run)
                ratios.append(run[0] / floor_run[0])
            wall, user, system = (statistics.median(r[i] for r in runs) for i in range(3))
            reads, writes = system_calls(vornel, directory)
            rule_reads, rule_writes = calls_by_rule(news, os.path.join(directory, "Vornel.Mec"))
            rows.append([f"{size // MIB} MiB", f"{wall:.3f}", f"{user:.3f}", f"{system:.3f}",
                         f"{os.path.getsize(news) / MIB / wall:.0f}",
                         f"{peak_kib(peak_rss, vornel, directory) / 1024:.2f}",
                         f"{statistics.median(ratios):.2f}", f"{reads} / {writes}",
                         f"{rule_reads} / {rule_writes}"])
            # vornel-check exits 1 when it has warnings to report.
            check_ratios, check_walls = [], []
            for _ in range(PAIRS):
                check_wall = timed([check], directory, allowed=(0, 1))[0]
                check_walls.append(check_wall)
                check_ratios.append(check_wall / timed([vornel], directory)[0])
            check_rows.append([f"{size // MIB} MiB", f"{statistics.median(check_walls):.3f}",
                               f"{statistics.median(check_ratios):.2f}",
                               f"{peak_kib(peak_rss, check, directory, (0, 1)) / 1024:.2f}"])
            os.remove(news)

        preview = preview_row(vornel, check, peak_rss, work)
        modern = modern_rows(vornel, check, peak_rss, work)
        cyrillic = cyrillic_rows(vornel, check, peak_rss, work)

        small = os.path.join(work, "4mib")
        make_news(small, 4 * MIB)
        per_byte = instructions_per_byte([vornel], small)
        short_lines = os.path.join(work, "4mib-short")
        make_news(short_lines, 4 * MIB, "--body", "10", "10", "--long-share", "0")
        per_output_byte = instructions_per_byte([vornel], short_lines, "Vornel.Mec")

        # Lines of at most 68 characters are the ones news.awk can follow.
        awk_race = os.path.join(work, "awk")
        make_news(awk_race, AWK_SIZE, "--body", "20", "68", "--long-share", "0")
        awk_wall, awk_user = against_awk(vornel, awk_race)
        shutil.rmtree(awk_race)

        startup = os.path.join(work, "16kib")
        make_news(startup, 16 * 1024)
        against_true = median_ratio([vornel], ["/bin/true"], startup)
        against_dynamic = median_ratio([vornel], [vornel_dynamic], startup)
        timed([vornel], startup)
        written = os.path.getsize(os.path.join(startup, "Vornel.Mec"))
        against_floor = median_ratio(
            [vornel], [floor, os.path.join(startup, "Vornel.Txt"),
                       os.path.join(startup, "floor.out"), str(written)], startup)

        print_table(["news", "wall s", "user s", "sys s", "MiB/s", "peak MiB", "× floor",
                     "reads / writes", "by the block rule"], rows)
        print("\nvornel-check on the same news texts:\n")
        print_table(["news", "wall s", "× vornel", "peak MiB"], check_rows)
        print("\nvornel-check --preview (the text form, to /dev/null):\n")
        print_table(["news", "wall s", "× vornel", "peak MiB"], [preview])
        print_modern(modern, cyrillic)
        print(f"\ninstructions per input byte (4 MiB, cachegrind): {per_byte}")
        print(f"instructions per output byte (4 MiB of 10-character body lines, cachegrind): "
              f"{per_output_byte}")
        print(f"whole run on {AWK_SIZE // MIB} MiB of lines up to 68 characters × bench/news.awk "
              f"under mawk (median of {PAIRS} pairs): wall {awk_wall}, user {awk_user}")
        print(f"whole run on 16 KiB × /bin/true (median of {STARTUP_PAIRS} pairs): "
              f"{against_true:.2f}")
        print(f"whole run on 16 KiB × the same objects with a dynamic C library "
              f"(median of {STARTUP_PAIRS} pairs): {against_dynamic:.2f}")
        print(f"whole run on 16 KiB × floor (median of {STARTUP_PAIRS} pairs): "
              f"{against_floor:.2f}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
