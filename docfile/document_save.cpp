/*
 * Saves a document in two layers. The outer one brings text still in the old file into memory,
 * writes header and chunks to a temporary file, commits and closes it, and only then closes the
 * document's own file, makes the backup and renames the temporary over the target. The inner one
 * leaves room for the directory, lets the table of writers append each chunk, and goes back to
 * fill the directory in. Writers mark the pool entries they refer to, so the order of chunks
 * matters and a failure has to take the marks back.
 */
#include "docfile/document_save.h"

#include <cstring>

#include "base/files/file_operations.h"
#include "base/files/file_search.h"
#include "base/files/file_stream.h"
#include "base/files/paths.h"
#include "base/resources/message_reports.h"
#include "base/settings/profile_store.h"
#include "base/text/strings.h"
#include "docfile/file_io.h"
#include "docfile/flow_blocks.h"
#include "docfile/format_chunks.h"
#include "docfile/native_format.h"
#include "docfile/object_records.h"
#include "docfile/password.h"
#include "docfile/section_chunks.h"
#include "docfile/settings_chunks.h"
#include "document/model/document.h"
#include "document/model/text_flow.h"
#include "editing/undo/undo_history.h"
#include "layout/formatter/font_cache.h"
#include "resources/resource_ids.h"

namespace {

constexpr char kDefaultBackupExtension[] = "bak";
constexpr uint16_t kSaveChanged = 0x1;

// The result goes into the chunk's directory entry as its aux word, so a writer's return value is
// data as well as a success sign.
typedef int32_t (*ChunkWriter)(NativeFileState* file, Document* document, FileStream* stream);

// The position table is asked for here (the 1), which is what lets a later load read the main text
// paragraph by paragraph on demand.
int32_t WriteMainTextChunk(NativeFileState* file, Document* document, FileStream* stream) {
    return WriteFlowBlock(file, document->mainFlow, stream, 1);
}

// Stands in for the data source record when there is no data source: the directory entry is still
// made, over no bytes at all.
int32_t WriteNothing(Document*, FileStream*) { return 0; }

struct ChunkWriterEntry {
    uint16_t type;
    ChunkWriter write;
    bool failsAtMinusOne;  // these writers report a write failure as -1, not 0
};

// File order: every table after the chunks that refer into it, so that the
// reference marking is complete when a table is written.
const ChunkWriterEntry kFileOrder[] = {
    {kChunkCodePage, WriteCodePageChunk, false},
    {kChunkPassword, WritePasswordRecord, false},
    {kChunkLastChange, WriteLastChangeChunk, false},
    {kChunkCharStyles, WriteCharStyleChunk, false},
    {kChunkParaStyles, WriteParaStyleChunk, false},
    {kChunkSections, WriteSectionTable, false},
    {kChunkPageLists, WritePageListChunk, false},
    {kChunkMainText, WriteMainTextChunk, false},
    {kChunkOptions, WriteOptionsChunk, false},
    {kChunkGrid, WriteGridChunk, false},
    {kChunkVersion, WriteVersionChunk, false},
    {kChunkHyperlinks, WriteHyperlinksChunk, false},
    {kChunkPrinterName, WritePrinterNameChunk, false},
    {kChunkIndexEntries, WriteIndexEntriesChunk, false},
    {kChunkNotes, WriteNotesChunk, true},
    {kChunkBookmarks, WriteBookmarksChunk, true},
    {kChunkOutline, WriteOutlineChunk, true},
    {kChunkContents, WriteContentsChunk, true},
    {kChunkReserved30, WriteReservedChunk, false},
    {kChunkFieldSeparator, WriteFieldSeparatorChunk, false},
    {kChunkUserColours, WriteUserColoursChunk, false},
    {kChunkDataSourceRecord, WriteDataSourceRecordChunk, false},  // or 35 without a data source
    {kChunkDataSource, WriteDataSourceChunk, true},
    {kChunkSummary, WriteSummaryChunk, false},
    {kChunkParaFormats, WriteParaFormatChunk, false},
    {kChunkNumberings, WriteNumberingChunk, false},
    {kChunkParaBaseFormats, WriteParaBaseChunk, true},
    {kChunkCharFormats, WriteCharFormatChunk, false},
    {kChunkFonts, WriteFontChunk, false},
    {kChunkTabSets, WriteTabSetChunk, false},
    {kChunkBorderSets, WriteBorderSetChunk, false},
    {kChunkCellBorders, WriteCellBordersChunk, false},
    {kChunkColumnLayouts, WriteColumnLayoutChunk, false},
    {kChunkTextPairs, WriteTextPairsChunk, false},
};

// Directory order; the data source chunks take the last places.
const uint16_t kDirectoryOrder[] = {
    kChunkCodePage,         kChunkFieldSeparator,
    kChunkReserved30,       kChunkUserColours,
    kChunkTextPairs,        kChunkVersion,
    kChunkHyperlinks,       kChunkBookmarks,
    kChunkOutline,          kChunkFonts,
    kChunkCharFormats,      kChunkParaFormats,
    kChunkCharStyles,       kChunkParaStyles,
    kChunkTabSets,          kChunkNumberings,
    kChunkBorderSets,       kChunkParaBaseFormats,
    kChunkIndexEntries,     kChunkNotes,
    kChunkColumnLayouts,    kChunkSections,
    kChunkPageLists,        kChunkMainText,
    kChunkOptions,          kChunkGrid,
    kChunkPrinterName,      kChunkCellBorders,
    kChunkContents,         kChunkEnd,
    kChunkDataSourceRecord, kChunkPassword,
    kChunkLastChange,       kChunkSummary,
    kChunkDataSource,
};

bool HasDataSource(const Document* document) { return document->databasePath[0] != 0; }
bool HasSummary(const Document* document) { return document->summary != nullptr; }

// Only two chunks may be missing from a file; these tests must agree with CountDirectoryEntries,
// or the number of placed entries misses the count and the save fails.
bool Written(const Document* document, uint16_t type) {
    if (type == kChunkDataSource) return HasDataSource(document);
    if (type == kChunkSummary) return HasSummary(document);
    return true;
}

// Chunk 36 stands in the directory as 35 when there is no data source.
uint16_t DirectoryType(const Document* document, uint16_t type) {
    if (type == kChunkDataSourceRecord && !HasDataSource(document)) return kChunkNoDataSource;
    return type;
}

// Both names are made absolute and compared without case, so a relative name and the full name of
// one file match.
bool SamePath(const char* a, const char* b) {
    char fullA[kMaxPathLength + 1], fullB[kMaxPathLength + 1];
    MakeAbsolutePath(a, fullA);
    MakeAbsolutePath(b, fullB);
    return StrCmpNoCase(fullA, fullB) == 0;
}

// The old file is copied to its backup name: the target itself is never
// missing, whatever happens next.
void KeepBackup(const char* path) {
    char extension[16];
    ProfileGetString(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyBackupExtension),
                     kDefaultBackupExtension, extension, sizeof extension);
    char backup[kMaxPathLength + 2];
    ReplaceExtension(path, backup, extension);
    char copy[kMaxPathLength + 2];
    if (!FileExists(path)) return;
    // The backup is as private as the document it copies.
    bool kept =
        MakeSaveTempFile(backup, path, copy) && CopyFileData(path, copy, 0) && ReplaceFileByRename(copy, backup);
    // A failed backup is reported and its temporary copy removed, but the caller goes on with the
    // save regardless.
    if (!kept) {
        if (copy[0]) DeleteFileByName(copy);
        ReportError(nullptr, kTextBackupFailed);
    }
}

bool BackupWanted() {
    return ProfileGetInt(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyBackupCopies), 1) != 0;
}

// Undo and redo steps keep format indexes of the text they took away.
bool HasUndoSteps(const Document* document) { return NextDocumentUndoEntry(nullptr, document) != nullptr; }

// Settles the document after the rename. A copy save leaves it as it was, still modified and with
// its save flags; a normal save clears the modified state and any failure left by an earlier
// attempt.
void FinishSave(Document* document, bool copy) {
    DocumentFileSettings& settings = document->fileSettings;
    // Entries the file no longer uses stay in use in memory while something
    // may still refer to them; the file marks them free all the same.
    if (copy || HasUndoSteps(document))
        UnmarkPoolsAfterFailure(document);
    else
        ForgetReleasedFormatFonts(document);
    if (copy) return;
    document->modified = 0;
    settings.saveFlags &= ~(kSaveChanged | kSaveFailed);
}

// Common way out once the temporary file exists. marksSet tells whether pool marks are still
// standing: WriteDocumentChunks takes its own back when it fails, so only failures after it pass
// true. Pass a null stream if the file is already closed, so that it is not closed twice.
int FailSave(NativeFileState* file, Document* document, FileStream* temp, const char* tempName, bool marksSet) {
    if (temp) FileClose(temp);
    if (tempName[0]) DeleteFileByName(tempName);
    if (marksSet) UnmarkPoolsAfterFailure(document);
    document->fileSettings.saveFlags |= kSaveFailed;
    if (!file->writeMessageShown) ReportError(nullptr, kTextWriteFailed);
    return 0;
}

}  // namespace

int CountDirectoryEntries(const Document* document) {
    // The maximum counts both optional chunks: a document without data source and summary has two
    // entries fewer.
    return kMaxDirectoryEntries - (HasDataSource(document) ? 0 : 1) - (HasSummary(document) ? 0 : 1);
}

int WriteDocumentChunks(NativeFileState* file, Document* document, FileStream* stream) {
    const int count = CountDirectoryEntries(document);
    // Room for the directory is skipped now because offsets and results are known only after the
    // chunks are written; the count must already be final here.
    const int32_t directoryAt = FileTell(stream);
    if (directoryAt < 0 || FileSeek(stream, kDirectoryHeadSize + kChunkEntrySize * count, 1) != 0) return 0;
    ChunkEntry written[kMaxDirectoryEntries] = {};
    int n = 0;
    ClearNewPictureOffsets(document);
    MatchTextCipherToPasswords(file, document);
    MarkPoolsForSave(document);
    for (const ChunkWriterEntry& chunk : kFileOrder) {
        if (!Written(document, chunk.type)) continue;
        ChunkEntry& entry = written[n++];
        entry.type = DirectoryType(document, chunk.type);
        entry.offset = static_cast<uint32_t>(FileTell(stream));
        int32_t result =
            entry.type == kChunkNoDataSource ? WriteNothing(document, stream) : chunk.write(file, document, stream);
        const bool failed = chunk.failsAtMinusOne ? result < 0 : result == 0 && entry.type != kChunkNoDataSource;
        if (failed) {
            UnmarkPoolsAfterFailure(document);
            return 0;
        }
        entry.aux = static_cast<uint16_t>(result);
    }
    if (FileSeek(stream, 0, 2) != 0) {
        UnmarkPoolsAfterFailure(document);
        return 0;
    }
    const uint32_t end = static_cast<uint32_t>(FileTell(stream));
    // The end entry carries its offset whole and its low 16 bits as aux: an end of 0x12345 gives
    // aux 0x2345.
    written[n++] = {kChunkEnd, static_cast<uint16_t>(end), end};
    ChunkEntry directory[kMaxDirectoryEntries];
    int placed = 0;
    // Entries are sorted by looking up each type of the directory order among those written; a
    // type not written finds nothing and leaves no gap.
    for (uint16_t type : kDirectoryOrder) {
        for (int i = 0; i < n; ++i) {
            if (written[i].type == DirectoryType(document, type)) directory[placed++] = written[i];
        }
    }
    const uint16_t minor = file->compatibilityMode ? kCompatibilityMinorVersion : kMinorVersion;
    // The count check catches a chunk absent from either table, before a directory is written that
    // disagrees with its own count.
    bool ok = placed == count && FileSeek(stream, directoryAt, 0) == 0 &&
              WriteDirectoryHead(file, stream, minor, static_cast<uint16_t>(count)) &&
              WriteChunkEntries(file, stream, directory, count) && FileSeek(stream, 0, 2) == 0;
    if (!ok) {
        UnmarkPoolsAfterFailure(document);
        return 0;
    }
    return 1;
}

namespace {

int Save(Document* document, const char* path, int compatibilityMode) {
    NativeFileState file = {};
    file.compatibilityMode = compatibilityMode;
    DocumentFileSettings& settings = document->fileSettings;
    const bool copy = (settings.saveFlags & kSaveCopy) != 0;
    // The text still in the old file comes in first; a text that could not be
    // read back whole is never written over the file that still holds it.
    if (!ReadRemainingParagraphs(document) && SamePath(path, document->path)) {
        // Reached only for the document's own file; under another name, what was read can still be
        // saved.
        ReportError(nullptr, kTextTextNotReadBack);
        return 0;
    }
    char tempName[kMaxPathLength + 2] = {};
    FileStream* temp = MakeSaveTempFile(path, path, tempName) ? OpenStream(tempName, "wb") : nullptr;
    if (!temp) {
        if (tempName[0]) DeleteFileByName(tempName);
        ReportError(nullptr, kTextCannotCreateFile);
        return 0;
    }
    const uint16_t minor = compatibilityMode ? kCompatibilityMinorVersion : kMinorVersion;
    // WriteDocumentChunks expects the stream just after the header, so the header comes first;
    // both failures pass false, since no marks stand.
    if (!WriteFileHeader(&file, temp, minor) || !WriteDocumentChunks(&file, document, temp))
        return FailSave(&file, document, temp, tempName, false);
    // Durable and closed before the old file is touched.
    if (FileCommit(temp) != 1) return FailSave(&file, document, temp, tempName, true);
    int closed = FileClose(temp);
    temp = nullptr;
    if (closed != 0) return FailSave(&file, document, nullptr, tempName, true);

    // The document's own file may be the target, so it must be closed before the rename. No more
    // text is fetched from it by now, and the position table goes with it because its offsets have
    // no open file to refer to.
    if (document->openFile) {
        FileClose(document->openFile);
        document->openFile = nullptr;
        FreePositionTable(document);
    }
    const bool repoint = !(document->options & kDocKeepPicturesPointed);
    // This runs while the old file still stands at the path; the repointing waits until the new
    // one does.
    if (repoint) KeepUnwrittenPictures(document, path);
    if (BackupWanted()) KeepBackup(path);
    // The old file was only copied for the backup, so a failed rename leaves it in place under its
    // own name.
    if (!ReplaceFileByRename(tempName, path)) {
        DeleteFileByName(tempName);
        UnmarkPoolsAfterFailure(document);
        settings.saveFlags |= kSaveFailed;
        ReportError(nullptr, kTextCannotCreateFile);
        return 0;
    }
    if (repoint) RepointEmbeddedPictures(document, path);
    FinishSave(document, copy);
    return 1;
}

}  // namespace

int SaveDocument(Document* document, const char* path) { return Save(document, path, 0); }

int SaveDocumentCompatible(Document* document, const char* path) { return Save(document, path, 1); }
