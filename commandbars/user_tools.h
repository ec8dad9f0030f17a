// User tools: sixteen buttons that start programs the user names, with a
// caption and an icon file each, kept in the settings.
#pragma once
#include "wince/api/types.h"

constexpr int kUserToolCount = 16;
constexpr int kFirstUserToolCommand = 31025;
constexpr int kFirstUserToolIcon = 27000;
constexpr int kUserToolPathSize = 261;

// The program path and its arguments are kept apart: the path names the
// program alone, the arguments reach it as separate words, never through a
// command interpreter.
struct UserTool {
    char program[kUserToolPathSize];  // empty: the tool is not defined
    char arguments[kUserToolPathSize];
    char caption[kUserToolPathSize];
    char iconFile[kUserToolPathSize];  // empty: none
};

int LoadUserTools(HINSTANCE module);
int FreeUserTools();
const UserTool* GetUserTool(int tool);
// A new record with the program and icon paths made absolute; NULL when out of memory.
UserTool* MakeUserTool(const char* program, const char* arguments, const char* caption, const char* iconFile);
int SaveUserTool(int tool, const char* program, const char* arguments, const char* caption, const char* iconFile);
// The tool's program path into buffer (kUserToolPathSize bytes), or NULL.
char* GetUserToolProgram(int command, char* buffer);
// The icon of an icon file: the built-in calculator icon for the default
// file; the fallback program icon when the file gives none; 1 when nothing loads.
HICON LoadToolIcon(HINSTANCE module, const char* iconFile, int fallbackIcon);
// The strip icon of tool t, NULL when its icon file gives none.
HICON LoadUserToolIcon(int tool);
// The tool's caption, or its program when the caption is empty; 0 when the tool is not defined.
int GetUserToolLabel(int tool, char* buffer, int size);
// 1 when tool t is defined and its program is there to start; its command is grey otherwise.
int UserToolRunnable(int tool);
// Starts tool t: 1 when started; 0 when it is not defined, its path names
// no program file, or the program cannot start (a message says so).
int RunUserTool(int tool);
