// Passwords of a document file: the password state's operations, the
// password record of the native file and the byte cipher of that record and
// of protected paragraph texts.
#pragma once
#include <cstdint>

#include "docfile/byte_cipher.h"
#include "document/model/password_state.h"
#include "resources/resource_ids.h"

struct Document;
struct FileStream;
struct NativeFileState;

constexpr int kPasswordRecordSize = 44;
constexpr int kCheckAskWritePassword = 0x10;
constexpr int kPromptOpening = 0;
constexpr int kPromptSaving = 1;
constexpr int kFileWriteProtected = kTextFileProtected;  // what IsFileProtected gives: the refusal's text

// No passwords, full access (InitPasswordRecord, with the state).
void ClearPasswordState(PasswordState* state);
// NULL leaves a password as it is; at most 15 characters are taken.
void SetPasswordState(PasswordState* state, const char* readPassword, const char* writePassword);
int IsAccessGranted(const PasswordState* state);
// Raises the access by a typed password (exact bytes, letter case counts);
// 1 when it grants access.
int GrantPasswordAccess(PasswordState* state, const char* typed);

// What asking for a password needs of the dialogs: the password entry of the
// dialog template, the typed text into out; 1 when the user confirmed. The
// dialogs register it at start-up; unregistered, nothing is typed (0).
struct PasswordEntryHooks {
    int (*runPasswordEntry)(int templateId, char* out, int size);
};
void SetPasswordEntryHooks(const PasswordEntryHooks& hooks);

// Asks for a password of the document; 1 when access was raised.
int PromptDocumentPassword(PasswordState* state, int mode);
// 1 with full access; with kCheckAskWritePassword the write password is asked first.
int CheckDocumentAccess(PasswordState* state, int flags);
// kFileWriteProtected when the file is a native document with a write
// password, or when it cannot be told (a native file whose record cannot be
// read); else 0. The caller shows the refusal.
int IsFileProtected(const char* path);

// Chunk 38. The prompt is asked when access must be decided by a password.
typedef int (*PasswordPrompt)(PasswordState* state, int mode);
int ReadPasswordRecord(NativeFileState* file, Document* document, uint16_t aux, int copy, FileStream* stream);
int ReadPasswordRecordWith(NativeFileState* file, Document* document, uint16_t aux, int copy, FileStream* stream,
                           PasswordPrompt prompt);
int32_t WritePasswordRecord(NativeFileState* file, Document* document, FileStream* stream);
// A save stores the passwords (and enciphers the text) exactly when the
// document has one, outside the older file version. The cipher word is made
// to say so before the text is written: a record marked protected over plain
// text, or enciphered text under an unprotected record, would not read back.
bool SaveProtectsText(NativeFileState* file, const Document* document);
void MatchTextCipherToPasswords(NativeFileState* file, Document* document);
