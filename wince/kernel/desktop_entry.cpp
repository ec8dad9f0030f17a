// The program's document types on the host desktop: a desktop entry in
// <data>/applications and a MIME package in <data>/mime/packages. Values are
// escaped for their formats; the program's path is quoted in Exec, and the
// file reaches the program as the one argument %f.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "wince/api/desktop.h"
#include "wince/api/error.h"
#include "wince/kernel/device_path.h"
#include "wince/kernel/utf8.h"

namespace {

// An empty string means no override, in which case DataFolder turns to the environment.
std::string& DataFolderOverride() {
    static std::string folder;
    return folder;
}

// Relative paths in the environment are ignored, since they would depend on the current folder. An
// empty result means no folder is known, and Compose then fails.
std::string DataFolder() {
    if (!DataFolderOverride().empty()) return DataFolderOverride();
    const char* data = getenv("XDG_DATA_HOME");
    if (data && *data == '/') return data;
    const char* home = getenv("HOME");
    if (!home || *home != '/') return std::string();
    return std::string(home) + "/.local/share";
}

// The name becomes part of two file names and of the MIME type. Leaving out '/' keeps both files
// in their folders, and leaving out other punctuation avoids characters with a meaning in either
// format.
bool ValidClassName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
                  c == '_';
        if (!ok) return false;
    }
    return true;
}

// The extension comes without its dot and goes into a glob pattern, so wildcards such as '*' must
// not get through.
bool ValidExtension(const std::string& extension) {
    if (extension.empty() || extension.size() > 8) return false;
    for (char c : extension) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// Changes ASCII letters only, so the result does not depend on the locale.
std::string Lower(std::string text) {
    for (char& c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

// A desktop entry string value: no control characters, backslash escaped.
bool EntryString(const std::string& text, std::string& out) {
    out.clear();
    for (unsigned char c : text) {
        // A line break would end the value and start a new line of the entry. Reading bytes as
        // unsigned lets UTF-8 bytes from 0x80 up pass.
        if (c < 0x20 || c == 0x7F) return false;
        if (c == '\\')
            out += "\\\\";
        else
            out += static_cast<char>(c);
    }
    return true;
}

// The program's path as the first word of Exec: always quoted, the
// characters the Exec rules reserve inside quotes escaped, '%' doubled;
// then the string-level escaping of the backslashes.
bool ExecProgram(const std::string& path, std::string& out) {
    std::string quoted = "\"";
    for (unsigned char c : path) {
        if (c < 0x20 || c == 0x7F) return false;
        // The backslash added here is doubled by EntryString at the end. A '$' in the path
        // therefore ends up behind two backslashes, and a backslash in the path ends up as four.
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += static_cast<char>(c);
    }
    quoted += "\"";
    return EntryString(quoted, out);
}

// Escapes both kinds of quote as well, so the result fits attribute values and element text alike.
std::string XmlText(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The complete paths and contents of both files. Registering and checking build them through the
// same Compose, which makes a plain comparison possible.
struct Entries {
    std::string desktopPath, desktop, mimePath, mime;
};

// Builds everything in memory and writes nothing. The entries are filled only after the last
// check, so one bad extension rejects the whole request before a file is touched. A missing
// description counts as an empty one.
bool Compose(LPCWSTR className, LPCWSTR description, const LPCWSTR* extensions, int count, Entries& entries) {
    std::string name = className ? wince::Utf16ToUtf8(className) : std::string();
    std::string text = description ? wince::Utf16ToUtf8(description) : std::string();
    std::string folder = DataFolder();
    if (!ValidClassName(name) || folder.empty() || count <= 0 || extensions == nullptr) return false;
    std::string mimeType = "application/x-" + Lower(name);
    std::string program, shownName;
    if (!ExecProgram(wince::ProgramHostPath(), program) || !EntryString(text, shownName)) return false;
    std::string globs;
    for (int i = 0; i < count; ++i) {
        std::string extension = extensions[i] ? wince::Utf16ToUtf8(extensions[i]) : std::string();
        if (!ValidExtension(extension)) return false;
        globs += "    <glob pattern=\"*." + XmlText(Lower(extension)) + "\"/>\n";
    }
    // Class names that differ only in case share the same two files.
    entries.desktopPath = folder + "/applications/" + Lower(name) + ".desktop";
    entries.desktop = "[Desktop Entry]\nType=Application\nName=" + shownName + "\nExec=" + program +
                      " %f\nMimeType=" + mimeType + ";\nTerminal=false\nNoDisplay=false\n";
    entries.mimePath = folder + "/mime/packages/" + Lower(name) + ".xml";
    entries.mime =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" +
        XmlText(mimeType) + "\">\n    <comment>" + XmlText(text) + "</comment>\n" + globs +
        "  </mime-type>\n</mime-info>\n";
    return true;
}

bool MakeFolders(const std::string& path) {
    // Creates the folders above the file, not the last component: /a/b/c.xml makes /a and then
    // /a/b. The search starts at 1 to skip the leading slash, and folders already there are
    // accepted.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

// Writes a new file beside the old one and renames it over: whole or not at all.
bool WriteWhole(const std::string& path, const std::string& content) {
    if (!MakeFolders(path)) return false;
    // The temporary file must be in the target's folder, because a rename cannot cross file
    // systems.
    std::string temporary = path + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    while (ok && done < content.size()) {
        ssize_t n = write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write may take only part of the data, so the loop goes on from what is done. Zero
        // bytes written counts as failure, or the loop could run forever.
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    // mkstemp gives access to the owner alone, so the mode is widened for other readers. Flushing
    // comes before the rename so that the final name does not appear ahead of its data.
    ok = ok && fchmod(fd, 0644) == 0 && fsync(fd) == 0;
    // The close stands first in the expression so that it also runs after an earlier failure.
    ok = close(fd) == 0 && ok;
    if (ok && wince::ReplaceHostFile(temporary, path)) return true;
    unlink(temporary.c_str());  // already gone when only the folder could not be flushed
    return false;
}

bool ReadWhole(const std::string& path, std::string& out) {
    // Fails if the last component is a symbolic link.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    out.clear();
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
    close(fd);
    // Zero means the end was reached; a read error leaves -1, so a partly read file is not
    // reported as whole.
    return n == 0;
}

}  // namespace

BOOL QwkRegisterDocumentTypes(LPCWSTR className, LPCWSTR description, const LPCWSTR* extensions, int count) {
    Entries entries;
    if (!Compose(className, description, extensions, count, entries)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The MIME type is written before the entry that refers to it. If the second write fails, the
    // first file stays in place.
    if (!WriteWhole(entries.mimePath, entries.mime) || !WriteWhole(entries.desktopPath, entries.desktop)) {
        wince::SetLastErrorFromErrno(errno ? errno : EIO);
        return FALSE;
    }
    return TRUE;
}

// Compares byte for byte, so a moved program, a changed description or a different order of
// extensions counts as not registered.
BOOL QwkDocumentTypesRegistered(LPCWSTR className, LPCWSTR description, const LPCWSTR* extensions, int count) {
    Entries entries;
    if (!Compose(className, description, extensions, count, entries)) return FALSE;
    std::string desktop, mime;
    return ReadWhole(entries.desktopPath, desktop) && desktop == entries.desktop && ReadWhole(entries.mimePath, mime) &&
           mime == entries.mime;
}

// Null or an empty string brings back the folder taken from the environment.
void QwkSetDesktopDataFolder(const char* hostFolder) { DataFolderOverride() = hostFolder ? hostFolder : ""; }
