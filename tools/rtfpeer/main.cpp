// rtfpeer IN.rtf OUT.rtf OUT.txt: reads IN.rtf into a document, writes the
// document as RTF to OUT.rtf and the text another word processor must show
// for it to OUT.txt: one line for every paragraph, cells row by row, nested
// tables where their cells stand, then a last line "tables N". Paths are host
// paths; the program's resource file is taken from the folder of this tool.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/files/file_stream.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "fields/footnotes.h"
#include "interchange/rtf_reader/rtf_reader.h"
#include "interchange/rtf_writer/rtf_writer.h"
#include "shell/program_hooks.h"
#include "tables/model/table.h"

namespace {

std::string DevicePath(const std::string& host) {
    std::string device;
    for (char c : host) device += c == '/' ? '\\' : c;
    return device;
}

struct Expected {
    std::string lines;
    int tables = 0;
    int notes = 0;  // automatic note numbers given so far
};

// The paragraph's characters as a peer shows them: codes left out but for
// note references, which show their own mark or their number.
std::string ShownText(const Paragraph* p, int* notes) {
    std::string shown;
    for (uint16_t at = 0; at < p->length && p->text[at] != kCodeEnd;) {
        const auto c = static_cast<uint8_t>(p->text[at]);
        const uint16_t next = NextUnitOffset(p->text, p->length, at);
        if (c == kCodeField && next - at > kFieldOverhead && static_cast<uint8_t>(p->text[at + 3]) == kFieldFootnote) {
            const char* code = p->text + at;
            const char* mark = FieldData(code) + kFootnoteMarkOffset;
            shown += IsNumberedNoteMark(code) ? std::to_string(++*notes)
                                              : std::string(mark, strnlen(mark, kFootnoteMarkSize - 1));
        } else if (c > kCodeOptionalHyphen) {
            shown += static_cast<char>(c);
        }
        at = next > at ? next : static_cast<uint16_t>(at + 1);
    }
    return shown;
}

void AddFlow(Document* document, const TextFlow* flow, Expected* out);

void AddTable(Document* document, const Table* table, Expected* out) {
    ++out->tables;
    for (int r = 0; r < table->rowCount; ++r)
        for (int c = 0; c < table->rows[r].cellCount; ++c) {
            const TableCell& cell = table->rows[r].firstCell[c];
            if (cell.flow) AddFlow(document, cell.flow, out);
            if ((cell.flags & kCellKindMask) == kCellNestedTable && cell.nested) AddTable(document, cell.nested, out);
        }
}

void AddFlow(Document* document, const TextFlow* flow, Expected* out) {
    for (const Paragraph* p = flow->firstParagraph; p && p->next; p = p->next) {
        if (p->flags & kParaTable) {
            DocObject* object = ReadObjectAnchor(document, p->text, p->length);
            if (object && object->kind == kObjectTable)
                AddTable(document, static_cast<TableObject*>(object)->table, out);
            continue;
        }
        out->lines += ShownText(p, &out->notes) + "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: rtfpeer IN.rtf OUT.rtf OUT.txt\n");
        return 2;
    }
    // The model queues its flows for layout and lets go of what the layers
    // above hold of a document through the hooks the program registers.
    RegisterProgramHooks();
    char exe[1024] = {};
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string folder(exe, n > 0 ? static_cast<size_t>(n) : 0);
    folder = folder.substr(0, folder.rfind('/') + 1);
    if (OpenResourceFile(DevicePath(folder).c_str(), "qwk32", 2, "335", 18393) != 1 || LoadBuiltinPalette() != 1) {
        std::fprintf(stderr, "rtfpeer: the program's resource file is missing beside the tool\n");
        return 2;
    }
    ReserveEmergencyMemory(0);
    Document* document = CreateDocument(nullptr, 0);
    FileStream* in = OpenStream(DevicePath(argv[1]).c_str(), "rb");
    const int read = in ? ReadRtfDocument(document, in, 0) : 0;
    if (in) FileClose(in);
    if (read != 1 || WriteRtfDocument(document, DevicePath(argv[2]).c_str(), kRtfModeOrdinary) != 1) {
        std::fprintf(stderr, "rtfpeer: %s was not %s\n", argv[1], read != 1 ? "read" : "written back");
        return 1;
    }
    Expected expected;
    AddFlow(document, document->mainFlow, &expected);
    FILE* out = std::fopen(argv[3], "wb");
    if (!out) return 1;
    std::fprintf(out, "%stables %d\n", expected.lines.c_str(), expected.tables);
    std::fclose(out);
    DestroyDocument(document);
    return 0;
}
