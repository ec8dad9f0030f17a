// Texts (type 11) and text lists (type 6).
#include "byte_writer.h"
#include "source_parser.h"

std::vector<uint8_t> CompileText(SourceParser& p) {
    const std::string text = p.Text("text", 65279);
    ByteWriter w;
    w.U16(static_cast<uint32_t>(text.size()));
    w.Raw(text);
    return w.Bytes();
}

// Tag 6, item count, data size, the zero-terminated texts, then each text's
// offset within the data area.
std::vector<uint8_t> CompileTextList(SourceParser& p) {
    const int line = p.Line();
    p.Open();
    ByteWriter data;
    std::vector<uint32_t> offsets;
    while (!p.TakeClose()) {
        offsets.push_back(static_cast<uint32_t>(data.Size()));
        data.Text(p.Text("list item", 32766));
    }
    if (offsets.empty()) p.FailAt(line, "a list needs at least one item");
    if (data.Size() > 32767 || offsets.size() > 32767) p.FailAt(line, "list too large (at most 32767 bytes of text)");
    ByteWriter w;
    w.U32(6);
    w.U16(static_cast<uint32_t>(offsets.size()));
    w.U16(static_cast<uint32_t>(data.Size()));
    w.Raw(data.Bytes());
    for (uint32_t o : offsets) w.U32(o);
    return w.Bytes();
}
