// A full-screen window with a view of a document whose context the painter
// draws into, and what the tests read back of the screen.
#pragma once
#include <cstdint>
#include <string>

#include "wince/api/types.h"

struct Document;
struct DocumentView;
struct LineRecord;
struct TextFlow;

class PaintedView {
public:
    explicit PaintedView(Document* document, int32_t zoom = 1200);
    ~PaintedView();
    PaintedView(const PaintedView&) = delete;
    PaintedView& operator=(const PaintedView&) = delete;

    DocumentView* view() const { return view_; }
    // Repaints the whole window in bands, as idle steps do; the bands drawn.
    int PaintInBands();
    // The colour (0x00BBGGRR) of a window pixel.
    uint32_t Pixel(int x, int y) const;
    // Window pixels of a rectangle of the main text's block `page`.
    RECT OnScreen(int page, const RECT& logical) const;
    // Window pixels of a rectangle of a block of a flow.
    RECT OnScreenIn(TextFlow* flow, int block, const RECT& logical) const;
    // Pixels within the window rectangle darker than light grey.
    int Ink(const RECT& window) const;
    // Saves the screen under the test output folder; the file's path.
    std::string Save(const std::string& name) const;

private:
    HWND window_ = nullptr;
    DocumentView* view_ = nullptr;
};

// A record's text box on its block.
RECT TextBox(const LineRecord& record);
