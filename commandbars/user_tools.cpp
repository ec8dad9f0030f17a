// The user tools' records, their settings, icons and starting.
#include "commandbars/user_tools.h"

#include "base/files/file_status.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "base/system/processes.h"
#include "base/system/program_folders.h"
#include "base/system/program_window.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "dialogs/dialogs.h"
#include "platform/windows/icon_file.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"

namespace {

// The two defaults apply to the first tool alone; the others start undefined.
constexpr const char* kDefaultProgram = "\\WINDOWS\\CALC.EXE";
constexpr const char* kDefaultIconFile = "vlcalc.ico";
constexpr uint32_t kExclamationIcon = 48;
// The arguments of a tool, kept apart from its program path.
constexpr const char* kArgumentsKey = "Arguments";

// Owns the records. An entry is null before loading, after FreeUserTools, or when memory ran out,
// and a pointer from GetUserTool is good only until the next FreeUserTools.
UserTool* tools[kUserToolCount];

// A path that does not begin with a backslash lies in the program folder.
void MakeAbsolute(const char* path, char* out) {
    // A null or empty path stays empty instead of becoming the program folder, because an empty
    // program marks an undefined tool.
    out[0] = 0;
    if (!path || !*path) return;
    if (path[0] == '\\') {
        FormatText(out, kUserToolPathSize, "%s", path);
        return;
    }
    const char* folder = TheProgramFolders()->programFolder;
    int length = StrLen(folder);
    // Avoids a doubled backslash: folder "\Apps" with "calc.exe" gives "\Apps\calc.exe", and a
    // folder that already ends in a backslash gets none added.
    const char* separator = length > 0 && folder[length - 1] == '\\' ? "" : "\\";
    FormatText(out, kUserToolPathSize, "%s%s%s", folder, separator, path);
}

// Section names count from 1: tool 0 is kept under "UserButton1" and tool 15 under "UserButton16".
void SectionName(int tool, char* out, int size) { FormatText(out, size, "%s%d", "UserButton", tool + 1); }

// Both spellings must match, since the settings may hold the bare name while MakeUserTool has
// already made the record's path absolute.
bool IsDefaultIconFile(const char* iconFile) {
    char absolute[kUserToolPathSize];
    MakeAbsolute(kDefaultIconFile, absolute);
    return StrCmpNoCase(iconFile, kDefaultIconFile) == 0 || StrCmpNoCase(iconFile, absolute) == 0;
}

// A program the path names on the device's file system must be a file;
// names of the device's own programs (which have no file) are left to the
// device, which starts only the programs it knows.
bool NamesProgramFile(const char* path) {
    FileStat stat{};
    // A name the file system does not know passes here; only an existing entry that is a folder or
    // no plain file is turned down.
    if (StatFile(path, &stat) != 0) return true;
    return (stat.mode & kStatFile) != 0 && (stat.mode & kStatFolder) == 0;
}

}  // namespace

// The record is not entered in the table, and the caller owns it. Texts are copied through "%s",
// so a percent sign in them stays plain text.
UserTool* MakeUserTool(const char* program, const char* arguments, const char* caption, const char* iconFile) {
    auto* tool = static_cast<UserTool*>(MemAlloc(sizeof(UserTool)));
    if (!tool) return nullptr;
    MakeAbsolute(program, tool->program);
    FormatText(tool->arguments, kUserToolPathSize, "%s", arguments ? arguments : "");
    FormatText(tool->caption, kUserToolPathSize, "%s", caption ? caption : "");
    MakeAbsolute(iconFile, tool->iconFile);
    return tool;
}

// Does not free earlier records, so a reload must call FreeUserTools first.
int LoadUserTools(HINSTANCE) {
    for (int t = 0; t < kUserToolCount; t++) {
        char section[24], program[kUserToolPathSize], arguments[kUserToolPathSize], caption[kUserToolPathSize],
            icon[kUserToolPathSize];
        SectionName(t, section, sizeof section);
        ProfileGetString(section, ProfileTextNumber(kTextKeyUserToolProgram), t == 0 ? kDefaultProgram : "", program,
                         sizeof program);
        ProfileGetString(section, kArgumentsKey, "", arguments, sizeof arguments);
        if (program[0]) {
            char defaultCaption[kUserToolPathSize] = "";
            if (t == 0) LoadResString(nullptr, kTextDefaultUserTool, defaultCaption, sizeof defaultCaption);
            ProfileGetString(section, ProfileTextNumber(kTextKeyUserToolCaption), defaultCaption, caption,
                             sizeof caption);
            ProfileGetString(section, ProfileTextNumber(kTextKeyUserToolIcon), t == 0 ? kDefaultIconFile : "", icon,
                             sizeof icon);
        } else {
            // The texts for undefined tools must have consecutive numbers, one for each tool: tool
            // 4 uses kTextUndefinedUserTool1 + 4.
            LoadResString(nullptr, static_cast<uint32_t>(kTextUndefinedUserTool1 + t), caption, sizeof caption);
            icon[0] = 0;
        }
        // Undefined tools get a record too, which lets EditUserButton open them.
        tools[t] = MakeUserTool(program, arguments, caption, icon);
    }
    return 1;
}

int FreeUserTools() {
    for (UserTool*& tool : tools) {
        MemFree(tool);
        tool = nullptr;
    }
    return 1;
}

// The other functions rely on this range check: tool -1 or 16 gives null, just like an entry that
// is not loaded.
const UserTool* GetUserTool(int tool) { return tool >= 0 && tool < kUserToolCount ? tools[tool] : nullptr; }

// Writes the settings only; the loaded records change at the next LoadUserTools. The tool number
// is not checked, so it must be 0 to 15.
int SaveUserTool(int tool, const char* program, const char* arguments, const char* caption, const char* iconFile) {
    char section[24];
    SectionName(tool, section, sizeof section);
    ProfileSetString(section, ProfileTextNumber(kTextKeyUserToolProgram), program);
    ProfileSetString(section, kArgumentsKey, arguments);
    ProfileSetString(section, ProfileTextNumber(kTextKeyUserToolCaption), caption);
    ProfileSetString(section, ProfileTextNumber(kTextKeyUserToolIcon), iconFile);
    return 1;
}

// Turns a command number into a tool number: 31025 is tool 0 and 31027 is tool 2.
char* GetUserToolProgram(int command, char* buffer) {
    const UserTool* tool = GetUserTool(command - kFirstUserToolCommand);
    if (!tool || !buffer) return nullptr;
    FormatText(buffer, kUserToolPathSize, "%s", tool->program);
    return buffer;
}

HICON LoadToolIcon(HINSTANCE, const char* iconFile, int fallbackIcon) {
    HICON icon = nullptr;
    // The default file name is answered from the built-in icon without opening a file. An empty or
    // unreadable icon file falls through to fallbackIcon.
    if (iconFile && IsDefaultIconFile(iconFile))
        icon = LoadAppIcon(nullptr, kIconCalculator);
    else if (iconFile && *iconFile)
        icon = LoadIconFromFile(0, iconFile, 0);
    if (!icon) icon = LoadAppIcon(nullptr, fallbackIcon);
    return icon ? icon : reinterpret_cast<HICON>(1);
}

// Unlike LoadToolIcon it has no fallback, so the caller must be ready for null.
HICON LoadUserToolIcon(int tool) {
    const UserTool* record = GetUserTool(tool);
    if (!record || !record->iconFile[0]) return nullptr;
    if (IsDefaultIconFile(record->iconFile)) return LoadAppIcon(nullptr, kIconCalculator);
    return LoadIconFromFile(0, record->iconFile, 0);
}

int GetUserToolLabel(int tool, char* buffer, int size) {
    const UserTool* record = GetUserTool(tool);
    if (!record || !record->program[0] || size <= 0) return 0;
    FormatText(buffer, size, "%s", record->caption[0] ? record->caption : record->program);
    return 1;
}

// A name without a file passes NamesProgramFile, so for such programs ProgramInstalled decides.
int UserToolRunnable(int tool) {
    const UserTool* record = GetUserTool(tool);
    return record && record->program[0] && NamesProgramFile(record->program) && ProgramInstalled(record->program);
}

// An undefined tool returns 0 silently; the message appears only when a named program does not
// start.
int RunUserTool(int tool) {
    const UserTool* record = GetUserTool(tool);
    if (!record || !record->program[0]) return 0;
    // A path that names a folder never reaches StartProgram. Results below kProcessStarted count
    // as failures.
    if (NamesProgramFile(record->program) && StartProgram(record->program, record->arguments) >= kProcessStarted)
        return 1;
    ShowFormattedMessageBox(ProgramWindow(), kTextCannotStartProgram, kTextProgramName, kExclamationIcon,
                            record->program);
    return 0;
}
