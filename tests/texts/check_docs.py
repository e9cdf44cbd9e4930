#!/usr/bin/env python3
"""The README and the read-mes of the downloads name only what the program has.

1. Every quoted text of theirs ("Speichern", "Laufende Spiele", ...) is a text of a language file
   (its underlined letter's "&" and a closing " …" or ".." aside), or stands on the list beside
   this script of quoted texts that are no window's: the game's own words, examples, paths.
2. Every command-line switch they show after Corvalink.exe is one the program reads.
3. Every settings key they show in code (`start_spacing=2`, `layout=grid`) is one the program
   writes or reads (a literal of src/).
4. Every command-line switch the program reads is named in each of them ("/export").

Usage: check_docs.py <source root>. Prints each problem and exits 1 when there is one.
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
problems = []

# The texts of every language file, as a reader sees them: without the underlined letter's "&",
# with or without a closing ":", " …" or "..", and with any words where a text has a %1.
shown, patterns = set(), []
for path in (root / "res").glob("Corvalink*.lng"):
    for line in path.read_text(encoding="utf-8").splitlines():
        if "=" not in line or line.startswith(("[", ";")):
            continue
        value = line.partition("=")[2].strip().replace("&&", "\0").replace("&", "").replace("\0", "&")
        for form in (value, re.sub(r"\s*(…|\.\.|:)$", "", value)):
            shown.add(form)
            if "%" in form:
                patterns.append(re.compile(".+?".join(re.escape(part) for part in re.split(r"%[1-9]", form))))
# The buttons that open a smaller window are called ".." in the code itself.
shown.add("..")


def is_shown(quote):
    return quote in shown or any(p.fullmatch(quote) for p in patterns)


allowed = set()
for line in (pathlib.Path(__file__).parent / "doc_quotes_allowed.txt").read_text(encoding="utf-8").splitlines():
    if line.strip() and not line.startswith("#"):
        allowed.add(line.rstrip())

switches = set(re.findall(r'\{L"(\w+)",\s*ProgramCommand::Kind::', (root / "src/app/command_line.cpp").read_text()))
literals = set()
for path in (root / "src").rglob("*.[ch]*"):
    literals |= set(re.findall(r'L"([a-z_]+)[="]', path.read_text(encoding="utf-8", errors="replace")))

docs = [root / "README.md", root / "res/readme/README-en.txt", root / "res/readme/LIESMICH.txt"]
for doc in docs:
    text = doc.read_text(encoding="utf-8")
    # Code blocks and code spans hold commands and file contents, not window texts.
    prose = re.sub(r"```.*?```", "", text, flags=re.S)
    prose = re.sub(r"\s*\n\s*", " ", re.sub(r"`[^`\n]*`", "`code`", prose))
    for quote in re.findall(r'"([^"]{1,120})"|„([^“]{1,120})“', prose):
        quote = quote[0] or quote[1]
        # One sign ("x", "^", "ł") names a key or a letter, not a text.
        if len(quote) < 2 or is_shown(quote) or quote in allowed:
            continue
        problems.append(f'{doc.relative_to(root)}: "{quote}" is no text of the program')
    for switch in re.findall(r"Corvalink\.exe\"?\s+[/-](\w+)", text):
        if switch.lower() not in switches:
            problems.append(f"{doc.relative_to(root)}: the switch /{switch} is not one the program reads")
    for switch in sorted(switches):
        if not re.search(r"[/-]" + switch + r"\b", text, flags=re.I):
            problems.append(f"{doc.relative_to(root)}: the switch /{switch} is not named")
    for span in re.findall(r"`([^`\n]+)`", text):
        for key in re.findall(r"^([a-z_]{3,})=", span):
            if key not in literals:
                problems.append(f"{doc.relative_to(root)}: the settings key {key}= is not one the program knows")

for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
