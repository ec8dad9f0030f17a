// Styles made, based on one another, given shortcuts, renamed and deleted
// keep all of that through the native file and through RTF.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "docfile/document_load.h"
#include "docfile/document_save.h"
#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "formatdialogs/character_styles_dialog.h"
#include "formatdialogs/style_pick_dialogs.h"
#include "interchange/rtf_writer/rtf_writer.h"
#include "tests/formatdialogs/format_dialog_fixture.h"
#include "tests/support/rtf_read.h"
#include "tests/support/sample_documents.h"

namespace {

using StylesRoundTrip = FormatDialogs;

// Holds the base style by name, not by index, so that two documents compare equal even if their
// style tables are numbered differently.
struct Kept {
    std::string basedOn;
    uint16_t shortcut;
    bool operator==(const Kept& o) const { return basedOn == o.basedOn && shortcut == o.shortcut; }
};
using StyleMap = std::map<std::string, Kept>;

// The styles not deleted, by name: the name of the style each is based on, and its shortcut.
template <typename Style>
StyleMap Living(const Style* styles, int32_t count) {
    StyleMap kept;
    // Starts at 1, so the style at index 0 is left out of the map, though others may name it as
    // their base.
    for (int32_t i = 1; i < count; i++) {
        // Either flag is enough to count a style as deleted.
        if (styles[i].flags & (kStyleDeleted | kStyleDeletedMark)) continue;
        const int32_t base = styles[i].basedOn;
        // A base index outside the table becomes "?", so a broken link fails the comparison
        // instead of reading past the records.
        kept[styles[i].name] = {base >= 0 && base < count ? styles[base].name : "?", styles[i].shortcut};
    }
    return kept;
}

// Gives an empty string if there is no such style and "?" if its next index lies outside the
// table, so the two failures can be told apart.
const char* NextOf(Document* d, const char* name) {
    const int index = FindParaStyle(d, name);
    if (index < 0) return "";
    const int next = d->paraStyles.records[index].nextStyle;
    return next >= 0 && next < d->paraStyles.count ? d->paraStyles.records[next].name : "?";
}

int16_t ParagraphStyle(Document* d, const char* name, int16_t basedOn, uint16_t shortcut) {
    ParaFormat format = d->paraFormats.records[d->paraStyles.records[basedOn].paraFormat];
    // The format has to carry the number of its style, which does not exist yet. The current count
    // is the index the style will get, provided that no other style is added before AddParaStyle.
    format.paraStyle = static_cast<int16_t>(d->paraStyles.count);
    // The indent grows with the index, 240 for style 1 and 480 for style 2, so these styles do not
    // share one interned format.
    format.leftIndent = static_cast<int16_t>(240 * d->paraStyles.count);
    ParaStyle style = {};
    std::strcpy(style.name, name);
    style.basedOn = basedOn;
    // A new style is followed by itself until a test says otherwise.
    style.nextStyle = format.paraStyle;
    style.shortcut = shortcut;
    style.paraFormat = static_cast<int16_t>(InternParagraphFormat(d, &format, -1));
    return static_cast<int16_t>(AddParaStyle(d, &style));
}

// Works like ParagraphStyle: it copies the base's format, enters the coming index and sets a size
// of its own, 220 for index 1, before interning it.
int16_t CharacterStyle(Document* d, const char* name, int16_t basedOn, uint16_t shortcut) {
    CharFormat format = d->charFormats.records[d->charStyles.records[basedOn].charFormat];
    format.style = static_cast<int16_t>(d->charStyles.count);
    format.size = static_cast<int16_t>(200 + 20 * d->charStyles.count);
    CharStyle style = {};
    std::strcpy(style.name, name);
    style.basedOn = basedOn;
    style.shortcut = shortcut;
    style.charFormat = static_cast<int16_t>(InternCharFormat(d, &format, -1));
    return static_cast<int16_t>(AddCharStyle(d, &style));
}

// Builds Body, Quote and Aside as a chain and Strong on Emphasis, renames one style, deletes the
// middle ones, and then holds both file formats to what is left in memory.
TEST_F(StylesRoundTrip, NamesChainsAndShortcutsSurviveTheNativeFileAndRtf) {
    DocumentPtr made = MakeEmptyDocument();
    Document* d = made.get();
    ASSERT_GE(d->paraStyles.count, 1);
    ASSERT_GE(d->charStyles.count, 1);
    const int16_t body = ParagraphStyle(d, "Body", 0, 0);
    const int16_t quote = ParagraphStyle(d, "Quote", body, 0x300 | 'Q');
    const int16_t aside = ParagraphStyle(d, "Aside", quote, 0);
    const int16_t emphasis = CharacterStyle(d, "Emphasis", 0, 0x300 | 'E');
    const int16_t strong = CharacterStyle(d, "Strong", emphasis, 0);
    ASSERT_TRUE(body > 0 && quote > 0 && aside > 0 && emphasis > 0 && strong > 0);
    std::strcpy(d->paraStyles.records[aside].name, "Side note");
    // Makes Quote the following style as well as the base, so its deletion has two links to
    // repair.
    d->paraStyles.records[aside].nextStyle = quote;
    // Quote goes: the side note is based on Body and followed by it now; Emphasis goes likewise for Strong.
    QwkTestKey('Y', 0);
    // The Y queued just before answers the question asked during the deletion; without it the call
    // would wait for input.
    ASSERT_EQ(DeleteParagraphStyle(frame_, d, nullptr, quote), 1);
    QwkTestKey('Y', 0);
    ASSERT_EQ(DeleteCharStyle(frame_, d, nullptr, emphasis), 1);
    // Taken after the deletions. These two maps are the standard for both files, so the checks
    // that follow make sure they are right themselves.
    const StyleMap paragraphs = Living(d->paraStyles.records, d->paraStyles.count);
    const StyleMap characters = Living(d->charStyles.records, d->charStyles.count);
    ASSERT_EQ(paragraphs.at("Side note").basedOn, "Body");
    ASSERT_EQ(characters.at("Strong").basedOn, d->charStyles.records[0].name);
    ASSERT_EQ(paragraphs.count("Quote"), 0u);
    ASSERT_STREQ(NextOf(d, "Side note"), "Body");

    ASSERT_EQ(SaveDocument(d, folder_.text("styles.qwd").c_str()), 1);
    DocumentPtr native = MakeEmptyDocument();
    ASSERT_NE(LoadDocument(native.get(), folder_.text("styles.qwd").c_str(), kLoadNative, 0), 0);
    EXPECT_EQ(Living(native->paraStyles.records, native->paraStyles.count), paragraphs);
    EXPECT_EQ(Living(native->charStyles.records, native->charStyles.count), characters);
    EXPECT_STREQ(NextOf(native.get(), "Side note"), "Body");

    // Written from the document in memory and not from the one just loaded, so a fault in the
    // native file cannot carry over into this check.
    ASSERT_EQ(WriteRtfDocument(d, folder_.text("styles.rtf").c_str(), kRtfModeOrdinary), 1);
    RtfReadResult rtf = ReadRtfText(folder_, folder_.read("styles.rtf"));
    ASSERT_EQ(rtf.result, 1);
    EXPECT_EQ(Living(rtf.document->paraStyles.records, rtf.document->paraStyles.count), paragraphs);
    EXPECT_EQ(Living(rtf.document->charStyles.records, rtf.document->charStyles.count), characters);
    EXPECT_STREQ(NextOf(rtf.document.get(), "Side note"), "Body");
}

}  // namespace
