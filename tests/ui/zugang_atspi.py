#!/usr/bin/python3
"""The window as a screen reader on Linux meets it: over AT-SPI, on a D-Bus session of its
own, on a virtual display. Run as
    dbus-run-session -- mit-xvfb.sh /usr/bin/python3 zugang_atspi.py PROGRAM
It walks the accessible tree, asks every single-line field for every text piece (a hang
fails the test through the alarm), presses Start and the keys H A L L O through their
actions, reads Eingabe and Ausgabe run by run, and listens for what is announced."""
import os
import signal
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

programm = sys.argv[1]
fehler = []


def pruefen(bedingung, text):
    if not bedingung:
        fehler.append(text)
        print("FEHLER:", text, flush=True)


def alarm(*_):
    print("FEHLER: keine Antwort, das Programm haengt", flush=True)
    prozess.kill()
    os._exit(1)


signal.signal(signal.SIGALRM, alarm)
signal.alarm(120)

umgebung = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
prozess = subprocess.Popen([programm], env=umgebung)


def pumpen(sekunden):
    ende = time.time() + sekunden
    kontext = GLib.MainContext.default()
    while time.time() < ende:
        while kontext.iteration(False):
            pass
        time.sleep(0.01)


def suchen(knoten, rolle, name):
    if knoten.getRoleName() == rolle and knoten.name == name:
        return knoten
    for i in range(knoten.childCount):
        kind = knoten.getChildAtIndex(i)
        if kind is not None:
            gefunden = suchen(kind, rolle, name)
            if gefunden is not None:
                return gefunden
    return None


def alle(knoten, rolle):
    treffer = [knoten] if knoten.getRoleName() == rolle else []
    for i in range(knoten.childCount):
        kind = knoten.getChildAtIndex(i)
        if kind is not None:
            treffer += alle(kind, rolle)
    return treffer


def text_von(knoten):
    t = knoten.queryText()
    return t.getText(0, t.characterCount)


try:
    programm_knoten = None
    for _ in range(200):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Dizuvo":
                programm_knoten = app
        if programm_knoten is not None and programm_knoten.childCount > 0:
            break
        time.sleep(0.1)
    pruefen(programm_knoten is not None, "Dizuvo erscheint nicht auf dem Bus")
    if programm_knoten is None:
        sys.exit(1)

    # The tree a screen reader walks: every control named in German, the keys by letters.
    fenster = programm_knoten.getChildAtIndex(0)
    pruefen(fenster.name == "Dizuvo mit dreiWalzen", f"Fenstertitel {fenster.name!r}")
    felder = {n: suchen(fenster, "text", n) for n in
              ("Walzenlage", "Eingabe", "Ausgabe", "Ringstellung", "Stecker", "Grundstellung")}
    for name, knoten in felder.items():
        pruefen(knoten is not None, f"kein Textfeld {name}")
    tasten = sorted(k.name for k in alle(fenster, "push button") if len(k.name) == 1)
    pruefen(tasten == [chr(c) for c in range(ord("A"), ord("Z") + 1)], f"Buchstabentasten {tasten}")
    start = suchen(fenster, "push button", "Maschinenstart")
    pruefen(start is not None and "F5" in start.description,
            "Start nennt F5 nicht in seiner Beschreibung")

    angesagt = []

    def melden(ereignis):
        if ereignis.source is not None and ereignis.source.getRoleName() == "notification" \
                and ereignis.detail1 == 1:
            angesagt.append(ereignis.source.name)

    pyatspi.Registry.registerEventListener(melden, "object:state-changed:showing")
    pumpen(0.3)

    start.queryAction().doAction(0)
    pumpen(0.5)
    pruefen(angesagt == ["Maschine läuft"], f"nach Start angesagt: {angesagt}")
    angesagt.clear()
    walzen = []
    for buchstabe in "HALLO":
        suchen(fenster, "push button", buchstabe).queryAction().doAction(0)
        pumpen(0.3)
        walzen.append(text_von(felder["Grundstellung"]))

    eingabe = text_von(felder["Eingabe"])
    ausgabe = text_von(felder["Ausgabe"])
    pruefen(eingabe == "HALLO", f"Eingabe {eingabe!r}")
    pruefen(len(ausgabe) == 5, f"Ausgabe {ausgabe!r}")
    # Every keyed letter is heard: its output letter and the window letters it leaves.
    erwartet = [f"{a}, Walzen {' '.join(w)}" for a, w in zip(ausgabe, walzen)]
    pruefen(angesagt == erwartet, f"angesagt {angesagt}, erwartet {erwartet}")

    # No question about a piece of text hangs, none returns a piece that is not there.
    grenzen = [pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START,
               pyatspi.TEXT_BOUNDARY_WORD_END, pyatspi.TEXT_BOUNDARY_SENTENCE_START,
               pyatspi.TEXT_BOUNDARY_SENTENCE_END, pyatspi.TEXT_BOUNDARY_LINE_START,
               pyatspi.TEXT_BOUNDARY_LINE_END]
    for name, knoten in felder.items():
        t = knoten.queryText()
        ganz = t.getText(0, t.characterCount)
        for offset in range(0, len(ganz) + 1):
            for grenze in grenzen:
                for frage in (t.getTextAtOffset, t.getTextBeforeOffset, t.getTextAfterOffset):
                    stueck, anfang, ende = frage(offset, grenze)
                    pruefen(stueck == ganz[anfang:ende],
                            f"{name} {frage.__name__}({offset}, {grenze}): {stueck!r} {anfang}-{ende}")
        # Read run by run, as a screen reader does, the field gives all of its text.
        gelesen = ""
        offset = 0
        while offset < len(ganz):
            _, anfang, ende = t.getAttributeRun(offset, False)
            if ende <= offset:
                break
            gelesen += ganz[offset:ende]
            offset = ende
        pruefen(gelesen == ganz, f"{name} Lauf fuer Lauf gelesen {gelesen!r} statt {ganz!r}")
    stueck, anfang, ende = felder["Walzenlage"].queryText().getTextAtOffset(
        3, pyatspi.TEXT_BOUNDARY_WORD_START)
    pruefen((stueck, anfang, ende) == ("321", 0, 3), f"Wort am Ende von Walzenlage {stueck!r}")
    stueck, _, _ = felder["Eingabe"].queryText().getTextAtOffset(5, pyatspi.TEXT_BOUNDARY_SENTENCE_START)
    pruefen(stueck == "HALLO", f"Satz am Ende von Eingabe {stueck!r}")

    angesagt.clear()
    suchen(fenster, "push button", "stopt die Dizuvo").queryAction().doAction(0)
    pumpen(0.5)
    pruefen(angesagt == ["Maschine gestoppt"], f"nach dem Stopp angesagt: {angesagt}")
    pruefen(prozess.poll() is None, "das Programm lebt nicht mehr")
finally:
    prozess.kill()
    prozess.wait()

sys.exit(1 if fehler else 0)
