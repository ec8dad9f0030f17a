/*
 * Stores a document's read and write passwords in a fixed-size record of the native file and
 * decides how much access a typed password gives. PasswordState carries both passwords and the
 * access bits between the steps. On opening, the record is deciphered into that state, the user is
 * prompted where a password matters, and the load fails if no access bit results. Before a save,
 * CheckDocumentAccess insists on full access; the record is then built again from the state.
 * IsFileProtected works from a path alone, without a Document, and shares ReadRecordBytes with the
 * loader so that both decipher alike.
 */
#include "docfile/password.h"

#include <cstring>

#include "base/files/file_search.h"
#include "base/files/file_stream.h"
#include "base/resources/message_reports.h"
#include "docfile/file_io.h"
#include "docfile/native_format.h"
#include "docfile/record_bytes.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "resources/resource_ids.h"
#include "wince/api/time.h"
#include "wince/api/user.h"

namespace {

// The fields are the mode word, a 4-byte salt, the read password, the salt again in altered form,
// and the write password. The offsets must match the order in WritePasswordRecord: 6 + 16 password
// bytes + 4 = 26.
constexpr int kRecordModeOffset = 0;
constexpr int kRecordSaltOffset = 2;
constexpr int kRecordReadOffset = 6;
constexpr int kRecordWriteOffset = 26;
constexpr uint16_t kModePlain = 0;
constexpr uint16_t kModeEnciphered = 1;

// While runPasswordEntry is unset, PromptDocumentPassword returns 0 and grants nothing.
PasswordEntryHooks passwordEntryHooks;

// Clears the target first, so source must not point into it. Longer text is cut to kPasswordSize -
// 1 characters, which keeps the final zero.
void CopyPassword(char* target, const char* source) {
    std::memset(target, 0, kPasswordSize);
    std::strncpy(target, source, kPasswordSize - 1);
}

// Keeps the access bits already granted but derives the two "set" bits afresh, so clearing a
// password also drops its bit.
uint16_t Flags(const PasswordState* state) {
    uint16_t flags = state->accessFlags & (kPasswordReadOnlyAccess | kPasswordFullAccess);
    if (state->readPassword[0]) flags |= kPasswordReadSet;
    if (state->writePassword[0]) flags |= kPasswordWriteSet;
    return flags;
}

// Also true when the document has no view at all; the loader then skips its opening messages.
bool HasWindowlessFirstView(const Document* document) { return !document->firstView || !document->firstView->window; }

// Reads the record and deciphers it; 0 on a short read or an unknown mode.
int ReadRecordBytes(FileStream* stream, uint8_t* record) {
    if (!ReadFileBytes(stream, record, kPasswordRecordSize)) return 0;
    uint8_t mode = record[kRecordModeOffset];
    if (mode == kModeEnciphered) {
        uint16_t key = kCipherStartKey;
        // The mode word is stored in clear, so deciphering starts at the salt, with the same start
        // key and range as WritePasswordRecord.
        DecipherBytes(record + kRecordSaltOffset, kPasswordRecordSize - kRecordSaltOffset, &key);
    } else if (mode != kModePlain) {
        return 0;
    }
    return 1;
}

void TakeRecordPassword(char* target, const uint8_t* field) {
    std::memcpy(target, field, kPasswordSize);
    target[kPasswordSize - 1] = 0;
}

}  // namespace

void ClearPasswordState(PasswordState* state) { InitPasswordRecord(state); }

// A null password leaves the stored one as it is, while an empty string removes it.
void SetPasswordState(PasswordState* state, const char* readPassword, const char* writePassword) {
    if (readPassword) CopyPassword(state->readPassword, readPassword);
    if (writePassword) CopyPassword(state->writePassword, writePassword);
    state->accessFlags = Flags(state);
}

int IsAccessGranted(const PasswordState* state) {
    return state->accessFlags & (kPasswordReadOnlyAccess | kPasswordFullAccess);
}

// Adds access bits and takes none away, so a wrong entry leaves earlier access standing. With read
// password "a" and write password "b", typing "a" gives read-only access and "b" full access;
// without a write password, "a" gives full access.
int GrantPasswordAccess(PasswordState* state, const char* typed) {
    if (state->writePassword[0]) {
        if (std::strcmp(typed, state->writePassword) == 0) {
            state->accessFlags |= kPasswordFullAccess;
            return 1;
        }
        // With only a write password set, reading is open to everyone, so whatever was typed gives
        // at least read-only access.
        if (!state->readPassword[0] || std::strcmp(typed, state->readPassword) == 0) {
            state->accessFlags |= kPasswordReadOnlyAccess;
            return 1;
        }
        return 0;
    }
    if (std::strcmp(typed, state->readPassword) == 0) {
        state->accessFlags |= kPasswordFullAccess;
        return 1;
    }
    return 0;
}

void SetPasswordEntryHooks(const PasswordEntryHooks& hooks) { passwordEntryHooks = hooks; }

int PromptDocumentPassword(PasswordState* state, int mode) {
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    char typed[kPasswordTextSize] = {};
    int dialog = mode == kPromptSaving ? kDialogPasswordSaving : kDialogPasswordOpening;
    if (!passwordEntryHooks.runPasswordEntry || !passwordEntryHooks.runPasswordEntry(dialog, typed, sizeof typed))
        return 0;
    int granted = GrantPasswordAccess(state, typed);
    // The typed text is a secret: it does not outlive the decision.
    std::memset(typed, 0, sizeof typed);
    return granted;
}

int CheckDocumentAccess(PasswordState* state, int flags) {
    if (state->accessFlags & kPasswordFullAccess) return 1;
    if (!(flags & kCheckAskWritePassword)) return 0;
    // The result is ignored because it is also 1 for read-only access, which is not enough to
    // save; the full access bit decides. Cancelling the entry therefore ends in the same message
    // as a wrong password.
    PromptDocumentPassword(state, kPromptSaving);
    if (state->accessFlags & kPasswordFullAccess) return 1;
    ReportMessage(nullptr, kTextSavePasswordWrong, kTextCheckCaption, MB_OK | MB_ICONSTOP);
    return 0;
}

// Reports whether writing needs a password: a file with only a read password gives 0, as does a
// missing file or one whose frame ReadReadableFrame rejects.
int IsFileProtected(const char* path) {
    if (!FileExists(path)) return 0;
    FileStream* stream = OpenStream(path, "rb");
    // A file that is there but cannot be read cannot be shown to be unprotected.
    int result = stream ? 0 : kFileWriteProtected;
    if (stream) {
        DocumentFileHeader header;
        ChunkDirectoryHead head;
        if (ReadReadableFrame(stream, &header, &head)) {
            result = kFileWriteProtected;  // until its record shows otherwise
            for (int i = 0; i < head.count; ++i) {
                ChunkEntry entry;
                // Entries are read one after another from the stream. The seek to the record below
                // loses that position, which is harmless because the loop ends there.
                if (!ReadChunkEntries(stream, &entry, 1)) break;
                // A whole directory without a password record has no passwords.
                if (entry.type != kChunkPassword) {
                    if (i == head.count - 1) result = 0;
                    continue;
                }
                uint8_t record[kPasswordRecordSize];
                // If the seek or the read fails, the result stays kFileWriteProtected.
                if (FileSeek(stream, static_cast<int32_t>(entry.offset), 0) == 0 && ReadRecordBytes(stream, record))
                    result = record[kRecordWriteOffset] ? kFileWriteProtected : 0;
                std::memset(record, 0, sizeof record);
                break;
            }
            if (result && head.count == 0) result = 0;
        }
        FileClose(stream);
    }
    return result;
}

int ReadPasswordRecord(NativeFileState* file, Document* document, uint16_t aux, int copy, FileStream* stream) {
    return ReadPasswordRecordWith(file, document, aux, copy, stream, PromptDocumentPassword);
}

int ReadPasswordRecordWith(NativeFileState* file, Document* document, uint16_t, int copy, FileStream* stream,
                           PasswordPrompt prompt) {
    uint8_t record[kPasswordRecordSize];
    if (!ReadRecordBytes(stream, record)) return 0;
    PasswordState* state = &document->password;
    // Taken from the mode word, which is still intact because deciphering leaves it alone.
    document->fileSettings.cipherWord = GetU16LE(record) != 0 ? kCipherProtected : 0;
    char readPassword[kPasswordSize], writePassword[kPasswordSize];
    TakeRecordPassword(readPassword, record + kRecordReadOffset);
    TakeRecordPassword(writePassword, record + kRecordWriteOffset);
    std::memset(record, 0, sizeof record);
    // Must come before SetPasswordState, which preserves access bits and would carry over those of
    // an earlier load.
    state->accessFlags = 0;
    SetPasswordState(state, readPassword, writePassword);
    // Without passwords there is nothing to decide.
    if (!state->readPassword[0] && !state->writePassword[0]) state->accessFlags |= kPasswordFullAccess;
    std::memset(readPassword, 0, sizeof readPassword);
    std::memset(writePassword, 0, sizeof writePassword);

    bool writeCounts = state->writePassword[0] != 0;
    // A copy with only a write password opens without a prompt, as reading needs none.
    if (copy && writeCounts && !state->readPassword[0]) {
        state->accessFlags |= kPasswordFullAccess;
        writeCounts = false;
    }
    bool asked = false;
    if (state->readPassword[0] || writeCounts) {
        // Without a window, a document that has only a write password opens read-only unasked; a
        // read password still has to be entered.
        if (HasWindowlessFirstView(document) && !state->readPassword[0]) {
            state->accessFlags |= kPasswordReadOnlyAccess;
        } else {
            asked = true;
            // Success is judged by the access bits below, so a prompt must record its grant in the
            // state; its return value is not used.
            prompt(state, kPromptOpening);
        }
    }
    if (!IsAccessGranted(state)) {
        ReportMessage(nullptr, kTextPasswordRefused, kTextPasswordCaption, MB_OK | MB_ICONSTOP);
        file->messageShown = 1;
        return 0;
    }
    // Any access that was granted is enough for a copy to count as fully accessible.
    if (copy) state->accessFlags |= kPasswordFullAccess;
    if (HasWindowlessFirstView(document)) return 1;
    if ((state->accessFlags & kPasswordFullAccess) && asked) {
        ReportMessage(nullptr, kTextOpenedFullAccess, kTextPasswordCaption, MB_OK | MB_ICONINFORMATION);
    } else if (!(state->accessFlags & kPasswordFullAccess) && !copy) {
        ReportMessage(nullptr, kTextOpenedReadOnly, kTextPasswordCaption, MB_OK | MB_ICONINFORMATION);
    }
    // PromptDocumentPassword switched to the arrow, so the wait cursor is set again for the rest
    // of the load.
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    return 1;
}

bool SaveProtectsText(NativeFileState* file, const Document* document) {
    const PasswordState& state = document->password;
    return !file->compatibilityMode && (state.readPassword[0] || state.writePassword[0]);
}

void MatchTextCipherToPasswords(NativeFileState* file, Document* document) {
    // In compatibility mode the cipher word keeps its present value.
    if (file->compatibilityMode) return;
    document->fileSettings.cipherWord = SaveProtectsText(file, document) ? kCipherProtected : 0;
}

// Without passwords, or in compatibility mode, the record goes out as zeros at full size; the
// loader reads that as plain mode with no passwords and grants full access. Returns the bytes
// written, or 0 on failure.
int32_t WritePasswordRecord(NativeFileState* file, Document* document, FileStream* stream) {
    uint8_t record[kPasswordRecordSize] = {};
    const PasswordState& state = document->password;
    if (SaveProtectsText(file, document)) {
        RecordWriter out(record, sizeof record);
        uint32_t salt = GetTickCount();
        uint32_t swapped = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t byte = static_cast<uint8_t>(salt >> (8 * i));
            // Swaps the two halves of each salt byte and keeps the byte order: 0x12345678 becomes
            // 0x21436587.
            swapped |= static_cast<uint32_t>(static_cast<uint8_t>((byte << 4) | (byte >> 4))) << (8 * i);
        }
        out.U16(kModeEnciphered);
        out.U32(salt);
        out.Bytes(state.readPassword, kPasswordSize);
        out.U32(swapped);
        out.Bytes(state.writePassword, kPasswordSize);
        record[kRecordReadOffset + kPasswordSize - 1] = 0;
        record[kRecordWriteOffset + kPasswordSize - 1] = 0;
        uint16_t key = kCipherStartKey;
        EncipherBytes(record + kRecordSaltOffset, kPasswordRecordSize - kRecordSaltOffset, &key);
    }
    int written = WriteFileBytes(file, stream, record, sizeof record);
    std::memset(record, 0, sizeof record);
    return written ? kPasswordRecordSize : 0;
}
