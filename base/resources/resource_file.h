// The resource file: every text, list, dialog template, field table, menu and
// strip definition of the program, fetched by number from the language
// variant's file in the program folder.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct FileStream;

// Resource types the program reads.
enum ResourceType : int {
    kResFieldTable = 1,
    kResBlock = 6,
    kResDialog = 7,
    kResMenu = 8,
    kResText = 11,
    kResStrip = 13,
};

// What opening a resource file asks of the layers above: the keys that open
// the menus follow the file's language variant. The program registers it at
// start-up; unregistered, the keys stay as they are.
struct ResourceFileHooks {
    void (*applyShortcutVariant)(int variant);
};
void SetResourceFileHooks(const ResourceFileHooks& hooks);

// Selects variant 0 (.dwr), 1 (.nwr) or 2 (.uwr) and checks its magic and
// version text (text versionId must read expectedVersion). 1 or 0.
int OpenResourceFile(const char* programFolder, const char* baseName, int variant, const char* expectedVersion,
                     uint32_t versionId);
// Tries the three variants from ResourceLanguageVariant on; records the one
// that opens. 1 or 0.
int OpenAnyResourceFile(const char* programFolder, const char* baseName, const char* expectedVersion,
                        uint32_t versionId);
// The variant of the resource file in use: 0, 1 or 2 (2 = English interface).
// The shell sets the preferred one before the file is opened.
int32_t ResourceLanguageVariant();
void SetResourceLanguageVariant(int32_t variant);
// OpenResourceFile, else OpenAnyResourceFile; 1 only when the asked variant
// opened, else 0 and the caller tells the user (kTextLanguageFilesMissing).
int ReopenResourceFile(const char* programFolder, const char* baseName, int variant, const char* expectedVersion,
                       uint32_t versionId);
// Forgets the loaded index, closes the file and empties the text cache.
void FlushResourceCaches();

// The resource file's stream ("rb"), or NULL; it stays open between readers
// until another file is opened or the caches are flushed. The readers of
// templates, field tables, menus and strips position it with SeekResource
// and give it back with CloseResourceStream.
FileStream* OpenResourceStream();
void CloseResourceStream(FileStream* stream);
// Positions the stream at the data of resource number of type; 1 or 0.
int SeekResource(HINSTANCE module, FileStream* stream, uint32_t number, int type);

// The main part (alternative 0) or alternative part of text number, cut to
// size - 1 bytes and terminated; returns the part's full length, 0 when the
// text is missing (the buffer then holds an empty text).
int32_t LoadResStringEx(HINSTANCE module, uint32_t number, char* buffer, uint32_t size, int alternative);
int32_t LoadResString(HINSTANCE module, uint32_t number, char* buffer, uint32_t size);

// A text list or data block: one MemAlloc block of N item pointers (char*)
// followed by the data area, or NULL. N goes to outCount. Free with MemFree.
void* LoadResBlock(HINSTANCE module, uint32_t number, int32_t* outCount);
