// The password state a document carries: its read and write passwords and the
// access granted when it was loaded. The document file layer fills it.
#pragma once
#include <cstdint>

constexpr int kPasswordSize = 16;  // at most 15 characters
// A typed password: at most 30 characters and the NUL (what is kept of it is
// cut to kPasswordSize).
constexpr int kPasswordTextSize = 31;
constexpr uint16_t kPasswordReadSet = 0x1;
constexpr uint16_t kPasswordWriteSet = 0x2;
constexpr uint16_t kPasswordReadOnlyAccess = 0x4;
constexpr uint16_t kPasswordFullAccess = 0x8;

struct PasswordState {
    char readPassword[kPasswordSize];
    char writePassword[kPasswordSize];
    uint16_t accessFlags;
};

// No passwords, full access: the state of a new document.
void InitPasswordRecord(PasswordState* record);
