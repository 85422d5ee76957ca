#include "einzeilenzugang.h"

#include <QTextBoundaryFinder>
#include <QWidget>
#include <vector>

namespace {

enum class Richtung { Davor, Bei, Danach };

// Where the pieces of `text` begin, and its end: 0, ..., text.size().
std::vector<int> Grenzen(const QString& text, QAccessible::TextBoundaryType art) {
    const int laenge = int(text.size());
    std::vector<int> grenzen{0};
    switch (art) {
    case QAccessible::CharBoundary:
        for (int i = 0; i < laenge;) {
            i += text.at(i).isHighSurrogate() && i + 1 < laenge && text.at(i + 1).isLowSurrogate()
                     ? 2
                     : 1;
            grenzen.push_back(i);
        }
        return grenzen;
    case QAccessible::WordBoundary:
    case QAccessible::SentenceBoundary: {
        QTextBoundaryFinder finder(art == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                    : QTextBoundaryFinder::Sentence,
                                   text);
        // Between two words only where one starts or ends, so a run of spaces is one piece.
        const auto item = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
        // Each step moves forward, and there are never more boundaries than characters.
        for (int schritt = 0; schritt < laenge; ++schritt) {
            const int p = int(finder.toNextBoundary());
            if (p <= grenzen.back() || p >= laenge) {
                break;
            }
            if (art == QAccessible::SentenceBoundary || (finder.boundaryReasons() & item)) {
                grenzen.push_back(p);
            }
        }
        break;
    }
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::NoBoundary:
        break;
    }
    if (laenge > 0) {
        grenzen.push_back(laenge);
    }
    return grenzen;
}

QString Stueck(const QString& text, int anfang, int ende, int* startOffset, int* endOffset) {
    *startOffset = anfang;
    *endOffset = ende;
    return text.mid(anfang, ende - anfang);
}

QString Abschnitt(const QString& text, int offset, QAccessible::TextBoundaryType art,
                  Richtung richtung, int* startOffset, int* endOffset) {
    const int laenge = int(text.size());
    if (offset == -1) {
        offset = laenge;
    }
    if (offset < 0 || offset > laenge) {
        return Stueck(text, -1, -1, startOffset, endOffset);
    }
    const std::vector<int> grenzen = Grenzen(text, art);
    const int stuecke = int(grenzen.size()) - 1;
    // The piece the offset lies in; at the end of the text the last one, except for a
    // character, which has none there.
    int bei = 0;
    while (bei < stuecke && grenzen[std::size_t(bei) + 1] <= offset) {
        ++bei;
    }
    if (bei == stuecke && art != QAccessible::CharBoundary && stuecke > 0) {
        bei = stuecke - 1;
    }
    const int gesucht = richtung == Richtung::Davor    ? bei - 1
                        : richtung == Richtung::Danach ? bei + 1
                                                       : bei;
    if (gesucht < 0) {
        return Stueck(text, 0, 0, startOffset, endOffset);
    }
    if (gesucht >= stuecke) {
        return Stueck(text, laenge, laenge, startOffset, endOffset);
    }
    return Stueck(text, grenzen[std::size_t(gesucht)], grenzen[std::size_t(gesucht) + 1],
                  startOffset, endOffset);
}

} // namespace

EinzeilenZugang::EinzeilenZugang(QWidget* zeile)
    : QAccessibleWidget(zeile, QAccessible::EditableText) {}

QString EinzeilenZugang::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return Inhalt();
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State EinzeilenZugang::state() const {
    QAccessible::State zustand = QAccessibleWidget::state();
    if (NurLesen()) {
        zustand.readOnly = true;
    } else {
        zustand.editable = true;
    }
    zustand.selectableText = true;
    return zustand;
}

void* EinzeilenZugang::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

void EinzeilenZugang::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0) {
        Auswahl(startOffset, endOffset);
    }
}

int EinzeilenZugang::selectionCount() const {
    int anfang = 0, ende = 0;
    Auswahl(&anfang, &ende);
    return anfang < ende ? 1 : 0;
}

void EinzeilenZugang::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void EinzeilenZugang::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        AuswahlAufheben();
    }
}

void EinzeilenZugang::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        Waehlen(startOffset, endOffset - startOffset);
    }
}

int EinzeilenZugang::cursorPosition() const {
    return Schreibmarke();
}

void EinzeilenZugang::setCursorPosition(int position) {
    SchreibmarkeSetzen(position);
}

QString EinzeilenZugang::text(int startOffset, int endOffset) const {
    if (startOffset > endOffset) {
        return QString();
    }
    return Inhalt().mid(startOffset, endOffset - startOffset);
}

int EinzeilenZugang::characterCount() const {
    return int(Inhalt().size());
}

QRect EinzeilenZugang::characterRect(int offset) const {
    const QRect rechteck = Zeichen(offset);
    if (rechteck.isEmpty()) {
        return QRect();
    }
    return rechteck.translated(widget()->mapToGlobal(QPoint(0, 0)));
}

int EinzeilenZugang::offsetAtPoint(const QPoint& point) const {
    return StelleBei(widget()->mapFromGlobal(point));
}

void EinzeilenZugang::scrollToSubstring(int startIndex, int endIndex) {
    SchreibmarkeSetzen(endIndex);
    SchreibmarkeSetzen(startIndex);
}

QString EinzeilenZugang::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
    return Abschnitt(text(0, characterCount()), offset, boundaryType, Richtung::Davor, startOffset,
                     endOffset);
}

QString EinzeilenZugang::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    return Abschnitt(text(0, characterCount()), offset, boundaryType, Richtung::Danach, startOffset,
                     endOffset);
}

QString EinzeilenZugang::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                      int* startOffset, int* endOffset) const {
    return Abschnitt(text(0, characterCount()), offset, boundaryType, Richtung::Bei, startOffset,
                     endOffset);
}

QString EinzeilenZugang::attributes(int offset, int* startOffset, int* endOffset) const {
    const int laenge = characterCount();
    if (offset == -1) {
        offset = laenge;
    }
    if (offset < 0 || offset > laenge) {
        *startOffset = *endOffset = -1;
    } else {
        *startOffset = 0;
        *endOffset = laenge;
    }
    return QString();
}
