/*
 * Edits the personal data by copying fields into a dialog's field table, running the dialog and
 * copying the texts back when it is confirmed. EditUserData does this for both dialogs, guided by
 * a list that pairs each table entry with a field number. AskUserDataAtFirstStart runs the two in
 * turn and carries the private entries over to the business record in between.
 */
#include "shell/user_data_dialogs.h"

#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "dialogs/dialogs.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "shell/user_data.h"

namespace {

// The user-data field shown by each field of the dialogs' tables.
constexpr int kPrimaryFields[] = {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 22};
// An entry's place is its index in the dialog's table. In both lists the two names must come first
// and the initials last, because FillInitials and its call rely on that.
constexpr int kSecondaryFields[] = {11, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23};
constexpr int kInitialsSize = 8;

template <int N>
constexpr int CountOf(const int (&)[N]) {
    return N;
}

void CopyField(char* target, int capacity, const char* text) {
    if (target == nullptr || capacity <= 0) return;
    StrCopyN(target, text != nullptr ? text : "", static_cast<size_t>(capacity - 1));
    target[capacity - 1] = 0;
}

// Left empty, the initials become the first letters of the first two fields.
void FillInitials(UserData* data, const FieldRecord* table, int initialsField) {
    char* initials = GetUserDataField(data, initialsField);
    if (initials == nullptr || initials[0] != 0) return;
    char made[kInitialsSize] = "";
    int n = 0;
    // The last name stands first in both lists, so Anna Miller gives "MA". An empty name adds no
    // letter.
    for (int i = 0; i < 2; ++i) {
        if (table[i].text != nullptr && table[i].text[0] != 0) made[n++] = table[i].text[0];
    }
    made[n] = 0;
    SetUserDataField(data, initialsField, made);
}

int EditUserData(HWND owner, uint32_t tableNumber, const int* fields, int fieldCount) {
    UserData* data = TheUserData();
    HINSTANCE instance = TheProgramFacts()->instance;
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(instance, tableNumber, &count);
    if (table == nullptr) return 0;
    // With fewer entries than fields the loops below would run past the table. Entries beyond
    // fieldCount are not touched.
    if (count < fieldCount) {
        MemFree(table);
        return 0;
    }
    for (int i = 0; i < fieldCount; ++i) {
        // The smaller limit wins: an entry of 40 for a field of 64 bytes takes 39 characters and
        // the terminator.
        const int capacity =
            table[i].decimals < UserDataFieldSize(fields[i]) ? table[i].decimals : UserDataFieldSize(fields[i]);
        CopyField(table[i].text, capacity, GetUserDataField(data, fields[i]));
    }
    const int end = RunFieldDialog(instance, tableNumber, owner, nullptr, table, count, 0);
    if (end == 1 && data != nullptr && data->primary != nullptr) {
        for (int i = 0; i < fieldCount; ++i) SetUserDataField(data, fields[i], table[i].text);
        // Runs after the copying, so that initials typed by the user are kept, and before the
        // table with the names is freed.
        FillInitials(data, table, fields[fieldCount - 1]);
        SaveUserData(data);
    }
    MemFree(table);
    return end == -1 ? 0 : 1;
}

}  // namespace

int EditUserDataPrimary(HWND owner) {
    return EditUserData(owner, kDialogUserDataPrivate, kPrimaryFields, CountOf(kPrimaryFields));
}

int EditUserDataSecondary(HWND owner) {
    return EditUserData(owner, kDialogUserDataBusiness, kSecondaryFields, CountOf(kSecondaryFields));
}

void AskUserDataAtFirstStart(HWND owner) {
    UserData* data = TheUserData();
    // Records that could not be made have nothing to ask for.
    char* firstName = GetUserDataField(data, 0);
    if (firstName == nullptr || firstName[0] != '?') return;
    // Removes the mark in memory only, so that the dialog does not show it. If neither dialog is
    // confirmed, nothing is saved here and the settings stay as they were.
    firstName[0] = 0;
    EditUserDataPrimary(owner);
    // Pairs of private and business field, copied so that the second dialog opens filled in.
    // Initials are left out; FillInitials makes them if they stay empty.
    const int copies[][2] = {{0, 10}, {1, 11}, {2, 14}, {3, 15}, {4, 16}, {5, 17}, {6, 18}, {7, 19}, {8, 20}, {9, 21}};
    for (const auto& copy : copies) SetUserDataField(data, copy[1], GetUserDataField(data, copy[0]));
    EditUserDataSecondary(owner);
}
