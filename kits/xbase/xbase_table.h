// The kit's open table, shared by its reading and memo routines.
#pragma once
#include <cstdint>

#include "kits/xbase/xbase.h"

struct XbaseTable {
    XbaseIo dbf;
    XbaseIo memo;
    int hasMemo;
    uint8_t version;
    int productionIndex;
    int32_t recordCount;
    uint32_t headerSize;
    uint32_t recordSize;
    int32_t fieldCount;
    XbaseFieldInfo* fields;
    uint32_t* offsets;  // of each field in a record
    int32_t current;    // 0: no record
    const uint8_t* record;
    // Records are read a block at a time: stepping through a table costs one
    // read for many records.
    uint8_t* cache;
    int32_t cacheFirst;
    int32_t cacheCount;
    int32_t cacheCapacity;
    uint32_t memoBlockSize;
    char* memoText;
    uint32_t memoCapacity;
};

// Reads the memo of block number block into the table's memo buffer.
const char* ReadXbaseMemo(XbaseTable* table, uint32_t block, uint32_t* length);
// The block size of the memo file from its header (512 when it gives none).
uint32_t ReadXbaseMemoBlockSize(const XbaseIo* memo, uint8_t version);
