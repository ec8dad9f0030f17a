// The frame of a native document file: the 12-byte header, the chunk
// directory and the chunk types, with the versions this system writes.
#pragma once
#include <cstdint>

struct FileStream;
struct NativeFileState;

constexpr uint32_t kDocumentMagic = 0xFF00564D;
constexpr uint32_t kSwappedDocumentMagic = 0xFF01564D;  // other byte order: never read
constexpr uint32_t kDirectorySignature = 0x3141592D;
constexpr uint16_t kFileKindDocument = 14;
constexpr uint16_t kFileKindTemplate = 15;
constexpr uint16_t kFileKindOld7 = 7;
constexpr uint16_t kFileKindOld0 = 0;
constexpr uint16_t kMajorVersion = 3;
constexpr uint16_t kMinorVersion = 8;
constexpr uint16_t kCompatibilityMinorVersion = 3;
constexpr int kFileHeaderSize = 12;
constexpr int kDirectoryHeadSize = 10;
constexpr int kChunkEntrySize = 8;
constexpr int kMaxDirectoryEntries = 35;

enum ChunkType : uint16_t {
    kChunkFonts = 0,
    kChunkCharFormats = 1,
    kChunkParaFormats = 2,
    kChunkCharStyles = 3,
    kChunkMainText = 4,
    kChunkParaStyles = 5,
    kChunkTabSets = 6,
    kChunkNumberings = 7,
    kChunkBorderSets = 8,
    kChunkDataSource = 9,
    kChunkSections = 10,
    kChunkPageLists = 11,
    kChunkColumnLayouts = 12,
    kChunkOptions = 13,
    kChunkGrid = 14,
    kChunkPrinterName = 15,
    kChunkFieldSeparator = 16,
    kChunkCodePage = 17,
    kChunkIndexEntries = 19,
    kChunkNotes = 20,
    kChunkBookmarks = 22,
    kChunkSummary = 23,
    kChunkEnd = 24,
    kChunkCellBorders = 25,
    kChunkContents = 26,
    kChunkParaBaseFormats = 27,
    kChunkOutline = 28,
    kChunkReserved30 = 30,
    kChunkUserColours = 31,
    kChunkTextPairs = 32,
    kChunkVersion = 33,
    kChunkHyperlinks = 34,
    kChunkNoDataSource = 35,
    kChunkDataSourceRecord = 36,
    kChunkPassword = 38,
    kChunkLastChange = 39,
};

struct DocumentFileHeader {
    uint32_t magic;
    uint16_t directoryOffset;
    uint16_t kind;
    uint16_t minor;
    uint16_t major;
};

struct ChunkDirectoryHead {
    uint32_t signature;
    uint16_t major;
    uint16_t minor;
    uint16_t count;
};

struct ChunkEntry {
    uint16_t type;
    uint16_t aux;
    uint32_t offset;
};

// Whether the header's magic and kind make a native file (any version).
bool IsNativeHeader(const DocumentFileHeader& header);

// Reads the header and the directory head of a document or template this
// system can read (in its byte order, major version 3 at most); the stream
// is left at the first directory entry. 0 for any other file.
int ReadReadableFrame(FileStream* stream, DocumentFileHeader* header, ChunkDirectoryHead* head);
int ReadFileHeader(FileStream* stream, DocumentFileHeader* header);
int WriteFileHeader(NativeFileState* file, FileStream* stream, uint16_t minor);
int ReadDirectoryHead(FileStream* stream, ChunkDirectoryHead* head);
int WriteDirectoryHead(NativeFileState* file, FileStream* stream, uint16_t minor, uint16_t count);
int ReadChunkEntries(FileStream* stream, ChunkEntry* entries, int count);
int WriteChunkEntries(NativeFileState* file, FileStream* stream, const ChunkEntry* entries, int count);
