// Menus (type 8) and control-strip definitions (type 13).
#include <map>
#include <string>

#include "byte_writer.h"
#include "source_parser.h"

namespace {

// Both bits follow from the word that opens an entry; MenuBlock refuses an item that sets either
// through 'flags'.
constexpr uint32_t kPopup = 0x10;
constexpr uint32_t kSeparator = 0x800;

// The access key of a label: the character after a single '&', lower-cased
// (ASCII); empty when the label has none.
std::string AccessKey(const std::string& label) {
    // The bound leaves out a '&' in last place, which has no character after it. A doubled '&&' is
    // skipped as a pair, so "A && &B" gives "b".
    for (size_t i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != '&') continue;
        if (label[i + 1] == '&') {
            ++i;
            continue;
        }
        size_t length = 1;
        const auto lead = static_cast<unsigned char>(label[i + 1]);
        // The lead byte of a UTF-8 sequence tells its length, so a key outside ASCII is taken
        // whole and not cut after its first byte.
        if (lead >= 0xC0) length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        std::string key = label.substr(i + 1, length);
        if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') key[0] = static_cast<char>(key[0] - 'A' + 'a');
        return key;
    }
    return std::string();
}

// A menu block: item count, then per item id, flags, label, second text and,
// for a pop-up, its nested block.
void MenuBlock(SourceParser& p, ByteWriter& w) {
    p.Open();
    // Entries are collected apart because the count that precedes them is known only at the
    // closing token. The map of keys belongs to this block alone, so a nested pop-up may use the
    // same access keys again.
    ByteWriter items;
    uint32_t count = 0;
    // Two entries of one menu with the same access key would make the key
    // step between them instead of choosing one.
    std::map<std::string, std::string> keys;
    while (!p.TakeClose()) {
        const int line = p.Line();
        const std::string key = p.Word("'item', 'popup' or 'separator'");
        ++count;
        if (key == "separator") {
            // A separator is these 4 bytes only, without the two texts other entries have, so a
            // reader must test the flag before reading on.
            items.U16(0);
            items.U16(kSeparator);
            continue;
        }
        if (key != "item" && key != "popup") p.FailAt(line, "unknown menu entry '" + key + "'");
        const bool popup = key == "popup";
        // A pop-up takes no id in the source and stores 0.
        const uint32_t id = popup ? 0 : static_cast<uint32_t>(p.Number(0, 0xFFFF, "command id"));
        const std::string label = p.Text("menu label", 127);
        const std::string accessKey = AccessKey(label);
        // emplace leaves the earlier entry in place when the key exists, so the message can name
        // the label that holds it.
        if (!accessKey.empty() && !keys.emplace(accessKey, label).second)
            p.FailAt(line, "access key '" + accessKey + "' of '" + label + "' is taken by '" + keys[accessKey] + "'");
        std::string second;
        uint32_t flags = popup ? kPopup : 0;
        // 'flags' and 'second' may come in either order; repeated flags are combined, while a
        // repeated second text replaces the one before.
        while (true) {
            if (p.TakeWord("flags")) {
                flags |= static_cast<uint32_t>(p.Number(0, 0xFFFF, "menu flags"));
            } else if (p.TakeWord("second")) {
                second = p.Text("second text", 127);
            } else
                break;
        }
        // A pop-up starts with the bit set and flags are only added, so this refuses an item that
        // sets 0x10. Such an item would announce a nested block that is not there.
        if (((flags & kPopup) != 0) != popup) p.FailAt(line, "flag 0x10 marks a pop-up: write 'popup'");
        if (flags & kSeparator) p.FailAt(line, "flag 0x800 marks a separator: write 'separator'");
        items.U16(id);
        items.U16(flags);
        items.Text(label);
        items.Text(second);
        // The nested block follows its own entry directly, before the next entry of this menu.
        if (popup) MenuBlock(p, items);
    }
    if (count > 0xFFFF) p.Fail("too many menu items");
    w.U16(count);
    w.Raw(items.Bytes());
}

// Accepts 0 to 5, 7, 11, 12 and 16 to 19; the gaps, such as 6 or 13, are refused at compile time.
bool KnownStripKind(int64_t kind) {
    return (kind >= 0 && kind <= 5) || kind == 7 || kind == 11 || kind == 12 || (kind >= 16 && kind <= 19);
}

// def command C kind K [style S] [count N] [state S] [slot F] [gap G]
//     [resource R] [width W] [height H] [fieldwidth F] [minwidth A] [maxwidth B] [widthstep D]
void StripDef(SourceParser& p, ByteWriter& w) {
    const int line = p.Line();
    ByteWriter d;
    d.Zeros(26);
    d.PatchU16(6, 1);  // count byte at 6, state byte at 7 (little-endian word)
    bool haveCommand = false, haveKind = false;
    int state = 0, count = 1;
    // A definition ends before the next 'def' or the closing token. 'dock' and 'size' must
    // therefore precede the first definition, as they would be refused here as unknown attributes.
    while (!p.NextIsWord("def") && !p.NextIs(Token::Close)) {
        const int keyLine = p.Line();
        const std::string key = p.Word("a definition attribute");
        if (key == "command") {
            d.PatchU16(0, static_cast<uint32_t>(p.Number(0, 0xFFFF, "command")));
            haveCommand = true;
        } else if (key == "style")
            d.PatchU16(2, static_cast<uint32_t>(p.Number(0, 0xFFFF, "style")));
        else if (key == "kind") {
            const int64_t kind = p.Number(0, 255, "kind");
            if (!KnownStripKind(kind)) p.FailAt(keyLine, "unknown strip item kind " + std::to_string(kind));
            // The shift puts the kind into byte 5 and leaves byte 4 zero.
            d.PatchU16(4, static_cast<uint32_t>(kind) << 8);
            haveKind = true;
        } else if (key == "count")
            count = static_cast<int>(p.Number(1, 255, "count"));
        else if (key == "state")
            state = static_cast<int>(p.Number(-128, 127, "state"));
        else if (key == "slot")
            d.PatchU16(8, static_cast<uint32_t>(p.Number(0, 0xFFFF, "icon slot")));
        else if (key == "gap")
            d.PatchU16(10, static_cast<uint32_t>(p.Number(-32768, 32767, "gap")));
        else if (key == "resource")
            d.PatchU16(12, static_cast<uint32_t>(p.Number(0, 0xFFFF, "resource")));
        else {
            static const char* const kWidths[] = {"width", "height", "fieldwidth", "minwidth", "maxwidth", "widthstep"};
            size_t k = 0;
            while (k < 6 && key != kWidths[k]) ++k;
            if (k == 6) p.FailAt(keyLine, "unknown definition attribute '" + key + "'");
            // The order of the names is the order in the record: minwidth has index 3 and goes to
            // 14 + 6 = 20, and widthstep at 24 fills the last of the 26 bytes.
            d.PatchU16(14 + 2 * k, static_cast<uint32_t>(p.Number(-32768, 32767, kWidths[k])));
        }
    }
    if (!haveCommand || !haveKind) p.FailAt(line, "a definition needs a command and a kind");
    // Count and state share one word, so they are written together once both are final. The mask
    // keeps a negative state out of the higher bits: count 3 and state -1 give 0xFF03, stored as
    // 03 FF.
    d.PatchU16(6, static_cast<uint32_t>(count) | (static_cast<uint32_t>(state & 0xFF) << 8));
    w.Raw(d.Bytes());
}

}  // namespace

// The header is the type and a zero word, with no size, unlike that of dialogs and field tables.
// An empty menu compiles to 6 bytes, the last two being its item count of 0.
std::vector<uint8_t> CompileMenu(SourceParser& p) {
    ByteWriter w;
    w.U16(8);
    w.U16(0);
    MenuBlock(p, w);
    return w.Bytes();
}

// Tag 13, dock word, docked width and height, definition count, definitions.
std::vector<uint8_t> CompileStrip(SourceParser& p) {
    const int line = p.Line();
    p.Open();
    uint32_t dock = 0, width = 0, height = 0, count = 0;
    ByteWriter defs;
    while (!p.TakeClose()) {
        const int keyLine = p.Line();
        const std::string key = p.Word("'dock', 'size' or 'def'");
        if (key == "def") {
            StripDef(p, defs);
            ++count;
        } else if (key == "dock")
            dock = static_cast<uint32_t>(p.Number(0, 0xFFFFFFFF, "dock word"));
        else if (key == "size") {
            width = static_cast<uint32_t>(p.Number(0, 0xFFFF, "docked width"));
            height = static_cast<uint32_t>(p.Number(0, 0xFFFF, "docked height"));
        } else
            p.FailAt(keyLine, "unknown strip attribute '" + key + "'");
    }
    if (count > 128) p.FailAt(line, "a strip holds at most 128 definitions");
    // The header takes 4 + 4 + 2 + 2 + 2 = 14 bytes and each definition 26, so a strip with two
    // definitions is 66 bytes long. Here the tag is a 32-bit value, not a 16-bit one as in a menu.
    ByteWriter w;
    w.U32(13);
    w.U32(dock);
    w.U16(width);
    w.U16(height);
    w.U16(count);
    w.Raw(defs.Bytes());
    return w.Bytes();
}
