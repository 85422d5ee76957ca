#!/usr/bin/env python3
"""Counts German bigrams, trigrams and quadgrams for the key search.

The text is written as radio traffic wrote it: capitals only, umlauts as AE, OE and UE,
"ß" as SS, nothing else kept. Each quotation counts on its own, so no n-gram runs from one
into the next; the lines that name a quotation's author are left out.

    python3 scripts/ngramme.py /usr/share/games/fortunes/de/zitate.u8 > analyse/deutsch_ngramme.inc
"""
import sys

ERSATZ = {"Ä": "AE", "Ö": "OE", "Ü": "UE", "ß": "SS", "ẞ": "SS"}


def funkschrift(text):
    aus = []
    for z in text.upper():
        z = ERSATZ.get(z, z)
        aus.extend(c for c in z if "A" <= c <= "Z")
    return "".join(aus)


def zitate(pfad):
    with open(pfad, encoding="utf-8") as datei:
        for eintrag in datei.read().split("\n%\n"):
            zeilen = [z for z in eintrag.split("\n") if not z.lstrip().startswith("--")]
            text = funkschrift(" ".join(zeilen))
            if text:
                yield text


def nummer(gramm):
    """The n-gram's place in a table of all 26^n n-grams: its letters as digits to base 26."""
    n = 0
    for c in gramm:
        n = n * 26 + ord(c) - ord("A")
    return n


def main():
    zaehler = {n: {} for n in (2, 3, 4)}
    buchstaben = 0
    for text in zitate(sys.argv[1]):
        buchstaben += len(text)
        for n, tafel in zaehler.items():
            for i in range(len(text) - n + 1):
                tafel[text[i : i + n]] = tafel.get(text[i : i + n], 0) + 1
    print("// Made by scripts/ngramme.py from the German quotations of Debian's fortunes-de")
    print(f"// (zitate), {buchstaben} letters; each n-gram by its letters as digits to base 26,")
    print("// A = 0, with its count. Do not edit.")
    for n, name in ((2, "Bigramme"), (3, "Trigramme"), (4, "Quadgramme")):
        print(f"constexpr Zaehlung {name}[] = {{")
        eintraege = sorted((nummer(g), c) for g, c in zaehler[n].items())
        for i in range(0, len(eintraege), 8):
            teil = eintraege[i : i + 8]
            print("    " + " ".join(f"{{{g}, {c}}}," for g, c in teil))
        print("};")


if __name__ == "__main__":
    main()
