// The values a settings store gives for a grid of sections and keys, taken
// before a write, and the check that the write changed nothing else: shared
// by the targets of the damaged settings files.
#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/support/fuzz_support.h"

class SettingsSnapshot {
public:
    // Reads one value; `missing` when the store has none.
    using Reader = std::string (*)(const char* section, const char* key);

    SettingsSnapshot(std::vector<const char*> sections, std::vector<const char*> keys, Reader read)
        : sections_(std::move(sections)), keys_(std::move(keys)), read_(read) {}

    void take() {
        values_.clear();
        for (const char* section : sections_)
            for (const char* key : keys_) values_.push_back(read_(section, key));
    }

    // Every value read at the last take reads the same now, except the one
    // the change was about (its whole section when a section was deleted).
    // A value that was `missing` (when given) may have appeared since: a
    // rewrite of a damaged store may make such a value readable.
    void checkUnchanged(size_t changedSection, size_t changedKey, bool wholeSection,
                        const char* missing = nullptr) const {
        size_t at = 0;
        for (size_t s = 0; s < sections_.size(); ++s) {
            for (size_t k = 0; k < keys_.size(); ++k, ++at) {
                if (s == changedSection && (k == changedKey || wholeSection)) continue;
                if (missing && values_[at] == missing) continue;
                FUZZ_CHECK(read_(sections_[s], keys_[k]) == values_[at], "[%s] %s changed by a write elsewhere",
                           sections_[s], keys_[k]);
            }
        }
    }

private:
    std::vector<const char*> sections_;
    std::vector<const char*> keys_;
    Reader read_;
    std::vector<std::string> values_;
};
