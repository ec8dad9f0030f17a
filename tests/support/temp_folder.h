// Points the device's \Temp at a fresh host folder for one test, so that the
// temporary files a test leaves behind can be counted.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "tests/support/host_folder.h"

class IsolatedTempFolder {
public:
    IsolatedTempFolder() {
        if (const char* old = getenv("TMPDIR")) saved_ = old, hadSaved_ = true;
        setenv("TMPDIR", folder_.path().c_str(), 1);
    }
    ~IsolatedTempFolder() {
        if (hadSaved_)
            setenv("TMPDIR", saved_.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    IsolatedTempFolder(const IsolatedTempFolder&) = delete;
    IsolatedTempFolder& operator=(const IsolatedTempFolder&) = delete;

    // The host folder \Temp stands for while this lives.
    std::string host() const { return folder_.path() + "/quillwerk-" + std::to_string(getuid()); }
    // Files in it whose name begins with prefix.
    int Count(const std::string& prefix) const {
        int count = 0;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(host(), error))
            count += entry.path().filename().string().rfind(prefix, 0) == 0;
        return count;
    }
    int PictureFiles() const { return Count("~QWPIC"); }

private:
    HostFolder folder_;
    std::string saved_;
    bool hadSaved_ = false;
};
