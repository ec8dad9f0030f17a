// The rules of the include graph, checked over the #include lines of the tree.
// Subsystems are ranked by their layer (QWK_LAYERS in CMakeLists.txt, where
// folders joined by "+" share a layer). A layer's folder may be a sub-folder
// of a subsystem split along the layers (tables/layout): its files belong to
// its layer, not to the parent folder's. Including downward is free. A lower
// subsystem reaches an upper one only through the upper one's interface header
// (<folder>/<folder>.h, or <folder>/<folder>_hooks.h, which declares only how
// it registers its hooks; tables/layout/tables_layout.h for a sub-folder)
// from a source file (a header would pass it on to all its includers), and
// only along an edge of the allow-list, which says why the edge exists.
// The device (wince/, kits/, and their tests) never includes program code.
#pragma once
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace layering {

struct SourceFile {
    std::string path;  // relative to the tree's root, with '/'
    std::string text;
};

// lower -> upper subsystem, with the reason the edge exists.
using Edge = std::pair<std::string, std::string>;
using AllowList = std::map<Edge, std::string>;

inline std::string Trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

inline std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The layers of `set(QWK_LAYERS ...)`, the bottom one first; a layer of
// several folders reads "a+b" or "name=a+b".
inline std::vector<std::string> LayerOrder(const std::string& cmakeLists) {
    const std::string start = "set(QWK_LAYERS";
    size_t at = cmakeLists.find(start);
    if (at == std::string::npos) return {};
    at += start.size();
    size_t end = cmakeLists.find(')', at);
    if (end == std::string::npos) return {};
    return Words(cmakeLists.substr(at, end - at));
}

// The quoted includes of a source text; angle-bracket includes name system
// and library headers and are not part of the graph.
inline std::vector<std::string> QuotedIncludes(const std::string& text) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::string rest = Trim(line);
        if (rest.empty() || rest[0] != '#') continue;
        rest = Trim(rest.substr(1));
        if (rest.compare(0, 7, "include") != 0) continue;
        rest = Trim(rest.substr(7));
        if (rest.empty() || rest[0] != '"') continue;
        size_t close = rest.find('"', 1);
        if (close != std::string::npos) found.push_back(rest.substr(1, close - 1));
    }
    return found;
}

inline std::string FirstComponent(const std::string& path) { return path.substr(0, path.find('/')); }

// "a/b/../c" -> "a/c"; a path that leaves the root keeps its "..".
inline std::string Normalise(const std::string& path) {
    std::vector<std::string> parts;
    std::istringstream in(path);
    for (std::string part; std::getline(in, part, '/');) {
        if (part.empty() || part == ".") continue;
        if (part == ".." && !parts.empty() && parts.back() != "..") {
            parts.pop_back();
        } else {
            parts.push_back(part);
        }
    }
    std::string joined;
    for (const std::string& part : parts) joined += (joined.empty() ? "" : "/") + part;
    return joined;
}

class IncludeRules {
public:
    // layers: the layer list; topFolders: every folder at the root, so that
    // an include naming one is read from the root, any other relative to the
    // including file.
    IncludeRules(const std::vector<std::string>& layers, std::vector<std::string> topFolders)
        : topFolders_(std::move(topFolders)) {
        for (size_t i = 0; i < layers.size(); ++i) {
            // "name=a+b": the folders follow the layer's name.
            std::istringstream folders(layers[i].substr(layers[i].find('=') + 1));
            for (std::string folder; std::getline(folders, folder, '+');) {
                rank_[folder] = static_cast<int>(i) + 1;
                subsystems_.push_back(folder);
            }
        }
    }

    // Every folder of every layer, the bottom layer's first.
    const std::vector<std::string>& Subsystems() const { return subsystems_; }

    // 0 for a folder that is not a subsystem.
    int Rank(const std::string& folder) const {
        auto it = rank_.find(folder);
        return it == rank_.end() ? 0 : it->second;
    }

    // The subsystem a root-relative path lies in: the deepest layer folder
    // that holds it; empty outside every layer.
    std::string SubsystemOf(const std::string& path) const {
        std::string found;
        for (const std::string& folder : subsystems_) {
            if (path.compare(0, folder.size() + 1, folder + "/") == 0 && folder.size() > found.size()) found = folder;
        }
        return found;
    }

    // "tables/layout" -> "tables/layout/tables_layout.h" (suffix "_hooks" for
    // the header that registers its hooks).
    static std::string InterfaceHeader(const std::string& folder, const std::string& suffix = "") {
        std::string name = folder;
        std::replace(name.begin(), name.end(), '/', '_');
        return folder + "/" + name + suffix + ".h";
    }

    // Reads "lower -> upper: why" lines; '#' starts a comment line. Problems
    // of the list itself go to errors.
    AllowList ParseAllowList(const std::string& text, std::vector<std::string>* errors) const {
        AllowList list;
        std::istringstream in(text);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            std::string content = Trim(line);
            if (content.empty() || content[0] == '#') continue;
            const std::string where = "allow-list line " + std::to_string(number) + ": ";
            size_t arrow = content.find("->");
            size_t colon = content.find(':', arrow == std::string::npos ? 0 : arrow);
            if (arrow == std::string::npos || colon == std::string::npos) {
                errors->push_back(where + "expected \"lower -> upper: why the edge exists\"");
                continue;
            }
            Edge edge{Trim(content.substr(0, arrow)), Trim(content.substr(arrow + 2, colon - arrow - 2))};
            std::string reason = Trim(content.substr(colon + 1));
            if (!Rank(edge.first) || !Rank(edge.second)) {
                errors->push_back(where + "\"" + edge.first + " -> " + edge.second +
                                  "\" names a folder that is in no layer");
            } else if (Rank(edge.first) >= Rank(edge.second)) {
                errors->push_back(where + edge.first + " -> " + edge.second +
                                  " is not upward: includes within a layer and downward need no entry");
            } else if (reason.empty()) {
                errors->push_back(where + edge.first + " -> " + edge.second + " gives no reason");
            } else if (!list.emplace(edge, reason).second) {
                errors->push_back(where + edge.first + " -> " + edge.second + " is listed twice");
            }
        }
        return list;
    }

    // Every break of the rules, one line each; empty when the graph holds.
    std::vector<std::string> Check(const std::vector<SourceFile>& files, const AllowList& allowed) const {
        std::vector<std::string> problems;
        std::map<Edge, std::string> seen;  // upward edges found, with one example
        for (const SourceFile& file : files) {
            const std::string owner = Owner(file.path);
            for (const std::string& include : QuotedIncludes(file.text)) {
                const std::string target = Resolve(file.path, include);
                const std::string folder = SubsystemOf(target);
                const std::string line = file.path + ": #include \"" + include + "\": ";
                if (IsDevice(owner)) {
                    if (!folder.empty() || FirstComponent(target) == "app")
                        problems.push_back(line + "the device never includes program code");
                    continue;
                }
                if (!Rank(owner) || Rank(folder) <= Rank(owner)) continue;
                if (IsHeader(file.path)) {
                    problems.push_back(line + "a header of " + owner + " would pass " + folder +
                                       " on to everything that includes it: declare what it names, or move the "
                                       "record down");
                } else if (target != InterfaceHeader(folder) && target != InterfaceHeader(folder, "_hooks")) {
                    problems.push_back(line + owner + " is below " + folder + ": include its interface header " +
                                       InterfaceHeader(folder) + ", not an inner header");
                }
                Edge edge{owner, folder};
                seen.emplace(edge, file.path);
                if (!allowed.count(edge)) {
                    problems.push_back(line + "the upward edge " + owner + " -> " + folder +
                                       " is not in the allow-list (add it with the reason it exists)");
                }
            }
        }
        for (const auto& [edge, reason] : allowed) {
            if (!seen.count(edge)) {
                problems.push_back("allow-list: " + edge.first + " -> " + edge.second +
                                   " no longer exists in the tree: remove the entry");
            }
        }
        return problems;
    }

private:
    bool IsTopFolder(const std::string& folder) const {
        return std::find(topFolders_.begin(), topFolders_.end(), folder) != topFolders_.end();
    }

    std::string Resolve(const std::string& from, const std::string& include) const {
        if (IsTopFolder(FirstComponent(include))) return Normalise(include);
        size_t slash = from.rfind('/');
        return Normalise((slash == std::string::npos ? "" : from.substr(0, slash + 1)) + include);
    }

    // The subsystem a file belongs to, else its top folder; tests/<folder>
    // belong to the folder they test only where that folder is the device.
    std::string Owner(const std::string& path) const {
        std::string top = FirstComponent(path);
        if (top != "tests") {
            std::string subsystem = SubsystemOf(path);
            return subsystem.empty() ? top : subsystem;
        }
        std::string tested = FirstComponent(path.substr(top.size() + 1));
        return tested == "wince" || tested == "kits" ? tested : top;
    }

    static bool IsHeader(const std::string& path) {
        return path.size() > 2 && path.compare(path.size() - 2, 2, ".h") == 0;
    }

    static bool IsDevice(const std::string& folder) { return folder == "wince" || folder == "kits"; }

    std::vector<std::string> subsystems_;
    std::vector<std::string> topFolders_;
    std::map<std::string, int> rank_;
};

}  // namespace layering
