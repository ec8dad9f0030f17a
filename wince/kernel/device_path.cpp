/*
 * Translates device paths into host paths and supplies the host folders behind them. MapDevicePath
 * splits a path, replaces a leading named folder with an override or its default, and matches the
 * other components against the disk without regard to case. The defaults come from the program's
 * location, the XDG variables and the home folder; folders for settings and temporary files must
 * pass EnsurePrivateFolder first. An empty string stands for a folder that cannot be had, and
 * callers test for it. The remaining functions replace and flush host files and turn errno values
 * into device errors.
 */
#include "wince/kernel/device_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "wince/api/error.h"
#include "wince/api/file.h"
#include "wince/kernel/utf8.h"

namespace wince {

namespace {

const char16_t kWindows[] = u"Windows";
const char16_t kTemp[] = u"Temp";
const char16_t kMyDocuments[] = u"My Documents";
const char16_t kApplicationData[] = u"Application Data";
// Ends with a null pointer, which stops the loops over it. MapDevicePath compares these pointers
// by identity, so the list must hold the arrays above and not copies.
const char16_t* const kNamedFolders[] = {kWindows, kTemp, kMyDocuments, kApplicationData, nullptr};

// Keys are folded names, so a lookup must fold its name first.
std::map<std::u16string, std::string>& FolderOverrides() {
    static std::map<std::u16string, std::string> overrides;
    return overrides;
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes sure a private folder is what it claims: ours, a real folder, closed to
// others (made so when repair is set). Missing folders above it are made
// private too.
bool EnsurePrivateFolder(const std::string& path, bool repair = true) {
    if (path.empty() || path[0] != '/') return false;
    // Asked on every path into the folder: one look when it is already as it must be.
    struct stat st;
    // lstat does not follow a symbolic link, so a link to a folder does not pass. The mask 0077
    // covers the permissions of group and others.
    if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 0077) == 0)
        return true;
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        // Folders that already exist on the way are left as they are; the mode applies to new
        // ones.
        if (mkdir(path.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    // Looked at again because EEXIST also covers a plain file, a link or another user's folder.
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) return false;
    // Without repair, a folder open to others is refused instead of being closed.
    if ((st.st_mode & 0077) != 0 && (!repair || chmod(path.c_str(), 0700) != 0)) return false;
    return true;
}

std::string HomeFolder() {
    const char* home = getenv("HOME");
    return home && *home == '/' ? std::string(home) : std::string();
}

// A folder named by an XDG base directory variable, else its default under the home folder.
std::string BaseFolder(const char* variable, const char* homeDefault) {
    const char* value = getenv(variable);
    // A relative value is ignored and the default is used.
    if (value && *value == '/') return value;
    std::string home = HomeFolder();
    return home.empty() ? home : home + "/" + homeDefault;
}

// The documents folder of the user's folder list (user-dirs.dirs, lines like
// XDG_DOCUMENTS_DIR="$HOME/Texte"); empty when it names none.
std::string ListedDocumentsFolder() {
    std::string config = BaseFolder("XDG_CONFIG_HOME", ".config");
    FILE* list = config.empty() ? nullptr : fopen((config + "/user-dirs.dirs").c_str(), "re");
    if (!list) return std::string();
    std::string found;
    char line[PATH_MAX + 64];
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    while (fgets(line, sizeof line, list)) {
        std::string text(line);
        // The key must start the line, so commented-out entries do not match.
        if (text.compare(0, key.size(), key) != 0) continue;
        size_t end = text.find('"', key.size());
        if (end == std::string::npos) continue;
        std::string value = text.substr(key.size(), end - key.size());
        // Only a leading $HOME is expanded: with a home of /home/user, $HOME/Texte becomes
        // /home/user/Texte.
        if (value.compare(0, 5, "$HOME") == 0) value = HomeFolder() + value.substr(5);
        // There is no break here, so the last usable line wins.
        if (!value.empty() && value[0] == '/') found = value;
    }
    fclose(list);
    return found;
}

// Tries the listed folder, then Documents under the home folder, then the home folder itself. The
// first two must exist; nothing is created.
std::string DocumentsFolder() {
    std::string listed = ListedDocumentsFolder();
    if (!listed.empty() && IsDirectory(listed)) return listed;
    std::string home = HomeFolder();
    if (home.empty()) return home;
    std::string documents = home + "/Documents";
    return IsDirectory(documents) ? documents : home;
}

// This user's own folder of the program's settings, made private on first use.
std::string ConfigurationFolder() {
    std::string config = BaseFolder("XDG_CONFIG_HOME", ".config");
    if (config.empty()) return config;
    std::string folder = config + "/quillwerk";
    return EnsurePrivateFolder(folder) ? folder : std::string();
}

// Expects a key that is already folded; an unknown key gives an empty string.
std::string DefaultHostFolder(const std::u16string& key) {
    if (key == FoldedName(kWindows)) return ProgramHostFolder();
    if (key == FoldedName(kTemp)) return PrivateTempFolder();
    if (key == FoldedName(kMyDocuments)) return DocumentsFolder();
    if (key == FoldedName(kApplicationData)) return ConfigurationFolder();
    return std::string();
}

// The named folder of the first component, or nullptr when it is an ordinary one.
const char16_t* NamedFolderOf(const std::u16string& component) {
    for (const char16_t* const* name = kNamedFolders; *name; ++name) {
        // Returns the table's own pointer, on which the identity tests in MapDevicePath rely.
        if (EqualNoCase(component, *name)) return *name;
    }
    return nullptr;
}

// Resolves dots by text alone, before any folder is mapped: \a\.\b\..\c gives a and c. A ".." with
// nothing before it is dropped, so it cannot climb above the device's root. Repeated separators
// leave no empty parts.
std::vector<std::u16string> SplitComponents(const WCHAR* path) {
    std::vector<std::u16string> parts;
    std::u16string current;
    auto finish = [&] {
        if (current.empty() || current == u".") {
        } else if (current == u"..") {
            if (!parts.empty()) parts.pop_back();
        } else {
            parts.push_back(current);
        }
        current.clear();
    };
    for (const WCHAR* p = path; *p; ++p) {
        if (*p == u'\\' || *p == u'/') {
            finish();
        } else {
            current += *p;
        }
    }
    // The last component has no separator after it and must be closed off here.
    finish();
    return parts;
}

// The entry of folder whose name equals name without regard to case.
bool FindEntryNoCase(const std::string& folder, const std::string& name, std::string& found) {
    // An empty folder stands for the root, matching the host prefix in MapDevicePath. If several
    // names differ only in case, the first one the system lists is taken.
    DIR* dir = opendir(folder.empty() ? "/" : folder.c_str());
    if (!dir) return false;
    bool hit = false;
    std::u16string wanted = Utf8ToUtf16(name);
    while (dirent* entry = readdir(dir)) {
        if (EqualNoCase(Utf8ToUtf16(entry->d_name), wanted)) {
            found = entry->d_name;
            hit = true;
            break;
        }
    }
    closedir(dir);
    return hit;
}

bool Exists(const std::string& path) {
    struct stat st;
    // Looks at the entry itself, so a symbolic link counts as existing even when its target is
    // gone.
    return lstat(path.c_str(), &st) == 0;
}

}  // namespace

const char16_t* const* NamedDeviceFolders() { return kNamedFolders; }

std::string ProgramHostPath() {
    char buffer[PATH_MAX];
    // readlink writes no terminator, so the string is built from the returned length.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return std::string();
    return std::string(buffer, static_cast<size_t>(length));
}

std::string ProgramHostFolder() {
    std::string path = ProgramHostPath();
    size_t slash = path.rfind('/');
    // /opt/app/run gives /opt/app; a program directly in the root, or an unknown path, gives "/".
    return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string PrivateTempFolder() {
    // The user's own temporary folder; else, or when a folder of that name is
    // not ours, one in the user's cache folder, which no one else can make first.
    const char* base = getenv("TMPDIR");
    if (base && *base == '/') {
        std::string folder = base;
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        // The user id keeps users who share one temporary folder apart.
        folder += "/quillwerk-" + std::to_string(getuid());
        if (EnsurePrivateFolder(folder)) return folder;
    }
    std::string cache = BaseFolder("XDG_CACHE_HOME", ".cache");
    if (cache.empty()) return cache;
    std::string folder = cache + "/quillwerk/temp";
    return EnsurePrivateFolder(folder) ? folder : std::string();
}

std::string RuntimeFolder() {
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime && IsDirectory(runtime)) {
        // Others may have left sockets in a folder that was open to them.
        std::string folder = std::string(runtime) + "/quillwerk";
        if (EnsurePrivateFolder(folder, false)) return folder;
    }
    return PrivateTempFolder();
}

// Fills in a host path even when the file is missing, so that callers can create it. parentFound
// tells whether the folders above the last component were found, and exists whether the last one
// was.
HostPath MapDevicePath(LPCWSTR devicePath) {
    HostPath result;
    if (!devicePath || !*devicePath) return result;
    std::vector<std::u16string> parts = SplitComponents(devicePath);
    std::string host;
    size_t first = 0;
    if (!parts.empty()) {
        if (const char16_t* named = NamedFolderOf(parts[0])) {
            std::u16string key = FoldedName(named);
            // An override wins over the default, and the default function, which may create
            // folders, is then not called.
            auto over = FolderOverrides().find(key);
            host = over != FolderOverrides().end() ? over->second : DefaultHostFolder(key);
            if (host.empty()) return result;
            while (host.size() > 1 && host.back() == '/') host.pop_back();
            // The root becomes an empty prefix, because each component below adds its own slash.
            if (host == "/") host.clear();
            // The name takes the table's spelling, whatever case the caller used.
            parts[0] = named;
            first = 1;
            // Compares addresses, not text. The mark depends on the device folder's name, so it
            // also holds when an override points elsewhere.
            result.inPrivateFolder = named == kTemp || named == kApplicationData;
        }
    }
    result.valid = true;
    result.parentFound = true;
    // Reached for paths made up of separators and dots only, such as a single backslash.
    if (parts.empty()) {
        result.path = "/";
        result.isRoot = result.exists = true;
        return result;
    }
    bool found = false;  // whether the last component is there
    for (size_t i = first; i < parts.size(); ++i) {
        std::string component = Utf16ToUtf8(parts[i].c_str());
        std::string candidate = host + "/" + component;
        // Once a folder above is missing, the disk is no longer asked and the remaining components
        // are appended as given.
        found = result.parentFound && Exists(candidate);
        if (result.parentFound && !found) {
            std::string actual;
            // The exact spelling was tried first, so names that differ only in case stay
            // reachable. The folder is searched only after that: NOTE.txt then finds note.txt, and
            // both path and name take the spelling on disk.
            if (FindEntryNoCase(host, component, actual)) {
                candidate = host + "/" + actual;
                parts[i] = Utf8ToUtf16(actual);
                found = true;
            } else if (i + 1 < parts.size()) {
                // A missing last component leaves parentFound true, which tells "not there yet"
                // apart from "no such folder".
                result.parentFound = false;
            }
        }
        host = candidate;
    }
    result.path = host.empty() ? "/" : host;
    result.name = parts.back();
    // When the path is just a named folder, the loop never ran and found says nothing, so the
    // folder itself is looked up.
    result.exists = result.parentFound && (first == parts.size() ? Exists(result.path) : found);
    return result;
}

std::u16string HostToDevicePath(const std::string& hostPath) {
    std::u16string device = Utf8ToUtf16(hostPath);
    for (char16_t& c : device) {
        if (c == u'/') c = u'\\';
    }
    return device;
}

bool FlushHostFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // Some file systems cannot flush a folder; only a failed write is an error.
    bool ok = fsync(fd) == 0 || (errno != EIO && errno != ENOSPC && errno != EDQUOT);
    close(fd);
    return ok;
}

// False does not mean that the old file is still there: the rename may have worked and only the
// flush of the folder failed.
bool ReplaceHostFile(const std::string& from, const std::string& to) {
    if (rename(from.c_str(), to.c_str()) != 0) return false;
    const size_t slash = to.rfind('/');
    // The folder is flushed because the rename changes its entries, not the file's data. A target
    // directly in the root needs "/" itself.
    return FlushHostFolder(slash == 0 || slash == std::string::npos ? std::string("/") : to.substr(0, slash));
}

// Errors without a case of their own are reported as access denied.
void SetLastErrorFromErrno(int error) {
    switch (error) {
        case ENOENT:
            SetLastError(ERROR_FILE_NOT_FOUND);
            break;
        case ENOTDIR:
            SetLastError(ERROR_PATH_NOT_FOUND);
            break;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            SetLastError(ERROR_ACCESS_DENIED);
            break;
        case EEXIST:
            SetLastError(ERROR_ALREADY_EXISTS);
            break;
        case ENOTEMPTY:
            SetLastError(ERROR_DIR_NOT_EMPTY);
            break;
        case ENOSPC:
        case EDQUOT:
            SetLastError(ERROR_DISK_FULL);
            break;
        case EMFILE:
        case ENFILE:
            SetLastError(ERROR_TOO_MANY_OPEN_FILES);
            break;
        case ENAMETOOLONG:
            SetLastError(ERROR_INVALID_NAME);
            break;
        case ENOMEM:
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            break;
        case EIO:
            SetLastError(ERROR_WRITE_FAULT);
            break;
        default:
            SetLastError(ERROR_ACCESS_DENIED);
            break;
    }
}

}  // namespace wince

// Leading separators are dropped and the rest is folded, so \Temp and temp name the same override.
// A null host folder removes the override and brings the default back. An empty one is stored, and
// MapDevicePath then gives up on that folder early.
void QwkSetDeviceFolder(LPCWSTR deviceFolder, const char* hostFolder) {
    if (!deviceFolder) return;
    std::u16string name(deviceFolder);
    while (!name.empty() && (name.front() == u'\\' || name.front() == u'/')) name.erase(0, 1);
    std::u16string key = wince::FoldedName(name);
    if (hostFolder) {
        wince::FolderOverrides()[key] = hostFolder;
    } else {
        wince::FolderOverrides().erase(key);
    }
}

int QwkHostPathOf(LPCWSTR devicePath, LPWSTR out, int size) {
    wince::HostPath host = wince::MapDevicePath(devicePath);
    std::u16string shown = host.valid ? wince::HostToDevicePath(host.path) : std::u16string();
    // The terminator needs room too: a size of 5 takes at most 4 units. On failure the buffer is
    // left untouched.
    if (shown.empty() || !out || size <= 0 || shown.size() >= static_cast<size_t>(size)) return 0;
    shown.copy(out, shown.size());
    // copy writes no terminator, so it is added here; the returned length leaves it out.
    out[shown.size()] = 0;
    return static_cast<int>(shown.size());
}
