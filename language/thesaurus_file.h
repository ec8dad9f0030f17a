// Thesaurus-format files (".thn", program folder): headwords in sorted order,
// each with meaning records of a class byte and a comma-separated text, all
// texts packed four bits per common character. The thesaurus of each
// language, the word dictionary and the spelling-reform tables use them.
#pragma once
#include <cstdint>

struct FileStream;

constexpr int kThesaurusMaxIndex = 800;
constexpr int kThesaurusMaxText = 1024;  // longest packed text
constexpr int kThesaurusIndexWord = 27;  // packed index headword, end code included
constexpr int kThesaurusResultSize = 10240;
constexpr char kThesaurusSeparator = 0x1F;

enum ThesaurusFound { kThesaurusFound = 0, kThesaurusPlaced = 1, kThesaurusNotFound = 2 };

struct ThesaurusIndexEntry {
    uint8_t kind;  // 1 headword kept packed, 2 unpacked
    char headword[kThesaurusIndexWord + 1];
    uint32_t blockOffset;
    uint32_t blockOrdinal;
};

struct ThesaurusFile {
    char path[265];
    FileStream* stream;
    char table[15];
    uint32_t header[7];
    int32_t size;
    ThesaurusIndexEntry index[kThesaurusMaxIndex];
    char word[256];
    char result[kThesaurusResultSize];
    int cursor;
    int meaningCounter;
    uint8_t itemClass;
    int itemStart;
    uint8_t meaningClass;
    int meaningStart;
    // The nibble reader: the byte in hand and whether its low half comes next.
    uint8_t nibbleByte;
    int lowNext;
};

// Opens a file of the program folder; NULL when it is missing or its header
// is out of bounds.
ThesaurusFile* OpenThesaurusFile(const char* fileName);
int CloseThesaurusFile(ThesaurusFile* file);
// Finds a headword: kThesaurusFound (offset = its record), kThesaurusPlaced
// (not there; offset = the block where it would stand, count = records read
// before the first that sorts after it) or kThesaurusNotFound. Out pointers may be NULL.
int ThesaurusFindWord(ThesaurusFile* file, const char* word, uint32_t* offset, int* count, uint32_t* ordinal);
// Collects the word's meanings into the result (1), or its neighbouring
// headwords when it is placed but missing (0); an empty result when it is
// not placed at all.
int ThesaurusLookup(ThesaurusFile* file, const char* word);
// The result item by item (an item ends at a comma or at the end of a
// meaning), or meaning by meaning; NULL at the end.
char* FirstThesaurusItem(ThesaurusFile* file, char* buffer, int* meaning, uint8_t* itemClass, int* start, int reset);
char* NextThesaurusItem(ThesaurusFile* file, char* buffer, int* meaning, uint8_t* itemClass, int* start);
char* FirstThesaurusMeaning(ThesaurusFile* file, char* buffer, int* meaning, uint8_t* itemClass, int* start);
char* NextThesaurusMeaning(ThesaurusFile* file, char* buffer, int* meaning, uint8_t* itemClass, int* start);
