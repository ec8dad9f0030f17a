// A fresh host folder for one test and the device's name for paths in it.
#pragma once
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

class HostFolder {
public:
    HostFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qwk-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~HostFolder() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }
    std::string host(const std::string& name) const { return path_ + "/" + name; }
    // The device path of a name in the folder ("\tmp\qwk-test-x\name").
    std::u16string device(const std::string& name = std::string()) const {
        std::string full = name.empty() ? path_ : path_ + "/" + name;
        std::u16string result;
        for (char c : full) result += c == '/' ? u'\\' : static_cast<char16_t>(c);
        return result;
    }
    // The same as 8-bit text, as the program passes names.
    std::string text(const std::string& name = std::string()) const {
        std::string full = name.empty() ? path_ : path_ + "/" + name;
        for (char& c : full) c = c == '/' ? '\\' : c;
        return full;
    }
    void write(const std::string& name, const std::string& content) const {
        std::ofstream(host(name), std::ios::binary) << content;
    }
    std::string read(const std::string& name) const { return ReadHost(host(name)); }
    // The bytes of a host file anywhere.
    static std::string ReadHost(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The content of a file another process is writing, once it has some
    // (empty after five seconds without).
    std::string waitForContent(const std::string& name) const {
        for (int i = 0; i < 500; ++i) {
            if (std::filesystem::exists(host(name)) && !read(name).empty()) return read(name);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::string();
    }

private:
    std::string path_;
};
