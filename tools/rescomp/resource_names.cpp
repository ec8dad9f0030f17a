#include "resource_names.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

// Header sections in this order; each kind's names begin with its prefix.
struct NameKind {
    const char* keyword;
    const char* prefix;
    const char* heading;
};
const NameKind kNameKinds[] = {
    {"text", "kText", "Texts"},
    {"list", "kList", "Text lists"},
    {"dialog", "kDialog", "Dialogs and their field tables"},
    {"menu", "kMenu", "Menus"},
    {"strip", "kStrip", "Control strips"},
    {"icon", "kIcon", "Icons (images/icons/N.png)"},
    {"bitmap", "kBitmap", "Bitmaps (images/bitmaps/N.png)"},
    {"command", "kCommand", "Commands"},
};

// A text with this prefix is the name of the command of its number.
constexpr char kCommandTextPrefix[] = "kTextCommand";

const NameKind* FindKind(const std::string& keyword) {
    for (const NameKind& k : kNameKinds) {
        if (keyword == k.keyword) return &k;
    }
    return nullptr;
}

bool IsUpperOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool IsLetterOrDigit(char c) { return IsUpperOrDigit(c) || (c >= 'a' && c <= 'z'); }

// prefix, then an upper-case letter or digit, then letters and digits only.
bool FollowsRule(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    if (!IsUpperOrDigit(name[prefix.size()])) return false;
    return std::all_of(name.begin(), name.end(), IsLetterOrDigit);
}

}  // namespace

void NameTable::Add(const SourceParser& p, int line, const std::string& keyword, const std::string& kind,
                    uint16_t number, const std::string& name) {
    const NameKind* k = FindKind(kind);
    if (!k) p.FailAt(line, keyword + " resources have no names");
    if (!FollowsRule(name, k->prefix)) {
        p.FailAt(line, "name '" + name + "' of " + keyword + " " + std::to_string(number) + " must be " + k->prefix +
                           " followed by a capitalised word of letters and digits");
    }
    const std::string place = p.File() + ":" + std::to_string(line);
    const auto known = byName_.find(name);
    if (known != byName_.end()) {
        // A field table names its dialog again; anything else is a second use.
        if (known->second.kind == kind && known->second.number == number) return;
        p.FailAt(line, "name " + name + " is already used at " + known->second.place);
    }
    const auto [it, fresh] = nameOf_.emplace(std::make_pair(kind, number), name);
    if (!fresh) {
        p.FailAt(line, keyword + " " + std::to_string(number) + " is named " + name + ", but its " + kind +
                           " is named " + it->second + " at " + byName_.at(it->second).place);
    }
    byName_.emplace(name, Definition{kind, number, place});
    names_.push_back(ResourceName{kind, name, number});
}

std::string CommandNameOfText(const std::string& textName) {
    // kTextCommandsShown and the like are texts only: the word must end at "Command".
    if (!FollowsRule(textName, kCommandTextPrefix)) return {};
    return "kCommand" + textName.substr(sizeof kCommandTextPrefix - 1);
}

std::string BuildNamesHeader(const std::vector<ResourceName>& names) {
    std::string out =
        "// The names of the program's resource numbers, written by the resource\n"
        "// compiler from resources/*.rc. Do not edit: name resources in the sources.\n"
        "#pragma once\n";
    for (const NameKind& k : kNameKinds) {
        std::vector<const ResourceName*> ofKind;
        for (const ResourceName& n : names) {
            if (n.keyword == k.keyword) ofKind.push_back(&n);
        }
        if (ofKind.empty()) continue;
        std::stable_sort(ofKind.begin(), ofKind.end(),
                         [](const ResourceName* a, const ResourceName* b) { return a->number < b->number; });
        out += std::string("\n// ") + k.heading + "\n";
        for (const ResourceName* n : ofKind) {
            out += "constexpr int " + n->name + " = " + std::to_string(n->number) + ";\n";
        }
    }
    return out;
}

bool CheckImageNames(const std::vector<ResourceName>& names, const std::vector<std::string>& folders,
                     std::string& error) {
    namespace fs = std::filesystem;
    // A picture lies in the first folder that holds it.
    auto find = [&](const std::string& sub, int number, fs::path& found) {
        for (const std::string& folder : folders) {
            const fs::path file = fs::path(folder) / sub / (std::to_string(number) + ".png");
            std::error_code ec;
            if (!fs::is_regular_file(file, ec)) continue;
            found = file.lexically_normal();
            return true;
        }
        return false;
    };
    std::set<fs::path> named;
    for (const ResourceName& n : names) {
        if (n.keyword != "icon" && n.keyword != "bitmap") continue;
        fs::path file;
        if (!find(n.keyword + "s", n.number, file)) {
            const fs::path first =
                fs::path(folders.empty() ? "" : folders[0]) / (n.keyword + "s") / (std::to_string(n.number) + ".png");
            error = n.name + " names " + first.string() + ", which does not exist";
            return false;
        }
        named.insert(file);
    }
    for (const std::string& folder : folders)
        for (const char* sub : {"icons", "bitmaps"}) {
            const fs::path dir = fs::path(folder) / sub;
            std::error_code ec;
            if (!fs::is_directory(dir, ec)) continue;
            std::vector<fs::path> files;
            for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
                if (e.path().extension() == ".png") files.push_back(e.path().lexically_normal());
            }
            std::sort(files.begin(), files.end());
            for (const fs::path& f : files) {
                if (!named.count(f)) {
                    std::string keyword = sub;
                    keyword.pop_back();
                    error =
                        f.string() + " has no name: add '" + keyword + " " + f.stem().string() + " NAME' to a source";
                    return false;
                }
            }
        }
    return true;
}
