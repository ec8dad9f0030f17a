/*
 * Compiles the text description of languages into a binary table: a 16-byte header, 100 slots of
 * 88 bytes, then one 950-byte record per language in source order. The source is split into tokens
 * first; the compiler walks them once, fills a zeroed record per language, and afterwards builds
 * the slots by copying the id and two texts out of the finished records. Any error is thrown as a
 * SourceError with the token's line, so no partial table is returned.
 */
#include "language_source.h"

#include <cstring>

#include "source_lexer.h"

namespace {

constexpr uint32_t kMagic = 0xFF00564D;
constexpr uint16_t kVersion = 21;
constexpr int kMaxLanguages = 100;
// The id, the available mark and two texts of 40 bytes fill 84 bytes; the last four stay zero.
constexpr int kSlotSize = 88;
constexpr int kRecordSize = 950;
constexpr int kAvailable = 1;

// A text field of the record: where it lies, how long it is, how many.
struct TextField {
    const char* name;
    int offset;
    int size;
    int count;
};
// The six classes run from 230 to 350, where the weekdays begin; a changed size or count would
// move into the next field.
constexpr TextField kTextFields[] = {
    {"name", 44, 40, 1},  {"spelling", 84, 20, 1},   {"hyphenation", 130, 20, 1}, {"hyphenation_library", 150, 20, 1},
    {"user", 170, 20, 1}, {"thesaurus", 190, 20, 1}, {"classes", 230, 20, 6},
};
// Weekdays (Sunday first) and months (January first, after an empty entry 0)
// are pairs of a long name (20 bytes) and a short one (10 bytes).
constexpr int kWeekdaysOffset = 350;
// The weekdays end at 350 + 7 * 30 = 560, the empty month takes 30 bytes more, and twelve months
// from 590 end at 950, the record size.
constexpr int kMonthsOffset = 590;

void Put16(uint8_t* at, uint32_t v) {
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* at, uint32_t v) {
    Put16(at, v);
    Put16(at + 2, v >> 16);
}

class Compiler {
public:
    Compiler(const std::string& file, std::vector<Token> tokens) : file_(file), tokens_(std::move(tokens)) {}

    std::vector<uint8_t> Run() {
        std::vector<std::vector<uint8_t>> records;
        // Without a default statement, or with "default -1", the header holds 0xFFFF.
        int defaultId = -1;
        while (Peek().kind != Token::End) {
            const Token& word = Expect(Token::Word, "a statement");
            if (word.text == "default") {
                defaultId = static_cast<int>(Number(-1, 0xFFFF));
            } else if (word.text == "language") {
                if (records.size() == kMaxLanguages) Fail(word, "more than 100 languages");
                records.push_back(Record());
            } else {
                Fail(word, "unknown statement '" + word.text + "'");
            }
        }
        // The slot area has its full size however few languages there are, so the records start at
        // 16 + 100 * 88 = 8816.
        std::vector<uint8_t> out(16 + kMaxLanguages * kSlotSize, 0);
        Put32(&out[0], kMagic);
        Put16(&out[6], kVersion);
        Put16(&out[12], static_cast<uint32_t>(records.size()));
        Put16(&out[14], static_cast<uint32_t>(defaultId));
        for (size_t i = 0; i < records.size(); ++i) {
            uint8_t* slot = &out[16 + i * kSlotSize];
            // The id is put together again from its two bytes in the record, low byte first.
            Put16(slot, records[i][40] | records[i][41] << 8);
            Put16(slot + 2, kAvailable);
            std::memcpy(slot + 4, &records[i][44], 40);
            std::memcpy(slot + 44, &records[i][0], 40);
        }
        for (const auto& record : records) out.insert(out.end(), record.begin(), record.end());
        return out;
    }

private:
    std::vector<uint8_t> Record() {
        std::vector<uint8_t> r(kRecordSize, 0);
        // The quoted text after "language" fills the first 40 bytes and later becomes the second
        // text of the slot.
        Text(r.data(), 40, String());
        Expect(Token::Open, "'{'");
        // Fields may come in any order, and those left out stay zero. If the closing brace is
        // missing, the end token fails the Expect for a field name.
        while (Peek().kind != Token::Close) {
            const Token& key = Expect(Token::Word, "a field name");
            if (key.text == "id") {
                Put16(&r[40], static_cast<uint32_t>(Number(0, 0xFFFF)));
            } else if (key.text == "hyphenation_number") {
                // A negative number is stored in two's complement: -1 becomes FF FF.
                Put16(&r[108], static_cast<uint32_t>(Number(-32768, 32767)));
            } else if (key.text == "weekdays") {
                Pairs(&r[kWeekdaysOffset], 7);
            } else if (key.text == "months") {
                Pairs(&r[kMonthsOffset], 12);
            } else {
                const TextField* field = nullptr;
                for (const TextField& f : kTextFields)
                    if (key.text == f.name) field = &f;
                if (!field) Fail(key, "unknown field '" + key.text + "'");
                // A field with a count takes that many texts in a row, so "classes" needs all six.
                for (int i = 0; i < field->count; ++i) Text(&r[field->offset + i * field->size], field->size, String());
            }
        }
        Expect(Token::Close, "'}'");
        return r;
    }

    void Pairs(uint8_t* at, int count) {
        for (int i = 0; i < count; ++i) {
            Text(at + i * 30, 20, String());
            Text(at + i * 30 + 20, 10, String());
        }
    }

    // A text and its terminating zero must fit the field.
    void Text(uint8_t* at, int size, const Token& t) {
        // A field of 20 bytes takes at most 19; the terminating zero is not written but is left
        // from the zeroed record.
        if (static_cast<int>(t.text.size()) >= size)
            Fail(t, "'" + t.text + "' is longer than " + std::to_string(size - 1) + " bytes");
        std::memcpy(at, t.text.data(), t.text.size());
    }

    int64_t Number(int64_t low, int64_t high) {
        const Token& t = Expect(Token::Number, "a number");
        if (t.number < low || t.number > high) Fail(t, "number out of range");
        return t.number;
    }
    const Token& String() { return Expect(Token::String, "a quoted text"); }

    const Token& Peek() const { return tokens_[at_]; }
    // The end token is not stepped over, so at_ stays on it and later calls to Peek remain within
    // the list. The reference returned points into tokens_, which does not change during the run.
    const Token& Expect(Token::Kind kind, const char* what) {
        const Token& t = tokens_[at_];
        if (t.kind != kind) Fail(t, std::string("expected ") + what);
        if (t.kind != Token::End) ++at_;
        return t;
    }
    [[noreturn]] void Fail(const Token& t, const std::string& reason) { throw SourceError(file_, t.line, reason); }

    std::string file_;
    std::vector<Token> tokens_;
    size_t at_ = 0;
};

}  // namespace

std::vector<uint8_t> CompileLanguageTable(const std::string& file, const std::string& source) {
    return Compiler(file, LexSource(file, source)).Run();
}
