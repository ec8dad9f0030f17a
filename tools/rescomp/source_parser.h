// Cursor over the tokens of one source, with the checks every statement uses.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "resource_compiler.h"
#include "source_lexer.h"

class SourceParser {
public:
    SourceParser(std::string file, std::vector<Token> tokens, Language language)
        : file_(std::move(file)), tokens_(std::move(tokens)), language_(language) {}

    bool AtEnd() const { return Peek().kind == Token::End; }
    const Token& Peek() const { return tokens_[pos_]; }
    int Line() const { return Peek().line; }
    const std::string& File() const { return file_; }

    // True (and consumed) when the next token is this word.
    bool TakeWord(const char* word);
    bool NextIsWord(const char* word) const;
    bool NextIs(Token::Kind kind) const { return Peek().kind == kind; }

    std::string Word(const char* what);
    int64_t Number(int64_t low, int64_t high, const char* what);
    // A quoted text in code page 1252, at most maxLength bytes.
    std::string Literal(const char* what, size_t maxLength);
    // A quoted text with an optional German form: "English" [de "Deutsch"].
    std::string Text(const char* what, size_t maxLength);
    void Open();
    // True (and consumed) when the next token closes the block.
    bool TakeClose();

    [[noreturn]] void Fail(const std::string& reason) const { throw SourceError(file_, Line(), reason); }
    [[noreturn]] void FailAt(int line, const std::string& reason) const { throw SourceError(file_, line, reason); }

private:
    std::string file_;
    std::vector<Token> tokens_;
    size_t pos_ = 0;
    Language language_;
};

// Compilers of the statements, each called after its keyword and number.
std::vector<uint8_t> CompileText(SourceParser& p);
std::vector<uint8_t> CompileTextList(SourceParser& p);
std::vector<uint8_t> CompileDialog(SourceParser& p);
std::vector<uint8_t> CompileFieldTable(SourceParser& p);
std::vector<uint8_t> CompileMenu(SourceParser& p);
std::vector<uint8_t> CompileStrip(SourceParser& p);
