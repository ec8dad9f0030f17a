// Reading and writing picture files for the filters: a file read through a
// 4096-byte buffer (so that the small reads of the decoders do not reach the
// file layer one by one), a file read or written directly, or a memory block.
#pragma once
#include <cstdint>

struct FileStream;
struct SaveTarget;
struct PictureStream;

PictureStream* OpenMemoryReader(const void* block, uint32_t size);
// Buffered; NULL when the file does not open or no buffer can be had.
PictureStream* OpenPictureFile(const char* path, const char* mode);
// Direct: for the filters that hand the stream to a format library.
PictureStream* OpenPictureFileUnbuffered(const char* path, const char* mode);
// Opens source for an import: the memory block of length bytes with the
// memory flag, else the file, buffered or not; then seeks to offset. NULL
// when nothing opens or the offset cannot be reached.
PictureStream* OpenImportSource(const char* source, uint32_t offset, uint32_t length, int flags, bool buffered);
int ClosePictureFile(PictureStream* stream);
// Whole items read, like fread.
int32_t ReadPictureData(void* target, int32_t itemSize, int32_t count, PictureStream* stream);
// 1 when exactly size bytes were read.
bool ReadPictureBytes(void* target, uint32_t size, PictureStream* stream);
// Like fseek (origins 0 start, 1 current, 2 end): 0 done. A memory reader sent
// past its end stops at the end and gives 1.
int SeekPictureData(PictureStream* stream, int32_t offset, int origin);
int32_t TellPictureData(PictureStream* stream);
// Bytes from the position to the end, or -1 when unknown.
int32_t PictureBytesLeft(PictureStream* stream);
int32_t WritePictureData(const void* source, int32_t itemSize, int32_t count, PictureStream* stream);
bool WritePictureBytes(const void* source, uint32_t size, PictureStream* stream);
// Writing a picture file: the bytes go to a temporary file that takes the
// place of the file at path only when EndPictureFile is told all went well,
// so a failed write leaves no half file and the old file as it was.
PictureStream* BeginPictureFile(const char* path, SaveTarget* target);
// Closes the stream; with ok commits the file. 1 when the file is in place.
int EndPictureFile(PictureStream* stream, SaveTarget* target, bool ok);
// The file of a stream opened on a file, else NULL.
FileStream* PictureFileOf(PictureStream* stream);
// The next decimal number of a Netpbm header, after white space and '#'
// comment lines; the white-space character that ends it is consumed (and
// returned in *ending). -1 when no digit comes or the number passes 2^31.
int32_t ReadPictureNumber(uint8_t* ending, PictureStream* stream);
