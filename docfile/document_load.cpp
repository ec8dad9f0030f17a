/*
 * Opens a document from disk, with LoadDocument picking the native, RTF or text loader. For a
 * native file ReadChunkDirectory reads the entry table and hands the entries to ReadChunk, which
 * seeks to each chunk and picks its reader; afterwards the loaded document is checked as a whole.
 * NativeFileState carries the version, the rescue setting and keepFile through these steps. A
 * keepFile of 0 lets the document hold on to its open file and read main text on demand; otherwise
 * it counts as modified and must be renamed.
 */
#include "docfile/document_load.h"

#include <cstring>

#include "base/files/file_search.h"
#include "base/files/file_stream.h"
#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "base/numbers/calendar.h"
#include "base/resources/message_reports.h"
#include "base/settings/profile_store.h"
#include "base/system/printer_list.h"
#include "base/text/strings.h"
#include "docfile/document_opening.h"
#include "docfile/file_io.h"
#include "docfile/flow_blocks.h"
#include "docfile/format_chunks.h"
#include "docfile/native_format.h"
#include "docfile/password.h"
#include "docfile/section_chunks.h"
#include "docfile/settings_chunks.h"
#include "document/formats/para_formats.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/text_frames.h"
#include "interchange/interchange.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "tables/model/table.h"
#include "wince/api/user.h"

namespace {

// Files whose first directory entry has another aux value number their chunks differently: from 16
// on, their types are two lower than here, so a stored 16 stands for 18.
constexpr uint16_t kCurrentNumberingAux = 2;
constexpr uint16_t kFirstRenumberedType = 16;
constexpr char kDefaultDocumentExtension[] = "qwd";
constexpr char kRtfMark[] = "{\\rtf";
constexpr char kProtectedRtfMark[] = "{\\pwd";
constexpr int kRtfMarkLength = 5;

// A negative result tells ReadChunk that the type is none of these and that ReadSettingsChunk is
// to be tried; the readers' own results, with 0 for failure, are passed on.
int ReadFormatChunk(NativeFileState* file, Document* document, const ChunkEntry& entry, FileStream* stream) {
    switch (entry.type) {
        case kChunkFonts:
            return ReadFontChunk(file, document, entry.aux, stream);
        case kChunkCharFormats:
            return ReadCharFormatChunk(file, document, entry.aux, stream);
        case kChunkParaFormats:
            return ReadParaFormatChunk(file, document, entry.aux, stream);
        case kChunkCharStyles:
            return ReadCharStyleChunk(file, document, entry.aux, stream);
        case kChunkParaStyles:
            return ReadParaStyleChunk(file, document, entry.aux, stream);
        case kChunkTabSets:
            return ReadTabSetChunk(file, document, entry.aux, stream);
        case kChunkNumberings:
            return ReadNumberingChunk(file, document, entry.aux, stream);
        case kChunkBorderSets:
            return ReadBorderSetChunk(file, document, entry.aux, stream);
        case kChunkColumnLayouts:
            return ReadColumnLayoutChunk(file, document, entry.aux, stream);
        case kChunkCellBorders:
            return ReadCellBordersChunk(file, document, entry.aux, stream);
        case kChunkParaBaseFormats:
            return ReadParaBaseChunk(file, document, entry.aux, stream);
        default:
            return -1;
    }
}

int ReadSettingsChunk(NativeFileState* file, Document* document, const ChunkEntry& entry, FileStream* stream) {
    switch (entry.type) {
        case kChunkDataSource:
            return ReadDataSourceChunk(file, document, entry.aux, stream);
        case kChunkOptions:
            return ReadOptionsChunk(document, entry.aux, stream);
        case kChunkGrid:
            return ReadGridChunk(document, entry.aux, stream);
        case kChunkPrinterName:
            // Counts as read whatever happens: the printer name cannot stop the load.
            ReadPrinterNameChunk(document, entry.aux, stream);
            return 1;
        case kChunkFieldSeparator:
            return ReadFieldSeparatorChunk(document, entry.aux, stream);
        case kChunkCodePage:
            return ReadCodePageChunk(file, document, entry.aux, stream);
        case kChunkIndexEntries:
            return ReadIndexEntriesChunk(file, document, entry.aux, stream);
        case kChunkNotes:
            return ReadNotesChunk(file, document, entry.aux, stream);
        case kChunkBookmarks:
            return ReadBookmarksChunk(document, entry.aux, stream);
        case kChunkSummary:
            return ReadSummaryChunk(document, entry.aux, stream);
        case kChunkContents:
            return ReadContentsChunk(document, entry.aux, stream);
        case kChunkOutline:
            return ReadOutlineChunk(document, entry.aux, stream);
        case kChunkReserved30:
            return ReadReservedChunk(file, document, entry.aux, stream);
        case kChunkUserColours:
            return ReadUserColoursChunk(file, document, entry.aux, stream);
        case kChunkTextPairs:
            return ReadTextPairsChunk(file, document, entry.aux, stream);
        case kChunkVersion:
            return ReadVersionChunk(file, document, entry.aux, stream);
        case kChunkHyperlinks:
            return ReadHyperlinksChunk(file, document, entry.aux, stream);
        case kChunkDataSourceRecord:
            return ReadDataSourceRecordChunk(document, entry.aux, stream);
        case kChunkLastChange:
            return ReadLastChangeChunk(document, entry.aux, stream);
        default:
            return -1;
    }
}

// Repairs instead of refusing: a page's index outside its pool is set to entry 0. With 12
// character formats, -1 and 12 become 0 while 11 stays.
void CheckParagraphs(Document* document, TextFlow* flow) {
    for (Paragraph* p = flow->firstParagraph; p; p = p->next) CheckParagraphReferences(document, flow, p);
    for (int i = 0; i < flow->pageCount; ++i) {
        PageRecord& page = flow->pageRecords[i];
        if (page.firstPosition.charFormat < 0 || page.firstPosition.charFormat >= document->charFormats.count)
            page.firstPosition.charFormat = 0;
        if (page.columnLayout < 0 || page.columnLayout >= document->columnLayouts.count) page.columnLayout = 0;
    }
}

// The cells of a table (and of the tables nested in them) name border
// records and hold flows whose paragraphs name formats: all must exist.
void CheckTable(Document* document, Table* table) {
    for (int c = 0; c < table->cellCount; ++c) {
        TableCell& cell = table->cells[c];
        if (cell.borders < 0 || cell.borders >= document->cellBorders.count) cell.borders = 0;
        if (cell.flow) CheckParagraphs(document, cell.flow);
        if (cell.nested) CheckTable(document, cell.nested);
    }
}

// What the chunks read must hold together before anyone uses it: pools with
// their entry 0, indexes within the pools, a page list per page, and a text
// for every frame.
bool CheckLoadedDocument(NativeFileState* file, Document* document) {
    // Comes first: the checks below replace bad indexes by 0, which is right only when the pools
    // have their entry 0.
    if (!CheckPoolReferences(document)) return false;
    if (!document->mainFlow->firstParagraph) return false;
    if (document->mainFlow->pageCount == 0) return false;
    if (!MatchPageListToPages(document, file->pageListCount)) return false;
    CheckParagraphs(document, document->mainFlow);
    for (int i = 0; i < document->objectCount; ++i) {
        DocObject* object = document->objectList[i];
        if (object->kind == kObjectTable) CheckTable(document, static_cast<TableObject*>(object)->table);
        if (object->kind != kObjectTextFrame) continue;
        auto* frame = static_cast<TextFrameObject*>(object);
        if (!frame->flow) return false;
        // A frame with another blockIndex only needs to have a flow; its paragraphs are not gone
        // through here.
        if (frame->blockIndex == 0) CheckParagraphs(document, frame->flow);
    }
    return true;
}

// The name of a read-only copy: "2" after the name part, or its last
// character raised when the name part has no room.
void MakeCopyName(char* path) {
    char folder[kMaxPathLength + 1], name[kMaxPathLength + 1], extension[kMaxPathLength + 1];
    SplitPath(path, nullptr, folder, name, extension);
    int length = StrLen(name);
    // "report.qwd" becomes "report2.qwd". In a name already at its full length the last character
    // is replaced: 3 becomes 4, while 9 or a letter becomes 2.
    if (length >= kMaxPathPart) {
        char& last = name[length - 1];
        last = last >= '0' && last < '9' ? static_cast<char>(last + 1) : '2';
    } else {
        StrCat(name, "2");
    }
    char result[kMaxPathLength + 2];
    MergePath(result, nullptr, folder, name, extension);
    if (StrLen(result) <= kMaxPathLength) StrCopy(path, result);
}

void SetDefaultExtension(char* path) {
    char result[kMaxPathLength + 2];
    ReplaceExtension(path, result, kDefaultDocumentExtension);
    if (StrLen(result) < kDocumentPathSize) StrCopy(path, result);
}

// Tells whether the document names another printer than the default one. Without a default printer
// there is nothing to compare with, so the answer is no; a document with no stored name counts as
// different.
bool PrinterDiffers(const Document* document) {
    char printer[kStoredPrinterNameSize];
    if (!GetDefaultPrinterName(printer, sizeof printer) || !printer[0]) return false;
    const char* stored = document->fileSettings.printerName;
    return !stored || StrCmpNoCase(stored, printer) != 0;
}

// Every way out after kDocReadingFile has been set goes through here, so the flag does not outlive
// the read. The general message appears only if no earlier one explained the failure.
int FinishDirectory(NativeFileState* file, Document* document, int result) {
    if (!result && !file->messageShown) ReportError(nullptr, kTextDocumentDamaged);
    document->flags &= ~kDocReadingFile;
    return result;
}

// The name part as the file system stores it: the device ignores letter case,
// and the document's name should read as the file's does.
void TakeStoredNameCase(const char* given, char* path) {
    // The given path is the answer whenever no stored name can be found or used.
    StrCopyN(path, given, kMaxPathLength);
    path[kMaxPathLength] = 0;  // a longer name is cut, not left unterminated
    FindRecord found;
    const int match = FindFirstMatch(given, &found, kFindReadOnly | kFindHidden | kFindSystem | kFindArchive);
    EndFindMatch(&found);
    if (match != 0) return;
    char folder[kMaxPathLength + 1], name[kMaxPathLength + 1], extension[kMaxPathLength + 1];
    SplitPath(given, nullptr, folder, name, extension);
    char storedName[kMaxPathLength + 1], storedExtension[kMaxPathLength + 1];
    SplitPath(found.name, nullptr, nullptr, storedName, storedExtension);
    // Only the case may differ. A file found under another name, as a wildcard would allow, is not
    // taken.
    if (StrCmpNoCase(name, storedName) != 0 || StrCmpNoCase(extension, storedExtension) != 0) return;
    char result[kMaxPathLength + 2];
    MergePath(result, nullptr, folder, storedName, storedExtension);
    if (StrLen(result) <= kMaxPathLength) StrCopy(path, result);
}

// Tries to open the file for updating and, failing that, for reading only, which needs the user's
// consent and makes the document a copy. An opened stream is closed here on every way out but one,
// where it becomes the document's openFile.
int LoadNativeFile(NativeFileState* file, Document* document, const char* path, int type, bool isTemplate,
                   int* keepFile, bool* readOnlyCopy) {
    FileStream* stream = OpenStream(path, isTemplate ? "rb+" : "rb+W");
    if (!stream) {
        stream = OpenStream(path, "rb");
        if (!stream) {
            ReportFormattedMessage(nullptr, kTextCannotOpenNamedFile, 0, MB_OK | MB_ICONSTOP, path);
            return 0;
        }
        if (ReportFormattedMessage(nullptr, kTextOpenReadOnlyCopy, kTextProgramName, MB_YESNO | MB_ICONQUESTION,
                                   path) != IDYES) {
            FileClose(stream);
            return 0;
        }
        *readOnlyCopy = true;
    }
    file->fileSize = GetFileStreamSize(stream);
    int result = 0;
    DocumentFileHeader header;
    // A template or read-only document is passed on as a copy, so ReadChunk has its text read
    // whole instead of on demand.
    if (ReadFileHeader(stream, &header) && FileSeek(stream, header.directoryOffset, 0) == 0)
        result = ReadChunkDirectory(file, document, stream, path, 0, isTemplate || *readOnlyCopy, keepFile);
    document->fileType = type == kLoadTemplate ? kFileTypeTemplate : kFileTypeNative;
    // The stream passes to the document only for a file read as itself: not as a template, not as
    // a copy, and with keepFile 0. It has to stay open because paragraphs may still be read from
    // it.
    if (result && *keepFile == 0 && !isTemplate && !*readOnlyCopy) {
        document->openFile = stream;
        // The paragraphs read on demand are read as this load read the others.
        document->fileSettings.openFileSize = file->fileSize;
        document->fileSettings.openFileMajor = file->major;
        document->fileSettings.openFileMinor = file->minor;
        document->fileSettings.openFileWriter = file->writerVersion;
        return result;
    }
    FileClose(stream);
    // The text read on demand needs the file: without it, it is read whole.
    if (result && document->stillReading) result = 0;
    return result;
}

int LoadRtfFile(Document* document, const char* path) {
    FileStream* stream = OpenStream(path, "rb");
    if (!stream) {
        ReportFormattedMessage(nullptr, kTextCannotOpenNamedFile, 0, MB_OK | MB_ICONSTOP, path);
        return 0;
    }
    const int result = FileSeek(stream, 0, 0) == 0 && ReadRtfDocument(document, stream, kRtfReadFile) > 0;
    document->fileType = kFileTypeRtf;
    FileClose(stream);
    return result;
}

int LoadTextFile(Document* document, const char* path, int type) {
    // Opened only to report a file that cannot be opened; the readers below get the path, not this
    // stream.
    FileStream* stream = OpenStream(path, "rb");
    if (!stream) {
        ReportFormattedMessage(nullptr, kTextCannotOpenNamedFile, 0, MB_OK | MB_ICONSTOP, path);
        return 0;
    }
    FileClose(stream);
    // When recovery gets nothing out of the file, it goes through the ordinary text import.
    if (type == kLoadRecovery && RecoverTextFromFile(document, path)) return 1;
    return ImportTextFile(document, path, type, nullptr) ? 1 : 0;
}

// Embedded objects were met: the user learns once what becomes of them,
// unless the notice was turned off.
void ShowEmbeddedObjectNotice(bool currentNativeFile) {
    if (ProfileGetInt(ProfileTextNumber(kTextSectionNotices), ProfileTextNumber(kTextKeyEmbeddedObjectNotice), 0) != 0)
        return;
    SetAppCursor(kArrowCursor);
    int32_t dontShowAgain = 0;
    ReportNotice(nullptr, kDialogNotice, currentNativeFile ? kTextEmbeddedObjectsKept : kTextEmbeddedObjectsLeftOut,
                 &dontShowAgain);
    if (dontShowAgain)
        ProfileSetString(ProfileTextNumber(kTextSectionNotices), ProfileTextNumber(kTextKeyEmbeddedObjectNotice), "1");
}

}  // namespace

// Gives 0 for a native file, 4 for RTF and -1 for everything else, including a file that cannot be
// opened or has no readable header; LoadDocument sends -1 to the text import.
int SniffDocumentFile(const char* path) {
    FileStream* stream = OpenStream(path, "rb");
    if (!stream) return -1;
    DocumentFileHeader header;
    int result = -1;
    if (ReadFileHeader(stream, &header)) {
        // A file written in the other byte order has its kind turned round before the test: 0x0100
        // becomes 0x0001.
        if (header.magic == kSwappedDocumentMagic) {
            header.kind = static_cast<uint16_t>((header.kind >> 8) | (header.kind << 8));
        }
        if (IsNativeHeader(header)) {
            result = 0;
        } else {
            char mark[kRtfMarkLength];
            if (FileSeek(stream, 0, 0) == 0 && ReadFileBytes(stream, mark, kRtfMarkLength) &&
                (std::memcmp(mark, kRtfMark, kRtfMarkLength) == 0 ||
                 std::memcmp(mark, kProtectedRtfMark, kRtfMarkLength) == 0))
                result = 4;
        }
    }
    FileClose(stream);
    return result;
}

int ReadChunk(NativeFileState* file, Document* document, const ChunkEntry& entry, FileStream* stream, const char* path,
              int copy) {
    // ReadChunkDirectory has dealt with passwords before it comes here; the other two count as
    // read without a seek.
    if (entry.type == kChunkPassword || entry.type == kChunkEnd || entry.type == kChunkNoDataSource) return 1;
    if (FileSeek(stream, static_cast<int32_t>(entry.offset), 0) != 0) return 0;
    int result = ReadFormatChunk(file, document, entry, stream);
    if (result >= 0) return result;
    result = ReadSettingsChunk(file, document, entry, stream);
    if (result >= 0) return result;
    switch (entry.type) {
        case kChunkMainText: {
            // The main text may be left in the file only if the file stays open, so keepFile must
            // already be 0. As ReadChunkDirectory sets that once the outline chunk is met, the
            // order of chunks matters: a main text ahead of the outline is read whole. Copies,
            // documents with notes, a rescue setting and numbering outside the main text rule it
            // out too.
            const bool lazy = !copy && !document->hasNotes && file->rescue == 0 &&
                              !(document->flags & kDocNumberingOutsideMain) && file->keepFile == 0;
            return ReadMainText(file, document, document->mainFlow, stream, path, lazy);
        }
        case kChunkSections:
            return ReadSectionTable(file, document, entry.aux, stream, path);
        case kChunkPageLists:
            return ReadPageListChunk(file, document, entry.aux, stream, path);
        // An unknown chunk is passed over, so it does not stop the load.
        default:
            return 1;
    }
}

// Expects the stream at the directory head. Takes the entries in three rounds: passwords, then
// version and options, then all chunks in the order stored. keepFile is 1 on every failure, and 0
// only if an outline chunk was met in a file that needs no renumbering.
int ReadChunkDirectory(NativeFileState* file, Document* document, FileStream* stream, const char* path, int, int copy,
                       int* keepFile) {
    file->copy = copy;
    file->messageShown = 0;
    *keepFile = 1;
    if (IsEmergencyReserveUsed()) {
        ReportError(nullptr, kTextNotEnoughMemory);
        return 0;
    }
    document->flags |= kDocReadingFile;
    document->flags &= ~kDocLayoutStale;
    // The screen is brought up to date before the long read.
    if (document->firstView && document->firstView->window) {
        InvalidateRect(document->firstView->window, nullptr, TRUE);
        if (HWND frame = TheProgramFacts()->frameWindow) UpdateWindow(frame);
    }
    ChunkDirectoryHead head;
    if (!ReadDirectoryHead(stream, &head)) return FinishDirectory(file, document, 0);
    if (head.signature != kDirectorySignature) {
        ShowLoadError(file, kTextNotADocument);
        return FinishDirectory(file, document, 0);
    }
    // A higher major version is refused, and so is a higher minor within the same major; major 0
    // gets the same answer.
    if (head.major > kMajorVersion || (head.major == kMajorVersion && head.minor > kMinorVersion) || head.major == 0) {
        ShowLoadError(file, kTextDocumentTooNew);
        return FinishDirectory(file, document, 0);
    }
    file->major = head.major;
    file->minor = head.minor;
    // A count larger than the rest of the file can hold is refused before memory is asked for.
    if (uint32_t{head.count} * kChunkEntrySize > static_cast<uint32_t>(FileBytesLeft(file, stream)))
        return FinishDirectory(file, document, 0);
    auto* entries = static_cast<ChunkEntry*>(MemAlloc((head.count + 1) * sizeof(ChunkEntry)));
    if (!entries) {
        ShowLoadError(file, kTextNotEnoughMemory);
        return FinishDirectory(file, document, 0);
    }
    if (!ReadChunkEntries(stream, entries, head.count)) {
        MemFree(entries);
        return FinishDirectory(file, document, 0);
    }
    file->writerVersion = 0;
    file->codePageKind = 0;
    file->keepFile = 1;
    document->fileSettings.dataSourceRecord = 0;
    document->fileSettings.skipMissingPictures = 0;
    // Rebuilt by chunk 27, or made afresh below.
    if (document->dropCaps.records) PoolFree(document->dropCaps.records);
    document->dropCaps.records = nullptr;
    document->dropCaps.count = 0;

    bool ok = true;
    // Passwords come first: a refused one ends the load before any other chunk is read.
    for (int i = 0; ok && i < head.count; ++i) {
        if (entries[i].type != kChunkPassword) continue;
        if (FileSeek(stream, static_cast<int32_t>(entries[i].offset), 0) != 0 ||
            !ReadPasswordRecord(file, document, entries[i].aux, copy, stream)) {
            // Keeps FinishDirectory from adding to a password failure that the document is
            // damaged.
            file->messageShown = 1;
            ok = false;
        }
    }
    // These two are read ahead of the rest, wherever they stand in the directory; the loop below
    // comes to their entries again.
    for (int i = 0; ok && i < head.count; ++i) {
        if (entries[i].type == kChunkVersion || entries[i].type == kChunkOptions)
            ok = ReadChunk(file, document, entries[i], stream, path, copy) != 0;
    }
    const bool renumbered = head.count > 0 && entries[0].aux != kCurrentNumberingAux;
    bool charFormatsRead = false, outlineMet = false;
    for (int i = 0; ok && i < head.count; ++i) {
        if (IsEmergencyReserveUsed()) {
            ShowLoadError(file, kTextNotEnoughMemory);
            ok = false;
            break;
        }
        ChunkEntry entry = entries[i];
        if (renumbered && entry.type >= kFirstRenumberedType) entry.type = static_cast<uint16_t>(entry.type + 2);
        if (entry.type == kChunkCharFormats) {
            // Only the first character format chunk is used; further ones are passed over.
            if (charFormatsRead) continue;
            charFormatsRead = true;
        }
        if (entry.type == kChunkOutline) outlineMet = true;
        // Set before each chunk because ReadChunk looks at it to decide on reading the main text
        // on demand. In a renumbered file it stays 1.
        file->keepFile = outlineMet && !renumbered ? 0 : 1;
        if (copy) document->created = static_cast<uint32_t>(GetCurrentTimeSeconds(nullptr));
        ok = ReadChunk(file, document, entry, stream, path, copy) != 0;
    }
    MemFree(entries);
    // No chunk has filled this pool, so a default entry is made before CheckLoadedDocument looks
    // at the pools.
    if (ok && document->dropCaps.count == 0) ok = AddDefaultParagraphBaseFormat(document) != 0;
    if (ok && !CheckLoadedDocument(file, document)) ok = false;
    if (!ok) return FinishDirectory(file, document, 0);
    // The stored layout counts as out of date in files of major version 1 and where the printer is
    // another one.
    if (file->major == 1 || PrinterDiffers(document)) document->flags |= kDocLayoutStale;
    *keepFile = outlineMet && !renumbered ? 0 : 1;
    return FinishDirectory(file, document, 1);
}

// Chooses the loader, then sets the document's path and whether it must be renamed. Only
// LoadNativeFile changes keepFile, so documents from RTF and text always come out modified and in
// need of a name.
int LoadDocument(Document* document, const char* givenPath, int type, int asTemplate) {
    const HWND busyWindow = TheProgramFacts()->frameWindow;
    if (busyWindow) SetBusyState(busyWindow, kTextOpeningDocument);
    TheDocumentOpening()->objectsLeftOut = 0;
    DocumentFileSettings& settings = document->fileSettings;
    settings.sourceFormat = static_cast<int16_t>(type);
    StrCopyN(settings.sourcePath, givenPath, sizeof settings.sourcePath - 1);
    char path[kMaxPathLength + 1];
    TakeStoredNameCase(givenPath, path);
    NativeFileState file = {};
    file.rescue = ReadRescueSetting();
    file.pageListCount = document->mainFlow->pageCount;
    // Recovery skips the look at the header, so even a native file goes to LoadTextFile.
    const int format = type == kLoadRecovery ? kLoadRecovery : SniffDocumentFile(path);
    int keepFile = 1;
    bool readOnlyCopy = false;
    int result = 0;
    if (format == 0)
        result =
            LoadNativeFile(&file, document, path, type, type == kLoadTemplate || asTemplate, &keepFile, &readOnlyCopy);
    else if (format == kLoadRtf)
        result = LoadRtfFile(document, path);
    else
        result = LoadTextFile(document, path, type);
    if (result) {
        StrCopyN(document->path, path, kDocumentPathSize - 1);
        // The document will not go back into the file it came from: "letter.rtf" is now named
        // "letter.qwd" and has to be renamed.
        if (keepFile != 0) {
            SetDefaultExtension(document->path);
            document->modified = 1;
            settings.mustRename = 1;
        }
        // Follows the change of extension, so both can apply: "letter.qwd" becomes "letter2.qwd".
        if (readOnlyCopy) {
            MakeCopyName(document->path);
            document->modified = 1;
            settings.mustRename = 1;
        }
    }
    if (!document->openFile) FreePositionTable(document);
    if (busyWindow) SetBusyState(nullptr, 0);
    // Comes after the busy state has ended, as the notice waits for the user. The wording that
    // objects are kept is used only for a native file with keepFile 0.
    if (result && TheDocumentOpening()->objectsLeftOut) ShowEmbeddedObjectNotice(format == 0 && keepFile == 0);
    return result;
}
