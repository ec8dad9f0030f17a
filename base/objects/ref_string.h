// Reference-counted 8-bit strings: copies share one text block, which is
// copied only when a shared string is changed.
#pragma once
#include <cstdint>

#include "base/objects/object_root.h"

// The shared storage of a text.
struct StringBuffer {
    int32_t references;
    uint32_t capacity;  // bytes for the text with its terminator
    char* text;         // capacity + 1 bytes: the last one holds kStringGuardByte
};

constexpr uint8_t kStringGuardByte = 0xAA;

// A string whose memory was refused has no buffer and reads as empty text.
class RefString : public ObjectRoot {
public:
    RefString();
    explicit RefString(const char* text);
    RefString(const RefString& other);
    RefString& operator=(const RefString& other);
    ~RefString() override;

    StringBuffer* buffer;
};

// Construction in storage that holds no string yet (a block of raw memory);
// each returns the string. DestroyRefString ends one made this way.
RefString* InitRefString(void* storage);
RefString* InitRefStringText(void* storage, const char* text);
RefString* InitRefStringCopy(void* storage, const RefString* other);
RefString* InitRefStringCapacity(void* storage, uint16_t capacity);
void DestroyRefString(RefString* s);

// Reading.
const char* GetRefStringText(const RefString* s);  // NULL without a buffer
char* GetRefStringBuffer(RefString* s);            // private text, written in place
uint32_t GetRefStringLength(const RefString* s);
int32_t IsRefStringEmpty(const RefString* s);
// The byte at index 0 to length; 0 outside or without a buffer.
uint8_t GetRefStringAt(const RefString* s, int32_t index);

// Changing.
void UnshareRefString(RefString* s);
int32_t ReserveRefString(RefString* s, uint32_t capacity);
void SetRefStringText(RefString* s, const char* text);
RefString* AssignRefStringText(RefString* s, const char* text);
RefString* AssignRefString(RefString* s, const RefString* other);
void AppendRefStringText(RefString* s, const char* text);
void AppendRefString(RefString* s, RefString* other);
void AppendRefStringChar(RefString* s, uint8_t byte);
// Index 0 to length - 1; other indexes change nothing.
void SetRefStringAt(RefString* s, int32_t index, uint8_t byte);
// A length beyond the current one changes nothing.
void TruncateRefString(RefString* s, uint32_t length);
void CutRefStringEnd(RefString* s, uint32_t count);
void TrimRefString(RefString* s);
void TrimRefStringEnd(RefString* s);
void EraseRefStringRange(RefString* s, int32_t position, int32_t count);
void InsertIntoRefString(RefString* s, int32_t position, const char* text);
uint32_t ReplaceRefStringChar(RefString* s, uint8_t from, uint8_t to);
// The resource text of number (at most 255 characters); 1 when not empty.
int32_t LoadRefStringResource(RefString* s, uint32_t number);

// Searching: offsets from 0, -1 when not found.
int32_t FindRefStringText(const RefString* s, const char* part);
int32_t FindRefStringChar(const RefString* s, uint8_t byte);
int32_t FindRefStringCharNth(const RefString* s, uint8_t byte, int32_t n);
int32_t FindRefStringLastChar(const RefString* s, uint8_t byte);
int32_t FindRefStringLastCharNth(const RefString* s, uint8_t byte, int32_t n);

// Extracting: result receives a text of its own (result may be s itself).
void CopyRefStringFrom(const RefString* s, RefString* result, uint32_t start);
void CopyRefStringRange(const RefString* s, RefString* result, uint32_t start, uint32_t count);
void CopyRefStringLeft(const RefString* s, RefString* result, uint32_t count);
void CopyRefStringRight(const RefString* s, RefString* result, uint32_t count);
// Cuts the first item of a list: up to and with the separator, or up to the
// first white space when the separator is 0; remove takes it off s.
void SplitRefString(RefString* s, RefString* result, uint8_t separator, int32_t remove);
void ConcatTextRefString(RefString* result, const char* text, const RefString* s);

// Comparing.
int32_t EqualRefStrings(const RefString* s, const RefString* other);
int32_t EqualRefStringText(const RefString* s, const char* text);
int32_t EqualRefStringsNoCase(const RefString* s, const RefString* other);
int32_t NotEqualRefStringText(const RefString* s, const char* text);
int32_t CompareRefStringText(const RefString* s, const char* text);
