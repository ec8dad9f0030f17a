/*
 * Checks the proxies through which a dialog object reads and changes its field records, without a
 * window on the screen. A Holder stands in for a dialog: it is filled with hand-made records, and
 * proxies are bound to them by control id. The tests then call the proxies and look at the records
 * directly, because the records are what a window would later be drawn from. They cover lists,
 * checks, measurements, texts, flags and long numbers, and finally a proxy that finds no record.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/memory/allocator.h"
#include "dialogs/control_proxy.h"
#include "dialogs/dialog_object.h"
#include "dialogs/field_tables.h"
#include "dialogs/field_writing.h"

namespace {

// Without this option a bound list is kept in alphabetical order.
constexpr uint16_t kOptionInsertionOrder = 0x08;

// A dialog object whose table is made here instead of loaded; it owns the
// table like a loaded one.
class Holder : public DialogObject {
public:
    explicit Holder(const std::vector<FieldRecord>& records) {
        mode = 1;
        fieldCount = static_cast<int32_t>(records.size());
        // The records are copied into a block from MemAlloc, so the vector given to the
        // constructor may be a temporary.
        fieldTable = static_cast<FieldRecord*>(MemAlloc(static_cast<uint32_t>(sizeof(FieldRecord) * records.size())));
        std::memcpy(fieldTable, records.data(), sizeof(FieldRecord) * records.size());
    }
    template <class P>
    P& Bound(P& proxy, int id) {
        // The id decides which record the proxy works on; an id without a record leaves its field
        // null.
        proxy.controlId = id;
        AssignObjectSerial(&proxy, this);
        return proxy;
    }
};

FieldRecord Record(uint16_t type, uint16_t id, int16_t value = 0) {
    // Members not set here are zero, so a new record has no text, no list and a count of 0.
    FieldRecord f = {};
    f.type = type;
    f.id = id;
    f.value = value;
    return f;
}

std::vector<std::string> Texts(const FieldRecord* f) {
    std::vector<std::string> out;
    for (int k = 0; k < f->count; k++) out.push_back(FieldListText(f, k));
    return out;
}

TEST(ControlProxyTest, ListSelectionOfABoundList) {
    Holder holder({Record(kFieldTextList, 10, -1)});
    ListProxy list;
    holder.Bound(list, 10);
    EXPECT_EQ(list.GetCurSel(), -1);  // neither items nor a list
    list.AddString("one");
    // The record still holds -1 for no selection, but once there are items it is read as 16
    // unsigned bits and comes back as 65535. Callers have to expect both values.
    EXPECT_EQ(list.GetCurSel(), 65535);
    list.SetCurSel(0);
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_TRUE(holder.fieldTable[0].flags & kFieldRefresh);
}

TEST(ControlProxyTest, PrefixSearchWrapsAfterTheStart) {
    const char* texts[] = {"abc", "x", "ab", "abd"};
    FieldRecord f = Record(kFieldTextList, 10);
    f.options = kOptionInsertionOrder;
    f.list = texts;
    f.count = 4;
    Holder holder({f});
    ListProxy list;
    holder.Bound(list, 10);
    struct Case {
        int32_t start;
        const char* text;
        int32_t found;
    } cases[] = {{2, "ab", 3}, {3, "ab", 0}, {-1, "ab", 0}, {0, "AB", 2}, {1, "q", -1}};
    // The search begins one item after start and wraps around. From 2 it tries item 3, "abd",
    // first; from 3 it wraps to item 0, "abc"; from 0 it passes "x" and finds "ab" at 2, ignoring
    // case.
    for (const Case& c : cases) EXPECT_EQ(list.FindPrefix(c.start, c.text), c.found) << c.start << c.text;
    // FindString wants the whole text, so "abc" at 0 does not count although it begins with "ab".
    EXPECT_EQ(list.FindString(-1, "AB"), 2);
    EXPECT_EQ(list.SelectString(0, "x"), 1);
    EXPECT_EQ(holder.fieldTable[0].value, 1);
    char text[3];
    // The result is 3 although only two characters and the terminator fit into the buffer.
    EXPECT_EQ(list.GetItemText(3, text, sizeof text), 3);
    EXPECT_STREQ(text, "ab");  // cut to the buffer
    EXPECT_EQ(list.GetItemText(4, text, sizeof text), -1);
}

TEST(ControlProxyTest, BoundListsKeepTheirOrderAndPublishTheirItems) {
    const char* alphabetical[] = {"apple", "pear"};
    const char* texts[] = {"pear", "apple"};
    FieldRecord sorted = Record(kFieldTextList, 10), ordered = Record(kFieldTextCombo, 11);
    sorted.list = alphabetical;
    ordered.list = texts;
    sorted.count = ordered.count = 2;
    ordered.options = kOptionInsertionOrder;
    Holder holder({sorted, ordered});
    ListProxy list;
    ComboProxy combo;
    holder.Bound(list, 10);
    holder.Bound(combo, 11);
    // The sorted list puts "fig" between "apple" and "pear"; the combo with the option appends it
    // at the end.
    list.AddString("fig");
    combo.AddString("fig");
    combo.InsertString("kiwi", 0);
    EXPECT_EQ(Texts(&holder.fieldTable[0]), (std::vector<std::string>{"apple", "fig", "pear"}));
    EXPECT_EQ(Texts(&holder.fieldTable[1]), (std::vector<std::string>{"kiwi", "pear", "apple", "fig"}));
    EXPECT_EQ(list.GetCount(), 3);
    list.DeleteString(0);
    list.DeleteString(0);
    list.DeleteString(0);
    EXPECT_EQ(holder.fieldTable[0].count, 0);
    // Deleting the last item clears both the record's list pointer and the proxy's items, so
    // neither refers to an old array.
    EXPECT_EQ(holder.fieldTable[0].list, nullptr);
    EXPECT_EQ(list.items, nullptr);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
}

TEST(ControlProxyTest, ChecksAndOptionalMeasurements) {
    FieldRecord measure = Record(kFieldMeasurement, 12, 600);
    measure.flags = kFieldUndefinedAllowed;
    FieldRecord scaled = Record(kFieldMeasurement, 13, 0);
    scaled.options = 0x14;
    FieldRecord box = Record(kFieldCheckGroup, 11);
    box.count = 1;
    Holder holder({box, measure, scaled});
    CheckGroupProxy check;
    MeasureProxy length, display;
    holder.Bound(check, 11);
    holder.Bound(length, 12);
    holder.Bound(display, 13);

    check.SetCheck(2);
    // A single check box knows only 0 and 1 here, so 2 is stored as 1.
    EXPECT_EQ(check.GetCheck(), 1);
    // The flag serves one call: the next SetCheck(2) keeps the 2, and the one after it gives 1
    // again.
    check.keepRawState = 1;
    check.SetCheck(2);
    EXPECT_EQ(check.GetCheck(), 2);
    check.SetCheck(2);
    EXPECT_EQ(check.GetCheck(), 1);

    length.SetOptionalMeasurement(kMeasurementNotSet);
    // An unset measurement is marked by the two bits 0x3000 in the flags, and the old 600 stays in
    // value. Code that reads value alone cannot tell that nothing is set.
    EXPECT_EQ(holder.fieldTable[1].value, 600);
    EXPECT_EQ(holder.fieldTable[1].flags & 0x3000, 0x3000);
    int32_t out = 0;
    EXPECT_EQ(length.GetOptionalMeasurement(&out), 1);
    EXPECT_EQ(out, kMeasurementNotSet);
    length.SetOptionalMeasurement(1200);
    EXPECT_EQ(holder.fieldTable[1].flags & 0x3000, 0);
    EXPECT_EQ(holder.fieldTable[1].value, 1200);

    display.SetOptionalMeasurement(1200);  // shown in 1/1016 inch
    EXPECT_EQ(holder.fieldTable[2].value, 1017);
    EXPECT_EQ(display.GetOptionalMeasurement(&out), 1);
    // The way there and back is not exact: 1200 is stored as 1017, and 1017 * 1200 / 1016 gives
    // 1201.
    EXPECT_EQ(out, 1017 * 1200 / 1016);
}

TEST(ControlProxyTest, TextsLongerThanTheRecordGetABlockOfTheProxy) {
    char label[] = "Close";
    char name[8] = "abc";
    FieldRecord button = Record(kFieldButton, 14), edit = Record(kFieldText, 15);
    button.text = label;
    edit.text = name;
    // For a text field, decimals holds the size of the buffer in bytes, including the terminator.
    edit.decimals = sizeof name;
    Holder holder({button, edit});
    ButtonProxy buttonProxy;
    EditProxy editProxy;
    holder.Bound(buttonProxy, 14);
    holder.Bound(editProxy, 15);

    buttonProxy.SetText("Close");  // the same label changes nothing
    EXPECT_FALSE(holder.fieldTable[0].flags & kFieldRefresh);
    buttonProxy.SetText("Shut");
    // "Shut" fits into the space of "Close" and is written in place; the longer "Close all" needs
    // the proxy's own labelBuffer.
    EXPECT_EQ(holder.fieldTable[0].text, label);
    buttonProxy.SetText("Close all");
    EXPECT_STREQ(holder.fieldTable[0].text, "Close all");
    EXPECT_EQ(holder.fieldTable[0].text, buttonProxy.labelBuffer);
    EXPECT_TRUE(holder.fieldTable[0].flags & kFieldRefresh);

    editProxy.SetText("short");
    EXPECT_EQ(holder.fieldTable[1].text, name);
    editProxy.SetText("a name too long");
    EXPECT_STREQ(holder.fieldTable[1].text, "a name too long");
    // The new size is 15 characters plus the terminator, so decimals keeps matching the buffer
    // that text points to.
    EXPECT_EQ(holder.fieldTable[1].decimals, 16);
    EXPECT_EQ(holder.fieldTable[1].text, editProxy.textBuffer);
    char copy[6];
    EXPECT_EQ(editProxy.GetText(copy, sizeof copy), 5);
    EXPECT_STREQ(copy, "a nam");
}

TEST(ControlProxyTest, FlagsStatesAndLongNumbers) {
    Holder holder({Record(kFieldText, 16), Record(kFieldLong, 17)});
    PlainProxy plain;
    NumberProxy number;
    holder.Bound(plain, 16);
    holder.Bound(number, 17);
    plain.Hide(1);
    EXPECT_TRUE(plain.IsHidden());
    // A hidden field also counts as disabled, and showing it again makes it enabled.
    EXPECT_FALSE(plain.IsEnabled());
    plain.Hide(0);
    EXPECT_TRUE(plain.IsEnabled());
    plain.SetFieldFlags(0x00200008);
    // The record's flags sit in the upper 16 bits of this value, which is why the refresh bit is
    // shifted.
    EXPECT_EQ(plain.GetFieldFlags(), 0x00200008u | (kFieldRefresh << 16));  // flagged to be shown
    EXPECT_TRUE(plain.IsHidden());

    number.SetLongRange(-100000, 100000);
    EXPECT_EQ(GetFieldLongMin(&holder.fieldTable[1]), -100000);
    EXPECT_EQ(holder.fieldTable[1].longMax, 100000u);
    // -70000 does not fit into the 16-bit value of a record, so this shows that long fields keep
    // the full number.
    number.SetNumber(-70000);
    EXPECT_EQ(number.GetNumber(), -70000);
}

TEST(ControlProxyTest, AProxyWithoutARecordReachesNoItemWithoutAWindow) {
    Holder holder({Record(kFieldText, 16)});
    PlainProxy stray;
    holder.Bound(stray, 99);
    stray.SetCheck(1);
    EXPECT_EQ(stray.field, nullptr);
    EXPECT_EQ(stray.GetCheck(), 0);
    EXPECT_EQ(stray.GetFieldFlags(), 0u);
}

}  // namespace
