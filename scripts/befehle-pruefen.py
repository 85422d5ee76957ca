#!/usr/bin/python3
"""Checks that scripts/install-deps.sh installs every command the project's scripts run.

Reads the commands that the shell scripts, the Makefile, the CMake files, the tests' QProcess
calls and the Python scripts' imports use, looks each up in the table below, and fails when
one is missing from the table or its package is not installed by the part of install-deps.sh
that the file runs under (Debian's essential packages are always there). Where a command is
on this machine, the table's package is checked against the one that owns it.

    scripts/befehle-pruefen.py
"""
import functools
import os
import re
import subprocess
import sys

# The parts of install-deps.sh that each file's commands may come from, besides the base;
# every script in the repository is to be named here. A Makefile target that installs a part
# first is named on its own.
TEILE = {
    "Makefile": [],
    "Makefile package": ["paket"],
    ".ci/run": ["paket", "windows"],
    ".ci/windows-fenster": ["windows"],
    "bench/gleich.sh": [],
    "bench/tafel.sh": [],
    "bench/text_gegen_tr.sh": [],
    "scripts/install-deps.sh": [],
    "scripts/teil.sh": [],
    "scripts/bildschirmfotos.sh": [],
    "scripts/paket-pruefen.sh": ["paket"],
    "scripts/qt-mingw.sh": ["windows"],
    "scripts/windows-umgebung.sh": ["windows"],
    "scripts/windows-tests.sh": ["windows"],
    "scripts/windows-fenster.sh": ["windows"],
    "scripts/windows-installer.sh": ["windows"],
    "tests/ui/mit-xvfb.sh": [],
    "cmake/mingw-w64-x86_64.cmake": ["windows"],
}

# Command -> Debian package.
PAKET = {
    "Xvfb": "xvfb",
    "appstreamcli": "appstream",
    "apt-get": "apt",
    "awk": "mawk",
    "base64": "coreutils",
    "basename": "coreutils",
    "bash": "bash",
    "cat": "coreutils",
    "clang": "clang",
    "clang++": "clang",
    "clang-format": "clang-format",
    "cmake": "cmake",
    "cp": "coreutils",
    "cpack": "cmake",
    "ctest": "cmake",
    "cut": "coreutils",
    "date": "coreutils",
    "dbus-run-session": "dbus-daemon",
    "desktop-file-validate": "desktop-file-utils",
    "diff": "diffutils",
    "dirname": "coreutils",
    "dpkg": "dpkg",
    "dpkg-deb": "dpkg",
    "dpkg-query": "dpkg",
    "dpkg-shlibdeps": "dpkg-dev",
    "dpkg-source": "dpkg-dev",
    "du": "coreutils",
    "file": "file",
    "find": "findutils",
    "g++": "g++",
    "git": "git",
    "grep": "grep",
    "groff": "groff-base",
    "gzip": "gzip",
    "head": "coreutils",
    "id": "coreutils",
    "lintian": "lintian",
    "ln": "coreutils",
    "ls": "coreutils",
    "make": "make",
    "makensis": "nsis",
    "mkdir": "coreutils",
    "mkfifo": "coreutils",
    "mktemp": "coreutils",
    "mv": "coreutils",
    "ninja": "ninja-build",
    "nproc": "coreutils",
    "od": "coreutils",
    "openbox": "openbox",
    "pnmtopng": "netpbm",
    "python3": "python3-minimal",
    "realpath": "coreutils",
    "rm": "coreutils",
    "rsvg-convert": "librsvg2-bin",
    "sed": "sed",
    "seq": "coreutils",
    "sleep": "coreutils",
    "sort": "coreutils",
    "stat": "coreutils",
    "strip": "binutils",
    "sudo": "sudo",
    "tar": "tar",
    "taskset": "util-linux",
    "timeout": "coreutils",
    "touch": "coreutils",
    "tr": "coreutils",
    "wine": "wine",
    "wineboot": "wine",
    "wineserver": "wine",
    "x86_64-w64-mingw32-g++-posix": "g++-mingw-w64-x86-64-posix",
    "x86_64-w64-mingw32-gcc-posix": "gcc-mingw-w64-x86-64-posix",
    "x86_64-w64-mingw32-objdump": "binutils-mingw-w64-x86-64",
    "x86_64-w64-mingw32-strings": "binutils-mingw-w64-x86-64",
    "x86_64-w64-mingw32-strip": "binutils-mingw-w64-x86-64",
    "x86_64-w64-mingw32-windres": "binutils-mingw-w64-x86-64",
    "xclip": "xclip",
    "xdotool": "xdotool",
    "xwd": "x11-apps",
    "xwdtopnm": "netpbm",
    "zip": "zip",
}

# Python modules outside the standard library -> Debian package.
MODUL = {"pyatspi": "python3-pyatspi", "gi": "python3-gi"}

# Commands that a command runs itself, which no script names.
DAHINTER = {
    "cmake": ["ninja", "g++"],
    # The Debian packages: dpkg-shlibdeps finds the libraries, file picks the programs for it.
    "cpack": ["file", "dpkg-shlibdeps", "strip"],
    "apt-get source": ["dpkg-source"],
}

# What install-deps.sh needs to install anything: apt-get is on every Debian system, and sudo
# is asked for only without root, where nothing could install it.
VORAUSGESETZT = {"apt-get", "sudo"}

SCHLUESSELWOERTER = set(
    "if then else elif fi for while until do done case esac in function select time ! { } "
    "[[ ]]".split()
)
EINGEBAUT = set(
    ". : [ alias break cd command continue declare echo eval exec exit export false getopts hash "
    "jobs kill let local printf pwd read readonly return set shift source test trap true type "
    "ulimit umask unset wait".split()
)
# Commands that run the command after their own arguments: how many words those are ("-":
# the words that begin with a dash).
VORSPANN = {"timeout": "dauer", "teil": 1, "dbus-run-session": "--", "mit-xvfb.sh": "-"}
OPERATOREN = ["&&", "||", ";;", ">>", ">&", "<&", "&>", "<<<"]
OPERATOREN += ["(", ")", ";", "&", "|", "<", ">", "\n"]
UMLEITUNG = {">>", ">&", "<&", "&>", "<<<", "<", ">"}
TRENNER = {"&&", "||", ";", "&", "|", "\n", "(", ";;", ")"}


def klammer_ende(text, i):
    """The index after the parenthesis that closes the one before text[i]."""
    tiefe, quote = 1, None
    while i < len(text):
        c = text[i]
        if quote == "'":
            quote = None if c == "'" else quote
        elif c == "\\":
            i += 1
        elif quote == '"' and c == '"':
            quote = None
        elif quote is None and c in "'\"":
            quote = c
        elif c == "(" and (quote is None or text[i - 1] == "$"):
            tiefe += 1
        elif c == ")" and quote is None:
            tiefe -= 1
            if tiefe == 0:
                return i + 1
        i += 1
    return i


def woerter(text, innen):
    """Splits shell text into words and operators; the bodies of $(...) and <(...) go to
    `innen`. A word is (text, begins with an expansion)."""
    aus, wort, expansion, quote, i = [], "", False, None, 0

    def fertig():
        nonlocal wort, expansion
        if wort or expansion:
            aus.append((wort, expansion))
        wort, expansion = "", False

    while i < len(text):
        c = text[i]
        if quote == "'":
            if c == "'":
                quote = None
            else:
                wort += c
        elif c == "\\" and i + 1 < len(text):
            if text[i + 1] != "\n":
                wort += text[i + 1]
            i += 1
        elif c == "$" and text.startswith("$((", i):
            i = klammer_ende(text, klammer_ende(text, i + 3)) - 1
            wort += "0"
        elif text.startswith("$(", i) or (quote is None and text.startswith("<(", i)):
            ende = klammer_ende(text, i + 2)
            innen.append(text[i + 2 : ende - 1])
            expansion |= not wort
            wort += "X"
            i = ende - 1
        elif c == "$":
            expansion |= not wort
            wort += c
        elif quote == '"':
            if c == '"':
                quote = None
            else:
                wort += c
        elif c in "'\"":
            quote = c
        elif c == "#" and not wort:
            while i < len(text) and text[i] != "\n":
                i += 1
            continue
        elif c in " \t":
            fertig()
        elif c in "<>" and wort.isdigit():
            wort = ""
            continue
        else:
            op = next((o for o in OPERATOREN if text.startswith(o, i)), None)
            if op:
                fertig()
                aus.append((op, None))
                i += len(op)
                continue
            wort += c
        i += 1
    fertig()
    return aus


def befehle(text, funktionen):
    """The commands that shell text runs, each with its first argument."""
    gefunden, innen = [], [text]
    while innen:
        folge = woerter(innen.pop(), innen)
        funktionen |= {folge[k - 1][0] for k in range(1, len(folge) - 1)
                       if folge[k] == ("(", None) and folge[k + 1] == (")", None)
                       and re.fullmatch(r"[\w.-]+", folge[k - 1][0])}
        k, befehl, warten = 0, True, None
        while k < len(folge):
            w, exp = folge[k]
            k += 1
            if exp is None:
                if w in UMLEITUNG:
                    k += 1
                elif w == ";;" or (w == ")" and warten == "muster"):
                    warten = "muster" if w == ";;" else None
                    befehl = True
                elif w in TRENNER and warten is None:
                    befehl = True
                continue
            if warten == "muster":
                warten = None if w == "esac" else warten
                continue
            if warten is not None:
                if w == warten:
                    befehl, warten = True, ("muster" if w == "in" else None)
                continue
            if not befehl:
                continue
            if re.match(r"^[A-Za-z_][A-Za-z0-9_]*(\[[^]]*\])?\+?=", w):
                name, wert = w.split("=", 1)
                if name in ("CC", "CXX") and wert:
                    gefunden.append((wert, ""))
                if not wert and k < len(folge) and folge[k] == ("(", None):
                    while k < len(folge) and folge[k] != (")", None):
                        k += 1
                    k += 1
                continue
            if exp:
                # A program named by a variable: only the sudo of install-deps.sh is known.
                befehl = w == "${sudo[@]}"
                if befehl:
                    gefunden.append(("sudo", ""))
                continue
            if w in ("for", "select"):
                warten = "do"
            elif w == "case":
                warten = "in"
            elif w in ("[", "[["):
                while k < len(folge) and folge[k][0] != ("]" if w == "[" else "]]"):
                    k += 1
                k += 1
                befehl = False
            elif w in SCHLUESSELWOERTER or w in ("exec", "command"):
                pass  # the next word is a command still
            elif k < len(folge) and folge[k] == ("(", None):
                k += 2
            else:
                name = os.path.basename(w) if w.startswith(("/usr/", "/bin/")) else w
                vorspann = VORSPANN.get(os.path.basename(name))
                # What a trap runs is shell text of its own.
                if name == "trap" and k < len(folge) and folge[k][1] is not None:
                    innen.append(folge[k][0])
                if "/" not in name and name not in EINGEBAUT and name not in funktionen:
                    weiter = folge[k][0] if k < len(folge) and folge[k][1] is not None else ""
                    gefunden.append((name, weiter))
                if vorspann is None:
                    befehl = False
                elif vorspann == "dauer":
                    while k < len(folge) and folge[k][0].startswith("-"):
                        k += 1
                    k += 1
                elif vorspann == "-":
                    while k < len(folge) and folge[k][0].startswith("-"):
                        k += 1
                elif vorspann == "--":
                    while k < len(folge) and folge[k][0] != "--":
                        k += 1
                    k += 1
                else:
                    k += vorspann
    return gefunden


def aus_makefile(text):
    """Each target's recipe of a Makefile as shell text, and its $(shell ...) calls as the
    target ''."""
    ziele, ziel = {"": re.findall(r"\$\(shell ([^)]*)\)", text)}, ""
    for zeile in text.replace("\\\n", " ").split("\n"):
        if zeile.startswith("\t"):
            ziele[ziel].append(zeile[1:].lstrip("@-"))
        elif re.match(r"^[\w.-]+:", zeile):
            ziel = zeile.split(":")[0]
            ziele[ziel] = []
    shell = {z: re.sub(r"\$\([A-Za-z_]+\)", "X", "\n".join(r)) for z, r in ziele.items()}
    return {z: r.replace("$$", "$") for z, r in shell.items()}


def aus_cmake(text):
    """The programs that CMake code runs: its tests, the programs it looks for, the compilers
    and emulator of a toolchain file, as shell text."""
    werte = dict(re.findall(r"set\((\w+) ([^\s)]+)\)", text))
    werte["CMAKE_COMMAND"] = "cmake"
    text = re.sub(r"\$\{(\w+)\}", lambda m: werte.get(m.group(1), "./X"), text)
    text = re.sub(r"\$<[^>]*>", "./X", text)
    zeilen = re.findall(r"add_test\(NAME \S+\s+COMMAND ([^)]*)\)", text)
    zeilen += re.findall(r"find_program\(\w+ (?:NAMES )?([\w.+-]+)", text)
    zeilen += re.findall(r"set\(CMAKE_\w+_(?:COMPILER|EMULATOR) ([\w.+-]+)\)", text)
    return "\n".join(" ".join(z.split()) for z in zeilen)


def git_dateien(*muster):
    return subprocess.run(["git", "ls-files", *muster], check=True, capture_output=True,
                          text=True).stdout.split()


def ist_skript(pfad):
    with open(pfad, encoding="utf-8") as datei:
        erste = datei.readline()
    return pfad.endswith(".sh") or (erste.startswith("#!") and re.search(r"\b(ba)?sh\b", erste))


def installiert(teile):
    liste = subprocess.run(["bash", "scripts/install-deps.sh", "--liste", *teile], check=True,
                           capture_output=True, text=True).stdout.split()
    return set(liste)


@functools.cache
def wesentlich(paket):
    abfrage = subprocess.run(["dpkg-query", "-W", "-f=${Essential}", paket],
                             capture_output=True, text=True)
    return abfrage.stdout.strip() == "yes"


@functools.cache
def abhaengig(paket):
    """The installed packages that an installed package pulls in, directly or not."""
    gesehen, offen = set(), [paket]
    while offen:
        abfrage = subprocess.run(["dpkg-query", "-W", "-f=${Depends}, ${Pre-Depends}",
                                  offen.pop()], capture_output=True, text=True)
        for d in re.split(r"[,|]", abfrage.stdout):
            name = re.split(r"[ :(]", d.strip())[0]
            if name and name not in gesehen:
                gesehen.add(name)
                offen.append(name)
    return gesehen


def besitzer(befehl):
    """The packages owning the command where it is installed here, or None when it is not."""
    pakete, pfade = set(), []
    for ordner in ("/usr/bin", "/bin", "/usr/sbin", "/sbin"):
        pfad = os.path.join(ordner, befehl)
        if os.path.exists(pfad):
            pfade += [pfad, os.path.realpath(pfad)]
    if not pfade:
        return None
    abfrage = subprocess.run(["dpkg", "-S", *pfade], capture_output=True, text=True)
    for zeile in abfrage.stdout.splitlines():
        pakete |= {p.strip().split(":")[0] for p in zeile.split(": ", 1)[0].split(",")}
    return pakete


def main():
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    fehler, funktionen = [], set()
    skripte = git_dateien("*.sh", ".ci/*", "Makefile")
    skripte = [p for p in skripte if p == "Makefile" or ist_skript(p)]
    for pfad in skripte:
        if pfad not in TEILE:
            fehler.append(f"{pfad}: not in the table of files and their parts")
    # Functions of the sourced files are known in the files that source them.
    for pfad in skripte:
        with open(pfad, encoding="utf-8") as datei:
            befehle(datei.read(), funktionen)

    nutzung = []
    for pfad in git_dateien("CMakeLists.txt", "*/CMakeLists.txt", "*.cmake") + skripte:
        with open(pfad, encoding="utf-8") as datei:
            text = datei.read()
        if pfad == "Makefile":
            teile = {f"{pfad} {z}": r for z, r in aus_makefile(text).items()}
        elif pfad.endswith((".cmake", "CMakeLists.txt")):
            teile = {pfad: aus_cmake(text)}
        else:
            teile = {pfad: text}
        for name, shell in teile.items():
            teil = TEILE.get(name, TEILE.get(pfad, []))
            nutzung += [(name, teil, b, w) for b, w in befehle(shell, set(funktionen))]
    for pfad in git_dateien("tests/*.cpp", "ui/*.cpp"):
        with open(pfad, encoding="utf-8") as datei:
            text = datei.read()
        for b in re.findall(r"(?:startDetached|\.start)\(QStringLiteral\(\"([^\"]+)\"\)", text):
            nutzung.append((pfad, [], b, ""))

    module = []
    for pfad in git_dateien("*.py"):
        with open(pfad, encoding="utf-8") as datei:
            text = datei.read()
        module += [(pfad, m) for m in re.findall(r"^(?:import|from) (\w+)", text, re.M)]
        for b in re.findall(r"subprocess\.(?:run|Popen)\(\s*\[\s*\"([^\"]+)\"", text):
            nutzung.append((pfad, [], b, ""))

    benoetigt = []
    for pfad, teile, befehl, weiter in nutzung:
        if befehl not in PAKET:
            fehler.append(f"{pfad}: '{befehl}' is not in the table of commands and packages")
            continue
        benoetigt.append((pfad, teile, befehl, PAKET[befehl]))
        for dahinter in DAHINTER.get(befehl, []) + DAHINTER.get(f"{befehl} {weiter}", []):
            benoetigt.append((pfad, teile, dahinter, PAKET[dahinter]))
    for pfad, modul in module:
        if modul in sys.stdlib_module_names:
            continue
        if modul not in MODUL:
            fehler.append(f"{pfad}: module '{modul}' is not in the table of modules")
        else:
            benoetigt.append((pfad, [], f"import {modul}", MODUL[modul]))

    listen = {}
    for pfad, teile, befehl, paket in benoetigt:
        schluessel = tuple(teile)
        if schluessel not in listen:
            listen[schluessel] = installiert(teile)
        if paket in listen[schluessel] or befehl in VORAUSGESETZT or wesentlich(paket):
            continue
        teil = " or ".join(["the base", *teile])
        fehler.append(f"{pfad}: '{befehl}' needs {paket}, which install-deps.sh does not "
                      f"install in {teil}")

    nicht_hier = []
    for befehl in sorted({b for _, _, b, _ in benoetigt if not b.startswith("import ")}):
        pakete = besitzer(befehl)
        if pakete is None:
            nicht_hier.append(befehl)
        # wine's wineserver, say, is libwine's, which wine pulls in through wine64.
        elif PAKET[befehl] not in pakete and not pakete & abhaengig(PAKET[befehl]):
            fehler.append(f"'{befehl}' comes from {', '.join(sorted(pakete))} here, "
                          f"not {PAKET[befehl]}")
    if nicht_hier:
        print("befehle-pruefen: not installed here, so their packages are unchecked:",
              " ".join(nicht_hier), flush=True)
    for f in sorted(set(fehler)):
        print(f"befehle-pruefen: {f}", file=sys.stderr)
    if fehler:
        return 1
    print(f"befehle-pruefen: {len({b for _, _, b, _ in benoetigt})} commands and modules of "
          f"{len(skripte)} scripts and the CMake files come from install-deps.sh")
    return 0


if __name__ == "__main__":
    sys.exit(main())
