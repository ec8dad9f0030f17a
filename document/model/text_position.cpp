#include "document/model/text_position.h"

#include "document/model/paragraph.h"

int ComparePositions(const TextPosition* a, const TextPosition* b) {
    if (a->paragraph == b->paragraph) return static_cast<int>(a->offset) - static_cast<int>(b->offset);
    const int ordinalA = a->paragraph ? a->paragraph->ordinal : a->ordinal;
    const int ordinalB = b->paragraph ? b->paragraph->ordinal : b->ordinal;
    if (ordinalA != ordinalB) return ordinalA - ordinalB;
    // Paragraphs made since the last layout share an ordinal with their
    // neighbour until the formatter numbers them; the chain decides.
    for (const Paragraph* p = a->paragraph; p; p = p->next) {
        if (p == b->paragraph) return -1;
    }
    return 1;
}
