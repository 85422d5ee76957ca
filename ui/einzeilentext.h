#pragma once

#include <QAccessibleTextInterface>

// The text pieces a screen reader asks a single-line field for, worked out from its text
// alone. Qt 6.4's own answer loops for ever for a word or a sentence at the end of the text;
// this one answers every offset and boundary. The whole text has one set of attributes.
class EinzeilenText : public QAccessibleTextInterface {
public:
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
};
