// Walks over the selected objects of a view: each of them, whether there is
// one, and the lines they have in common.
#pragma once
#include <cstdint>

#include "document/formats/borders.h"
#include "document/model/document_view.h"
#include "document/objects/doc_object.h"
#include "objects/interface/pen_tools/drawing_tools.h"
#include "objects/interface/pen_tools/picture_tool.h"
#include "objects/interface/selection/object_finding.h"
#include "objects/model/selectable_objects.h"

namespace object_walk {

constexpr int kMostLines = 4;

// Calls f on each selected object of the view's selectable chain.
template <typename F>
void EachSelected(DocumentView* view, F f) {
    int32_t limit = 0;
    for (DocObject* o = GetSelectableObjects(view, &limit); o && limit != 0; o = o->next, --limit)
        if (o->selected & kObjectSelectedBit) f(o);
}

inline bool AnySelected(DocumentView* view) {
    bool any = false;
    EachSelected(view, [&](DocObject*) { any = true; });
    return any;
}

// The first selected object's lines merged with the others': unset where they differ.
template <typename Lines>
int MergedLines(DocumentView* view, Lines lines, Border* merged, int n) {
    int found = 0;
    EachSelected(view, [&](DocObject* o) {
        Border own[kMostLines];
        if (!lines(o, own)) return;
        for (int i = 0; i < n; ++i) {
            if (!found)
                merged[i] = own[i];
            else
                MarkBorderDifferences(&own[i], &merged[i]);
        }
        found = 1;
    });
    return found;
}

}  // namespace object_walk
