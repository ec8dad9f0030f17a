// The line sheet: the line page alone, for the outline of rectangles and
// ellipses, the footnote separator and the line new shapes receive.
#pragma once

#include "formatdialogs/line_color_page.h"
#include "wince/api/types.h"

struct Border;
struct Document;

class LineColorSheet : public TabbedDialogObject {
public:
    LineColorSheet(Document* document, Border* line);
    int Create() override;
    int ReleaseHook() override;

    Document* document;
    Border* line;
    LineColorPage page;
};

// The line edited in place: 1 when confirmed, 0 on cancel or when the sheet
// cannot be made. A field that shows no value (several lines that differ)
// keeps its "not set" value unless the user sets it.
int RunLineAndColorDialog(HWND owner, Document* document, Border* line);
