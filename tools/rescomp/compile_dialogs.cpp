// Dialog templates (type 7).
#include "byte_writer.h"
#include "source_parser.h"

namespace {

// Appends four 16-bit words, the same 8 bytes the callers reserve for a rect that is not given.
// Negative numbers go out in two's complement: -1 becomes FF FF.
void Rect(SourceParser& p, ByteWriter& w) {
    for (const char* what : {"x", "y", "width", "height"}) {
        w.U16(static_cast<uint32_t>(p.Number(-32768, 32767, what)));
    }
}

// item "CLASS" id N rect x y cx cy [style S] [text T] [extra { bytes }]
void Item(SourceParser& p, ByteWriter& out) {
    const std::string cls = p.Literal("item class", 15);
    ByteWriter rect;
    rect.Zeros(8);
    uint32_t id = 0, style = 0;
    bool haveId = false, haveRect = false;
    std::string text;
    std::vector<uint8_t> extra;
    // An item has no end mark of its own: it stops before the next 'item' or the dialog's closing
    // token and leaves that for CompileDialog. Dialog attributes must therefore come before the
    // first item; a 'style' after it would become the item's style.
    while (!p.NextIsWord("item") && !p.NextIs(Token::Close)) {
        const int line = p.Line();
        const std::string key = p.Word("an item attribute");
        if (key == "id") {
            id = static_cast<uint32_t>(p.Number(0, 65535, "id"));
            haveId = true;
        } else if (key == "rect") {
            // A fresh writer is needed, since appending to the 8 reserved bytes would shift
            // everything after the rect.
            rect = ByteWriter();
            Rect(p, rect);
            haveRect = true;
        } else if (key == "style")
            style = static_cast<uint32_t>(p.Number(0, 0xFFFFFFFF, "style"));
        else if (key == "text")
            text = p.Text("item text", 511);
        else if (key == "extra") {
            p.Open();
            while (!p.TakeClose()) extra.push_back(static_cast<uint8_t>(p.Number(0, 255, "extra byte")));
            // The length is stored in a single byte.
            if (extra.size() > 255) p.FailAt(line, "at most 255 extra bytes");
        } else
            p.FailAt(line, "unknown item attribute '" + key + "'");
    }
    // Flags record what was given, because 0 is a valid id and a rect of zeros a valid rect.
    if (!haveId) p.Fail("item of class \"" + cls + "\" has no id");
    if (!haveRect) p.Fail("item " + std::to_string(id) + " has no rect");
    // The fixed part takes 8 + 2 + 4 bytes. With class "A", no text and no extra bytes the item is
    // 14 + 2 + 1 + 1 = 18 bytes long.
    out.Raw(rect.Bytes());
    out.U16(id);
    out.U32(style);
    out.Text(cls);
    out.Text(text);
    out.U8(static_cast<uint32_t>(extra.size()));
    out.Raw(extra);
}

}  // namespace

// {7, size} then style, item count, an unread byte, x, y, cx, cy, menu,
// class, caption and the items.
std::vector<uint8_t> CompileDialog(SourceParser& p) {
    const int line = p.Line();
    p.Open();
    uint32_t style = 0;
    ByteWriter rect;
    rect.Zeros(8);
    std::string menu, cls, caption;
    // Items are gathered apart because their count and the dialog's texts precede them in the
    // output.
    ByteWriter items;
    int count = 0;
    while (!p.TakeClose()) {
        const int keyLine = p.Line();
        const std::string key = p.Word("a dialog attribute or item");
        if (key == "item") {
            Item(p, items);
            if (++count > 255) p.FailAt(keyLine, "a dialog holds at most 255 items");
        } else if (key == "style")
            style = static_cast<uint32_t>(p.Number(0, 0xFFFFFFFF, "style"));
        else if (key == "rect") {
            rect = ByteWriter();
            Rect(p, rect);
        } else if (key == "menu")
            menu = p.Literal("menu name", 255);
        else if (key == "class")
            cls = p.Literal("class name", 19);
        else if (key == "caption")
            caption = p.Text("caption", 127);
        else
            p.FailAt(keyLine, "unknown dialog attribute '" + key + "'");
    }
    ByteWriter t;
    t.U32(style);
    t.U8(static_cast<uint32_t>(count));
    t.U8(0);
    t.Raw(rect.Bytes());
    t.Text(menu);
    t.Text(cls);
    t.Text(caption);
    t.Raw(items.Bytes());
    // The size word leaves out the 4-byte header: a dialog with nothing set has a template of 17
    // bytes and an output of 21.
    if (t.Size() > 0xFFFF) p.FailAt(line, "dialog template larger than 65535 bytes");
    ByteWriter w;
    w.U16(7);
    w.U16(static_cast<uint32_t>(t.Size()));
    w.Raw(t.Bytes());
    return w.Bytes();
}
