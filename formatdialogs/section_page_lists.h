// Interim service: the page-object lists of sections, until the format dialogs are built.
// The page-object lists a section holds: released with the section and copied
// with it into another document.
#pragma once

struct Document;
struct PageObjectList;
struct Section;

void FreeSectionPageObjectLists(Document* document, Section* section);
PageObjectList* CopyPageObjectLists(Document* source, Document* target, const PageObjectList* lists, int count,
                                    int section);
