// hyphcomp: compiles a pattern file into the dictionary bytes the
// hyphenation library loads instead of the patterns (compiled_patterns.h).
//   hyphcomp german.hyp german.hyc
#include <sys/stat.h>

#include <cstdio>
#include <fstream>

#include "compiled_patterns.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: hyphcomp patterns.hyp compiled.hyc\n");
        return 2;
    }
    struct stat source;
    HyphenDict* dictionary = stat(argv[1], &source) == 0 ? hnj_hyphen_load(argv[1]) : nullptr;
    if (dictionary == nullptr) {
        std::fprintf(stderr, "hyphcomp: cannot read the patterns of %s\n", argv[1]);
        return 1;
    }
    const std::string bytes = CompilePatterns(*dictionary, static_cast<uint64_t>(source.st_size));
    hnj_hyphen_free(dictionary);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "hyphcomp: cannot write %s\n", argv[2]);
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
