// Interim service: the typographic quote option, until the editing options are built.
// 1 German low-high quotes, 2 guillemets pointing inwards, 4 guillemets
// pointing outwards, any other value English quotes.
#pragma once
#include <cstdint>

constexpr int32_t kQuotesGerman = 1;
constexpr int32_t kQuotesGuillemetsInward = 2;
constexpr int32_t kQuotesGuillemetsOutward = 4;

extern int32_t QuoteStyle;
