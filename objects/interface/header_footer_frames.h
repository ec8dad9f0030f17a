// Headers and footers: a section's header and footer are text frames on its
// page-object lists, shown on each of its pages and edited in place. The
// header and footer commands take the cursor into them, making them first
// where a section has none.
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;
struct PageRecord;
struct Section;
struct TextFrameObject;

// Room kept between a header's top or a footer's bottom and the page edge,
// and the least height of a new header or footer.
constexpr int32_t kHeaderFooterEdge = 300;

// The text rectangle (left, top, right, bottom) of a new header (header 1)
// or footer for a page of the section whose main text block is `page`: from
// the left to the right margin, and with separate odd and even lists the
// gutter taken off the inner side of the list's pages; a header from 300 down
// to the top margin, a footer from the bottom margin down to 300 above the
// page's edge, each at least 300 high and within the page.
void HeaderFooterFrameRect(const Section& section, const PageRecord& page, int header, int32_t list, int16_t rect[4]);
// The header (header 1) or footer frame that the page's section shows on the
// page (its parity's list), NULL when there is none.
TextFrameObject* FindHeaderFooterFrame(Document* document, int header, int page);
// Commands 6007 and 6008: the cursor goes into the header (header 1) or footer
// of the pages at the cursor, or of a text selection's pages, making the
// frames of sections that have none. 1, or 0 when the user keeps a view mode
// that hides them or a frame cannot be made (frames already made stay).
int EditHeaderFooterCommand(DocumentView* view, int header);
