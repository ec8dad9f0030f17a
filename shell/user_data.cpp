/*
 * Keeps two records of personal texts in memory and moves them to and from the settings. The
 * kPositions table drives everything: it ties a slot in the records to its size, its settings key
 * and its field numbers, and Locate turns a field number into a record and a slot. StartUserData
 * has to run first, since it hangs the object on the history record where TheUserData finds it.
 * Changes made through SetUserDataField stay in memory until SaveUserData is called.
 */
#include "shell/user_data.h"

#include "base/memory/allocator.h"
#include "base/settings/profile_store.h"
#include "base/text/strings.h"
#include "resources/resource_ids.h"
#include "shell/app_record.h"

namespace {

struct Position {
    // In bytes with the terminator; it must not exceed 96, the room for one text in
    // UserDataRecord.
    int size;
    int primaryField;  // -1: the private record does not use it
    int secondaryField;
    int key;
};

// The index of a row is also the index into UserDataRecord::texts. The two field columns together
// use each number from 0 to 23 once, which a new row must respect.
const Position kPositions[kUserDataPositions] = {
    {64, 0, 10, kTextKeyUserFirstName}, {64, 1, 11, kTextKeyUserLastName},    {8, 22, 23, kTextKeyUserInitials},
    {64, -1, 12, kTextKeyUserCompany},  {64, -1, 13, kTextKeyUserDepartment}, {64, 2, 14, kTextKeyUserStreet},
    {16, 3, 15, kTextKeyUserPostcode},  {64, 4, 16, kTextKeyUserTown},        {32, 5, 17, kTextKeyUserPhone},
    {32, 6, 18, kTextKeyUserFax},       {32, 8, 20, kTextKeyUserMobile},      {64, 7, 19, kTextKeyUserEmail},
    {96, 9, 21, kTextKeyUserWeb},
};

// Where a field number lives: the record (0 primary, 1 secondary) and the position.
bool Locate(int field, int* record, int* position) {
    // The outputs are set only on success. Rejecting negative numbers here also keeps the -1 of
    // unused private slots from ever matching.
    if (field < 0 || field >= kUserDataFieldCount) return false;
    for (int p = 0; p < kUserDataPositions; ++p) {
        if (kPositions[p].primaryField == field) return *record = 0, *position = p, true;
        // Field 15, for example, is found in record 1 at position 6, whose size is 16.
        if (kPositions[p].secondaryField == field) return *record = 1, *position = p, true;
    }
    return false;
}

const char* Section(int record) {
    return ProfileTextNumber(record == 0 ? kTextSectionUserPrivate : kTextSectionUserBusiness);
}

UserDataRecord* RecordOf(UserData* data, int record) { return record == 0 ? data->primary : data->secondary; }

}  // namespace

int UserDataFieldSize(int field) {
    int record, position;
    return Locate(field, &record, &position) ? kPositions[position].size : 0;
}

void FreeUserDataRecords(UserData* data) {
    if (data == nullptr) return;
    MemFree(data->primary);
    MemFree(data->secondary);
    data->primary = nullptr;
    data->secondary = nullptr;
}

int LoadUserData(UserData* data) {
    if (data == nullptr) return 0;
    FreeUserDataRecords(data);
    auto* primary = static_cast<UserDataRecord*>(MemAlloc(sizeof(UserDataRecord)));
    auto* secondary = static_cast<UserDataRecord*>(MemAlloc(sizeof(UserDataRecord)));
    // One of the two may have been made; both are given back so that the object never holds a
    // single record.
    if (primary == nullptr || secondary == nullptr) {
        MemFree(primary);
        MemFree(secondary);
        return 0;
    }
    data->primary = primary;
    data->secondary = secondary;
    for (int record = 0; record < 2; ++record) {
        for (int p = 0; p < kUserDataPositions; ++p) {
            const Position& position = kPositions[p];
            // These private slots stay unfilled, and no field number leads to them.
            if (record == 0 && position.primaryField < 0) continue;
            // A missing first name marks the first start.
            const char* fallback = record == 0 && p == 0 ? "?" : "";
            ProfileGetString(Section(record), ProfileTextNumber(static_cast<uint16_t>(position.key)), fallback,
                             RecordOf(data, record)->texts[p], static_cast<uint32_t>(position.size));
        }
    }
    return 1;
}

void SaveUserData(UserData* data) {
    if (data == nullptr) return;
    for (int record = 0; record < 2; ++record) {
        UserDataRecord* texts = RecordOf(data, record);
        if (texts == nullptr) continue;
        for (int p = 0; p < kUserDataPositions; ++p) {
            const Position& position = kPositions[p];
            if (record == 0 && position.primaryField < 0) continue;
            const char* value = texts->texts[p];
            // The first field is always written, so that the first-start questions end.
            if (value[0] == 0 && p != 0) value = nullptr;
            // A null value removes the key, so the next load falls back to an empty text.
            ProfileSetString(Section(record), ProfileTextNumber(static_cast<uint16_t>(position.key)), value);
        }
    }
}

// The pointer leads into the record itself: writing through it changes the data, and it is valid
// only until the records are freed or loaded again.
char* GetUserDataField(UserData* data, int field) {
    int record, position;
    if (data == nullptr || !Locate(field, &record, &position)) return nullptr;
    UserDataRecord* texts = RecordOf(data, record);
    return texts != nullptr ? texts->texts[position] : nullptr;
}

void SetUserDataField(UserData* data, int field, const char* text) {
    char* target = GetUserDataField(data, field);
    if (target == nullptr) return;
    // Not 0 here, because GetUserDataField has already located the field. A size of 8 keeps 7
    // characters and the terminator.
    int size = UserDataFieldSize(field);
    StrCopyN(target, text, static_cast<size_t>(size - 1));
    target[size - 1] = 0;
}

int StartUserData() {
    HistoryRecord* history = TheHistoryRecord();
    if (history == nullptr) return 0;
    UserData* data = new UserData;
    if (data == nullptr) return 0;
    history->userData = data;
    // The result may be ignored: without records the object still stands, reading a field gives
    // null and setting one does nothing.
    LoadUserData(data);
    return 1;
}

void StopUserData() {
    HistoryRecord* history = TheHistoryRecord();
    if (history == nullptr || history->userData == nullptr) return;
    // The records go first, since deleting the object would lose the only pointers to them.
    FreeUserDataRecords(history->userData);
    delete history->userData;
    history->userData = nullptr;
}

UserData* TheUserData() {
    HistoryRecord* history = TheHistoryRecord();
    return history != nullptr ? history->userData : nullptr;
}
