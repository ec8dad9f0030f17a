/*
 * Splits source text into tokens in a single forward pass. Run skips blanks and comments, then
 * picks a reader by the next character; each reader leaves the position just past its token.
 * Quoted text is converted to code page 1252 on the way. The first fault throws SourceError with
 * the current line, so a caller gets either the full token list or none.
 */
#include "source_lexer.h"

#include <cctype>

#include "cp1252.h"

namespace {

// The cast matters: isalnum is undefined for negative values, which a plain char above 0x7F can
// have.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Keeps a reference to the source text, so the text must outlive the lexer; LexSource uses it
// within one expression.
class Lexer {
public:
    Lexer(const std::string& file, const std::string& text) : file_(file), s_(text) {}

    std::vector<Token> Run() {
        std::vector<Token> out;
        while (true) {
            SkipBlanksAndComments();
            Token t;
            t.line = line_;
            if (i_ >= s_.size()) {
                // The untouched token has kind End, so every list closes with an End token that
                // carries the last line's number.
                out.push_back(t);
                return out;
            }
            const char c = s_[i_];
            if (c == '{' || c == '}') {
                t.kind = c == '{' ? Token::Open : Token::Close;
                ++i_;
            } else if (c == '"') {
                t.kind = Token::String;
                t.text = ReadString();
            } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
                t.kind = Token::Number;
                t.number = ReadNumber();
            } else if (IsWordChar(c)) {
                t.kind = Token::Word;
                while (i_ < s_.size() && IsWordChar(s_[i_])) t.text.push_back(s_[i_++]);
            } else {
                Fail(std::string("unexpected character '") + c + "'");
            }
            out.push_back(t);
        }
    }

private:
    [[noreturn]] void Fail(const std::string& reason) { throw SourceError(file_, line_, reason); }

    // The only place that counts lines. That is enough, because no token can span a line break:
    // ReadString fails on one.
    void SkipBlanksAndComments() {
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == '\n') {
                ++line_;
                ++i_;
            } else if (c == ' ' || c == '\t' || c == '\r')
                ++i_;
            else if (c == '#' || (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '/')) {
                while (i_ < s_.size() && s_[i_] != '\n') ++i_;
            } else
                return;
        }
    }

    int64_t ReadNumber() {
        const size_t start = i_;
        bool negative = false;
        if (s_[i_] == '-') {
            negative = true;
            ++i_;
        }
        int base = 10;
        if (i_ + 1 < s_.size() && s_[i_] == '0' && (s_[i_ + 1] == 'x' || s_[i_ + 1] == 'X')) {
            base = 16;
            i_ += 2;
        }
        int64_t value = 0;
        size_t digits = 0;
        // Takes in every word character, so "12ab" is a malformed number and not the number 12
        // followed by a word.
        while (i_ < s_.size() && IsWordChar(s_[i_])) {
            const int d = HexValue(s_[i_]);
            if (d < 0 || d >= base) Fail("malformed number '" + s_.substr(start, i_ + 1 - start) + "'");
            value = value * base + d;
            // Checked after each digit, so value never grows far enough to overflow 64 bits. The
            // limit applies before the sign, which allows -0xFFFFFFFF to 0xFFFFFFFF.
            if (value > 0xFFFFFFFFLL) Fail("number too large");
            ++digits;
            ++i_;
        }
        // Reached without digits by a lone "-" or "0x".
        if (digits == 0) Fail("malformed number");
        return negative ? -value : value;
    }

    // Reads a quoted text; the literal parts are UTF-8 and become code page
    // 1252, escapes give bytes directly.
    std::string ReadString() {
        ++i_;
        std::string out, piece;
        // Converts the literal characters gathered so far. Escaped bytes bypass this step and go
        // straight to out, since they are already code page 1252: \xE9 adds 14 * 16 + 9 = 233 as
        // it stands.
        auto flush = [&] {
            const std::optional<std::string> converted = Utf8ToCp1252(piece);
            if (!converted) Fail("text holds a character outside code page 1252 or bad UTF-8");
            out += *converted;
            piece.clear();
        };
        while (true) {
            if (i_ >= s_.size() || s_[i_] == '\n') Fail("unterminated text");
            const char c = s_[i_++];
            if (c == '"') break;
            if (c != '\\') {
                piece.push_back(c);
                continue;
            }
            if (i_ >= s_.size()) Fail("unterminated text");
            const char e = s_[i_++];
            // The literal part before the escape must reach out first, or the bytes would change
            // order.
            flush();
            switch (e) {
                case 'n':
                    out.push_back('\n');
                    break;
                case 't':
                    out.push_back('\t');
                    break;
                case 'r':
                    out.push_back('\r');
                    break;
                case 'b':
                    out.push_back('\b');
                    break;
                case '\\':
                    out.push_back('\\');
                    break;
                case '"':
                    out.push_back('"');
                    break;
                case 'x': {
                    const int hi = i_ < s_.size() ? HexValue(s_[i_]) : -1;
                    const int lo = i_ + 1 < s_.size() ? HexValue(s_[i_ + 1]) : -1;
                    if (hi < 0 || lo < 0) Fail("\\x needs two hexadecimal digits");
                    // Text list items are stored zero-terminated, so a zero inside one would end
                    // it early.
                    if (hi == 0 && lo == 0) Fail("a text cannot hold a zero byte");
                    out.push_back(static_cast<char>(hi * 16 + lo));
                    i_ += 2;
                    break;
                }
                default:
                    Fail(std::string("unknown escape \\") + e);
            }
        }
        // Converts what follows the last escape, or the whole text when it has none.
        flush();
        return out;
    }

    std::string file_;
    const std::string& s_;
    size_t i_ = 0;
    int line_ = 1;
};

}  // namespace

std::vector<Token> LexSource(const std::string& file, const std::string& text) { return Lexer(file, text).Run(); }
