// Sort keys of paragraphs and table rows: up to three columns, each
// ascending or descending, compared as plain text.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr int kSortKeyCount = 3;
constexpr int32_t kNoSortColumn = -1;
constexpr int32_t kAscending = 1, kDescending = -1;
// A key text is compared over at most this many characters.
constexpr size_t kMaxSortKeyText = 4095;

struct SortKey {
    int32_t column;     // 0-based, kNoSortColumn for none
    int32_t direction;  // kAscending or kDescending
};

struct SortKeySettings {
    SortKey keys[kSortKeyCount];
    int32_t ignoreCase;
};

// What a run starts with: key 1 on the first column, the others none, all
// ascending, case ignored.
void ResetSortKeys(SortKeySettings* settings);

// One key's field of a row.
enum class SortFieldKind : int8_t { kMissing = -1, kEmpty = 0, kText = 1, kNestedTable = 2 };
struct SortField {
    SortFieldKind kind;
    std::string text;
};

// The order of rows [first, count) by their fields (fields[row * kSortKeyCount
// + key]); rows before `first` keep their places. A missing field comes
// first, then an empty one, then text, then a nested table (all reversed for
// a descending key); equal rows keep their order.
std::vector<int32_t> SortRowOrder(const std::vector<SortField>& fields, int32_t count, int32_t first,
                                  const SortKeySettings& settings);
