// A document frame whose tests draw a table on the first page with the table
// dialog, as the user does, and reach its cells by their window pixels.
#pragma once
#include <cstdint>

#include "document/model/document_view.h"
#include "layout/painter/view_painter.h"
#include "platform/drawing/drawing_context.h"
#include "tables/model/table.h"
#include "tests/support/dialog_frame_fixture.h"
#include "tests/support/dialog_tables.h"
#include "views/window/view_context.h"
#include "wince/api/types.h"

class PageTableTest : public DialogFrameTest {
protected:
    // A table of the rows and columns typed into the dialog, drawn on the
    // first page from (1500, 1500), 4000 wide, and made the view's current
    // object; NULL when none was made.
    TableObject* PageTable(const char* rows, const char* columns) {
        TableObject* object = DrawTableByDialog(document, view, 1500, 1500, 4000, rows, columns);
        Drain();
        if (object) view->currentObject = object;
        return object;
    }
    // The window pixel of a point of the page.
    POINT Window(int page, int32_t x, int32_t y) {
        DrawingContext* context = AcquireViewDC(view);
        SetFrameTransform(document->mainFlow, view, page, context);
        const POINT point = {LogicalToDeviceX(context, x), LogicalToDeviceY(context, y)};
        ReleaseViewDC(view);
        return point;
    }
};
