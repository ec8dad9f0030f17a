// The user's personal data: a private and a business record of the same
// layout, read by field number (0-23) and kept in the settings.
#pragma once
#include "base/objects/object_root.h"
#include "wince/api/types.h"

constexpr int kUserDataFieldCount = 24;
constexpr int kUserDataPositions = 13;

struct UserDataRecord {
    char texts[kUserDataPositions][96];  // each position uses its own size (see user_data.cpp)
};

class UserData : public ObjectRoot {
public:
    UserDataRecord* primary = nullptr;    // private data, NULL until loaded
    UserDataRecord* secondary = nullptr;  // business data
};

// Frees old records, makes two and reads them; 1, or 0 when memory is short
// (both pointers then stay NULL).
int LoadUserData(UserData* data);
void SaveUserData(UserData* data);
void FreeUserDataRecords(UserData* data);
// The field's text; NULL for a number outside 0-23, a field the record does
// not have, or records that are not loaded.
char* GetUserDataField(UserData* data, int field);
// Copies the text, cut to the field's size; anything NULL or out of range does nothing.
void SetUserDataField(UserData* data, int field, const char* text);
// The field's capacity in bytes (terminator included), 0 when there is none.
int UserDataFieldSize(int field);

// The start hook: makes the object, keeps it in the history record and
// loads it. 0 when the object cannot be made.
int StartUserData();
// The stop hook: frees the records and the object.
void StopUserData();
// The shared object, NULL before the start hook or after the stop hook.
UserData* TheUserData();
