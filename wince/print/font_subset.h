// A TrueType font cut down to the glyphs a document uses: the other glyphs
// keep their numbers but lose their outlines, so that glyph numbers of the
// whole font still select the same glyphs.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace wince::print {

// font: the bytes of a font file (a collection is read at face index);
// used[g] is true for each glyph to keep (glyph 0 and the parts of composite
// glyphs are kept too). Empty when the file is no glyph-outline TrueType
// font or is damaged.
std::string SubsetTrueType(std::string_view font, int index, const std::vector<bool>& used);

}  // namespace wince::print
