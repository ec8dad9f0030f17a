/*
 * Sorts row numbers, not rows: the result lists old row indexes in their new order, found by
 * comparing fields key by key until one differs.
 */
#include "tables/interface/sort_keys.h"

#include <algorithm>
#include <numeric>

#include "base/text/strings.h"

namespace {

int CompareFields(const SortField& a, const SortField& b, int ignoreCase) {
    // Unless both are text, the kinds' values decide: missing against text gives -1 - 1 = -2, and
    // two empty fields tie at 0.
    if (a.kind != SortFieldKind::kText || b.kind != SortFieldKind::kText)
        return static_cast<int>(a.kind) - static_cast<int>(b.kind);
    return ignoreCase ? StrCmpNoCase(a.text.c_str(), b.text.c_str()) : StrCmp(a.text.c_str(), b.text.c_str());
}

}  // namespace

void ResetSortKeys(SortKeySettings* settings) {
    for (SortKey& key : settings->keys) key = {kNoSortColumn, kAscending};
    settings->keys[0].column = 0;
    settings->ignoreCase = 1;
}

std::vector<int32_t> SortRowOrder(const std::vector<SortField>& fields, int32_t count, int32_t first,
                                  const SortKeySettings& settings) {
    std::vector<int32_t> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    if (first >= count) return order;
    auto before = [&](int32_t a, int32_t b) {
        for (int k = 0; k < kSortKeyCount; ++k) {
            const SortKey& key = settings.keys[k];
            // The first unset key ends the comparison as a tie, so a key set after it has no
            // effect.
            if (key.column == kNoSortColumn) return false;
            const int c = CompareFields(fields[static_cast<size_t>(a) * kSortKeyCount + k],
                                        fields[static_cast<size_t>(b) * kSortKeyCount + k], settings.ignoreCase);
            // A descending key flips the sign: c = 2 becomes -2, so row a goes first.
            if (c != 0) return c * key.direction < 0;
        }
        return false;
    };
    std::stable_sort(order.begin() + first, order.end(), before);
    return order;
}
