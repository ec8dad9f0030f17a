// The page-object lists a section holds (its headers, footers and other
// objects shown on every page): copied with the section into another
// document (the document's section hooks) or into a second list for even
// pages, and placed
// anew on the page when the section's page size changes.
#pragma once
#include <cstdint>

struct Document;
struct PageObjectList;
struct Section;

// A new array of count entries in the target's heap with copies of the
// entries' objects (added to the target's object list) and guide lists; a
// copied frame's text belongs to the given section. NULL, with nothing kept,
// on any failure.
PageObjectList* CopySectionObjectLists(Document* source, Document* target, const PageObjectList* lists, int count,
                                       int section);
// Headers and footers span the text area of the section's pages again; other
// objects move back onto a page that became smaller.
void PlaceSectionPageObjects(Document* document, int section);
