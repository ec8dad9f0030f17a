/*
 * Cuts the text into arguments in one pass from left to right: an outer loop skips blanks, and an
 * inner loop collects characters up to an unquoted blank or the end.
 */
#include "wince/kernel/command_line.h"

namespace wince {

std::vector<std::u16string> SplitArguments(const std::u16string& text) {
    std::vector<std::u16string> arguments;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
        if (i >= text.size()) break;
        std::u16string argument;
        bool quoted = false;
        while (i < text.size() && (quoted || (text[i] != u' ' && text[i] != u'\t'))) {
            if (text[i] == u'\\') {
                size_t slashes = 0;
                while (i < text.size() && text[i] == u'\\') {
                    ++slashes;
                    ++i;
                }
                if (i < text.size() && text[i] == u'"') {
                    // Three backslashes before a quote give one backslash and a literal quote. Two
                    // give one backslash, and the quote stays for the next turn, where it opens or
                    // closes a group.
                    argument.append(slashes / 2, u'\\');
                    if (slashes % 2) {
                        argument += u'"';
                        ++i;
                    }
                } else {
                    argument.append(slashes, u'\\');
                }
            } else if (text[i] == u'"') {
                // Two quotes inside a quoted part stand for one quote character.
                if (quoted && i + 1 < text.size() && text[i + 1] == u'"') {
                    argument += u'"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                argument += text[i++];
            }
        }
        // Also reached with nothing collected, so a pair of quotes alone yields an empty argument.
        arguments.push_back(argument);
    }
    return arguments;
}

}  // namespace wince
