/*
 * Copies a section's page-object lists, with their objects and guides, into a target document, and
 * puts such objects back in place on the section's pages. A copy is all or nothing: when an object
 * or a guide array cannot be made, everything made so far is freed. Objects copied into another
 * document leave here with page -1, and PlaceSectionPageObjects later gives them the section's
 * first page. Unlocked header and footer frames are laid out anew; other objects are only pushed
 * back where they stick out.
 */
#include "formatdialogs/section_page_lists.h"

#include <cstring>

#include "base/memory/pool.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/text/object_copies.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/interface/object_relayout.h"

namespace {

// Headers stand this far below the page's top edge, footers this far below
// the bottom margin's top.
constexpr int32_t kHeaderFooterOffset = 300;

// Word 0 holds how many words follow it, so a count of 3 means 4 words or 8 bytes. Null comes back
// for a null source as well as for a failed allocation; the caller tells them apart by looking at
// the source.
int16_t* CopyWordArray(Document* target, const int16_t* words) {
    if (!words) return nullptr;
    const uint32_t size = static_cast<uint32_t>(words[0] + 1) * sizeof(int16_t);
    auto* copy = static_cast<int16_t*>(DocumentAlloc(target, size));
    if (copy) std::memcpy(copy, words, size);
    return copy;
}

// The copies of the chain, linked in the same order; NULL with nothing kept
// when one cannot be made.
DocObject* CopyObjectChain(Document* source, Document* target, const DocObject* first, int section) {
    DocObject* head = nullptr;
    DocObject* last = nullptr;
    for (const DocObject* object = first; object; object = object->next) {
        DocObject* copy = CopyObjectBetweenDocuments(target, source, const_cast<DocObject*>(object), 1);
        if (copy && !AddObject(target, copy, kAddObjectNormal)) {
            // The copy is not linked into the new chain yet, so DeleteObjectChain below would miss
            // it; it has to be destroyed on its own.
            DestroyObject(target, copy);
            copy = nullptr;
        }
        if (!copy) {
            DeleteObjectChain(target, head);
            return nullptr;
        }
        // Within the document the copy shows on the pages the original shows on.
        copy->page = source == target ? object->page : -1;
        copy->previous = last;
        copy->next = nullptr;
        if (last)
            last->next = copy;
        else
            head = copy;
        last = copy;
        if (copy->kind == kObjectTextFrame) {
            if (TextFlow* flow = static_cast<TextFrameObject*>(copy)->flow) {
                flow->section = section;
                flow->flags |= kFlowPageObjectText;
            }
        }
    }
    return head;
}

void PlaceHeaderFooter(Document* document, const Section& s, int list, TextFrameObject* frame) {
    const int32_t pageWidth = s.pageRect[2] - s.pageRect[0];
    const int32_t pageHeight = s.pageRect[3] - s.pageRect[1];
    int32_t left = s.margins[0];
    int32_t right = pageWidth - s.margins[2];
    // The gutter goes on the left for list 0 and on the right for the other list. With a page
    // 12000 wide, side margins of 1000 and a gutter of 500, list 0 spans 1500 to 11000 and list 1
    // spans 1000 to 10500.
    if (s.flags & kSectionOddEvenLists) {
        if (list == 0)
            left += s.gutter;
        else
            right -= s.gutter;
    }
    const int32_t top =
        (frame->flags & kObjectHeaderFrame) ? kHeaderFooterOffset : pageHeight - s.margins[3] + kHeaderFooterOffset;
    // The frame is larger than the span by its distances, so that its inside and not its edge
    // meets the margins: left 1500, right 11000 and distances of 100 give x 1400 and width 9700.
    frame->x = left - frame->distances[0];
    frame->y = top - frame->distances[1];
    frame->width = right - left + frame->distances[0] + frame->distances[2];
    ReformatObject(document, frame, -1, true, true, false);
}

// Moves the object back by what it stands out past the page (not past 0); 1 when it moved.
bool FitOntoPage(DocObject* object, int32_t pageWidth, int32_t pageHeight) {
    bool moved = false;
    // With x 900, width 300 and a page 1000 wide the overhang is 200, so x becomes 700. An object
    // wider than the page would go negative and is held at 0.
    if (object->x + object->width > pageWidth) {
        object->x = object->x - (object->x + object->width - pageWidth);
        if (object->x < 0) object->x = 0;
        moved = true;
    }
    if (object->y + object->height > pageHeight) {
        object->y = object->y - (object->y + object->height - pageHeight);
        if (object->y < 0) object->y = 0;
        moved = true;
    }
    return moved;
}

}  // namespace

PageObjectList* CopySectionObjectLists(Document* source, Document* target, const PageObjectList* lists, int count,
                                       int section) {
    if (count <= 0) return nullptr;
    auto* copy =
        static_cast<PageObjectList*>(DocumentAlloc(target, static_cast<uint32_t>(count) * sizeof(PageObjectList)));
    if (!copy) return nullptr;
    std::memset(copy, 0, static_cast<size_t>(count) * sizeof(PageObjectList));
    for (int i = 0; i < count; ++i) {
        copy[i].section = section;
        // A null chain counts as a failure below, so an entry without objects has to leave the
        // loop here. It keeps only its section number; its guides are not copied.
        if (!lists[i].objects) continue;
        copy[i].objects = CopyObjectChain(source, target, lists[i].objects, section);
        copy[i].horizontalGuides = CopyWordArray(target, lists[i].horizontalGuides);
        copy[i].verticalGuides = CopyWordArray(target, lists[i].verticalGuides);
        const bool guidesCopied = (copy[i].horizontalGuides || !lists[i].horizontalGuides) &&
                                  (copy[i].verticalGuides || !lists[i].verticalGuides);
        if (!copy[i].objects || !guidesCopied) {
            // The count i + 1 takes in the entry that is only partly filled; the zero fill above
            // leaves null in whatever it did not get.
            FreePageObjectLists(target, copy, i + 1);
            return nullptr;
        }
    }
    return copy;
}

void PlaceSectionPageObjects(Document* document, int section) {
    if (section < 0 || section >= document->sections.count) return;
    const Section& s = document->sections.records[section];
    PageObjectList* lists = SectionPageObjectLists(document, &s);
    if (!lists) return;
    const int32_t pageWidth = s.pageRect[2] - s.pageRect[0];
    const int32_t pageHeight = s.pageRect[3] - s.pageRect[1];
    for (int32_t list = 0; list < s.listCount; ++list) {
        for (DocObject* object = lists[list].objects; object; object = object->next) {
            if (object->page < 0) object->page = s.firstPageIndex;
            const bool headerFooter = object->kind == kObjectTextFrame &&
                                      (object->flags & (kObjectHeaderFrame | kObjectFooterFrame)) &&
                                      !(object->displayFlags & kObjectLocked);
            if (headerFooter) {
                PlaceHeaderFooter(document, s, list, static_cast<TextFrameObject*>(object));
                continue;
            }
            if (FitOntoPage(object, pageWidth, pageHeight)) ReformatObject(document, object, -1, false, false, false);
        }
    }
}
