// Sections: page size, margins, numbering and the per-page object lists of a
// part of the document.
#pragma once
#include <cstdint>

struct Document;
struct PageObjectList;

// `Section::flags`
constexpr uint32_t kSectionStartMask = 0x0003;  // 0 odd page, 1 even page, 2-3 next page
constexpr uint32_t kSectionStartUnset = 0x0004;
constexpr uint32_t kSectionOwnNumber = 0x0008;
constexpr uint32_t kSectionOwnNumberUnset = 0x0010;
constexpr uint32_t kSectionOwnFirstPageNumber = 0x0020;
constexpr uint32_t kSectionOwnFirstPageNumberUnset = 0x0040;
constexpr uint32_t kSectionOddEvenLists = 0x0080;
constexpr uint32_t kSectionOddEvenListsUnset = 0x0100;
constexpr uint32_t kSectionInUse = 0x4000;
constexpr uint32_t kSectionFree = 0x8000;

// `Section::orientation`
constexpr uint16_t kSectionLandscape = 0x0001;
constexpr uint16_t kSectionOrientationUnset = 0x0002;

// A 16-bit value that differs between the sections a merged record stands for.
constexpr int16_t kSectionValueUnset = static_cast<int16_t>(0x8000);

struct Section {
    int16_t pageRect[4];  // left, top, right, bottom
    int16_t margins[4];   // left, top, right, bottom
    int16_t gutter;
    uint16_t orientation;  // bit 0 landscape, bit 1 not set
    uint8_t settings[16];  // further settings of the section dialog
    // Handle of the section's page-object lists (SectionPageObjectLists), 0 none:
    // a 32-bit word keeps the record at its 76 bytes.
    uint32_t pageObjectLists;
    int32_t listCount;
    int16_t headerlessPages;
    int16_t firstPageNumber;
    int16_t sectionNumber;
    int16_t pageCount;  // shown by page-count fields
    uint32_t flags;
    int32_t layoutPageIndex;  // page whose frame texts were last laid out, -1 none
    int32_t layoutWords[2];
    int32_t firstPageIndex;
    int32_t previousSection;
};
static_assert(sizeof(Section) == 76);

// A document holds at most this many sections: one pool block of 76-byte records.
constexpr int32_t kMaxSections = 858;

// Sections are never shared: each section start owns its record.
int AddSection(Document* document, const Section* section);
// Whether AddSection finds room for one more section: a released record, or
// fewer than kMaxSections.
bool SectionPoolHasRoom(const Document* document);
void ReleaseSection(Document* document, int index);
int CopySectionBetweenDocuments(Document* source, Document* target, int index);

// Which of the section's page-object lists serves a page (a page index of
// the document): with separate odd and even lists the page's own by its
// index, whatever page the section starts on (list 0 for the first page of
// the document and every second page after it), else, or while the section
// holds one list only, list 0.
int SectionListOfPage(const Section& section, int page);
// The page the objects of one of the section's lists are laid out on, and
// so the page their hits go by: the section's first page, or with separate
// lists the first of its pages that the list serves.
int SectionListLayoutPage(const Section& section, int list);

// The section's page-object lists; NULL when it has none or its handle is not
// one this document made.
PageObjectList* SectionPageObjectLists(const Document* document, const Section* section);
// Gives the lists to the section (which must have none); 0 when no handle can
// be had, and the lists stay the caller's.
int AttachSectionPageObjectLists(Document* document, Section* section, PageObjectList* lists, int32_t count);
// The section's page-object lists, at least count of them: made or grown, the
// new ones empty; NULL when they cannot be had, the section keeping its own.
PageObjectList* GrowSectionPageObjectLists(Document* document, Section* section, int32_t count);
// Takes the lists from the section without freeing them.
void DetachSectionPageObjectLists(Document* document, Section* section);
// Forgets the list handles of a document whose contents are released.
void ReleaseDocumentSectionHandles(const Document* document);
// Frees the section's lists and their objects and clears its list handle.
void ReleaseSectionObjectLists(Document* document, Section* section);

// Copying the objects of a section's lists is the section dialogs' work (a
// copy takes the objects' own copies and guide lists). Unset, a section whose
// lists hold objects cannot be copied.
struct SectionCopyHooks {
    // A new array of count entries in the target's heap with copies of the
    // lists; NULL, with nothing kept, on any failure.
    PageObjectList* (*copyObjectLists)(Document* source, Document* target, const PageObjectList* lists, int count,
                                       int section);
};
void SetSectionCopyHooks(const SectionCopyHooks& hooks);
