// RTF read, written and read again: the second read holds what the first
// read held (text, paragraph and character formats, styles, tables, frames,
// headers, footers and notes, in every flow at every depth), and writing it
// again gives the same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/files/file_operations.h"
#include "base/files/file_stream.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "document/formats/borders.h"
#include "document/formats/char_formats.h"
#include "document/formats/column_layout.h"
#include "document/formats/numbering.h"
#include "document/formats/palette.h"
#include "document/formats/para_formats.h"
#include "document/formats/sections.h"
#include "document/formats/tab_stops.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "fields/footnotes.h"
#include "fuzz/support/fuzz_support.h"
#include "interchange/rtf_reader/rtf_reader.h"
#include "interchange/rtf_writer/rtf_writer.h"
#include "layout/formatter/attribute_codes.h"
#include "objects/model/object_placement.h"
#include "pictures/pictures.h"
#include "platform/drawing/font_list.h"
#include "tables/model/table.h"

namespace {

// A description of a document by value: indexes of pools are replaced by
// what they name, so two documents compare equal when they say the same.
class Digest {
public:
    explicit Digest(Document* document) : d_(document) {}

    std::string Of() {
        // Sections are named by the first record that says the same: a reader may keep two records alike
        // where another shares one.
        for (int s = 0; s < d_->sections.count; ++s) {
            Digest record(d_);
            record.Section(s);
            int same = 0;
            while (same < s && sectionValues_[same] != record.out_) ++same;
            sectionValues_.push_back(record.out_);
            sectionNames_.push_back(same);
        }
        Styles();
        Flow(d_->mainFlow, 0);
        for (int s = 0; s < d_->sections.count; ++s)
            if (sectionNames_[s] == s) out_ += sectionValues_[s];
        for (int i = 0; i < d_->objectCount; ++i) {
            const DocObject* o = d_->objectList[i];
            // Those hung on a section's page-object lists go with their section.
            if (FrameOnPage(o) && !(o->flags & kObjectPageObject)) Object(o, 0);
        }
        return out_;
    }

private:
    static bool FrameOnPage(const DocObject* o) {
        return (o->kind == kObjectTextFrame || o->kind == kObjectTable) &&
               !(o->flags & (kObjectHeaderFrame | kObjectFooterFrame | kObjectInline));
    }
    void Put(const char* format, long a = 0, long b = 0, long c = 0, long e = 0) {
        char line[160];
        std::snprintf(line, sizeof line, format, a, b, c, e);
        out_ += line;
    }
    void Name(const char* name) {
        out_ += '"';
        out_ += name;
        out_ += '"';
    }
    std::string FontName(int index) {
        if (index < 0 || index >= d_->fonts.count) return "-";
        return d_->fonts.records[index].name;
    }
    std::string CharStyleName(int index) {
        if (index < 0 || index >= d_->charStyles.count) return "-";
        return d_->charStyles.records[index].name;
    }
    std::string ParaStyleName(int index) {
        if (index < 0 || index >= d_->paraStyles.count) return "-";
        return d_->paraStyles.records[index].name;
    }

    void Char(int index) {
        if (index < 0 || index >= d_->charFormats.count) {
            Put("c(?%ld)", index);
            return;
        }
        Char(d_->charFormats.records[index]);
    }
    void Char(const CharFormat& f) {
        out_ += "c(" + CharStyleName(f.style) + "," + FontName(f.font);
        Put(",%ld,%ld,%ld,%lx,", f.size, f.colour, f.background, f.attributes);
        Put("%ld,%ld,%ld,%ld,", f.smallCaps, f.scale, f.width, f.raisedSize);
        Put("%ld,%ld)", f.language, f.offset);
    }
    void Tabs(int index) {
        if (index < 0 || index >= d_->tabSets.count) return;
        const TabStopSet& set = d_->tabSets.records[index];
        // The distance of default stops is one for the whole file: not a paragraph's own.
        out_ += "t[";
        for (int i = 0; i < set.count; ++i)
            Put("%ld:%ld:%ld ", set.stops[i].kind, set.stops[i].leader, set.stops[i].position);
        out_ += "]";
    }
    void Bytes(const void* record, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(record);
        for (size_t i = 0; i < size; ++i) Put("%02lx", bytes[i]);
    }
    // start: the format the paragraph's text starts in, where it is not the paragraph's own.
    void Para(int index, const CharFormat* start = nullptr) {
        if (index < 0 || index >= d_->paraFormats.count) {
            Put("p(?%ld)", index);
            return;
        }
        const ParaFormat& f = d_->paraFormats.records[index];
        Put("p(%lx,%ld,%ld,%ld,", f.flags, f.outlineLevel, f.leftIndent, f.rightIndent);
        Put("%ld,%ld,%ld,%lx,", f.firstIndent, f.spaceBefore, f.spaceAfter, f.lineSpacing);
        out_ += ParaStyleName(f.paraStyle) + ",";
        if (start)
            Char(*start);
        else
            Char(f.charFormat);
        Tabs(f.tabSet);
        if (f.numbering >= 0 && f.numbering < d_->numberings.count) {
            const NumberingFormat& n = d_->numberings.records[f.numbering];
            Put("n%ld,%ld,%ld,%ld,", n.kind, n.indent, n.offset, n.bullet);
            Put("%ld,%ld,", n.start, n.numberStyle);
            Name(n.prefix);
            Name(n.suffix);
        }
        if (f.borders > 0 && f.borders < d_->borderSets.count) {
            BorderSet set = d_->borderSets.records[f.borders];
            set.options &= static_cast<uint8_t>(~kBorderSetFree);
            out_ += "b";
            Bytes(&set, sizeof set);
        }
        out_ += ")";
    }

    void Styles() {
        for (int i = 0; i < d_->paraStyles.count; ++i) {
            const ParaStyle& s = d_->paraStyles.records[i];
            if (s.flags & kStyleDeleted) continue;
            out_ += "S";
            Name(s.name);
            // Based on itself (no parent) or on the first style: the same format.
            out_ += (s.basedOn == i ? ParaStyleName(0) : ParaStyleName(s.basedOn)) + "," + ParaStyleName(s.nextStyle);
            Put(",%lx,", s.shortcut);
            Para(s.paraFormat);
            out_ += "\n";
        }
        for (int i = 0; i < d_->charStyles.count; ++i) {
            const CharStyle& s = d_->charStyles.records[i];
            if (s.flags & kStyleDeleted) continue;
            out_ += "C";
            Name(s.name);
            // Based on itself (no parent) or on the first style: the same format.
            out_ += s.basedOn == i ? CharStyleName(0) : CharStyleName(s.basedOn);
            Put(",%lx,", s.shortcut);
            Char(s.charFormat);
            out_ += "\n";
        }
    }

    CharFormat BaseFormat(const Paragraph* p) const {
        if (ValidParaFormat(d_, p->paraFormat) &&
            ValidCharFormat(d_, d_->paraFormats.records[p->paraFormat].charFormat))
            return d_->charFormats.records[d_->paraFormats.records[p->paraFormat].charFormat];
        return CharFormat{};
    }

    // Bookmarks and index entries: marks that show nothing, which RTF writes as groups of their own.
    static bool IsMark(const Paragraph* p, uint16_t at) {
        if (static_cast<uint8_t>(p->text[at]) != kCodeField) return false;
        const uint8_t kind = FieldKind(p->text + at);
        return kind == kFieldBookmark || kind == kFieldIndexEntry;
    }

    // Where the codes at a paragraph's start (among marks) are followed by more, the format they make:
    // RTF gives a paragraph no character format of its own apart from its text, and readers take the one
    // its text starts in. False where the paragraph starts with what it holds, or holds nothing but codes.
    bool StartFormat(const Paragraph* p, CharFormat* start) {
        *start = BaseFormat(p);
        uint16_t at = 0;
        for (; at < p->length;) {
            const uint16_t next = NextUnitOffset(p->text, p->length, at);
            const bool code = static_cast<uint8_t>(p->text[at]) == kCodeAttribute && next - at == kAttributeCodeLength;
            if (!code && !IsMark(p, at)) break;
            if (code) {
                char bytes[kAttributeCodeLength];
                std::memcpy(bytes, p->text + at, sizeof bytes);
                ApplyAttributeCode(d_, p, bytes, start);
            }
            at = next;
        }
        return at > 0 && at < p->length;
    }

    // The text with the changes of format it makes, each given where text follows it: codes that change
    // nothing or that nothing follows say nothing, and those before the first text (or among the marks
    // before it) make the format the paragraph starts in (see StartFormat).
    void Text(const Paragraph* p, int depth) {
        int32_t base[kAttributeKindCount] = {}, current[kAttributeKindCount], pending[kAttributeKindCount];
        const CharFormat baseFormat = BaseFormat(p);
        UnpackCharFormatChange(&baseFormat, base);
        for (int k = 0; k < kAttributeKindCount; ++k) current[k] = pending[k] = base[k];
        bool started = false;
        // A style's code names a format of the style, where the base names the style: they are compared by
        // the style, and the code's format is what a change shows. The text after it takes all of that format,
        // as layout gives it: a code that gives an attribute the style has already changes nothing.
        int styleFormat = -1;
        for (uint16_t at = 0; at < p->length;) {
            const uint16_t next = NextUnitOffset(p->text, p->length, at);
            const uint8_t c = static_cast<uint8_t>(p->text[at]);
            if (c == kCodeAttribute && next - at == kAttributeCodeLength) {
                const int kind = static_cast<uint8_t>(p->text[at + 1]);
                int value = static_cast<uint8_t>(p->text[at + 2]) | static_cast<uint8_t>(p->text[at + 3]) << 8;
                if (kind == kKindStyle) {
                    const bool own = value != kValueToBase && ValidCharFormat(d_, value);
                    styleFormat = own ? value : -1;
                    // Kinds no format holds (the unused ones) keep what they were.
                    int32_t style[kAttributeKindCount];
                    std::memcpy(style, pending, sizeof style);
                    UnpackCharFormatChange(own ? &d_->charFormats.records[value] : &baseFormat, style);
                    for (int k = 0; k < kAttributeKindCount; ++k)
                        if (k != kKindHyperlink) pending[k] = style[k];
                    at = next;
                    continue;
                }
                // Links are written only in the converter form: the ordinary form keeps their text alone.
                if (kind < kAttributeKindCount && kind != kKindHyperlink)
                    pending[kind] = value == kValueToBase ? base[kind] : value;
                at = next;
                continue;
            }
            for (int k = 0; k < kAttributeKindCount; ++k) {
                if (pending[k] == current[k]) continue;
                current[k] = pending[k];
                if (!started) continue;
                if (k == kKindFont) {
                    out_ += "<f" + FontName(current[k]) + ">";
                } else if (k == kKindStyle && current[k] != base[k]) {
                    // What the style's format holds, not where the pool keeps it.
                    out_ += "<s";
                    Char(styleFormat);
                    out_ += ">";
                } else
                    Put("<%ld=%ld>", k, current[k]);
            }
            started = started || !IsMark(p, at);
            if (c == kCodeAnchor) {
                // Tables and frames; a picture whose bytes cannot be written is left out.
                const DocObject* object = ReadObjectAnchor(d_, p->text + at, p->length - at);
                if (object && (object->kind == kObjectTable || object->kind == kObjectTextFrame)) {
                    out_ += "<a";
                    Object(object, depth + 1);
                    out_ += ">";
                }
            } else if (c == kCodeField) {
                Put("<d%ld:%ld", FieldKind(p->text + at), FieldDataLength(p->text + at));
                Note(p->text + at, next - at, depth);
                out_ += ">";
            } else {
                out_.append(p->text + at, next - at);
            }
            at = next;
        }
    }

    // A note's reference: its own mark (or that it is numbered) and its text. The note's own code at the
    // start of its text names the note itself and shows nothing more.
    void Note(const char* code, size_t length, int depth) {
        if (FieldKind(code) != kFieldFootnote || length < kFootnoteCodeLength) return;
        if (FieldData(code)[kFootnoteValueOffset] != kFootnoteReference) return;
        const char* mark = FieldData(code) + kFootnoteMarkOffset;
        if (IsNumberedNoteMark(code))
            out_ += " #";
        else
            out_ += " \"" + std::string(mark, strnlen(mark, kFootnoteMarkSize)) + "\"";
        const DocObject* frame = FootnoteFrameOfCode(d_, code);
        if (frame && frame->kind == kObjectTextFrame) Flow(static_cast<const TextFrameObject*>(frame)->flow, depth + 1);
    }

    // Format codes and the anchors of pictures, which Text leaves out: the paragraph shows nothing.
    bool ShowsNothing(const Paragraph* p) {
        for (uint16_t at = 0; at < p->length;) {
            const uint16_t next = NextUnitOffset(p->text, p->length, at);
            const uint8_t c = static_cast<uint8_t>(p->text[at]);
            if (c == kCodeAnchor) {
                const DocObject* object = ReadObjectAnchor(d_, p->text + at, p->length - at);
                if (object && (object->kind == kObjectTable || object->kind == kObjectTextFrame)) return false;
            } else if (c != kCodeAttribute || next - at != kAttributeCodeLength) {
                return false;
            }
            at = next;
        }
        return true;
    }

    // The rows of the tables a table's paragraph anchors, each table once: every row has an anchor of its own.
    void TableRows(const Paragraph* p, int depth, const ::Table** last) {
        for (uint16_t at = 0; at < p->length; at = NextUnitOffset(p->text, p->length, at)) {
            if (static_cast<uint8_t>(p->text[at]) != kCodeAnchor) continue;
            const DocObject* object = ReadObjectAnchor(d_, p->text + at, p->length - at);
            if (!object || object->kind != kObjectTable) continue;
            const ::Table* table = static_cast<const TableObject*>(object)->table;
            if (table == *last) continue;
            if (!*last) Put("o%ld %lx ", object->kind, object->flags & kObjectInline);
            *last = table;
            Table(table, depth + 1);
        }
    }

    // Where the main text passes into another section or column region: RTF marks both with a section
    // break, given before a paragraph of text or a table's rows. The columns show as the writer can say
    // them: number, spacing, line between, and a new page or none.
    void Region(const Paragraph* p, int32_t* section, int32_t* layout) {
        const int32_t name = p->section < d_->sections.count ? sectionNames_[p->section] : -1;
        if (name == *section && p->columnLayout == *layout) return;
        *section = name;
        *layout = p->columnLayout;
        Put("\nsection %ld ", name);
        if (p->columnLayout >= d_->columnLayouts.count) return;
        const ColumnLayout& columns = d_->columnLayouts.records[p->columnLayout];
        Put("new page %lx", columns.flags & kColumnsNewPage);
        if (columns.columnCount > 1)
            Put(" columns %ld,%ld,%ld", columns.columnCount, columns.spacing, columns.separator.kind != 0);
    }

    void Flow(const TextFlow* flow, int depth) {
        if (!flow) return;
        out_ += "{";
        const ::Table* lastTable = nullptr;
        int32_t tableLeft = 0;
        int32_t section = -1, layout = -1;
        for (const Paragraph* p = flow->firstParagraph; p; p = p->next) {
            if (!p->next) {
                // The flow's closing mark: RTF gives it no mark of its own, so its format is not written, but
                // what it holds must come back.
                out_ += "\nend ";
                Text(p, depth);
                break;
            }
            if (!(p->flags & kParaTable)) {
                lastTable = nullptr;
                if (flow == d_->mainFlow) Region(p, &section, &layout);
                Put("\n%ld:%lx ", depth, p->flags & (kParaTable | kParaPageBreakBefore | kParaColumnBreakBefore));
                CharFormat start;
                Para(p->paraFormat, StartFormat(p, &start) ? &start : nullptr);
                out_ += " ";
                Text(p, depth);
                continue;
            }
            // A table's paragraph shows nothing of its format but where the table stands and the region it
            // begins. RTF has no mark between tables that follow one another at one place in one region:
            // their rows are one table to a reader, so such a run of tables shows as one.
            if (flow == d_->mainFlow) {
                const int32_t shown = section, shownLayout = layout;
                Region(p, &section, &layout);
                if (section != shown || layout != shownLayout) lastTable = nullptr;
            }
            const int32_t left =
                ValidParaFormat(d_, p->paraFormat) ? d_->paraFormats.records[p->paraFormat].leftIndent : 0;
            if (!lastTable || left != tableLeft || (p->flags & (kParaPageBreakBefore | kParaColumnBreakBefore))) {
                lastTable = nullptr;
                Put("\n%ld:%lx ", depth, p->flags & (kParaTable | kParaPageBreakBefore | kParaColumnBreakBefore));
                Put("table at %ld ", left);
            }
            tableLeft = left;
            TableRows(p, depth, &lastTable);
        }
        out_ += "}";
    }

    void Table(const ::Table* table, int depth) {
        if (!table) return;
        for (int r = 0; r < table->rowCount; ++r) {
            const TableRow& row = table->rows[r];
            Put("\n%ld:row %ld %lx", depth, row.minHeight, row.flags);
            for (int c = 0; c < row.cellCount; ++c) {
                const TableCell& cell = row.firstCell[c];
                const bool nested = (cell.flags & kCellKindMask) == kCellNestedTable;
                Put(" cell %ld %ld", cell.x, cell.width);
                if (nested) out_ += " nested";
                // Rows keep the gap between cells; above and below, cells keep their lines and padding.
                Put(" m%ld,%ld,%ld,%ld ", cell.margins[0], cell.margins[1], cell.margins[2], cell.margins[3]);
                if (cell.borders > 0 && cell.borders < d_->cellBorders.count) {
                    CellBorders borders = d_->cellBorders.records[cell.borders];
                    borders.free = 0;
                    Bytes(&borders, sizeof borders);
                }
                // An empty cell and a cell of one empty paragraph look the same, also where the paragraph
                // holds format codes that no text follows (they are not written) or only a picture.
                const Paragraph* first = cell.flow ? cell.flow->firstParagraph : nullptr;
                const bool empty = !first || !first->next || (ShowsNothing(first) && !first->next->next);
                if (!nested && !empty) Flow(cell.flow, depth + 1);
                if (nested) Table(cell.nested, depth + 1);
            }
        }
    }

    void Object(const DocObject* o, int depth) {
        Put("o%ld %lx ", o->kind, o->flags & (kObjectInline | kObjectHeaderFrame | kObjectFooterFrame));
        if (!(o->flags & kObjectInline)) Put("%ld,%ld,%ld ", o->x, o->y, o->width);
        if (o->kind == kObjectTable) Table(static_cast<const TableObject*>(o)->table, depth);
        if (o->kind == kObjectTextFrame) Flow(static_cast<const TextFrameObject*>(o)->flow, depth + 1);
    }

    void Section(int index) {
        const ::Section& s = d_->sections.records[index];
        Put("\nsection %ld,%ld,%ld,%ld ", s.pageRect[0], s.pageRect[1], s.pageRect[2], s.pageRect[3]);
        Put("%ld,%ld,%ld,%ld ", s.margins[0], s.margins[1], s.margins[2], s.margins[3]);
        Put("%ld %ld %lx", s.headerlessPages, s.firstPageNumber, s.flags & kSectionStartMask);
        // Those of the right pages (or of all), then those of the left pages of facing pages.
        for (int list = 0; list < 2; ++list)
            for (uint32_t which : {kObjectHeaderFrame, kObjectFooterFrame})
                if (const TextFrameObject* frame = FindSectionHeaderFooter(d_, index, which, list)) {
                    if (list) Put(" left");
                    Flow(frame->flow, 1);
                }
        // The frames shown with them on each of those pages, by the list they hang on, in the order the
        // document lists them.
        const PageObjectList* lists = SectionPageObjectLists(d_, &s);
        for (int list = 0; lists && list < s.listCount; ++list)
            for (int i = 0; i < d_->objectCount; ++i) {
                const DocObject* o = d_->objectList[i];
                if (!FrameOnPage(o)) continue;
                for (const DocObject* listed = lists[list].objects; listed; listed = listed->next)
                    if (listed == o) {
                        Put(" list%ld ", list);
                        Object(o, 1);
                    }
            }
    }

    Document* d_;
    std::string out_;
    std::vector<std::string> sectionValues_;
    std::vector<int> sectionNames_;
};

Document* Read(const std::string& name, int* result) {
    FuzzScratch& scratch = FuzzScratch::Get();
    Document* document = CreateDocument(nullptr, 0);
    FUZZ_CHECK(document != nullptr);
    FileStream* stream = OpenStream(scratch.device(name).c_str(), "rb");
    FUZZ_CHECK(stream != nullptr);
    *result = ReadRtfDocument(document, stream, 0);
    FileClose(stream);
    return document;
}

std::string Write(Document* document, const std::string& name) {
    FuzzScratch& scratch = FuzzScratch::Get();
    FUZZ_CHECK(WriteRtfDocument(document, scratch.device(name).c_str(), kRtfModeOrdinary) == 1, "written");
    return scratch.read(name);
}

// RTF without the groups that open with the word: see Repeatable.
std::string WithoutGroups(std::string rtf, const char* opening) {
    for (size_t at = rtf.find(opening); at != std::string::npos; at = rtf.find(opening, at)) {
        size_t end = at + 1;
        for (int depth = 1; end < rtf.size() && depth > 0; ++end) {
            if (rtf[end] == '\\')
                ++end;
            else if (rtf[end] == '{')
                ++depth;
            else if (rtf[end] == '}')
                --depth;
        }
        rtf.erase(at, end - at);
    }
    return rtf;
}

// RTF without its picture groups, its revision time and its line ends: how a
// picture is written depends on how its bytes decode, which this target does
// not check, and the revision time is the time of writing, which the clock may
// move on between two writes; a time one digit longer moves every line end
// after it, which readers pass over.
std::string Repeatable(const std::string& rtf) {
    std::string kept = WithoutGroups(WithoutGroups(rtf, "{\\pict"), "{\\revtim");
    kept.erase(std::remove_if(kept.begin(), kept.end(), [](char c) { return c == '\r' || c == '\n'; }), kept.end());
    return kept;
}

// The first difference of two texts, with a little before it.
std::string Where(const std::string& a, const std::string& b) {
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const size_t from = at > 60 ? at - 60 : 0;
    auto shown = [from](const std::string& text) {
        std::string part = text.substr(from, 160);
        for (char& c : part) c = static_cast<unsigned char>(c) < 0x20 && c != '\n' ? '?' : c;
        return part;
    };
    return "\n  first: " + shown(a) + "\n  again: " + shown(b);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    OpenFuzzProgramResources();
    LoadBuiltinPalette();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzScratch& scratch = FuzzScratch::Get();
    scratch.write("in.rtf", data, size);
    ReserveEmergencyMemory(0);
    int result;
    Document* first = Read("in.rtf", &result);
    if (result != 1) {
        DestroyDocument(first);
        return 0;
    }
    const std::string read = Digest(first).Of();
    const std::string written = Write(first, "first.rtf");
    DestroyDocument(first);

    Document* second = Read("first.rtf", &result);
    FUZZ_CHECK(result == 1, "what was written reads back");
    const std::string again = Digest(second).Of();
    if (read != again) {
        // Left beside the files for a look: a failed check stops the process and keeps its scratch folder.
        scratch.write("first.digest", reinterpret_cast<const uint8_t*>(read.data()), read.size());
        scratch.write("again.digest", reinterpret_cast<const uint8_t*>(again.data()), again.size());
    }
    FUZZ_CHECK(read == again, "the document read back differs from the one written:%s", Where(read, again).c_str());
    const std::string rewritten = Repeatable(Write(second, "second.rtf"));
    DestroyDocument(second);

    Document* third = Read("second.rtf", &result);
    FUZZ_CHECK(result == 1, "what was written again reads back");
    const std::string last = Repeatable(Write(third, "third.rtf"));
    DestroyDocument(third);
    FUZZ_CHECK(rewritten == last, "writing again gives other bytes:%s", Where(rewritten, last).c_str());
    return 0;
}
