#include "reform_pairs.h"

#include <algorithm>
#include <set>
#include <unordered_set>

namespace {

const std::string kSharpS = "\xC3\x9F";
const std::string kSmallAUmlaut = "\xC3\xA4";

bool IsVowel(char c) { return std::string("aeiouyAEIOUY").find(c) != std::string::npos; }
bool IsConsonant(char c) { return ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) && !IsVowel(c); }

// Every form one regular change of the reform makes of the word.
std::set<std::string> ChangedForms(const std::string& w) {
    std::set<std::string> forms;
    if (w.find(kSharpS) != std::string::npos) {
        std::string all = w;
        for (size_t at; (at = all.find(kSharpS)) != std::string::npos;) all.replace(at, kSharpS.size(), "ss");
        forms.insert(all);
        for (size_t at = w.find(kSharpS); at != std::string::npos; at = w.find(kSharpS, at + 1))
            forms.insert(w.substr(0, at) + "ss" + w.substr(at + kSharpS.size()));
    }
    for (size_t i = 1; i < w.size(); ++i) {
        // A double consonant gains a third (Schiffahrt), a single one after a vowel a second (Tip, numerieren).
        if (IsConsonant(w[i]) && (w[i - 1] == w[i] || IsVowel(w[i - 1])))
            forms.insert(w.substr(0, i) + w[i] + w.substr(i));
        // A silent h goes (rauh, Rauhreif).
        if (w[i] == 'h' && IsVowel(w[i - 1])) forms.insert(w.substr(0, i) + w.substr(i + 1));
        // e becomes ä where the word comes from one with a (Stengel from Stange).
        if (w[i] == 'e') forms.insert(w.substr(0, i) + kSmallAUmlaut + w.substr(i + 1));
    }
    return forms;
}

}  // namespace

std::vector<std::pair<std::string, std::vector<std::string>>> DeriveReformPairs(
    const std::vector<std::string>& oldWords, const std::vector<std::string>& newWords) {
    const std::unordered_set<std::string> oldSet(oldWords.begin(), oldWords.end());
    const std::unordered_set<std::string> newSet(newWords.begin(), newWords.end());
    std::vector<std::pair<std::string, std::vector<std::string>>> pairs;
    for (const std::string& word : std::set<std::string>(oldWords.begin(), oldWords.end())) {
        if (newSet.count(word)) continue;
        std::vector<std::string> reformed;
        for (const std::string& form : ChangedForms(word))
            if (newSet.count(form) && !oldSet.count(form)) reformed.push_back(form);
        if (!reformed.empty()) pairs.emplace_back(word, reformed);
    }
    return pairs;
}
