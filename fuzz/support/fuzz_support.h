// Helpers shared by the fuzz targets: a scratch folder for targets that read
// files, a reader that cuts the fuzzer's bytes into operations, and a check
// that stops the run with a message when a target's expectation fails.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Aborts with the message when the condition is false, so that libFuzzer and
// the corpus replay both report the input as a finding.
#define FUZZ_CHECK(condition, ...)                                                        \
    do {                                                                                  \
        if (!(condition)) FuzzCheckFailed(__FILE__, __LINE__, #condition, ##__VA_ARGS__); \
    } while (0)

// Opens the program folder's resource file, as the program does at start,
// so that targets reach the texts and formats it holds.
void OpenFuzzProgramResources();

[[noreturn]] void FuzzCheckFailed(const char* file, int line, const char* condition, const char* format = nullptr, ...);

// A folder of its own for this process, made once, emptied by nobody: the
// targets overwrite their few files on every input.
class FuzzScratch {
public:
    static FuzzScratch& Get();
    // The host path of a file in the folder.
    std::string host(const std::string& name) const { return folder_ + "/" + name; }
    // The same name as the program passes it (backslashes).
    std::string device(const std::string& name = std::string()) const;
    void write(const std::string& name, const uint8_t* data, size_t size) const;
    void write(const std::string& name, const std::string& bytes) const {
        write(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::string read(const std::string& name) const;
    void remove(const std::string& name) const;

private:
    FuzzScratch();
    std::string folder_;
};

// Takes the fuzzer's bytes from the front as small numbers and texts; past
// the end every number is 0 and every text empty.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    uint16_t u16() { return static_cast<uint16_t>(byte() | byte() << 8); }
    uint32_t u32() { return u16() | static_cast<uint32_t>(u16()) << 16; }
    // A number below limit (limit > 0).
    uint32_t below(uint32_t limit) { return (limit <= 256 ? byte() : u32()) % limit; }
    // A text of at most maxLength bytes: a length byte, then the bytes.
    std::string text(size_t maxLength);
    // Everything not yet taken.
    std::string rest();

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};
