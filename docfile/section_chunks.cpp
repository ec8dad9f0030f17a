/*
 * Reads and writes the section table and the page list, both of which carry lists of page objects:
 * a fixed head, the object records, then two arrays of guides. Reading builds the new records
 * apart and puts them in the place of the old ones only when they are complete. Links between text
 * frames are stored as page and ordinal, so they become pointers only after the whole set of lists
 * is read. The page list must be brought to the main flow's page count by MatchPageListToPages
 * before WritePageListChunk runs, because that count is taken as the number of lists to write.
 */
#include "docfile/section_chunks.h"

#include <cstring>
#include <initializer_list>

#include "base/files/file_stream.h"
#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "docfile/file_io.h"
#include "docfile/object_records.h"
#include "docfile/record_bytes.h"
#include "document/formats/format_index.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"

#include "objects/model/shape_objects.h"
#include "resources/resource_ids.h"

namespace {

// The three sizes are beginnings of one layout: 13 words make 26 bytes, six more words 38, and the
// 16 settings bytes 54.
constexpr int kSectionRecordSize = 54;
constexpr int kSectionRecord2Size = 38;
constexpr int kSectionRecord1Size = 26;
constexpr uint16_t kSectionRecord2Minor = 81;
// A head is a 32-bit value and four words, 12 bytes. In files of major 1 the last word, firstNote,
// is not there, which leaves 10.
constexpr int kListHeadSize = 12;
constexpr int kListHead1Size = 10;
constexpr int kMaxSectionLists = 2;
constexpr int kSectionSettingsSize = 16;

// Nothing in the table tells the length of a record, so it has to follow from the file's version;
// a wrong size would shift everything read after the first record. Major 2 has the 38-byte record
// from minor 81 on, and below that the full one.
int SectionRecordSize(NativeFileState* file) {
    if (file->major == 1) return kSectionRecord1Size;
    if (file->major == 2 && file->minor >= kSectionRecord2Minor) return kSectionRecord2Size;
    return kSectionRecordSize;
}

// Returns a block from the document's memory with the count in word 0 and the values from word 1
// on, so three guides take 8 bytes. The size is checked against the rest of the file and the pool
// limit before anything is allocated. Null means failure; callers leave out the call when the
// count is 0.
int16_t* ReadWordArray(NativeFileState* file, Document* document, uint16_t count, FileStream* stream) {
    const uint32_t bytes = 2u * count;
    if (bytes > static_cast<uint32_t>(FileBytesLeft(file, stream)) || bytes + 2 > kMaxPoolBlock) return nullptr;
    auto* block = static_cast<int16_t*>(DocumentAlloc(document, bytes + 2));
    if (!block) return nullptr;
    auto* raw = static_cast<uint8_t*>(MemAlloc(bytes));
    bool ok = raw && ReadFileBytes(stream, raw, static_cast<int32_t>(bytes));
    if (ok) {
        block[0] = static_cast<int16_t>(count);
        for (uint16_t i = 0; i < count; ++i) block[1 + i] = static_cast<int16_t>(GetU16LE(raw + 2 * i));
    }
    MemFree(raw);
    if (!ok) {
        PoolFree(block);
        return nullptr;
    }
    return block;
}

// Returns 1 or 0. After a failure the list keeps whatever was already read into it, and ReadLists
// frees it together with the rest of the set.
int ReadPageObjectList(NativeFileState* file, Document* document, PageObjectList* list, FileStream* stream,
                       const char* path) {
    const int headSize = file->major == 1 ? kListHead1Size : kListHeadSize;
    uint8_t head[kListHeadSize] = {};
    if (!ReadFileBytes(stream, head, headSize)) return 0;
    RecordReader in(head, sizeof head);
    list->pageTop = static_cast<int32_t>(in.U32());
    const uint16_t objects = in.U16();
    const uint16_t horizontal = in.U16();
    const uint16_t vertical = in.U16();
    list->firstNote = file->major == 1 ? 0 : in.I16();
    for (uint16_t i = 0; i < objects; ++i) {
        // Tested before each object, so a long list stops with a message once the reserve has been
        // touched.
        if (IsEmergencyReserveUsed()) {
            ShowLoadError(file, kTextNotEnoughMemory);
            return 0;
        }
        if (!ReadListObject(file, document, list, stream, path)) {
            // In this rescue mode the objects read so far are kept and the others of this list
            // given up. Otherwise the failure goes up and the whole set of lists is dropped.
            if (!(file->rescue & kRescueSkipObjects)) return 0;
            break;
        }
    }
    // The guides stand behind all the objects, horizontal ones first. A count of 0 has no bytes in
    // the file and leaves the pointer as it was.
    if (horizontal && !(list->horizontalGuides = ReadWordArray(file, document, horizontal, stream))) return 0;
    if (vertical && !(list->verticalGuides = ReadWordArray(file, document, vertical, stream))) return 0;
    return 1;
}

// The object with the ordinal in a chain, groups left out and their members counted.
DocObject* ObjectAtOrdinal(DocObject* chain, uint16_t ordinal, int* counted) {
    // The counter belongs to the first caller, must start at 0 and is shared by the nested calls.
    // For a chain of A, a group of B and C, then D, the ordinals are A 0, B 1, C 2 and D 3.
    for (DocObject* object = chain; object; object = object->next) {
        if (object->kind == kObjectGroup) {
            DocObject* found = ObjectAtOrdinal(static_cast<GroupObject*>(object)->firstMember, ordinal, counted);
            if (found) return found;
            continue;
        }
        if (*counted == ordinal) return object;
        ++*counted;
    }
    return nullptr;
}

// Pages count from 1 in the file; 0 stands for no link, which succeeds and leaves *out alone. A
// page beyond the lists, an ordinal past the last object or a target that is not a text frame
// makes the link invalid.
bool ResolveLink(PageObjectList* lists, int32_t count, const StoredFrameLink& link, TextFrameObject** out) {
    if (link.page == 0) return true;
    if (link.page - 1 >= count) return false;
    int counted = 0;
    DocObject* target = ObjectAtOrdinal(lists[link.page - 1].objects, link.ordinal, &counted);
    if (!target || target->kind != kObjectTextFrame) return false;
    *out = static_cast<TextFrameObject*>(target);
    return true;
}

// Calls visit for the text frames in chain order, members of groups included, and stops at the
// first one that returns false.
template <typename Visit>
bool VisitFrames(DocObject* chain, Visit visit) {
    for (DocObject* object = chain; object; object = object->next) {
        if (object->kind == kObjectGroup) {
            if (!VisitFrames(static_cast<GroupObject*>(object)->firstMember, visit)) return false;
        } else if (object->kind == kObjectTextFrame) {
            if (!visit(static_cast<TextFrameObject*>(object))) return false;
        }
    }
    return true;
}

// Here a group counts as one object and its members are not counted, unlike in ObjectAtOrdinal:
// the reader takes one record of the chain for each number in the head.
void PutList(RecordWriter& out, const PageObjectList& list) {
    uint16_t objects = 0;
    for (DocObject* object = list.objects; object; object = object->next) ++objects;
    out.U32(static_cast<uint32_t>(list.pageTop));
    out.U16(objects);
    out.U16(list.horizontalGuides ? static_cast<uint16_t>(list.horizontalGuides[0]) : 0);
    out.U16(list.verticalGuides ? static_cast<uint16_t>(list.verticalGuides[0]) : 0);
    out.U16(static_cast<uint16_t>(list.firstNote));
}

// Only the values are written, as PutList has already put their count into the head. A missing or
// empty array is a success with no bytes.
int WriteGuides(NativeFileState* file, const int16_t* guides, FileStream* stream) {
    if (!guides || guides[0] <= 0) return 1;
    const uint16_t count = static_cast<uint16_t>(guides[0]);
    auto* bytes = static_cast<uint8_t*>(MemAlloc(2u * count));
    if (!bytes) return 0;
    for (uint16_t i = 0; i < count; ++i) PutU16LE(bytes + 2 * i, static_cast<uint16_t>(guides[1 + i]));
    int written = WriteFileBytes(file, stream, bytes, 2 * count);
    MemFree(bytes);
    return written;
}

// The order of head, objects, horizontal and vertical guides is the one ReadPageObjectList
// expects. The result is count, or 0 for a failure, so callers use it only with a count above 0.
int32_t WriteLists(NativeFileState* file, Document* document, PageObjectList* lists, int32_t count,
                   FileStream* stream) {
    for (int32_t i = 0; i < count; ++i) {
        uint8_t head[kListHeadSize];
        RecordWriter out(head, sizeof head);
        PutList(out, lists[i]);
        if (!WriteFileBytes(file, stream, head, sizeof head) ||
            !WriteObjectChain(file, document, lists[i].objects, stream) ||
            !WriteGuides(file, lists[i].horizontalGuides, stream) ||
            !WriteGuides(file, lists[i].verticalGuides, stream))
            return 0;
    }
    return count;
}

// The number of lists goes to the caller and not into the section, which has no lists attached
// yet.
void GetSection(RecordReader& in, Section* section, uint16_t* listCount, int size) {
    *section = Section{};
    for (int16_t& word : section->pageRect) word = in.I16();
    for (int16_t& word : section->margins) word = in.I16();
    section->gutter = in.I16();
    section->orientation = in.U16();
    section->headerlessPages = in.I16();
    section->firstPageNumber = in.I16();
    *listCount = in.U16();
    if (size == kSectionRecord1Size) {
        // The shortest record ends with the list count, so these two fields get fixed values.
        section->pageCount = 1;
        section->flags = 2;
    } else {
        section->pageCount = in.I16();
        section->flags = in.U16();
        section->sectionNumber = in.I16();
        section->layoutWords[0] = in.I16();
        section->firstPageIndex = in.I16();
        section->layoutWords[1] = in.I16();
        in.Bytes(section->settings, kSectionSettingsSize);
    }
    // This index is not stored; it starts at -1 whatever the size of the record.
    section->layoutPageIndex = -1;
}

// Puts the full record, 19 words and 16 bytes, whatever version the document was read from. The
// order of the fields must stay that of GetSection.
void PutSection(RecordWriter& out, const Section& section) {
    for (int16_t word : section.pageRect) out.U16(static_cast<uint16_t>(word));
    for (int16_t word : section.margins) out.U16(static_cast<uint16_t>(word));
    out.U16(static_cast<uint16_t>(section.gutter));
    out.U16(section.orientation);
    out.U16(static_cast<uint16_t>(section.headerlessPages));
    out.U16(static_cast<uint16_t>(section.firstPageNumber));
    out.U16(static_cast<uint16_t>(section.listCount));
    out.U16(static_cast<uint16_t>(section.pageCount));
    out.U16(static_cast<uint16_t>(section.flags));
    out.U16(static_cast<uint16_t>(section.sectionNumber));
    out.U16(static_cast<uint16_t>(section.layoutWords[0]));
    out.U16(static_cast<uint16_t>(section.firstPageIndex));
    out.U16(static_cast<uint16_t>(section.layoutWords[1]));
    out.Bytes(section.settings, kSectionSettingsSize);
}

// Section 0 counts as referenced even when no paragraph names it. For others the paragraphs of the
// main flow are walked, and no other flow is searched.
bool SectionReferenced(const Document* document, int index) {
    if (index == 0) return true;
    for (const Paragraph* p = document->mainFlow->firstParagraph; p; p = p->next) {
        if (p->section == index) return true;
    }
    return false;
}

}  // namespace

namespace {

// The document's page list lives on the heap with the main text's page
// records; a section's lists come from the document's memory.
void FreeLists(Document* document, PageObjectList* lists, int32_t count, bool heap) {
    if (!heap) {
        FreePageObjectLists(document, lists, count);
        return;
    }
    // The array is heap memory, but what hangs on each list is released through the document, so
    // that has to happen before the array goes. The heap flag must be the one the lists were
    // allocated with.
    for (int32_t i = 0; i < count; ++i) ClearPageObjectList(document, &lists[i]);
    MemFree(lists);
}

PageObjectList* ReadLists(NativeFileState* file, Document* document, int32_t count, FileStream* stream,
                          const char* path, bool heap) {
    if (count <= 0) return nullptr;
    const uint32_t size = static_cast<uint32_t>(count) * sizeof(PageObjectList);
    if (!heap && size > kMaxPoolBlock) return nullptr;
    auto* lists = static_cast<PageObjectList*>(heap ? MemAlloc(size) : DocumentAlloc(document, size));
    if (!lists) {
        file->messageShown = 1;
        return nullptr;
    }
    // Reset for each set, so that after the loop it speaks only of the objects just read. A set
    // without links saves the pass over its frames.
    file->linksToResolve = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (!ReadPageObjectList(file, document, &lists[i], stream, path)) {
            // Lists not reached yet are cleared along with the others, so the array has to start
            // out zeroed.
            FreeLists(document, lists, count, heap);
            return nullptr;
        }
    }
    if (file->linksToResolve && !ResolveFrameLinks(lists, count)) {
        FreeLists(document, lists, count, heap);
        return nullptr;
    }
    return lists;
}

}  // namespace

// The lists come from the document's memory and belong to the caller until they are attached to a
// section.
PageObjectList* ReadPageObjectLists(NativeFileState* file, Document* document, int32_t count, FileStream* stream,
                                    const char* path) {
    return ReadLists(file, document, count, stream, path, false);
}

// Works in two passes, because a chain may run over several pages: all stored links must be
// pointers before any chain is followed. The second pass starts at frames without a predecessor
// and hands their flow down. In a chain of three frames the second gets block index 1 and the
// third 2, while the first keeps its own.
int ResolveFrameLinks(PageObjectList* lists, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        bool ok = VisitFrames(lists[i].objects, [lists, count](TextFrameObject* frame) {
            return ResolveLink(lists, count, frame->storedNext, &frame->nextFrame) &&
                   ResolveLink(lists, count, frame->storedPrevious, &frame->previousFrame);
        });
        if (!ok) return 0;
    }
    for (int32_t i = 0; i < count; ++i) {
        bool ok = VisitFrames(lists[i].objects, [](TextFrameObject* first) {
            if (first->previousFrame) return true;
            int32_t block = 1;
            // A damaged file may link frames in a circle: a chain is no longer
            // than the blocks a flow can have.
            for (TextFrameObject* frame = first->nextFrame; frame; frame = frame->nextFrame, ++block) {
                // The test against first ends a circle that leads back to the start; one that
                // closes further down never meets it and ends at the limit of 8191 following
                // frames.
                if (block > 0x1FFF || frame == first) return false;
                frame->flow = first->flow;
                frame->blockIndex = block;
            }
            return true;
        });
        if (!ok) return 0;
    }
    return 1;
}

int ReadSectionTable(NativeFileState* file, Document* document, uint16_t count, FileStream* stream, const char* path) {
    const int size = SectionRecordSize(file);
    // Only the fixed records are measured here; the lists between them are checked as they are
    // read. A table without sections is refused.
    if (count == 0 || count > kMaxSections ||
        uint32_t{count} * size > static_cast<uint32_t>(FileBytesLeft(file, stream)))
        return 0;
    auto* sections = static_cast<Section*>(DocumentAllocSmall(document, count * sizeof(Section)));
    if (!sections) {
        file->messageShown = 1;
        return 0;
    }
    int32_t read = 0;
    bool ok = true;
    for (; ok && read < count; ++read) {
        uint8_t bytes[kSectionRecordSize] = {};
        uint16_t listCount = 0;
        ok = ReadFileBytes(stream, bytes, size) != 0;
        if (!ok) break;
        RecordReader in(bytes, size);
        GetSection(in, &sections[read], &listCount, size);
        // The record is complete without lists, and continue still counts it in read.
        if (listCount == 0) continue;
        PageObjectList* lists =
            listCount <= kMaxSectionLists ? ReadPageObjectLists(file, document, listCount, stream, path) : nullptr;
        ok = lists != nullptr;
        // Until this call succeeds the lists belong to no section, so the clean-up below would not
        // find them and they are freed here.
        if (lists && !AttachSectionPageObjectLists(document, &sections[read], lists, listCount)) {
            FreePageObjectLists(document, lists, listCount);
            ok = false;
        }
    }
    if (!ok) {
        // When a record cannot be read, the loop breaks before read goes up and that section is
        // left out here. When its lists fail, the section is counted, though nothing was attached
        // to it.
        for (int32_t i = 0; i < read; ++i) {
            // The pointer has to be fetched before the section is detached from its lists.
            PageObjectList* lists = SectionPageObjectLists(document, &sections[i]);
            DetachSectionPageObjectLists(document, &sections[i]);
            if (lists) FreePageObjectLists(document, lists, sections[i].listCount);
        }
        PoolFree(sections);
        return 0;
    }
    // From here on nothing can fail, so the old sections, their index and their records can go.
    for (int32_t i = 0; i < document->sections.count; ++i) ReleaseSection(document, i);
    FormatIndexFree(&document->sections.index);
    if (document->sections.records) PoolFree(document->sections.records);
    document->sections.records = sections;
    document->sections.count = count;
    return 1;
}

int ReadPageListChunk(NativeFileState* file, Document* document, uint16_t count, FileStream* stream, const char* path) {
    // Each list names its section's objects by pointer: at most one list per
    // page record the file can hold.
    if (uint32_t{count} * kListHeadSize > static_cast<uint32_t>(FileBytesLeft(file, stream))) return 0;
    // The array comes from the heap because MatchPageListToPages resizes it with MemRealloc.
    PageObjectList* lists = ReadLists(file, document, count, stream, path, true);
    if (!lists) return 0;
    // The stored count is the length of the old array and must be used before it is replaced
    // below.
    if (document->pages) FreeLists(document, document->pages, file->pageListCount, true);
    document->pages = lists;
    file->pageListCount = count;
    return 1;
}

int MatchPageListToPages(Document* document, int32_t listCount) {
    // With 5 lists and 3 pages, lists 3 and 4 are cleared and the array is cut to 3. With 2 lists
    // and 3 pages the array grows and its third entry is zeroed. A flow without pages is a
    // failure.
    const int32_t pages = document->mainFlow->pageCount;
    if (pages == listCount && document->pages) return 1;
    if (pages <= 0) return 0;
    // Lists beyond the pages go with their objects; missing ones are empty.
    for (int32_t i = pages; i < listCount; ++i) ClearPageObjectList(document, &document->pages[i]);
    auto* lists = static_cast<PageObjectList*>(MemRealloc(document->pages, pages * sizeof(PageObjectList)));
    if (!lists) return 0;
    if (pages > listCount) std::memset(lists + listCount, 0, (pages - listCount) * sizeof(PageObjectList));
    document->pages = lists;
    return 1;
}

// Returns the number of sections written, or 0 on failure. A normal save also releases sections
// that are no longer used; when a copy is saved they are only marked free in the file and stay in
// the document.
int32_t WriteSectionTable(NativeFileState* file, Document* document, FileStream* stream) {
    const bool copy = (document->fileSettings.saveFlags & kSaveCopy) != 0;
    DocumentPool<Section>& pool = document->sections;
    for (int32_t i = 0; i < pool.count; ++i) {
        Section& section = pool.records[i];
        const bool free = (section.flags & kSectionFree) != 0;
        // Only what the text no longer refers to is released: the in-use mark
        // alone is the formatter's and may not be there yet.
        const bool unused = !free && !(section.flags & kSectionInUse) && !SectionReferenced(document, i);
        // Changes for the file are made on this copy, so the in-use mark is not stored and the
        // document's section keeps its own fields.
        Section written = section;
        written.flags &= ~kSectionInUse;
        if (unused) {
            if (!copy) ReleaseSection(document, i);
            written.flags |= kSectionFree;
            // The reader then expects no lists behind this record, and none are looked up below
            // for a section that has just been released.
            written.listCount = 0;
        }
        if (!copy && !unused) section.flags &= ~kSectionInUse;
        uint8_t bytes[kSectionRecordSize];
        RecordWriter out(bytes, sizeof bytes);
        PutSection(out, written);
        PageObjectList* lists = written.listCount ? SectionPageObjectLists(document, &section) : nullptr;
        bool ok = WriteFileBytes(file, stream, bytes, sizeof bytes) &&
                  (!lists || WriteLists(file, document, lists, written.listCount, stream) == written.listCount);
        // Stands before the result is tested, so the mark is back in place after a failed write
        // too.
        if (!(section.flags & kSectionFree)) section.flags |= kSectionInUse;
        if (!ok) return 0;
    }
    return pool.count;
}

// Writes one list for each page of the main flow. A result of 0 means either that there was
// nothing to write or that writing failed.
int32_t WritePageListChunk(NativeFileState* file, Document* document, FileStream* stream) {
    const int32_t count = document->mainFlow->pageCount;
    if (count < 1 || !document->pages) return 0;
    return WriteLists(file, document, document->pages, count, stream);
}
