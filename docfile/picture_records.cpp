// Pictures and OLE objects in native files: their kind records by version,
// a picture's data embedded in the document file or its path, and the data
// block of an OLE object.
#include <cstring>

#include "base/files/file_operations.h"
#include "base/files/file_search.h"
#include "base/files/file_stream.h"
#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "base/numbers/muldiv.h"
#include "base/resources/message_reports.h"
#include "base/settings/profile_store.h"
#include "base/text/strings.h"
#include "docfile/border_records.h"
#include "docfile/document_opening.h"
#include "docfile/object_record_parts.h"
#include "docfile/picture_records.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "document/objects/doc_object.h"
#include "layout/painter/display_options.h"
#include "objects/editing/picture_copies.h"
#include "objects/layout/picture_rotation.h"
#include "objects/model/ole_object.h"
#include "pictures/pictures.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr int kPictureRecordSize = 98;
constexpr int kPicture30Size = 96;  // 3.0 to 3.2: no last word
constexpr int kPicture2Size = 82;
constexpr int kPicture1Size = 70;
constexpr int kOleRecordSize = 72;
constexpr int kOle32Size = 70;
constexpr int kOleOldSkip = 10;
constexpr uint32_t kMaxLinkedPathLength = 261;
constexpr uint16_t kPictureFlagsClearedOnReading =
    0xA0;  // a temporary file of another session; unavailable: decided anew
constexpr uint32_t kOldTurnsMask = 0x180;
constexpr int kQuarterTurn = 9000;
constexpr int kCopyBlock = 512;
constexpr uint16_t kNoFirstPictureColour = 0;  // the first colour is kept as palette index + 1
constexpr uint16_t kNoSecondPictureColour = 0xFFFE;
constexpr char kOldOleKey[] = "OldOle";
constexpr char kOldPartName[] = "OcPart.";
constexpr char kNewPartName[] = "OCP.0001";  // "OCP.%04x" of 1
constexpr int kPartNameLength = 7;
constexpr int kNewPartNameLength = 8;

PictureQuestionHooks questionHooks;

// ---- Pictures ----

void GetPictureRecord(NativeFileState* file, RecordReader& in, PictureObject* picture, ObjectHeader* header) {
    GetMargins(in, picture->insets);
    GetMargins(in, picture->distances);
    if (IsVersion1(file) || IsVersion2(file)) {
        GetOldFourBorders(in, picture->borders, &picture->borderFlags);
        if (IsVersion1(file)) {
            GetOldShading2(in, &picture->shading);
            for (Border& border : picture->borders) border.colour = static_cast<int16_t>(picture->borderFlags & 0xFF);
            picture->borderFlags = 0;
        } else {
            GetOldShading3(in, &picture->shading);
        }
        picture->picture.flags = in.U16();
        picture->picture.settings[0] = in.U8();
        picture->picture.settings[1] = in.U8();
        picture->colours[0] = in.U8();
        picture->colours[1] = in.U8();
        for (int16_t& crop : picture->picture.cropShare) crop = in.I16();
        picture->picture.embeddedLength = in.U32();
        if (IsVersion2(file)) {
            picture->origin[0] = in.I16();
            picture->origin[1] = in.I16();
            picture->extent[0] = in.I16();
            picture->extent[1] = in.I16();
            picture->rotation = in.U16();
            return;
        }
        // 1.x keeps quarter turns in the object flags.
        const int turns = (header->flags & kOldTurnsMask) >> 7;
        header->flags &= ~kOldTurnsMask;
        picture->width = header->width;
        picture->height = header->height;
        picture->rotation = static_cast<uint16_t>(turns * kQuarterTurn);
        FitPictureRotation(picture);
        return;
    }
    GetFourBorders(in, picture->borders, &picture->borderFlags);
    GetShading(in, &picture->shading);
    picture->picture.flags = in.U16();
    picture->picture.settings[0] = in.U8();
    picture->picture.settings[1] = in.U8();
    picture->colours[0] = in.U16();
    picture->colours[1] = in.U16();
    for (int16_t& crop : picture->picture.cropShare) crop = in.I16();
    picture->picture.embeddedLength = in.U32();
    picture->origin[0] = in.I16();
    picture->origin[1] = in.I16();
    picture->extent[0] = in.I16();
    picture->extent[1] = in.I16();
    picture->rotation = in.U16();
    picture->setting = in.I16();
}

void PutPictureRecord(RecordWriter& out, const PictureObject* picture, uint32_t length) {
    PutMargins(out, picture->insets);
    PutMargins(out, picture->distances);
    PutFourBorders(out, picture->borders, picture->borderFlags);
    PutShading(out, picture->shading);
    out.U16(picture->picture.flags);
    out.U8(picture->picture.settings[0]);
    out.U8(picture->picture.settings[1]);
    out.U16(picture->colours[0]);
    out.U16(picture->colours[1]);
    for (int16_t crop : picture->picture.cropShare) out.U16(static_cast<uint16_t>(crop));
    out.U32(length);
    out.U16(static_cast<uint16_t>(picture->origin[0]));
    out.U16(static_cast<uint16_t>(picture->origin[1]));
    out.U16(static_cast<uint16_t>(picture->extent[0]));
    out.U16(static_cast<uint16_t>(picture->extent[1]));
    out.U16(picture->rotation);
    out.U16(static_cast<uint16_t>(picture->setting));
}

int PictureRecordSize(NativeFileState* file) {
    if (IsVersion1(file)) return kPicture1Size;
    if (IsVersion2(file)) return kPicture2Size;
    return ObjectFileVersion(file) <= 302 ? kPicture30Size : kPictureRecordSize;
}

// Reads the picture's size from its file: only a regular file, never a pipe
// or a device that would hold the reading up. 1 read.
bool ReadPictureFile(PictureRef* picture) {
    return IsUsablePictureFile(picture->path, picture->embeddedOffset) && LoadPictureData(nullptr, picture) == 0;
}

// The picture's file is read for its size. A file in the document's folder
// (or below) is read at once; one elsewhere only when the user agrees, since
// a document may name any file. A linked picture that is not where the
// document names it is looked for beside the document, and then the user is
// asked. Only a missing file is asked about: a picture whose data this cannot
// read, or that the user does not want read, stays in the document
// unavailable, its record, path and data kept and written back. 1 loaded or
// left unavailable, -1 replaced by a file the user named, 0 the load cancelled.
int LoadObjectPicture(NativeFileState* file, Document* document, PictureRef* picture, const char* documentPath) {
    if (IsPathWithinFolderOf(picture->path, documentPath)) {
        if (ReadPictureFile(picture)) return 1;
    } else if (IsUsablePictureFile(picture->path, picture->embeddedOffset)) {
        ReleaseCapture();
        TheDisplayOptions()->pictureQuestions++;
        const int agreed = questionHooks.askToReadOutside
                               ? questionHooks.askToReadOutside(picture->path, TheProgramFacts()->frameWindow)
                               : 0;
        TheDisplayOptions()->pictureQuestions--;
        if (agreed && ReadPictureFile(picture)) return 1;
        if (!agreed) picture->flags |= kPictureUnavailable;
        return 1;
    }
    if (document->fileSettings.skipMissingPictures || picture->embeddedOffset || FileExists(picture->path)) return 1;
    char name[kMaxPathLength + 1], besideDocument[kMaxPathLength + 2];
    FileNameOfPath(picture->path, name);
    char saved[kPicturePathSize];
    StrCopy(saved, picture->path);
    if (JoinPath(documentPath, besideDocument, name) && StrLen(besideDocument) < kPicturePathSize) {
        StrCopy(picture->path, besideDocument);
        if (ReadPictureFile(picture)) return 1;
        StrCopy(picture->path, saved);
    }
    ReleaseCapture();
    // The painter draws nothing while the question is open.
    TheDisplayOptions()->pictureQuestions++;
    const int answer =
        questionHooks.askForMissingFile
            ? questionHooks.askForMissingFile(picture->path, TheProgramFacts()->frameWindow, documentPath)
            : kMissingPictureSkip;
    TheDisplayOptions()->pictureQuestions--;
    switch (answer) {
        case kMissingPictureCancel:
            file->messageShown = 1;
            return 0;
        case kMissingPictureSkipAll:
            document->fileSettings.skipMissingPictures = 1;
            return 1;
        case kMissingPicturePathChanged:
            // The user chose this file: wherever it lies, it is read.
            ReadPictureFile(picture);
            MarkDocumentChanged(document);
            return -1;
        default:
            return 1;
    }
}

// A picture replaced by another file keeps its width and takes the height of
// the new picture's proportions; the object grows around the rotated picture.
void FitReplacedPicture(PictureObject* picture, ObjectHeader* header) {
    const PictureRef& ref = picture->picture;
    if (ref.pixelWidth <= 0 || ref.pixelHeight <= 0) return;
    const int32_t height = MulDivRound(picture->extent[0], ref.pixelHeight, ref.pixelWidth);
    if (height == picture->extent[1]) return;
    picture->extent[1] = static_cast<int16_t>(height);
    RECT bounds;
    GetRotatedBounds(0, 0, picture->extent[0], picture->extent[1], picture->rotation, &bounds);
    picture->origin[0] = static_cast<int16_t>(-bounds.left);
    picture->origin[1] = static_cast<int16_t>(-bounds.top);
    header->width = static_cast<int16_t>(bounds.right - bounds.left + picture->insets[0] + picture->insets[2]);
    header->height = static_cast<int16_t>(bounds.bottom - bounds.top + picture->insets[1] + picture->insets[3]);
}

// Copies the picture's file (or its embedded part of a document file) into
// the stream: length bytes from offset, or the whole file when offset is 0.
int CopyPictureData(NativeFileState* file, const PictureRef& picture, FileStream* stream, uint32_t length) {
    FileStream* source = OpenStream(picture.path, "rb");
    if (!source) {
        ReportError(nullptr, kTextPictureNotOpened);
        return 0;
    }
    int ok = FileSeek(source, static_cast<int32_t>(picture.embeddedOffset), 0) == 0;
    uint8_t block[kCopyBlock];
    for (uint32_t left = length; ok && left > 0;) {
        const int32_t n = static_cast<int32_t>(left < sizeof block ? left : sizeof block);
        // A source that ends early fails the write.
        ok = FileRead(block, 1, n, source) == n && WriteFileBytes(file, stream, block, n);
        left -= static_cast<uint32_t>(n);
    }
    FileClose(source);
    return ok;
}

// The bytes of embedded data the record announces: the stored length of a
// picture kept in a document, else the length of its own file.
bool EmbeddedLength(const PictureRef& picture, uint32_t* length) {
    if (picture.embeddedOffset) {
        *length = picture.embeddedLength;
        return true;
    }
    FileStream* source = OpenStream(picture.path, "rb");
    if (!source) {
        ReportError(nullptr, kTextPictureNotOpened);
        return false;
    }
    const int32_t size = GetFileStreamSize(source);
    FileClose(source);
    if (size < 0) return false;
    *length = static_cast<uint32_t>(size);
    return true;
}

// The document keeps the two colours as palette numbers; the picture uses RGB.
void PictureColoursToRgb(Document* document, PictureObject* picture) {
    SelectDocumentPalette(document);
    const uint16_t first = picture->colours[0], second = picture->colours[1];
    picture->picture.colours[0] =
        first == kNoFirstPictureColour ? -1 : static_cast<int32_t>(GetPaletteColor(nullptr, first - 1));
    picture->picture.colours[1] =
        second == kNoSecondPictureColour ? -1 : static_cast<int32_t>(GetPaletteColor(nullptr, second));
}

// ---- OLE objects ----

// Old files name the parts of an embedded object "OcPart.", in 8-bit or in
// 16-bit text; the names become "OCP.0001" as current readers expect.
void RenameOldParts(uint8_t* data, uint32_t size) {
    if (size < 16) return;
    for (uint32_t at = 0; at <= size - 16; ++at) {
        if (std::memcmp(data + at, kOldPartName, kPartNameLength) == 0) {
            std::memcpy(data + at, kNewPartName, kNewPartNameLength);
            continue;
        }
        bool wide = true;
        for (int i = 0; wide && i < kPartNameLength; ++i)
            wide = data[at + 2 * i] == static_cast<uint8_t>(kOldPartName[i]);
        if (!wide) continue;
        for (int i = 0; i < kNewPartNameLength; ++i) data[at + 2 * i] = static_cast<uint8_t>(kNewPartName[i]);
    }
}

bool ReadOldOleSize(NativeFileState* file, FileStream* stream, uint32_t sizeInRecord, uint32_t* size) {
    *size = sizeInRecord;
    if (sizeInRecord != 0 && ProfileGetInt(ProfileTextNumber(kTextSectionGeneral), kOldOleKey, 0) == 0) return true;
    uint8_t bytes[4];
    if (!SkipFileBytes(file, stream, kOleOldSkip) || !ReadFileBytes(stream, bytes, sizeof bytes)) return false;
    *size = GetU32LE(bytes);
    return *size != 0;
}

}  // namespace

void SetPictureQuestionHooks(const PictureQuestionHooks& hooks) { questionHooks = hooks; }

DocObject* ReadPictureObject(NativeFileState* file, Document* document, FileStream* stream, ObjectHeader* header,
                             const char* path) {
    const int size = PictureRecordSize(file);
    uint8_t bytes[kPictureRecordSize] = {};
    if (!ReadFileBytes(stream, bytes, size)) return nullptr;
    auto* picture = static_cast<PictureObject*>(AllocObjectRecord(file, document, sizeof(PictureObject)));
    if (!picture) return nullptr;
    picture->kind = kObjectPicture;
    RecordReader in(bytes, static_cast<size_t>(size));
    GetPictureRecord(file, in, picture, header);
    PictureRef& ref = picture->picture;
    ref.kind = kPictureKindFile;
    ref.flags &= ~kPictureFlagsClearedOnReading;
    if (header->flags & kPictureStoreCompressed) header->flags |= kPictureStoredCompressed;
    PictureColoursToRgb(document, picture);
    const uint32_t length = ref.embeddedLength;
    bool ok = true;
    int loaded = 1;
    if (header->flags & kPictureEmbedded) {
        // The data stays in the document file; the picture reads it there.
        const int32_t at = FileTell(stream);
        ok = at > 0 && length <= static_cast<uint32_t>(FileBytesLeft(file, stream)) && StrLen(path) < kPicturePathSize;
        if (ok) {
            StrCopy(ref.path, path);
            ref.embeddedOffset = static_cast<uint32_t>(at);
            loaded = LoadObjectPicture(file, document, &ref, path);
            ok = FileSeek(stream, at + static_cast<int32_t>(length), 0) == 0;
        }
    } else {
        ref.embeddedLength = 0;
        if (length > kMaxLinkedPathLength) {
            ok = SkipFileBytes(file, stream, static_cast<int32_t>(length));
        } else {
            ok = ReadFileBytes(stream, ref.path, static_cast<int32_t>(length));
            ref.path[length < kPicturePathSize ? length : kPicturePathSize - 1] = 0;
            if (ok && ref.path[0]) loaded = LoadObjectPicture(file, document, &ref, path);
        }
    }
    if (loaded == 0) ok = false;
    if (loaded < 0 && (header->flags & kPictureKeepProportions)) FitReplacedPicture(picture, header);
    if (!ok) {
        PoolFree(picture);
        return nullptr;
    }
    return picture;
}

int WritePictureObject(NativeFileState* file, Document*, DocObject* object, FileStream* stream,
                       const ObjectHeader& header) {
    auto* picture = static_cast<PictureObject*>(object);
    PictureRef& ref = picture->picture;
    const bool embedded = (picture->flags & kPictureEmbedded) != 0;
    // A picture to be kept compressed is stored as PNG on its first save; a
    // conversion code asks for it at every save or once.
    const bool asked = ((picture->flags & kPictureStoreCompressed) && !(picture->flags & kPictureStoredCompressed)) ||
                       ref.conversion == kPictureConvertEverySave || ref.conversion == kPictureConvertOnce;
    const bool encode = embedded && asked && IsRasterPicture(&ref);
    uint32_t length = 0;  // of encoded data: known once it is written
    if (!embedded)
        length = static_cast<uint32_t>(StrLen(ref.path)) + 1;
    else if (!encode && !EmbeddedLength(ref, &length))
        return 0;
    uint8_t bytes[1 + kObjectHeaderSize + kPictureRecordSize];
    RecordWriter out(bytes, sizeof bytes);
    PutRecordStart(file, out, header);
    const size_t recordAt = out.At();
    PutPictureRecord(out, picture, length);
    if (!WriteFileBytes(file, stream, bytes, static_cast<int32_t>(out.At()))) return 0;
    if (!embedded) return WriteFileBytes(file, stream, ref.path, static_cast<int32_t>(length));
    const int32_t dataStart = FileTell(stream);
    if (dataStart < 0) return 0;
    if (encode) {
        if (!ConvertPictureToPng(stream, &ref)) return 0;
        const int32_t dataEnd = FileTell(stream);
        if (dataEnd <= dataStart) return 0;
        length = static_cast<uint32_t>(dataEnd - dataStart);
        // The record before the data gets the length now known.
        RecordWriter record(bytes + recordAt, kPictureRecordSize);
        PutPictureRecord(record, picture, length);
        if (FileSeek(stream, dataStart - kPictureRecordSize, 0) != 0 ||
            !WriteFileBytes(file, stream, bytes + recordAt, kPictureRecordSize) || FileSeek(stream, dataEnd, 0) != 0)
            return 0;
        if (ref.conversion != kPictureConvertEverySave) picture->flags |= kPictureStoredCompressed;
        if (ref.conversion == kPictureConvertOnce) ref.conversion = 0;
    } else if (!CopyPictureData(file, ref, stream, length)) {
        return 0;
    }
    ref.newOffset = static_cast<uint32_t>(dataStart);
    ref.newLength = length;
    return 1;
}

DocObject* ReadOleObject(NativeFileState* file, Document* document, FileStream* stream, ObjectHeader* header) {
    TheDocumentOpening()->objectsLeftOut = 1;
    const int version = ObjectFileVersion(file);
    const bool old = version <= 301;
    const int size = version == 302 ? kOle32Size : kOleRecordSize;
    uint8_t bytes[kOleRecordSize] = {};
    if (!ReadFileBytes(stream, bytes, size)) return nullptr;
    RecordReader in(bytes, sizeof bytes);
    auto* ole = static_cast<OleObject*>(AllocObjectRecord(file, document, sizeof(OleObject)));
    if (!ole) return nullptr;
    ole->kind = kObjectOle;
    GetMargins(in, ole->margins);
    GetMargins(in, ole->distances);
    ole->innerWidth = header->width - ole->margins[0] - ole->margins[2] - ole->distances[0] - ole->distances[2];
    ole->innerHeight = header->height - ole->margins[1] - ole->margins[3] - ole->distances[1] - ole->distances[3];
    uint32_t dataSize = 0;
    bool ok = true;
    if (old) {
        in.Seek(68);
        ok = ReadOldOleSize(file, stream, in.U32(), &dataSize);
        ole->extent[0] = static_cast<int16_t>(ole->innerWidth);
        ole->extent[1] = static_cast<int16_t>(ole->innerHeight);
    } else {
        GetFourBorders(in, ole->borders, &ole->borderFlags);
        GetShading(in, &ole->shading);
        ole->extent[0] = in.I16();
        ole->extent[1] = in.I16();
        ole->setting = version == 302 ? 0 : in.I16();
        uint8_t sizeBytes[4];
        ok = ReadFileBytes(stream, sizeBytes, sizeof sizeBytes);
        dataSize = GetU32LE(sizeBytes);
    }
    // The size is checked against the file before the block is made.
    if (ok) ok = dataSize <= static_cast<uint32_t>(FileBytesLeft(file, stream));
    if (ok) {
        ole->data = static_cast<uint8_t*>(MemAlloc(dataSize ? dataSize : 1));
        ole->dataSize = dataSize;
        ok = ole->data && ReadFileBytes(stream, ole->data, static_cast<int32_t>(dataSize));
    }
    if (ok && old) RenameOldParts(ole->data, dataSize);
    if (!ok) {
        MemFree(ole->data);
        PoolFree(ole);
        return nullptr;
    }
    return ole;
}

int WriteOleObject(NativeFileState* file, Document*, DocObject* object, FileStream* stream,
                   const ObjectHeader& header) {
    const auto* ole = static_cast<const OleObject*>(object);
    uint8_t bytes[1 + kObjectHeaderSize + kOleRecordSize + 4];
    RecordWriter out(bytes, sizeof bytes);
    PutRecordStart(file, out, header);
    PutMargins(out, ole->margins);
    PutMargins(out, ole->distances);
    PutFourBorders(out, ole->borders, ole->borderFlags);
    PutShading(out, ole->shading);
    out.U16(static_cast<uint16_t>(ole->extent[0]));
    out.U16(static_cast<uint16_t>(ole->extent[1]));
    out.U16(static_cast<uint16_t>(ole->setting));
    out.U32(ole->dataSize);
    return WriteFileBytes(file, stream, bytes, static_cast<int32_t>(out.At())) &&
           WriteFileBytes(file, stream, ole->data, static_cast<int32_t>(ole->dataSize));
}

void RepointEmbeddedPictures(Document* document, const char* savedPath) {
    for (PictureObject* picture = document->firstPicture; picture; picture = picture->nextPicture) {
        if (!(picture->flags & kPictureEmbedded)) continue;
        PictureRef& ref = picture->picture;
        if (!ref.newOffset || StrLen(savedPath) >= kPicturePathSize) continue;
        // A temporary file the data came from is no longer needed.
        SetPictureFile(&ref, savedPath, ref.newOffset, 0);
        ref.embeddedLength = ref.newLength;
        LoadPictureData(nullptr, &ref);
    }
}

void KeepUnwrittenPictures(Document* document, const char* savedPath) {
    // Pictures kept aside (by undo steps) were not written: their data goes with the old file.
    for (PictureObject* picture = document->firstPicture; picture; picture = picture->nextPicture) {
        if (!(picture->flags & kPictureEmbedded)) continue;
        PictureRef& ref = picture->picture;
        if (ref.newOffset || !ref.embeddedOffset || StrCmpNoCase(ref.path, savedPath) != 0) continue;
        char copy[kPicturePathSize];
        StrCopy(copy, ref.path);
        // Without a copy the picture's data goes with the old file: the reference keeps no file.
        const bool copied = CopyPictureToTemp(copy, ref.embeddedOffset, ref.embeddedLength) == 0;
        SetPictureFile(&ref, copied ? copy : "", 0, copied ? 1 : 0);
        ref.embeddedLength = 0;
    }
}

void ClearNewPictureOffsets(Document* document) {
    for (PictureObject* picture = document->firstPicture; picture; picture = picture->nextPicture) {
        picture->picture.newOffset = 0;
        picture->picture.newLength = 0;
    }
}
