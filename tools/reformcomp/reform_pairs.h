// The pairs of the German spelling-reform table: an old spelling and the
// spelling the reform gave it, found by the reform's regular changes between
// a word list of the old spelling and one of the new.
#pragma once
#include <string>
#include <utility>
#include <vector>

// Words (UTF-8) that only the old list holds, each with the changed forms of
// it that only the new list holds: "ß" after a short vowel becoming "ss", a
// third equal consonant at a compound's seam, a doubled consonant after a
// short vowel, a silent "h" dropped, "e" becoming "ä". Sorted by old word.
std::vector<std::pair<std::string, std::vector<std::string>>> DeriveReformPairs(
    const std::vector<std::string>& oldWords, const std::vector<std::string>& newWords);
