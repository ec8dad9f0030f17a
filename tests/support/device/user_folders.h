// Gives a part of a test a user of its own: HOME and the XDG folders point
// into a fresh folder (TMPDIR and XDG_RUNTIME_DIR are unset unless set
// again), and every variable is restored when it ends.
#pragma once
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/host_folder.h"

class ScopedUserFolders {
public:
    ScopedUserFolders() {
        Set("HOME", folder_.host("home").c_str());
        Set("XDG_CONFIG_HOME", nullptr);
        Set("XDG_CACHE_HOME", nullptr);
        Set("TMPDIR", nullptr);
        Set("XDG_RUNTIME_DIR", nullptr);
    }
    ~ScopedUserFolders() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second.first)
                setenv(it->first.c_str(), it->second.second.c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }
    ScopedUserFolders(const ScopedUserFolders&) = delete;
    ScopedUserFolders& operator=(const ScopedUserFolders&) = delete;

    // Sets (or with NULL unsets) a variable until the end.
    void Set(const char* name, const char* value) {
        const char* old = getenv(name);
        saved_.push_back({name, {old != nullptr, old ? old : ""}});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    const HostFolder& folder() const { return folder_; }
    std::string home() const { return folder_.host("home"); }

private:
    HostFolder folder_;
    std::vector<std::pair<std::string, std::pair<bool, std::string>>> saved_;
};
