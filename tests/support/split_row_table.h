// A table of one row whose first cell is too tall for the room left, so that
// the row goes on in the next page, column or linked frame.
#pragma once

#include "tests/support/layout_document.h"
#include "tests/support/painted_view.h"
#include "wince/api/types.h"

struct Document;
struct DocumentView;
struct Table;
struct TextFlow;

struct SplitRowTable {
    Table* table;    // one row of two cells
    TextFlow* text;  // the flow whose blocks hold the row and its part
};

// The row of two cells in one column or in two columns of the main text
// (`columns`), or in two linked frames (0), laid out for a painted view of
// the text tool whose context stays the view's, as within one message.
class SplitRowView {
public:
    explicit SplitRowView(int columns);
    ~SplitRowView();
    SplitRowView(const SplitRowView&) = delete;
    SplitRowView& operator=(const SplitRowView&) = delete;

    Document* doc() { return document.doc(); }

    LayoutDocument document;
    PaintedView screen;
    DocumentView* view;
    SplitRowTable split;  // its table NULL when it could not be made
    RECT parts[2];        // the window rectangles of the two cells' parts where the row goes on
};
