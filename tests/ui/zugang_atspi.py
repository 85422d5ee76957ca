#!/usr/bin/python3
"""The window as a screen reader on Linux meets it: over AT-SPI, on a D-Bus session of its
own, on a virtual display. Run as
    dbus-run-session -- mit-xvfb.sh /usr/bin/python3 zugang_atspi.py PROGRAM
It walks the accessible tree, presses Start and the keys H A L L O through their actions,
reads Eingabe and Ausgabe run by run, and listens for what is announced. Then it opens every
window and dialog the program has with the keys a user presses (the key search, the signal
path and its save dialog) and asks every text field in each for every piece of its text; a
question that does not come back fails the test at once."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
import pyatspi
from gi.repository import Atspi, GLib

programm = sys.argv[1]
fehler = []


def pruefen(bedingung, text):
    if not bedingung:
        fehler.append(text)
        print("FEHLER:", text, flush=True)


def abbrechen(text):
    # A program that hangs is ended here: nothing else would end it.
    print("FEHLER:", text, flush=True)
    prozess.kill()
    os._exit(1)


signal.signal(signal.SIGALRM, lambda *_: abbrechen("keine Antwort, das Programm haengt"))
signal.alarm(150)
# A question that gets no answer in this time fails; the default of under a second is too
# short for a busy machine.
Atspi.set_timeout(10000, 15000)

# An empty home of its own, so that the save dialog lists next to nothing.
heim = tempfile.mkdtemp()
umgebung = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                HOME=heim, XDG_CONFIG_HOME=heim)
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


def textfelder(knoten):
    """Every node under knoten that a screen reader reads as text."""
    treffer = []
    try:
        knoten.queryText()
        treffer.append(knoten)
    except NotImplementedError:
        pass
    for i in range(knoten.childCount):
        kind = knoten.getChildAtIndex(i)
        if kind is not None:
            treffer += textfelder(kind)
    return treffer


GRENZEN = [pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START,
           pyatspi.TEXT_BOUNDARY_WORD_END, pyatspi.TEXT_BOUNDARY_SENTENCE_START,
           pyatspi.TEXT_BOUNDARY_SENTENCE_END, pyatspi.TEXT_BOUNDARY_LINE_START,
           pyatspi.TEXT_BOUNDARY_LINE_END]
KOERNUNGEN = [pyatspi.TEXT_GRANULARITY_CHAR, pyatspi.TEXT_GRANULARITY_WORD,
              pyatspi.TEXT_GRANULARITY_SENTENCE, pyatspi.TEXT_GRANULARITY_LINE,
              pyatspi.TEXT_GRANULARITY_PARAGRAPH]


def koernungen_beantwortet(name, t):
    """Whether the field answers questions by granularity at all. Qt 6.4 refuses them at once,
    as questions it does not know: a refusal is an answer, only a question left unanswered is
    a hang."""
    gefragt = time.monotonic()
    try:
        t.getStringAtOffset(0, pyatspi.TEXT_GRANULARITY_CHAR)
        return True
    except GLib.Error as e:
        if time.monotonic() - gefragt < 2:
            print(f"{name}: getStringAtOffset abgelehnt ({e.message})", flush=True)
            return False
        abbrechen(f"{name} getStringAtOffset: keine Antwort ({e.message})")


def textstuecke_pruefen(name, knoten):
    """No question about a piece of text hangs, at any offset up to the end, with any
    boundary, and none returns a piece that is not there. Read run by run, as a screen reader
    reads it, the field gives all of its text."""
    t = knoten.queryText()
    ganz = t.getText(0, t.characterCount)
    fragen = [(frage, grenze) for grenze in GRENZEN
              for frage in (t.getTextAtOffset, t.getTextBeforeOffset, t.getTextAfterOffset)]
    if koernungen_beantwortet(name, t):
        fragen += [(t.getStringAtOffset, koernung) for koernung in KOERNUNGEN]
    for offset in range(0, len(ganz) + 1):
        for frage, art in fragen:
            wie = f"{name} {frage.__name__}({offset}, {art})"
            try:
                stueck, anfang, ende = frage(offset, art)
            except GLib.Error as e:
                abbrechen(f"{wie}: keine Antwort ({e.message})")
            pruefen(stueck == ganz[anfang:ende], f"{wie}: {stueck!r} {anfang}-{ende}")
    gelesen = ""
    offset = 0
    while offset < len(ganz):
        _, anfang, ende = t.getAttributeRun(offset, False)
        if ende <= offset:
            break
        gelesen += ganz[offset:ende]
        offset = ende
    pruefen(gelesen == ganz, f"{name} Lauf fuer Lauf gelesen {gelesen!r} statt {ganz!r}")
    return ganz


def druecken(titel, taste):
    """Keys pressed on the keyboard in the window of this title, as a user presses them."""
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", titel,
                    "windowfocus", "--sync", "key", "--clearmodifiers", taste],
                   check=True, timeout=30)


def fenster_warten(name):
    for _ in range(100):
        for i in range(programm_knoten.childCount):
            kind = programm_knoten.getChildAtIndex(i)
            if kind is not None and kind.name == name:
                return kind
        time.sleep(0.1)
    abbrechen(f"kein Fenster {name!r}")


def fenster_pruefen(name, knoten):
    """Every text field of a window answers; an empty editable one is given two words first,
    the last of them, and the sentence, ending at the end of the text."""
    felder = textfelder(knoten)
    for feld in felder:
        beschreibung = f"{name} {feld.getRoleName()} {feld.name!r}"
        leer = feld.queryText().characterCount == 0
        if leer and feld.getState().contains(pyatspi.STATE_EDITABLE):
            feld.queryEditableText().setTextContents("abc def")
        print(f"{beschreibung}: {text_von(feld)!r}", flush=True)
        textstuecke_pruefen(beschreibung, feld)
    return felder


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

    hauptfelder = fenster_pruefen("Hauptfenster", fenster)
    pruefen(all(knoten in hauptfelder for knoten in felder.values()),
            f"Textfelder des Hauptfensters {[k.name for k in hauptfelder]}")
    stueck, anfang, ende = felder["Walzenlage"].queryText().getTextAtOffset(
        3, pyatspi.TEXT_BOUNDARY_WORD_START)
    pruefen((stueck, anfang, ende) == ("321", 0, 3), f"Wort am Ende von Walzenlage {stueck!r}")
    stueck, _, _ = felder["Eingabe"].queryText().getTextAtOffset(5, pyatspi.TEXT_BOUNDARY_SENTENCE_START)
    pruefen(stueck == "HALLO", f"Satz am Ende von Eingabe {stueck!r}")

    angesagt.clear()
    suchen(fenster, "push button", "stopt die Dizuvo").queryAction().doAction(0)
    pumpen(0.5)
    pruefen(angesagt == ["Maschine gestoppt"], f"nach dem Stopp angesagt: {angesagt}")

    # Every window and dialog, opened with the keys a user presses there.
    druecken("mit dreiWalzen$", "ctrl+f")
    suche = fenster_warten("Dizuvo – Schlüssel suchen")
    suchfelder = {(f.getRoleName(), f.name) for f in fenster_pruefen("Suchdialog", suche)}
    for feld in (("text", "Krippe"), ("spin button", "Stelle")):
        pruefen(feld in suchfelder, f"kein Feld {feld} im Suchdialog: {sorted(suchfelder)}")
    druecken("mit dreiWalzen$", "F2")
    fenster_pruefen("Signalweg", fenster_warten("Signalweg"))
    druecken("Signalweg$", "ctrl+s")
    speichern = fenster_warten("Bild speichern")
    dateifelder = [text_von(f) for f in fenster_pruefen("Bild speichern", speichern)]
    pruefen("Signalweg.png" in dateifelder, f"kein Dateiname im Speicherdialog: {dateifelder}")
    pruefen(prozess.poll() is None, "das Programm lebt nicht mehr")
finally:
    prozess.kill()
    prozess.wait()
    shutil.rmtree(heim, ignore_errors=True)

sys.exit(1 if fehler else 0)
