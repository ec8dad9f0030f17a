// The registry calls over the registry file of this user.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "wince/api/error.h"
#include "wince/api/registry.h"
#include "wince/common/handle_table.h"
#include "wince/kernel/device_path.h"
#include "wince/kernel/registry_tree.h"
#include "wince/kernel/utf8.h"

namespace {

using wince::RegistryKey;
using wince::RegistryValue;

// What a handle stands for: a root index and the names below it, not a pointer. Load may rebuild
// the whole tree between two calls, which would leave a pointer dangling; a path is looked up
// again each time.
struct OpenKey {
    int root;
    std::vector<std::u16string> path;
};

// The one registry of this process. The tree is a copy of the file, and loaded together with seen
// decides whether that copy is still current.
struct RegistryState {
    wince::RegistryTree tree;
    std::string overridePath;
    bool loaded = false;
    // What the file looked like when it was last read or written; another
    // process's change is read before the next call.
    struct stat seen {};
    wince::HandleTable<OpenKey, HKEY> keys{0x1000, 4};
};

RegistryState& State() {
    static RegistryState state;
    return state;
}

// Picks the file anew on each call: the path set by QwkSetRegistryFile first, then
// XDG_CONFIG_HOME, then .config under HOME. A relative XDG_CONFIG_HOME is ignored.
std::string RegistryFile() {
    RegistryState& state = State();
    if (!state.overridePath.empty()) return state.overridePath;
    const char* config = getenv("XDG_CONFIG_HOME");
    std::string folder;
    if (config && *config == '/') {
        folder = config;
    } else {
        const char* home = getenv("HOME");
        folder = std::string(home ? home : "") + "/.config";
    }
    return folder + "/quillwerk/registry.reg";
}

// The inode is compared too, because a save replaces the file by a new one, which may have the
// same size and nearly the same time.
bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_ino == b.st_ino && a.st_dev == b.st_dev && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Brings the tree up to date with the file, doing nothing when the file looks as it did last time.
// A reload frees the old keys, so a RegistryKey or RegistryValue pointer must not be kept across
// this call.
void Load() {
    RegistryState& state = State();
    std::string path = RegistryFile();
    struct stat st;
    bool exists = stat(path.c_str(), &st) == 0;
    // A zero inode in seen records that there was no file, so a file still missing counts as
    // unchanged too.
    if (state.loaded && ((exists && SameFile(st, state.seen)) || (!exists && state.seen.st_ino == 0))) return;
    std::string text;
    if (exists) {
        int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            char buffer[65536];
            ssize_t got;
            while ((got = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
            close(fd);
        }
    }
    // For a missing file the text is empty, which leaves the four roots without content.
    wince::ReadRegistryText(text, state.tree);
    if (exists) {
        // This is the state from before the reading. If another process replaces the file in
        // between, the next call sees a difference and reads again.
        state.seen = st;
    } else {
        state.seen = {};
    }
    state.loaded = true;
}

// Creates each folder above the file but not the file itself: for /a/b/c.reg it makes /a, then
// /a/b. Folders that already exist are fine, and new ones are open to this user only.
bool MakeFolders(const std::string& file) {
    for (size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1)) {
        std::string folder = file.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

// Writes the whole registry to a new file beside the old one and renames it
// into place. On failure the file keeps its previous contents and so does the
// registry in memory (it is read back), and the caller reports the error.
LONG Save() {
    RegistryState& state = State();
    std::string path = RegistryFile();
    std::string text = wince::WriteRegistryText(state.tree);
    // The temporary file is in the same folder, so that the rename stays within one file system.
    std::string temporary = path + ".XXXXXX";
    bool ok = MakeFolders(path);
    int fd = ok ? mkostemp(temporary.data(), O_CLOEXEC) : -1;
    ok = fd >= 0;
    // write may take only part of the text, so the loop goes on from where it stopped. A result of
    // zero counts as a failure, or the loop might not end.
    for (size_t done = 0; ok && done < text.size();) {
        ssize_t put = write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        ok = put > 0;
        if (ok) done += static_cast<size_t>(put);
    }
    if (fd >= 0) {
        // The calls stand before "&& ok" so that the descriptor is closed even after a failed
        // write. Syncing before the rename keeps a crash from leaving the new name on unwritten
        // data.
        ok = fsync(fd) == 0 && ok;
        ok = close(fd) == 0 && ok;
    }
    ok = ok && wince::ReplaceHostFile(temporary, path);
    if (!ok) {
        // Without a descriptor no temporary file was made, so there is nothing to remove.
        if (fd >= 0) unlink(temporary.c_str());
        // Clearing loaded forces the read even though the file looks unchanged; otherwise the
        // change that failed to save would stay in memory.
        state.loaded = false;
        Load();
        return ERROR_CANTWRITE;
    }
    // Remembers our own write, so that the next Load does not take it for another process's
    // change.
    stat(path.c_str(), &state.seen);
    return ERROR_SUCCESS;
}

// Root handles are fixed numbers counted from 0x80000000, in the order of kRegistryRootNames:
// 0x80000002 gives index 2, HKEY_LOCAL_MACHINE. Other handles give -1.
int RootIndex(HKEY key) {
    uintptr_t number = reinterpret_cast<uintptr_t>(key);
    return number >= 0x80000000u && number < 0x80000000u + wince::kRegistryRootCount
               ? static_cast<int>(number - 0x80000000u)
               : -1;
}

// The open key of a handle (a root or an opened key), or false.
bool KeyOfHandle(HKEY key, OpenKey& out) {
    int root = RootIndex(key);
    if (root >= 0) {
        out = {root, {}};
        return true;
    }
    const OpenKey* open = State().keys.Find(key);
    if (!open) return false;
    out = *open;
    return true;
}

// Splits at backslashes and drops empty parts, so "\Software\\Word\" adds just Software and Word.
// A null subKey adds nothing and leaves the path at the key itself.
void AppendPath(std::vector<std::u16string>& path, LPCWSTR subKey) {
    if (!subKey) return;
    std::u16string part;
    for (const WCHAR* p = subKey;; ++p) {
        // The terminator is handled like a separator, so that the last part is added before the
        // loop ends.
        if (*p == u'\\' || *p == 0) {
            if (!part.empty()) path.push_back(part);
            part.clear();
            if (*p == 0) break;
        } else {
            part += *p;
        }
    }
}

// Walks the path from its root in the tree as it is now. Returns nullptr as soon as a part is
// missing, for example after another process deleted the key.
RegistryKey* Resolve(const OpenKey& open) {
    RegistryKey* key = &State().tree.roots[open.root];
    for (const auto& part : open.path) {
        key = key->Find(part);
        if (!key) return nullptr;
    }
    return key;
}

// The key behind a handle, freshly read; nullptr when it is gone.
RegistryKey* LoadedKey(HKEY key, LONG& error) {
    OpenKey open;
    if (!KeyOfHandle(key, open)) {
        error = ERROR_INVALID_HANDLE;
        return nullptr;
    }
    // Loading comes before Resolve, since it may replace the nodes that Resolve returns. The
    // pointer handed back holds until the next Load or Save.
    Load();
    RegistryKey* found = Resolve(open);
    error = found ? ERROR_SUCCESS : ERROR_BADKEY;
    return found;
}

HKEY AddHandle(OpenKey open) { return State().keys.Add(std::make_unique<OpenKey>(std::move(open))); }

std::u16string NameOf(LPCWSTR valueName) { return valueName ? std::u16string(valueName) : std::u16string(); }

}  // namespace

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM, PHKEY result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    OpenKey open;
    if (!KeyOfHandle(key, open)) return ERROR_INVALID_HANDLE;
    AppendPath(open.path, subKey);
    Load();
    // The key must exist now, but the handle keeps only its path; if the key is deleted later,
    // calls on the handle report ERROR_BADKEY.
    if (!Resolve(open)) return ERROR_FILE_NOT_FOUND;
    *result = AddHandle(std::move(open));
    return ERROR_SUCCESS;
}

// Opens the key, creating the missing levels on the way. The file is written only when something
// was created.
LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES, PHKEY result,
                     LPDWORD disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    OpenKey open;
    if (!KeyOfHandle(key, open)) return ERROR_INVALID_HANDLE;
    Load();
    RegistryKey* node = Resolve(open);
    if (!node) return ERROR_BADKEY;
    size_t depth = open.path.size();
    AppendPath(open.path, subKey);
    // All new names are checked before the first is added, so a refused call leaves the tree as it
    // was.
    for (size_t i = depth; i < open.path.size(); ++i) {
        if (!wince::IsStorableName(open.path[i])) return ERROR_INVALID_PARAMETER;
    }
    bool created = false;
    // FindOrAdd sets created but does not clear it, so it stays true once one level was missing.
    for (size_t i = depth; i < open.path.size(); ++i) node = node->FindOrAdd(open.path[i], created);
    if (created) {
        // After a failed save the tree has been read back and node may be gone; it is not used
        // again.
        LONG saved = Save();
        if (saved != ERROR_SUCCESS) return saved;
    }
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = AddHandle(std::move(open));
    return ERROR_SUCCESS;
}

LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
    if (!subKey || !*subKey) return ERROR_INVALID_PARAMETER;
    OpenKey open;
    if (!KeyOfHandle(key, open)) return ERROR_INVALID_HANDLE;
    AppendPath(open.path, subKey);
    // A subKey of backslashes alone on a root handle leaves no name, and a root cannot be deleted.
    if (open.path.empty()) return ERROR_INVALID_PARAMETER;
    // The last name is taken off so that Resolve finds the parent, which owns the key. Removing it
    // there frees everything below it as well.
    std::u16string last = open.path.back();
    open.path.pop_back();
    Load();
    RegistryKey* parent = Resolve(open);
    if (!parent || !parent->Remove(last)) return ERROR_FILE_NOT_FOUND;
    return Save();
}

LONG RegDeleteValueW(HKEY key, LPCWSTR valueName) {
    LONG error;
    RegistryKey* node = LoadedKey(key, error);
    if (!node) return error;
    std::u16string name = NameOf(valueName);
    for (auto it = node->values.begin(); it != node->values.end(); ++it) {
        if (wince::EqualNoCase(it->name, name)) {
            // Erasing invalidates the iterator, so the loop must be left at once.
            node->values.erase(it);
            return Save();
        }
    }
    return ERROR_FILE_NOT_FOUND;
}

namespace {

// Sizes are in bytes. A null data with a size pointer only asks for the size. With 8 bytes stored
// and room for 4, size becomes 8, nothing is copied and the result is ERROR_MORE_DATA; the type
// has been set by then.
LONG CopyData(const RegistryValue& value, LPDWORD type, LPBYTE data, LPDWORD size) {
    if (type) *type = value.type;
    DWORD needed = static_cast<DWORD>(value.data.size());
    if (!size) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    if (data && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (data && needed) memcpy(data, value.data.data(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

}  // namespace

LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
    LONG error;
    RegistryKey* node = LoadedKey(key, error);
    if (!node) return error;
    RegistryValue* value = node->FindValue(NameOf(valueName));
    if (!value) return ERROR_FILE_NOT_FOUND;
    return CopyData(*value, type, data, size);
}

LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size) {
    if (!data && size) return ERROR_INVALID_PARAMETER;
    LONG error;
    RegistryKey* node = LoadedKey(key, error);
    if (!node) return error;
    std::u16string name = NameOf(valueName);
    // Checked before the value is added, since a name the file cannot hold would come back changed
    // or not at all.
    if (!wince::IsStorableName(name)) return ERROR_INVALID_PARAMETER;
    RegistryValue* value = node->FindValue(name);
    if (!value) {
        node->values.push_back(RegistryValue{name, 0, {}});
        // The pointer is taken after push_back, which may move the values.
        value = &node->values.back();
    } else if (value->type == type && value->data.size() == size &&
               std::equal(data, data + size, value->data.begin())) {
        return ERROR_SUCCESS;  // already so: the file is not written again
    }
    value->type = type;
    value->data.assign(data, data + size);
    return Save();
}

// Returns the value at a position in the list. Deleting a value moves the later ones down by one,
// so a caller that deletes while it counts upwards skips values.
LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD, LPDWORD type, LPBYTE data,
                   LPDWORD dataSize) {
    if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
    LONG error;
    RegistryKey* node = LoadedKey(key, error);
    if (!node) return error;
    if (index >= node->values.size()) return ERROR_NO_MORE_ITEMS;
    const RegistryValue& value = node->values[index];
    // The size going in counts the terminator, the size coming out on success does not. For a name
    // of 4 characters a size of 4 is refused and set to 5; a size of 5 succeeds and is set to 4.
    if (*nameSize <= value.name.size()) {
        *nameSize = static_cast<DWORD>(value.name.size() + 1);
        return ERROR_MORE_DATA;
    }
    memcpy(name, value.name.c_str(), (value.name.size() + 1) * sizeof(WCHAR));
    *nameSize = static_cast<DWORD>(value.name.size());
    return CopyData(value, type, data, dataSize);
}

LONG RegCloseKey(HKEY key) {
    // Roots are not in the handle table, so closing one does nothing and succeeds.
    if (RootIndex(key) >= 0) return ERROR_SUCCESS;
    return State().keys.Take(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

// Switches to another file, or back to the default for null or an empty path. Open handles stay
// usable, as they hold paths that are looked up in the newly read tree.
void QwkSetRegistryFile(const char* hostPath) {
    RegistryState& state = State();
    state.overridePath = hostPath ? hostPath : "";
    state.loaded = false;
}
