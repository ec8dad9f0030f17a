/*
 * Implements a string whose copies share one counted buffer until one of them is changed. Writers
 * first go through UnshareRefString, directly or by way of ReserveRefString, to get a buffer of
 * their own, and Release frees a buffer with its last holder. A capacity counts the terminator,
 * and one more byte behind it holds the guard. When memory is refused a string can lose its
 * buffer, so code must expect a null buffer after unsharing; Length reads it as empty.
 */
#include "base/objects/ref_string.h"

#include <cstring>
#include <new>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/strings.h"

namespace {

constexpr uint32_t kResourceTextSize = 256;

char emptyText[1];

// A private buffer of capacity bytes holding the empty text, or NULL.
StringBuffer* NewBuffer(uint32_t capacity) {
    if (capacity == 0) capacity = 1;  // room for the terminator
    StringBuffer* buffer = static_cast<StringBuffer*>(MemAlloc(sizeof(StringBuffer)));
    if (buffer == nullptr) return nullptr;
    // One byte more than capacity, for the guard. The terminator is not written here: the block
    // must come zeroed.
    buffer->text = static_cast<char*>(MemAlloc(capacity + 1));
    if (buffer->text == nullptr) {
        MemFree(buffer);
        return nullptr;
    }
    buffer->references = 1;
    buffer->capacity = capacity;
    buffer->text[capacity] = static_cast<char>(kStringGuardByte);
    return buffer;
}

void Release(StringBuffer* buffer) {
    if (buffer == nullptr || --buffer->references > 0) return;
    MemFree(buffer->text);
    MemFree(buffer);
}

void ReleaseOwn(RefString* s) {
    Release(s->buffer);
    s->buffer = nullptr;
}

// The text's own buffer grows to capacity exactly; 0 when memory is refused.
int32_t ResizeRefStringBuffer(RefString* s, uint32_t capacity) {
    UnshareRefString(s);
    if (s->buffer == nullptr) {
        s->buffer = NewBuffer(1);
        if (s->buffer == nullptr) return 0;
    }
    if (capacity == 0) capacity = 1;
    char* text = static_cast<char*>(MemRealloc(s->buffer->text, capacity + 1));
    if (text == nullptr) return 0;
    text[capacity] = static_cast<char>(kStringGuardByte);
    // Shrinking may cut off the old terminator, so the last usable byte becomes one.
    if (capacity < s->buffer->capacity) text[capacity - 1] = 0;
    s->buffer->text = text;
    s->buffer->capacity = capacity;
    return 1;
}

// Whether text lies inside the string's own storage: such a text must stay
// readable while the string grows, so the buffer is held and copied instead.
StringBuffer* HoldIfInside(const RefString* s, const char* text) {
    StringBuffer* buffer = s->buffer;
    if (buffer == nullptr) return nullptr;
    const uintptr_t at = reinterpret_cast<uintptr_t>(text);
    const uintptr_t start = reinterpret_cast<uintptr_t>(buffer->text);
    if (at < start || at > start + buffer->capacity) return nullptr;
    // The extra reference makes UnshareRefString copy, so the writer gets a new buffer while text
    // stays in the old one. With one owner the count goes from 1 to 2, back to 1 on the copy, and
    // the caller's Release frees it.
    ++buffer->references;
    return buffer;
}

// result receives length bytes of text in a new buffer of its own.
void SetPart(RefString* result, const char* text, uint32_t length) {
    // The new buffer is filled before the old one is released, since text may point into result's
    // own buffer. If memory is refused, result ends with no buffer.
    StringBuffer* fresh = NewBuffer(length + 1);
    if (fresh != nullptr && length > 0) std::memcpy(fresh->text, text, length);
    Release(result->buffer);
    result->buffer = fresh;
}

uint32_t Length(const RefString* s) { return s->buffer ? StrLen(s->buffer->text) : 0; }

}  // namespace

RefString::RefString() : buffer(NewBuffer(1)) {}

// Starts from an empty buffer because SetRefStringText ignores a null text.
RefString::RefString(const char* text) : buffer(NewBuffer(1)) { SetRefStringText(this, text); }

RefString::RefString(const RefString& other) : ObjectRoot(other), buffer(other.buffer) {
    if (buffer) ++buffer->references;
}

RefString& RefString::operator=(const RefString& other) {
    AssignRefString(this, &other);
    return *this;
}

RefString::~RefString() { ReleaseOwn(this); }

// ObjectRoot declares its own operator new, which hides the placement form, so ::new is needed to
// build in given storage. DestroyRefString is the counterpart: it runs the destructor and leaves
// the storage alone.
RefString* InitRefString(void* storage) { return ::new (storage) RefString(); }

RefString* InitRefStringText(void* storage, const char* text) { return ::new (storage) RefString(text); }

RefString* InitRefStringCopy(void* storage, const RefString* other) { return ::new (storage) RefString(*other); }

RefString* InitRefStringCapacity(void* storage, uint16_t capacity) {
    RefString* s = ::new (storage) RefString();
    ResizeRefStringBuffer(s, capacity);
    return s;
}

void DestroyRefString(RefString* s) { s->~RefString(); }

const char* GetRefStringText(const RefString* s) { return s->buffer ? s->buffer->text : nullptr; }

// Gives writable text that no other string shares; writes must stay within the capacity.
char* GetRefStringBuffer(RefString* s) {
    UnshareRefString(s);
    if (s->buffer) return s->buffer->text;
    // A former caller may have written to this shared byte.
    emptyText[0] = 0;
    return emptyText;
}

uint32_t GetRefStringLength(const RefString* s) { return Length(s); }

int32_t IsRefStringEmpty(const RefString* s) { return s->buffer == nullptr || s->buffer->text[0] == 0; }

uint8_t GetRefStringAt(const RefString* s, int32_t index) {
    // index may equal the length, which reads the terminator, 0.
    if (s->buffer == nullptr || index < 0 || static_cast<uint32_t>(index) > Length(s)) return 0;
    return static_cast<uint8_t>(s->buffer->text[index]);
}

void UnshareRefString(RefString* s) {
    StringBuffer* shared = s->buffer;
    if (shared == nullptr || shared->references == 1) return;
    StringBuffer* copy = NewBuffer(shared->capacity);
    if (copy != nullptr) std::memcpy(copy->text, shared->text, shared->capacity + 1);
    // Done even when the copy was refused; the string then has no buffer and reads as empty.
    Release(shared);
    s->buffer = copy;
}

// On success the string is unshared and holds at least capacity bytes, terminator included; a
// larger buffer is kept.
int32_t ReserveRefString(RefString* s, uint32_t capacity) {
    UnshareRefString(s);
    if (s->buffer != nullptr && s->buffer->capacity >= capacity) return 1;
    return ResizeRefStringBuffer(s, capacity);
}

void SetRefStringText(RefString* s, const char* text) {
    if (text == nullptr) return;
    const uint32_t length = StrLen(text);
    // Must come before reserving, which may replace the buffer that text points into.
    StringBuffer* held = HoldIfInside(s, text);
    if (ReserveRefString(s, length + 1)) std::memmove(s->buffer->text, text, length + 1);
    Release(held);
}

RefString* AssignRefStringText(RefString* s, const char* text) {
    SetRefStringText(s, text);
    return s;
}

RefString* AssignRefString(RefString* s, const RefString* other) {
    StringBuffer* taken = other->buffer;
    // Counted before the old buffer is released, so assigning a string to itself does not free it:
    // the count goes 1, 2, 1.
    if (taken) ++taken->references;
    Release(s->buffer);
    s->buffer = taken;
    return s;
}

void AppendRefStringText(RefString* s, const char* text) {
    if (text == nullptr) return;
    if (s->buffer == nullptr) {
        SetRefStringText(s, text);
        return;
    }
    // Measured before reserving: abc plus de needs 3 + 2 + 1 = 6 bytes, and de goes to offset 3.
    const uint32_t length = Length(s);
    const uint32_t added = StrLen(text);
    StringBuffer* held = HoldIfInside(s, text);
    if (ReserveRefString(s, length + added + 1)) std::memcpy(s->buffer->text + length, text, added + 1);
    Release(held);
}

void AppendRefString(RefString* s, RefString* other) {
    RefString keep(*other);  // keeps the text alive when other is s itself
    // GetRefStringBuffer unshares keep, so the text read here is a copy that belongs to keep
    // alone; if that copy is refused, nothing is appended.
    AppendRefStringText(s, GetRefStringBuffer(&keep));
}

void AppendRefStringChar(RefString* s, uint8_t byte) {
    const uint32_t length = Length(s);
    if (!ReserveRefString(s, length + 2)) return;
    s->buffer->text[length] = static_cast<char>(byte);
    s->buffer->text[length + 1] = 0;
}

// The terminator cannot be replaced, but writing 0 inside the text shortens the string.
void SetRefStringAt(RefString* s, int32_t index, uint8_t byte) {
    if (index < 0 || static_cast<uint32_t>(index) >= Length(s)) return;
    UnshareRefString(s);
    if (s->buffer) s->buffer->text[index] = static_cast<char>(byte);
}

void TruncateRefString(RefString* s, uint32_t length) {
    if (length > Length(s)) return;
    UnshareRefString(s);
    if (s->buffer == nullptr) return;
    s->buffer->text[length] = 0;
    // Puts a guard right behind the new terminator: hello cut to 2 in 6 bytes gets 0 at 2 and the
    // guard at 3.
    if (length + 1 < s->buffer->capacity) s->buffer->text[length + 1] = static_cast<char>(kStringGuardByte);
}

void CutRefStringEnd(RefString* s, uint32_t count) {
    const uint32_t length = Length(s);
    // A count above the length leaves the text whole rather than emptying it.
    if (length >= count) TruncateRefString(s, length - count);
}

void TrimRefStringEnd(RefString* s) {
    uint32_t length = Length(s);
    while (length > 0 && IsSpaceChar(static_cast<uint8_t>(s->buffer->text[length - 1]))) --length;
    TruncateRefString(s, length);
}

void TrimRefString(RefString* s) {
    if (IsRefStringEmpty(s)) return;
    uint32_t lead = 0;
    while (IsSpaceChar(static_cast<uint8_t>(s->buffer->text[lead]))) ++lead;
    EraseRefStringRange(s, 0, static_cast<int32_t>(lead));
    TrimRefStringEnd(s);
}

void EraseRefStringRange(RefString* s, int32_t position, int32_t count) {
    if (position < 0 || count < 1 || s->buffer == nullptr) return;
    const uint32_t length = Length(s);
    // A range that runs past the end erases nothing; it is not clipped.
    if (static_cast<uint64_t>(position) + static_cast<uint64_t>(count) > length) return;
    UnshareRefString(s);
    if (s->buffer == nullptr) return;
    char* text = s->buffer->text;
    // Erasing 2 at 1 from abcdef moves 6 - 1 - 2 + 1 = 4 bytes, def and the terminator, giving
    // adef.
    std::memmove(text + position, text + position + count, length - position - count + 1);
}

void InsertIntoRefString(RefString* s, int32_t position, const char* text) {
    if (text == nullptr || text[0] == 0 || s->buffer == nullptr) return;
    const uint32_t length = Length(s);
    const uint32_t added = StrLen(text);
    const uint32_t at = position < 0 ? 0 : (static_cast<uint32_t>(position) > length ? length : position);
    StringBuffer* held = HoldIfInside(s, text);
    if (ReserveRefString(s, length + added + 1)) {
        char* target = s->buffer->text;
        // Tail and terminator move first to open the gap: cd into abef at 2 moves 3 bytes from 2
        // to 4.
        std::memmove(target + at + added, target + at, length - at + 1);
        std::memcpy(target + at, text, added);
    }
    Release(held);
}

// Returns the text's length, not the number of replacements.
uint32_t ReplaceRefStringChar(RefString* s, uint8_t from, uint8_t to) {
    UnshareRefString(s);
    const uint32_t length = Length(s);
    for (uint32_t i = 0; i < length; ++i) {
        if (static_cast<uint8_t>(s->buffer->text[i]) == from) s->buffer->text[i] = static_cast<char>(to);
    }
    return length;
}

int32_t LoadRefStringResource(RefString* s, uint32_t number) {
    // Zeroed, so a load that stores nothing yields an empty text; the string is then emptied and 0
    // returned.
    char text[kResourceTextSize] = {};
    LoadResString(nullptr, number, text, sizeof text);
    SetRefStringText(s, text);
    return text[0] != 0;
}

int32_t FindRefStringText(const RefString* s, const char* part) {
    if (s->buffer == nullptr || part == nullptr) return -1;
    const char* found = StrFindString(s->buffer->text, part);
    return found ? static_cast<int32_t>(found - s->buffer->text) : -1;
}

int32_t FindRefStringChar(const RefString* s, uint8_t byte) { return FindRefStringCharNth(s, byte, 1); }

// n counts from 1, and a smaller n acts as 1. The second comma in a,b,c is at 3.
int32_t FindRefStringCharNth(const RefString* s, uint8_t byte, int32_t n) {
    const uint32_t length = Length(s);
    for (uint32_t i = 0; i < length; ++i) {
        if (static_cast<uint8_t>(s->buffer->text[i]) == byte && --n <= 0) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t FindRefStringLastChar(const RefString* s, uint8_t byte) {
    if (s->buffer == nullptr) return -1;
    const char* found = StrFindLastChar(s->buffer->text, byte);
    return found ? static_cast<int32_t>(found - s->buffer->text) : -1;
}

int32_t FindRefStringLastCharNth(const RefString* s, uint8_t byte, int32_t n) {
    for (uint32_t i = Length(s); i > 0; --i) {
        if (static_cast<uint8_t>(s->buffer->text[i - 1]) == byte && --n <= 0) return static_cast<int32_t>(i - 1);
    }
    return -1;
}

void CopyRefStringRange(const RefString* s, RefString* result, uint32_t start, uint32_t count) {
    const uint32_t length = Length(s);
    if (s->buffer == nullptr || start > length) {
        SetPart(result, "", 0);
        return;
    }
    // Subtracting avoids the wrap that start + count would suffer with UINT32_MAX, which
    // CopyRefStringFrom passes for the whole rest.
    if (count > length - start) count = length - start;
    SetPart(result, s->buffer->text + start, count);
}

void CopyRefStringFrom(const RefString* s, RefString* result, uint32_t start) {
    CopyRefStringRange(s, result, start, UINT32_MAX);
}

void CopyRefStringLeft(const RefString* s, RefString* result, uint32_t count) {
    CopyRefStringRange(s, result, 0, count);
}

void CopyRefStringRight(const RefString* s, RefString* result, uint32_t count) {
    const uint32_t length = Length(s);
    CopyRefStringRange(s, result, count < length ? length - count : 0, count);
}

// Copies the first item of s and, with remove set, takes it off s. A given separator stays at the
// item's end: a;b split at ; gives a; and leaves b. Separator 0 splits at the first space
// character and drops it: ab cd gives ab and leaves cd. With none found the item is the whole
// text.
void SplitRefString(RefString* s, RefString* result, uint8_t separator, int32_t remove) {
    const uint32_t length = Length(s);
    int32_t found = -1;
    if (separator != 0) {
        found = FindRefStringChar(s, separator);
    } else {
        for (uint32_t i = 0; i < length && found < 0; ++i) {
            if (IsSpaceChar(static_cast<uint8_t>(s->buffer->text[i]))) found = static_cast<int32_t>(i);
        }
    }
    // Built apart and assigned last, so that result may be s itself.
    RefString item;
    if (found < 0) {
        CopyRefStringFrom(s, &item, 0);
        if (remove) TruncateRefString(s, 0);
    } else {
        CopyRefStringLeft(s, &item, static_cast<uint32_t>(found) + (separator != 0 ? 1 : 0));
        if (remove) EraseRefStringRange(s, 0, found + 1);
    }
    AssignRefString(result, &item);
}

void ConcatTextRefString(RefString* result, const char* text, const RefString* s) {
    RefString joined(text ? text : "");
    AppendRefStringText(&joined, GetRefStringText(s));
    AssignRefString(result, &joined);
}

int32_t EqualRefStringText(const RefString* s, const char* text) {
    const char* own = GetRefStringText(s);
    // With either side null this is true only when both are, so a string without a buffer does not
    // equal an empty text.
    if (own == nullptr || text == nullptr) return own == text;
    return StrCmp(own, text) == 0;
}

int32_t EqualRefStrings(const RefString* s, const RefString* other) {
    return EqualRefStringText(s, GetRefStringText(other));
}

int32_t EqualRefStringsNoCase(const RefString* s, const RefString* other) {
    const char* a = GetRefStringText(s);
    const char* b = GetRefStringText(other);
    if (a == nullptr || b == nullptr) return a == b;
    return StrCmpNoCase(a, b) == 0;
}

int32_t NotEqualRefStringText(const RefString* s, const char* text) { return !EqualRefStringText(s, text); }

int32_t CompareRefStringText(const RefString* s, const char* text) {
    const char* own = GetRefStringText(s);
    // Here null counts as empty text, unlike in EqualRefStringText.
    return StrCmpUnsigned(own ? own : "", text ? text : "");
}
