#include "mythes_words.h"

std::string MythesSynonym(const std::string& word) {
    std::string text = word;
    for (;;) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        if (text.empty() || text.back() != ')') break;
        const size_t open = text.rfind('(');
        // A word that is all marks, or whose parenthesis opens it, keeps them.
        if (open == std::string::npos || open == 0 || text[open - 1] != ' ') break;
        if (text.compare(open, std::string::npos, "(antonym)") == 0) return std::string();
        text.erase(open);
    }
    return text;
}
