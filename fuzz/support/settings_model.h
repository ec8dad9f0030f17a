// What the round-trip and damaged-file targets of the settings stores expect:
// sections of keys with values, names compared as the store compares them.
#pragma once
#include <map>
#include <string>

// Less-than over names for the store's own case-insensitive comparison.
using NameLess = bool (*)(const std::string&, const std::string&);

class SettingsModel {
public:
    explicit SettingsModel(NameLess less) : sections_(less), less_(less) {}

    void set(const std::string& section, const std::string& key, const std::string& value) {
        sections_.try_emplace(section, Keys(less_)).first->second[key] = value;
    }
    void removeKey(const std::string& section, const std::string& key) {
        auto it = sections_.find(section);
        if (it == sections_.end()) return;
        it->second.erase(key);
    }
    void removeSection(const std::string& section) { sections_.erase(section); }
    // The value, or NULL when the store must not have one.
    const std::string* find(const std::string& section, const std::string& key) const {
        auto it = sections_.find(section);
        if (it == sections_.end()) return nullptr;
        auto k = it->second.find(key);
        return k == it->second.end() ? nullptr : &k->second;
    }
    // Calls check(section, key, value) for every value the store must give.
    template <typename Check>
    void forEach(Check check) const {
        for (const auto& [section, keys] : sections_)
            for (const auto& [key, value] : keys) check(section, key, value);
    }
    size_t sectionCount() const { return sections_.size(); }

private:
    using Keys = std::map<std::string, std::string, NameLess>;
    std::map<std::string, Keys, NameLess> sections_;
    NameLess less_;
};
