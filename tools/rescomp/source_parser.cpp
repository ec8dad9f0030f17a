/*
 * Checks and consumes the tokens of one source in order. The methods share the cursor pos_: each
 * looks at the token under it and moves on only when that token fits, while a wrong kind, range or
 * length ends in a SourceError that carries the token's line. None of them steps over a
 * Token::End, so Peek stays inside tokens_ as long as the list finishes with one.
 */
#include "source_parser.h"

namespace {

const char* KindName(Token::Kind kind) {
    switch (kind) {
        case Token::Word:
            return "a word";
        case Token::Number:
            return "a number";
        case Token::String:
            return "a quoted text";
        case Token::Open:
            return "'{'";
        case Token::Close:
            return "'}'";
        case Token::End:
            return "the end of the file";
    }
    return "?";
}

}  // namespace

bool SourceParser::NextIsWord(const char* word) const { return Peek().kind == Token::Word && Peek().text == word; }

bool SourceParser::TakeWord(const char* word) {
    if (!NextIsWord(word)) return false;
    ++pos_;
    return true;
}

std::string SourceParser::Word(const char* what) {
    if (Peek().kind != Token::Word) Fail(std::string("expected ") + what + ", found " + KindName(Peek().kind));
    return tokens_[pos_++].text;
}

int64_t SourceParser::Number(int64_t low, int64_t high, const char* what) {
    if (Peek().kind != Token::Number)
        Fail(std::string("expected ") + what + " (a number), found " + KindName(Peek().kind));
    const int64_t v = Peek().number;
    // Both bounds belong to the range: with 1..5, the value 5 passes and 6 fails.
    if (v < low || v > high) {
        Fail(std::string(what) + " " + std::to_string(v) + " is outside " + std::to_string(low) + ".." +
             std::to_string(high));
    }
    // The step comes after the range check because Fail takes its line from the token still under
    // the cursor.
    ++pos_;
    return v;
}

std::string SourceParser::Literal(const char* what, size_t maxLength) {
    if (Peek().kind != Token::String)
        Fail(std::string("expected ") + what + " (a quoted text), found " + KindName(Peek().kind));
    const std::string s = Peek().text;
    if (s.size() > maxLength) {
        Fail(std::string(what) + " is " + std::to_string(s.size()) + " bytes long, at most " +
             std::to_string(maxLength) + " allowed");
    }
    ++pos_;
    return s;
}

std::string SourceParser::Text(const char* what, size_t maxLength) {
    std::string english = Literal(what, maxLength);
    // The German form is read and measured in either language, so the cursor ends behind both
    // texts and an overlong one fails whichever language is built.
    if (TakeWord("de")) {
        std::string german = Literal(what, maxLength);
        if (language_ == Language::German) return german;
    }
    return english;
}

void SourceParser::Open() {
    if (Peek().kind != Token::Open) Fail(std::string("expected '{', found ") + KindName(Peek().kind));
    ++pos_;
}

bool SourceParser::TakeClose() {
    // Tested first so that a loop running until this returns true stops with an error when the
    // block is never closed.
    if (Peek().kind == Token::End) Fail("missing '}' before the end of the file");
    if (Peek().kind != Token::Close) return false;
    ++pos_;
    return true;
}
