/*
 * Checks helpers behind the formatting dialogs: the passage of document values through field
 * records, the frame drawn round an item, and the question asked when a shortcut is already in
 * use. Values go into a record with a Set routine and come back with a Get routine; the ones that
 * also take the original value can return it exactly when the user changed nothing. The shortcut
 * tests queue the answer first, then call the check and look at the key, the styles and the count
 * of message boxes. That count runs on through the program, so the tests compare it with an
 * earlier reading.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "base/resources/resource_file.h"
#include "commandbars/keys/key_table.h"
#include "commandbars/keys/keyboard_map.h"
#include "dialogs/field_tables.h"
#include "dialogs/message_boxes.h"
#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/new_document_defaults.h"
#include "formatdialogs/dialog_values.h"
#include "formatdialogs/item_frame.h"
#include "formatdialogs/shortcut_conflicts.h"
#include "resources/resource_ids.h"
#include "tests/platform/drawing/drawing_fixture.h"
#include "tests/support/dialog_host.h"
#include "tests/support/file_images.h"
#include "tests/support/test_document.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

// All other members start at zero, so flags seen later come from the routine under test.
FieldRecord Record(uint16_t type = kFieldMeasurement) {
    FieldRecord r = {};
    r.type = type;
    return r;
}

TEST(DialogValues, LengthsTheUserDidNotChangeComeBackUnchanged) {
    // The conversion to the dialog unit adds 1, so the plain way back drifts.
    FieldRecord r = Record();
    EXPECT_EQ(SetFieldLength(&r, 0)->value, 1);
    EXPECT_EQ(GetFieldLength(&r), 1);
    SetFieldLength(&r, 1200);
    // 1200 is exactly 1016 in the dialog unit, plus the 1. Going back, 1017 gives 1201, which
    // would move a length a little further each time a dialog is confirmed.
    EXPECT_EQ(r.value, 1017);
    EXPECT_EQ(GetFieldLength(&r), 1201);
    EXPECT_EQ(r.flags, kFieldRefresh);

    // Small values, both signs and the ends of the 16-bit range, where rounding and the added 1
    // are most likely to show.
    const int32_t lengths[] = {0, 1, 3, 5, 1200, -1200, -1, 14400, 32767, -32767};
    for (int32_t length : lengths) {
        SetFieldLength(&r, length);
        EXPECT_EQ(GetFieldLengthKept(&r, length), length) << length;
    }
    // A length the user typed is converted, even where the original was another.
    SetFieldLength(&r, 1200);
    // 1200 was stored as 1017, so 1016 counts as typed. It converts to exactly 1200, the same
    // number reached by the other way.
    r.value = 1016;
    EXPECT_EQ(GetFieldLengthKept(&r, 1200), 1200);
    r.value = 2032;
    // 2032 is twice 1016, hence twice 1200: the original no longer has a say once the value
    // differs.
    EXPECT_EQ(GetFieldLengthKept(&r, 1200), 2400);
    SetFieldLength(&r, kValueUndefined);
    // While the undefined flag is set, a value in the record is ignored. Once it is cleared, as
    // when the user types something, the 1 is converted like any other value.
    r.value = 1;
    EXPECT_EQ(GetFieldLengthKept(&r, kValueUndefined), kValueUndefined);
    r.flags &= ~kFieldUndefined;
    EXPECT_EQ(GetFieldLengthKept(&r, kValueUndefined), 1);
}

TEST(DialogValues, UndefinedValuesAndWidths) {
    FieldRecord r = Record(kFieldInteger);
    // A value put there beforehand shows that setting undefined changes the flags alone.
    r.value = 77;
    // Undefined sets both bits and keeps what the record held.
    SetFieldLength(&r, kValueUndefined);
    EXPECT_EQ(r.flags, kFieldUndefined | kFieldUndefinedAllowed | kFieldRefresh);
    EXPECT_EQ(r.value, 77);
    EXPECT_EQ(GetFieldLength(&r), kValueUndefined);
    EXPECT_EQ(GetFieldWord(&r), kValueUndefined);
    // A defined value clears both undefined bits. Reading does not extend the sign, so -1 comes
    // back as 65535, and only the low 16 bits survive: 0x12345 becomes 0x2345.
    SetFieldWord(&r, -1);
    EXPECT_EQ(r.flags & (kFieldUndefined | kFieldUndefinedAllowed), 0);
    EXPECT_EQ(GetFieldWord(&r), 65535);
    SetFieldWord(&r, 0x12345);
    EXPECT_EQ(GetFieldWord(&r), 0x2345);
    // A byte has its own mark for undefined, 255, which leaves 254 as the largest real value.
    SetFieldByte(&r, 255);
    EXPECT_EQ(GetFieldWord(&r), kValueUndefined);
    SetFieldByte(&r, 254);
    EXPECT_EQ(GetFieldWord(&r), 254);

    FieldRecord three[3] = {Record(), Record(), Record()};
    // In a 16-bit word, 0x8000 is the undefined mark. It sits between two real values to show that
    // it affects its own record only.
    const int16_t values[] = {5, static_cast<int16_t>(0x8000), -2};
    SetFieldWords(three, values, 3);
    EXPECT_EQ(GetFieldWord(&three[0]), 5);
    EXPECT_EQ(GetFieldWord(&three[1]), kValueUndefined);
    EXPECT_EQ(GetFieldWord(&three[2]), 65534);
    for (const FieldRecord& f : three) EXPECT_TRUE(f.flags & kFieldRefresh);
}

TEST(DialogValues, BitFieldsSpreadOverRecordsAndGatherBack) {
    // Record 2: a check box (bit 0, mixed bit 1); record 0: a radio group of
    // bits 2-3 (mixed bit 4); record 1 is not part of the map.
    FieldRecord records[3] = {Record(kFieldRadioGroup), Record(kFieldCheckGroup), Record(kFieldCheckGroup)};
    // The arrays run in parallel: entry 0 joins record 2 to mask 0x01 and mixed bit 0x02, entry 1
    // joins record 0 to mask 0x0C, shift 2 and mixed bit 0x10. The order of the map need not
    // follow the records.
    const uint16_t indexes[] = {2, 0};
    const uint32_t masks[] = {0x01, 0x0C};
    const int16_t shifts[] = {0, 2};
    const uint32_t mixed[] = {0x02, 0x10};
    const FieldBitsMap map = {indexes, masks, shifts, mixed, 2};

    // Radio values count from 1, check boxes from 0. For 0x0009 the check bit gives 1, and 0x08
    // shifted right by 2 gives 2, so the third button is chosen.
    struct Case {
        uint32_t word;
        int16_t check, radio;
        bool checkMixed, radioMixed;
    } cases[] = {
        {0x0000, 0, 1, false, false},                                      // a radio field of 0 shows its first button
        {0x0009, 1, 3, false, false},        {0x000E, 0, 4, true, false},  // mixed: the check box shows nothing
        {0x0015, 1, 0, false, true},  // value bits 0x04 ride along with the mixed bit
        {0x1F00 | 0x0C, 0, 4, false, false},
    };
    for (const Case& c : cases) {
        // Old flags are wiped, so what is seen below was set in this round.
        for (FieldRecord& f : records) f.flags = 0, f.value = 0;
        SetFieldsFromBits(records, c.word, &map);
        EXPECT_EQ(records[1].flags, 0) << c.word;
        EXPECT_EQ((records[2].flags & kFieldUndefined) != 0, c.checkMixed) << c.word;
        EXPECT_EQ((records[0].flags & kFieldUndefined) != 0, c.radioMixed) << c.word;
        // Unlike the length and word routines, this one does not ask for a refresh of the field.
        EXPECT_EQ(records[2].flags & kFieldRefresh, 0);
        if (!c.checkMixed) {
            EXPECT_EQ(records[2].value, c.check) << c.word;
        }
        if (!c.radioMixed) {
            EXPECT_EQ(records[0].value, c.radio) << c.word;
        }
        // Untouched, the word comes back whole, other bits included.
        EXPECT_EQ(GetBitsFromFields(records, c.word, &map), c.word) << c.word;
    }
    // What the user set replaces value and mixed bits together.
    SetFieldsFromBits(records, 0x0016, &map);
    records[2].flags &= ~kFieldUndefined;
    records[2].value = 1;
    records[0].flags &= ~kFieldUndefined;
    records[0].value = 2;
    // The check box gives 0x01 and the second button gives (2 - 1) shifted left by 2, 0x04. The
    // mixed bits 0x02 and 0x10 of the old word must be gone, or the value would still read as
    // mixed.
    EXPECT_EQ(GetBitsFromFields(records, 0x0016, &map), 0x0005u);
}

TEST(DialogValues, ItemFramesAreBlackWhenChosenAndGreyOtherwise) {
    DrawingSurface s(40, 40, 96, 96);
    const RECT r = {2, 2, 20, 20};
    // The right and bottom edges lie outside the rectangle, so the last black pixel is at 19 and
    // the one at 20,20 stays white.
    DrawItemFrame(s.context(), &r, 2, 1, 0);
    EXPECT_EQ(s.px(2, 2), 0x000000u);
    EXPECT_EQ(s.px(3, 19), 0x000000u);
    EXPECT_EQ(s.px(4, 4), 0xFFFFFFu);
    EXPECT_EQ(s.px(20, 20), 0xFFFFFFu);
    const int black = s.count(0x000000);
    // The full square of 18 less the inner square of 14 leaves 324 - 196 = 128 pixels, so nothing
    // is drawn outside the frame or inside it.
    EXPECT_EQ(black, 18 * 18 - 14 * 14);
    // The focus rectangle goes over the frame.
    DrawItemFrame(s.context(), &r, 2, 1, 1);
    EXPECT_NE(s.count(0x000000), black);
    s.fill(0xFFFFFF);
    DrawItemFrame(s.context(), &r, 1, 0, 0);
    EXPECT_EQ(s.px(2, 2), s.px(19, 19));
    EXPECT_NE(s.px(2, 2), 0x000000u);
    // The exact grey is left open: it only has to differ from black and white and be the same in
    // opposite corners.
    EXPECT_NE(s.px(2, 2), 0xFFFFFFu);
    EXPECT_EQ(s.px(3, 3), 0xFFFFFFu);
}

// Keys queued before a question answer it: Y, N or Escape.
class ShortcutConflicts : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareDialogTests();
        FlushResourceCaches();
        ASSERT_EQ(OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", 2, "335", kTextVersion), 1);
        // One style of each kind gets a key of its own, so that a conflict can be traced to the
        // right table by the name in the question.
        CharStyle c = {};
        std::strcpy(c.name, "Emphasis");
        c.shortcut = kKeyAlt | 'E';
        charStyle_ = AddCharStyle(doc_.get(), &c);
        ASSERT_GE(charStyle_, 0);
        ParaStyle p = {};
        std::strcpy(p.name, "Quote");
        p.shortcut = kKeyAlt | 'Q';
        paraStyle_ = AddParaStyle(doc_.get(), &p);
        ASSERT_GE(paraStyle_, 0);
    }
    void TearDown() override {
        // Runs until nothing is left to do, so that unused keys and messages do not reach the next
        // test.
        while (QwkTestRunUntilIdle()) {}
        FlushResourceCaches();
    }
    // Read from the document at each call, since a check may take the key away.
    uint16_t CharKey() { return doc_->charStyles.records[charStyle_].shortcut; }
    uint16_t ParaKey() { return doc_->paraStyles.records[paraStyle_].shortcut; }

    TestDocument doc_;
    int charStyle_ = -1, paraStyle_ = -1;
};

TEST_F(ShortcutConflicts, AnotherStylesKeyIsGivenUpByTheSideTheUserChooses) {
    const int boxes = LastMessageBox()->count;
    uint16_t key = kKeyAlt | 'E';
    // The style's own key asks nothing.
    EXPECT_EQ(CheckShortcutConflicts(nullptr, doc_.get(), &key, charStyle_, -1), 1);
    key = 0;
    EXPECT_EQ(CheckShortcutConflicts(nullptr, doc_.get(), &key, -1, -1), 1);
    EXPECT_EQ(LastMessageBox()->count, boxes);

    // Escape returns 0 and changes nothing, N clears the key that was asked for, and Y clears it
    // in the other style. The rows share one document and depend on their order: the fourth takes
    // the paragraph style's key, so the fifth expects 0 there.
    struct Case {
        uint16_t key;
        BYTE answer;
        int result;
        uint16_t keyAfter, charKeyAfter, paraKeyAfter;
        const char* named;
    } cases[] = {
        {kKeyAlt | 'E', VK_ESCAPE, 0, kKeyAlt | 'E', kKeyAlt | 'E', kKeyAlt | 'Q', "Emphasis"},
        {kKeyAlt | 'E', 'N', 1, 0, kKeyAlt | 'E', kKeyAlt | 'Q', "Emphasis"},
        {kKeyAlt | 'Q', 'N', 1, 0, kKeyAlt | 'E', kKeyAlt | 'Q', "Quote"},
        {kKeyAlt | 'Q', 'Y', 1, kKeyAlt | 'Q', kKeyAlt | 'E', 0, "Quote"},
        {kKeyAlt | 'E', 'Y', 1, kKeyAlt | 'E', 0, 0, "Emphasis"},
    };
    int shown = LastMessageBox()->count;
    for (const Case& c : cases) {
        uint16_t k = c.key;
        QwkTestKey(c.answer, 0);
        EXPECT_EQ(CheckShortcutConflicts(nullptr, doc_.get(), &k, -1, -1), c.result) << c.named;
        // Exactly one question per row; a second one would find no answer queued.
        EXPECT_EQ(LastMessageBox()->count, ++shown) << c.named;
        EXPECT_NE(std::strstr(LastMessageBox()->text, c.named), nullptr) << LastMessageBox()->text;
        EXPECT_EQ(k, c.keyAfter) << c.named;
        EXPECT_EQ(CharKey(), c.charKeyAfter) << c.named;
        EXPECT_EQ(ParaKey(), c.paraKeyAfter) << c.named;
    }
}

TEST_F(ShortcutConflicts, ACommandsKeyAsksOnlyWhenTheCurrentMapHoldsIt) {
    NewDocumentDefaults* defaults = TheNewDocumentDefaults();
    // The key table and the keyboard maps belong to the whole program, so both are kept here and
    // put back at the end.
    KeyTable* saved = defaults->defaultKeyTable;
    // Setting a binding returns the table to use from then on, so the result must replace the old
    // pointer. It is freed once, at the end.
    KeyTable* table = SetKeyBinding(AllocKeyTable(4), kKeyCtrl | 'B', 1234);
    ASSERT_NE(table, nullptr);
    table = SetKeyBinding(table, kKeyCtrl | 'K', kFirstPrefixCommand);
    ASSERT_NE(table, nullptr);
    defaults->defaultKeyTable = table;
    KeyboardMapStore* store = TheKeyboardMaps();
    const KeyboardMapStore savedStore = *store;
    // The map entry and the name are locals that the shared store points to, so the store must be
    // restored before this test returns. Changing entry.key later changes the map at once.
    KeyboardMapEntry entry = {kKeyCtrl | 'B', 0, 1234};
    char name[] = "Test";
    store->count = 1;
    store->current = 0;
    store->maps[0] = {name, 1, &entry};

    const int boxes = LastMessageBox()->count;
    uint16_t key = kKeyCtrl | 'B';
    QwkTestKey('N', 0);
    EXPECT_EQ(CheckShortcutConflicts(nullptr, doc_.get(), &key, -1, -1), 1);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(LastMessageBox()->count, boxes + 1);
    // The N before this set key to 0, so it has to be filled again.
    key = kKeyCtrl | 'B';
    QwkTestKey('Y', 0);
    EXPECT_EQ(CheckShortcutConflicts(nullptr, doc_.get(), &key, -1, -1), 1);
    EXPECT_EQ(key, kKeyCtrl | 'B');
    // A bound key that the current map does not hold asks nothing.
    entry.key = kKeyCtrl | 'J';
    // Ctrl+B is still in the key table, so this shows that the table alone is not enough to raise
    // a question.
    EXPECT_EQ(CheckShortcutConflicts(nullptr, doc_.get(), &key, -1, -1), 1);
    EXPECT_EQ(key, kKeyCtrl | 'B');
    EXPECT_EQ(LastMessageBox()->count, boxes + 2);
    // The first key of a two-key sequence is bound too; the check leaves it
    // not pending for the next key pressed.
    entry.key = key = kKeyCtrl | 'K';
    QwkTestKey(VK_ESCAPE, 0);
    EXPECT_EQ(CheckShortcutConflicts(nullptr, doc_.get(), &key, -1, -1), 0);
    EXPECT_EQ(LastMessageBox()->count, boxes + 3);
    // Looking up the first key of a sequence can leave it waiting for the second; a key left so
    // would turn the next key press into part of a command.
    EXPECT_EQ(PendingPrefixKey(), 0);

    *store = savedStore;
    // The defaults go back to their own table before the test's table is freed.
    defaults->defaultKeyTable = saved;
    FreeKeyTable(table);
}

}  // namespace
