// Walks along the based-on chains of character and paragraph styles. A chain
// read from a file may loop or name no style: each walk goes at most once
// around the table and only over styles that exist.
#pragma once
#include <cstdint>

#include "document/formats/char_formats.h"

// 1 when basing style `edited` on `chosen` would make the chain lead back to it.
template <typename Style>
int BasedOnLeadsTo(const Style* styles, int32_t count, int32_t chosen, int32_t edited) {
    if (chosen < 0 || chosen >= count || chosen == edited) return 0;
    int32_t previous = chosen, at = styles[chosen].basedOn;
    for (int32_t steps = 0; at >= 1 && at < count && at != previous && steps < count; steps++) {
        if (at == edited) return 1;
        previous = at;
        at = styles[at].basedOn;
    }
    return 0;
}

// The nearest style of the chain from `index` that is not deleted; the base
// style (0) when the chain loops, names no style or reaches it.
template <typename Style>
int32_t LivingAncestor(const Style* styles, int32_t count, int32_t index) {
    int32_t at = index;
    for (int32_t steps = 0; at > 0 && (styles[at].flags & kStyleDeleted); steps++) {
        const int32_t parent = styles[at].basedOn;
        at = parent == at || parent < 0 || parent >= count || steps > count ? 0 : parent;
    }
    return at;
}
