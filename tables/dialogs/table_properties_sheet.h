// The properties sheet of a table object: the place and size of its
// contents on the page with the distances around them, its name, how the
// page's text flows beside it and its display bits, the lines around the
// table, the line between its cells and the shading of its cells.
#pragma once
#include <cstdint>

#include "dialogs/tabbed_dialog_object.h"
#include "document/formats/borders.h"
#include "formatdialogs/borders_page.h"
#include "formatdialogs/line_color_page.h"
#include "formatdialogs/shading_page.h"

struct Document;
struct DocObject;
struct DocumentView;

// The page's text area as the position page found it.
struct TablePageArea {
    int32_t width, height;
};

// A page of the sheet: the table object it shows and its document.
class TableObjectPage : public PageObject {
public:
    Document* document = nullptr;
    DocObject* object = nullptr;
};

class TablePositionPage : public TableObjectPage {
public:
    int DataToControls() override;
    int ControlsToData() override;
    LRESULT DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    TablePageArea* area = nullptr;
    int32_t textLeft = 0, textTop = 0;  // the page's text area, whose corner the position counts from

private:
    // The position and size fit the page's text area; else the message and 0.
    int Fits(HWND window);
};

class TableGeneralPage : public TableObjectPage {
public:
    int DataToControls() override;
    int ControlsToData() override;
    LRESULT DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
};

class TablePropertiesSheet : public TabbedDialogObject {
public:
    int Create() override;
    int DataToControls() override { return 1; }
    int ControlsToData() override;
    int End() override;

    Document* document = nullptr;
    DocumentView* view = nullptr;
    DocObject* object = nullptr;
    TablePositionPage positionPage;
    TableGeneralPage generalPage;
    BordersPage bordersPage;
    LineColorPage innerLinePage;
    ShadingPage shadingPage;
    TablePageArea area = {};
    // The cells' lines and shading condensed (top, bottom, left, right; the line between cells):
    // a field the cells differ in stays unset unless the user sets it.
    Border outer[4] = {};
    Border inner = {};
    Shading shading = {};
};

// The sheet on the table object; the page shown last in a confirmed run
// opens first. 1 when the user confirmed and the changes were made.
int RunTablePropertiesSheet(Document* document, DocumentView* view, DocObject* tableObject);
// The properties of the table the cursor stands in, or of the selected
// table object: one undo step when confirmed. The sheet's result; 0 for
// other objects.
int TablePropertiesCommand(DocumentView* view, int);
