// The layout of main spelling dictionaries (".dcn"), shared by the reader and
// the dictionary compiler: a header of two offsets, two token tables, the
// suffix groups, an enciphered block index and the bit-packed word blocks.
#pragma once
#include <cstdint>

constexpr int kShortTokens = 15;  // token table 1: 4-bit codes
constexpr int kLongTokens = 128;  // token table 2: code 15 and 7 bits
constexpr int kLongTokenCode = 15;
constexpr int kSuffixGroups = 32;
constexpr int kMaxSuffixes = 100;  // tokens in one suffix group
constexpr int kMaxBlocks = 4000;
constexpr int kBlockKeySize = 6;
constexpr int kBlockEntrySize = 10;   // u32 offset and the key
constexpr int kIndexPadding = 3;      // bytes before the block count
constexpr int kMaxStemLength = 63;    // 6 bits
constexpr int kMaxSharedPrefix = 31;  // 5 bits
constexpr int kMaxWordLength = 255;
// The running key of the block index cipher starts here.
constexpr uint16_t kDictionaryCipherKey = 0x3A5C;
