// Runs of 16-bit words in change requests and selection summaries, where
// 0x8000 means "not set" or "not uniform".
#pragma once
#include <cstdint>

constexpr uint16_t kWordNotSet = 0x8000;

// Summary words that differ from the reference become 0x8000; 1 when any did.
int MarkWordDifferences(const uint16_t* reference, uint16_t* summary, int n);
// Copies the source words that are set into the target.
void CopySetWords(const uint16_t* source, uint16_t* target, int n);
