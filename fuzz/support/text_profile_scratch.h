// The text-profile targets' file and the temporary folder the rewrite uses,
// both inside the scratch folder.
#pragma once
#include <filesystem>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "wince/api/file.h"

inline const std::string& TextProfileFile() {
    static const std::string file = [] {
        const FuzzScratch& scratch = FuzzScratch::Get();
        std::filesystem::create_directories(scratch.host("temp"));
        QwkSetDeviceFolder(u"\\Temp", scratch.host("temp").c_str());
        return scratch.device("QWK32SAV.INI");
    }();
    return file;
}
