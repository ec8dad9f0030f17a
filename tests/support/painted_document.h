// A laid-out document with something of everything the painter draws:
// headings, numbered and bulleted lists, bold, italic and underlined runs in
// several fonts, tabs with leaders, a bordered and shaded paragraph, a
// two-column region, a text frame and a frame turned by a quarter turn, over
// several pages.
#pragma once
#include <string>
#include <vector>

#include "tests/support/layout_document.h"

struct Paragraph;
struct TextFrameObject;

class PaintedDocument {
public:
    PaintedDocument();
    // 1 when every flow was laid out.
    int Build();
    Document* doc() const { return d.doc(); }
    LayoutDocument d;
    Paragraph* heading = nullptr;
    Paragraph* styledRuns = nullptr;
    std::vector<Paragraph*> numbered, bulleted;
    Paragraph* leaders = nullptr;
    Paragraph* boxed = nullptr;
    std::vector<Paragraph*> columns;
    Paragraph* last = nullptr;
    TextFrameObject* frame = nullptr;
    TextFrameObject* turned = nullptr;
    int borderSet = 0;
    // Every paragraph of the main text with its visible text, in order.
    std::vector<std::pair<Paragraph*, std::string>> texts;

private:
    Paragraph* Add(const std::string& text, int format, const std::string& visible);
    TextFrameObject* AddFrame(int x, int y, int width, int height, int turns, const std::string& text);
};

// The text of a paragraph with its inline codes left out.
std::string PlainText(const Paragraph* paragraph);
