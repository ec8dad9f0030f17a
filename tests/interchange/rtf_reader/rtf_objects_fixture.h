// The fixture of the tests that read tables, sections, frames, fields and
// pictures from RTF: it reads a text into a document and looks into it.
#pragma once

#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>
#include "base/files/file_operations.h"
#include "base/files/file_stream.h"
#include "base/files/little_endian.h"
#include "base/numbers/calendar.h"
#include "docfile/document_opening.h"
#include "document/formats/borders.h"
#include "document/formats/char_formats.h"
#include "document/formats/column_layout.h"
#include "document/formats/palette.h"
#include "document/formats/para_formats.h"
#include "document/formats/sections.h"
#include "document/model/document_summary.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "fields/fields.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "objects/model/object_placement.h"
#include "pictures/pictures.h"
#include "tables/model/table.h"
#include "tests/support/file_images.h"
#include "tests/support/program_resources.h"
#include "tests/support/rtf_read.h"
#include "tests/support/temp_folder.h"

// Read puts its result in the read member, and the other helpers look into that document. The
// paragraphs, objects and code pointers they hand out belong to it, so they must not be used once
// another text has been read.
class RtfObjectsTest : public ::testing::Test {
protected:
    using Texts = std::vector<std::string>;

    // A fatal failure here keeps the test body from running without the program's resources.
    void SetUp() override { ASSERT_EQ(OpenProgramResources(), 1); }
    // laidOut asks for the text to be laid out as well, which tests that look at lines or pages
    // need.
    std::vector<Paragraph*> Read(const std::string& rtf, bool laidOut = false) {
        return ReadRtfParagraphs(folder, read, rtf, 0, laidOut);
    }
    Document* doc() { return read.document.get(); }
    // The field codes of a paragraph: (kind, pointer to the code).
    static std::vector<const char*> FieldCodes(const Paragraph* p, int kind) {
        std::vector<const char*> out;
        // Steps from unit to unit, not byte by byte, so that a byte inside a longer code isn't
        // mistaken for the start of a field. The cast keeps bytes from 0x80 up from comparing as
        // negative numbers.
        for (uint16_t at = 0; at < p->length; at = NextUnitOffset(p->text, p->length, at))
            if (static_cast<uint8_t>(p->text[at]) == kCodeField && FieldKind(p->text + at) == kind)
                out.push_back(p->text + at);
        return out;
    }
    // The objects the paragraph's anchor codes name, in text order.
    std::vector<DocObject*> AnchoredObjects(const Paragraph* p) {
        std::vector<DocObject*> out;
        // Gives each anchor only the bytes left in the paragraph. Anchors that yield no object are
        // skipped, so the result can be shorter than the number of anchor codes.
        for (uint16_t at = 0; at < p->length; at = NextUnitOffset(p->text, p->length, at))
            if (static_cast<uint8_t>(p->text[at]) == kCodeAnchor)
                if (DocObject* object = ReadObjectAnchor(doc(), p->text + at, p->length - at)) out.push_back(object);
        return out;
    }
    // The first bytes (at most 64) of a picture's file.
    static std::string PictureFileStart(const PictureRef& picture) {
        FileStream* stream = OpenStream(picture.path, "rb");
        if (!stream) return "(no file)";
        std::string bytes(64, '\0');
        // Cuts the buffer to what was read, so a 10-byte file gives 10 bytes without zero padding.
        // A negative result counts as 0, since as a size_t it would be enormous.
        bytes.resize(static_cast<size_t>(std::max(FileRead(bytes.data(), 1, 64, stream), 0)));
        FileClose(stream);
        return bytes;
    }
    // Looks only at the start of the paragraph, so an anchor after other text isn't found. Gives
    // null when there is no object or it isn't a table.
    static Table* TableOf(Document* d, const Paragraph* p) {
        DocObject* object = ReadObjectAnchor(d, p->text, p->length);
        return object && object->kind == kObjectTable ? static_cast<TableObject*>(object)->table : nullptr;
    }
    // Declared before read, so the folder is destroyed after the document read from it.
    HostFolder folder;
    RtfReadResult read;
};
