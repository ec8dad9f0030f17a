// The include graph of the whole tree against the rules of the layers and
// tests/layering/upward_edges.txt, the interim services' one marker, and the
// one name of each bit of the document's flag words.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/layering/document_bits.h"
#include "tests/layering/include_rules.h"
#include "tests/layering/interim_markers.h"

namespace layering {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string and no error, so the callers must check what
// they make of the text.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool IsSource(const fs::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".h" || extension == ".hpp" || extension == ".c" || extension == ".cpp" || extension == ".inc";
}

// The source files below the given folders of the root, with root-relative
// paths, each once where one folder lies in another.
std::vector<SourceFile> SourcesBelow(const fs::path& root, const std::vector<std::string>& folders) {
    std::vector<SourceFile> files;
    std::set<std::string> seen;
    for (const std::string& folder : folders) {
        // A folder that does not exist is skipped, because the recursive iterator would throw on
        // it.
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
            // The generic form has forward slashes on every platform, which the prefix tests and
            // the rules on folders depend on.
            std::string path = fs::relative(entry.path(), root).generic_string();
            // With charts and charts/ui both given, the walk through charts already meets the
            // files of charts/ui. Without the set, each of their problems would be reported twice.
            if (seen.insert(path).second) files.push_back({path, ReadText(entry.path())});
        }
    }
    return files;
}

TEST(Layering, TheTreeKeepsItsLayers) {
    const fs::path root = QWK_SOURCE_DIR;
    std::vector<std::string> layers = LayerOrder(ReadText(root / "CMakeLists.txt"));
    // With no layers nothing would have a rank and the test could pass without judging anything,
    // so it stops here.
    ASSERT_GT(layers.size(), 5u) << "the layer list QWK_LAYERS was not found in CMakeLists.txt";
    std::vector<std::string> topFolders;
    for (const auto& entry : fs::directory_iterator(root)) {
        if (entry.is_directory()) topFolders.push_back(entry.path().filename().string());
    }
    IncludeRules rules(layers, topFolders);

    std::vector<std::string> errors;
    AllowList allowed = rules.ParseAllowList(ReadText(root / "tests/layering/upward_edges.txt"), &errors);
    // ADD_FAILURE does not end the test, so one run lists every bad line together with the
    // problems found further down.
    for (const std::string& error : errors) ADD_FAILURE() << error;
    ASSERT_FALSE(allowed.empty()) << "tests/layering/upward_edges.txt is missing or empty";

    std::vector<std::string> folders = rules.Subsystems();
    // The device folders have no rank and are not among the subsystems, but their includes are
    // judged too, so they and their tests are added by hand.
    for (const char* device : {"wince", "kits", "tests/wince", "tests/kits"}) folders.push_back(device);
    std::vector<SourceFile> files = SourcesBelow(root, folders);
    // A wrong root would find few files or none and so no problems; the lower bound keeps that
    // from looking like success.
    ASSERT_GT(files.size(), 100u);
    for (const std::string& problem : rules.Check(files, allowed)) ADD_FAILURE() << problem;
    for (const std::string& problem : InterimMarkerProblems(files)) ADD_FAILURE() << problem;
}

TEST(Layering, TheDocumentsFlagBitsHaveOneNameEach) {
    const fs::path root = QWK_SOURCE_DIR;
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        // All top folders are searched here, whether or not they belong to a layer, except the
        // build folder and hidden ones.
        if (entry.is_directory() && name != "build" && name[0] != '.') folders.push_back(name);
    }
    std::vector<SourceFile> files;
    // The loop keeps the returned vector alive until it ends, so moving the files out of it is
    // sound.
    for (SourceFile& file : SourcesBelow(root, folders)) {
        // The cases of these tests are definitions written in strings.
        if (file.path.rfind("tests/layering/", 0) != 0) files.push_back(std::move(file));
    }
    ASSERT_GT(files.size(), 100u);
    for (const std::string& problem : DocumentBitProblems(files)) ADD_FAILURE() << problem;
}

}  // namespace
}  // namespace layering
