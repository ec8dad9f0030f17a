// rescomp: compiles resource sources into the program's resource files.
//   rescomp --output en|de FILE [--output ...] SOURCE...
//   rescomp --header FILE [--images FOLDER]... SOURCE...
//   rescomp --settings-template FILE
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "resource_compiler.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: rescomp --output en|de FILE [--output en|de FILE]... SOURCE...\n"
                 "       rescomp --header FILE [--images FOLDER]... SOURCE...\n"
                 "       rescomp --settings-template FILE\n");
    // Exit status 2 means a wrong command line; failures while reading, compiling or writing give
    // 1.
    return 2;
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    // An empty file sets the fail bit on s, not on in, so it counts as read and gives an empty
    // text.
    return !in.bad();
}

// Writes beside the target and renames, so that a failed run leaves no half file.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The temporary file lies in the target's own folder, so the rename does not have to cross
    // file systems.
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so testing the stream only afterwards also catches a write
        // that fails late, as on a full disk.
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

// Leaves an unchanged header alone, so that what includes it is not rebuilt
// when only texts changed.
bool WriteHeader(const std::string& path, const std::string& text) {
    std::string old;
    // A header that is missing or cannot be read counts as changed and is written.
    if (ReadFile(path, old) && old == text) return true;
    return WriteFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// The names header from all sources; every statement must carry a name.
int WriteNames(const std::vector<SourceText>& sources, const std::string& header,
               const std::vector<std::string>& images) {
    // Only the names of this result are used. The bodies are compiled and dropped, yet a fault in
    // one of them still stops the header.
    const CompileResult compiled = CompileResources(sources, Language::English, true);
    if (!compiled.ok) {
        std::fprintf(stderr, "%s\n", compiled.error.c_str());
        return 1;
    }
    std::string error;
    if (!images.empty() && !CheckImageNames(compiled.names, images, error)) {
        std::fprintf(stderr, "rescomp: %s\n", error.c_str());
        return 1;
    }
    if (!WriteHeader(header, BuildNamesHeader(compiled.names))) {
        std::fprintf(stderr, "rescomp: cannot write %s\n", header.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<Language, std::string>> outputs;
    std::vector<SourceText> sources;
    std::string header;
    std::vector<std::string> images;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // This option must stand alone: argc is 3 for program, option and file. With further
        // arguments it falls through to the "--" test below and ends in the usage text.
        if (arg == "--settings-template" && i + 1 < argc && argc == 3) {
            if (WriteFile(argv[i + 1], BuildSettingsTemplate())) return 0;
            std::fprintf(stderr, "rescomp: cannot write %s\n", argv[i + 1]);
            return 1;
        }
        if (arg == "--output" && i + 2 < argc) {
            const std::string lang = argv[i + 1];
            if (lang != "en" && lang != "de") return Usage();
            outputs.emplace_back(lang == "en" ? Language::English : Language::German, argv[i + 2]);
            // Skips the two values; the loop's own ++i then skips the option.
            i += 2;
            continue;
        }
        if (arg == "--header" && i + 1 < argc) {
            header = argv[++i];
            continue;
        }
        if (arg == "--images" && i + 1 < argc) {
            images.push_back(argv[++i]);
            continue;
        }
        // Catches unknown options and also known ones that lack their values, such as a final
        // "--output en".
        if (arg.rfind("--", 0) == 0) return Usage();
        SourceText source{arg, {}};
        if (!ReadFile(arg, source.text)) {
            std::fprintf(stderr, "%s: cannot read the file\n", arg.c_str());
            return 1;
        }
        sources.push_back(std::move(source));
    }
    // There must be something to produce and something to read, and picture folders only matter to
    // the names check of a header run.
    if ((outputs.empty() && header.empty()) || sources.empty() || (!images.empty() && header.empty())) return Usage();
    // The header comes first, so a missing or clashing name stops the run before any resource file
    // is written.
    if (!header.empty()) {
        const int failed = WriteNames(sources, header, images);
        if (failed) return failed;
    }
    for (const auto& [language, path] : outputs) {
        // The sources are compiled afresh for each output because the language goes into the
        // parser. Names are optional here, so a run without --header accepts unnamed texts.
        // Outputs already written stay if a later one fails.
        const CompileResult compiled = CompileResources(sources, language);
        if (!compiled.ok) {
            std::fprintf(stderr, "%s\n", compiled.error.c_str());
            return 1;
        }
        std::vector<uint8_t> image;
        std::string error;
        if (!BuildResourceFile(compiled.resources, image, error)) {
            std::fprintf(stderr, "rescomp: %s\n", error.c_str());
            return 1;
        }
        if (!WriteFile(path, image)) {
            std::fprintf(stderr, "rescomp: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
