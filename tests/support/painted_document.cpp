/*
 * Builds one document that brings together what a page painter has to show: character runs,
 * numbering, bullets, tab leaders, borders, columns and text frames. Build interns the formats
 * first, because paragraphs refer to them by index, then adds the main text, then the frames, and
 * lays everything out at the end. Add records each paragraph with the text expected on the page,
 * and members such as heading, boxed and columns keep the paragraphs for later checks.
 */
#include "tests/support/painted_document.h"

#include <cstring>

#include "document/formats/borders.h"
#include "document/formats/column_layout.h"
#include "document/formats/numbering.h"
#include "document/formats/palette.h"
#include "document/formats/tab_stops.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/numbering/number_text.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/objects/text_frames.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/text_wrap.h"
#include "objects/layout/frame_text_area.h"
#include "objects/model/object_placement.h"

namespace {

constexpr int kBlack = 0, kBlue = 1, kRed = 5, kDarkBlue = 8;
constexpr uint8_t kLeaderDots = 3, kLeaderHyphens = 2;

std::string Code(int kind, int value) {
    char code[kAttributeCodeLength];
    WriteAttributeCode(kind, value, code);
    return std::string(code, kAttributeCodeLength);
}

const char* const kWords[] = {"layout",  "pages", "painter", "rows",    "columns", "frames", "borders",
                              "shading", "tabs",  "labels",  "numbers", "bullets", "screen", "printer"};

// Picks words by a fixed rule, so equal arguments give equal text: seed 0 with 5 words takes
// entries 0, 3, 6, 9 and 12, "Layout rows borders labels screen." No word repeats within 14. At
// least one word is needed, because the first letter is made a capital.
std::string Sentence(int seed, int words) {
    std::string text;
    for (int i = 0; i < words; ++i) {
        if (i) text += ' ';
        text += kWords[(seed * 7 + i * 3) % 14];
    }
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text + ".";
}

}  // namespace

// Walks the text unit by unit, so an inline code is stepped over as a whole. Units that begin with
// a byte below 5 are dropped; of the others the first byte is kept.
std::string PlainText(const Paragraph* p) {
    std::string out;
    for (uint16_t at = 0; at < p->length;) {
        const auto c = static_cast<uint8_t>(p->text[at]);
        const uint16_t next = NextUnitOffset(p->text, p->length, at);
        if (c >= 5) out += static_cast<char>(c);
        // Moves on by at least one byte, so that a unit offset that does not advance cannot hold
        // the loop in place.
        at = next > at ? next : static_cast<uint16_t>(at + 1);
    }
    return out;
}

PaintedDocument::PaintedDocument() {
    // The palette is loaded only when there are no built-in colours yet, ahead of Build, which
    // names colours by index.
    if (GetBuiltinColorCount() == 0) LoadBuiltinPalette();
}

Paragraph* PaintedDocument::Add(const std::string& text, int format, const std::string& visible) {
    Paragraph* p = d.Add(text, format);
    // The visible text is passed separately because the stored text may also hold inline codes, as
    // in styledRuns.
    texts.emplace_back(p, visible);
    return p;
}

TextFrameObject* PaintedDocument::AddFrame(int x, int y, int width, int height, int turns, const std::string& text) {
    Document* doc = d.doc();
    // The text area lies 60 inside the outer rectangle on each side, matching the margins set
    // below. The frame at 5800, 7600 of size 3400 by 1500 gets the area 5860, 7660, 9140, 9040.
    const int16_t area[4] = {static_cast<int16_t>(x + 60), static_cast<int16_t>(y + 60),
                             static_cast<int16_t>(x + width - 60), static_cast<int16_t>(y + height - 60)};
    TextFrameObject* f =
        CreateFrameObject(doc, nullptr, area, nullptr, -1, kObjectPageObject | 2 | kObjectOnPage, false, 0);
    if (!f) return nullptr;
    for (int i = 0; i < 4; ++i) {
        f->margins[i] = 60;
        f->distances[i] = 40;
        f->borders[i] = Border{kBorderSingle, 0, 17, 0, 0, static_cast<int16_t>(kDarkBlue)};
    }
    f->shading = Shading{0, 1, 10, 0, kBlue, 7};
    f->x = x;
    f->y = y;
    f->width = width;
    f->height = height;
    f->page = 0;
    // Turned, the block starts at the right edge and runs down, its width
    // along the frame's height.
    f->rotation = turns * kQuarterTurnAngle;
    // The old turn bits are cleared before the new count goes in from bit 8 up, so one turn sets
    // 0x100. This comes before the reformat, which is to see the turned flow.
    f->flow->flags = static_cast<uint16_t>((f->flow->flags & ~kFlowTurnsMask) | (turns << 8));
    ReformatFrameText(f, true);
    Paragraph* p = f->flow->firstParagraph;
    // The text goes into the flow's first paragraph, and an empty one is linked behind it as the
    // final paragraph.
    Paragraph* final = AllocParagraph(doc, 0, 1);
    if (!final || !SetParagraphTextLength(p, static_cast<uint16_t>(text.size()))) return nullptr;
    std::memcpy(p->text, text.data(), text.size());
    p->next = final;
    final->previous = p;
    // Appended at the tail, so frames stay in the order they were added. Page 0 must already
    // exist, even though Build calls this before it lays out the main text.
    DocObject** link = &doc->pages[0].objects;
    while (*link) link = &(*link)->next;
    *link = f;
    return f;
}

int PaintedDocument::Build() {
    Document* doc = d.doc();
    if (!doc) return 0;
    const int times = d.CharFormatOf("Times New Roman", 200);
    const int arialBold = d.CharFormatOf("Arial", 300, kAttrWeightBold);
    const int arial = d.CharFormatOf("Arial", 167);
    // Inline font codes take a font index and not a CharFormat index, so the font is read from the
    // interned record.
    const int arialFont = doc->charFormats.records[arial].font;
    const int courierFont = doc->charFormats.records[d.CharFormatOf("Courier New", 167)].font;
    // The edit runs last, so it can override the shared character format and the space after.
    auto format = [&](int charFormat, auto edit) {
        return d.ParaFormatWith([&](ParaFormat& f) {
            f.charFormat = static_cast<int16_t>(charFormat);
            f.spaceAfter = 80;
            edit(f);
        });
    };
    const int body = format(times, [](ParaFormat&) {});
    const int headingFormat = format(arialBold, [](ParaFormat& f) {
        f.outlineLevel = 1;
        f.spaceBefore = 120;
    });

    NumberingFormat numbers = {};
    numbers.kind = 10;
    numbers.indent = 360;
    numbers.numberFormat = static_cast<int16_t>(times);
    numbers.bulletFormat = static_cast<int16_t>(times);
    numbers.numberStyle = kNumberStyleDigitsDot;
    numbers.start = 1;
    // Bullets start as a copy of the numbers, so indent, text formats and start value stay equal;
    // only kind and style differ.
    NumberingFormat bullets = numbers;
    bullets.kind = 2;
    bullets.numberStyle = 0;
    const int numbering = InternNumbering(doc, &numbers), bulleting = InternNumbering(doc, &bullets);
    const int numberedFormat = format(times, [&](ParaFormat& f) {
        f.numbering = static_cast<int16_t>(numbering);
        f.leftIndent = 600;
    });
    const int bulletedFormat = format(times, [&](ParaFormat& f) {
        f.numbering = static_cast<int16_t>(bulleting);
        f.leftIndent = 600;
    });

    // The leaders paragraph has two tabs, one for each stop: dots lead to "page 7" at 6000,
    // hyphens to "end" at 8000.
    TabStop stops[] = {{1, kLeaderDots, 6000}, {1, kLeaderHyphens, 8000}};
    TabStopSet set = {2, 720, stops};
    const int tabSet = FindOrAddTabSet(doc, &set);
    const int leaderFormat = format(times, [&](ParaFormat& f) { f.tabSet = static_cast<int16_t>(tabSet); });

    BorderSet box = doc->borderSets.records[0];
    const Border line = {kBorderSingle, 0, 17, 0, 0, static_cast<int16_t>(kBlack)};
    box.top = box.bottom = box.left = box.right = line;
    // The line between paragraphs is cleared, whatever format 0 holds, so just the four outer
    // sides are drawn.
    box.between = Border{};
    for (int16_t& distance : box.distances) distance = 90;
    box.shading = Shading{0, 1, 25, 0, kBlue, 7};
    box.boxWidth = 2;
    borderSet = InternBorderSet(doc, &box);
    const int boxedFormat = format(times, [&](ParaFormat& f) { f.borders = static_cast<int16_t>(borderSet); });

    heading = Add("Painting pages", headingFormat, "Painting pages");
    // Each styled run stands between a code with its value and a code of the same kind with
    // 0x8000. The expected text below is the same sentence without the codes, so the two must be
    // changed together.
    styledRuns =
        Add("Plain text, " + Code(kKindWeight, 7) + "bold" + Code(kKindWeight, 0x8000) + ", " + Code(kKindItalic, 1) +
                "italic" + Code(kKindItalic, 0x8000) + ", " + Code(kKindUnderline, 1) + "underlined" +
                Code(kKindUnderline, 0x8000) + ", " + Code(kKindFont, arialFont) + "Arial" + Code(kKindFont, 0x8000) +
                " and " + Code(kKindFont, courierFont) + "Courier" + Code(kKindFont, 0x8000) + " in " +
                Code(kKindColour, kRed) + "red" + Code(kKindColour, 0x8000) + ".",
            body, "Plain text, bold, italic, underlined, Arial and Courier in red.");
    for (int i = 0; i < 3; ++i) {
        const std::string text = "Numbered item " + Sentence(i, 5);
        numbered.push_back(Add(text, numberedFormat, text));
    }
    for (int i = 0; i < 3; ++i) {
        const std::string text = "Bulleted item " + Sentence(i + 3, 4);
        bulleted.push_back(Add(text, bulletedFormat, text));
    }
    leaders = Add("Contents\tpage 7\tend", leaderFormat, "Contents\tpage 7\tend");
    // Sentence is called twice with the same arguments, so the stored and the expected text agree.
    // With 14 words it uses the whole word list once.
    boxed = Add("A bordered and shaded paragraph: " + Sentence(9, 14), boxedFormat,
                "A bordered and shaded paragraph: " + Sentence(9, 14));
    Add("Two columns", headingFormat, "Two columns");
    ColumnLayout two = {};
    two.columnCount = 2;
    two.spacing = 360;
    two.height = kColumnHeightToPageBottom;
    const int twoColumns = AddColumnLayout(doc, &two);
    for (int i = 0; i < 14; ++i) {
        const std::string text = "Column text " + std::to_string(i + 1) + ": " + Sentence(i, 12);
        Paragraph* p = Add(text, body, text);
        // Only the first paragraph opens the column region, but all 14 carry its layout index.
        if (i == 0) p->flags |= kParaColumnRegion;
        p->columnLayout = static_cast<uint16_t>(twoColumns);
        columns.push_back(p);
    }
    // Going back to one column takes a layout and a region of its own, opened by the first body
    // paragraph. The closing paragraph joins that region without opening another.
    ColumnLayout one = {};
    one.columnCount = 1;
    one.height = kColumnHeightToPageBottom;
    const int oneColumn = AddColumnLayout(doc, &one);
    for (int i = 0; i < 30; ++i) {
        const std::string text = "Body paragraph " + std::to_string(i + 1) + ": " + Sentence(i + 5, 16);
        Paragraph* p = Add(text, body, text);
        if (i == 0) p->flags |= kParaColumnRegion;
        p->columnLayout = static_cast<uint16_t>(oneColumn);
    }
    last = Add("The end.", body, "The end.");
    last->columnLayout = static_cast<uint16_t>(oneColumn);

    // Both frames are on the page's list before the main text is laid out. The second is tall and
    // narrow because its text is turned once and runs along the height of 2600.
    frame = AddFrame(5800, 7600, 3400, 1500, 0, "Frame text in a box");
    turned = AddFrame(8200, 9700, 1000, 2600, 1, "Turned frame");
    if (!frame || !turned) return 0;
    if (!d.Layout()) return 0;
    for (TextFrameObject* f : {frame, turned}) {
        // AddFrame writes the text after its own reformat, so the lines made there are out of date
        // and the flow is formatted again.
        InvalidateFlowLayout(f->flow, nullptr, kInvalidateNoReuse);
        if (!FormatFlowCompletely(f->flow, nullptr)) return 0;
    }
    return 1;
}
