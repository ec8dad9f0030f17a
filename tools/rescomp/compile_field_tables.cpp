// Dialog field tables (type 1): 36-byte records followed by a pool of
// buffers, list arrays and column descriptors that the records refer to by
// offset from the first record.
#include <optional>

#include "byte_writer.h"
#include "source_parser.h"

namespace {

// Also the distance between records at the front of the block, so the pool starts at this size
// times the number of fields.
constexpr uint32_t kRecordSize = 36;
// Set in the flags word, at offset 4, of a record whose list lies in the pool.
constexpr uint32_t kListFromTable = 0x8000;
// The one type whose list consists of column descriptors; its array offset is stored in 32 bits
// instead of 16.
constexpr int kListHeaderType = 34;

struct Column {
    int32_t width = 0;
    std::optional<std::string> text;
};

// A field between parsing and placing. ParseField fills the fixed words of the record and keeps
// texts and lists beside it; PlacePool adds the offsets later, since they depend on the number of
// fields and on what earlier fields put into the pool.
struct Field {
    int line = 0;
    ByteWriter record;
    int type = 0;
    std::optional<std::string> text;   // initial text of the buffer
    std::optional<uint32_t> capacity;  // buffer size
    bool decimalsGiven = false, countGiven = false;
    bool numberWord = false;  // step or message given
    std::vector<std::string> list;
    std::vector<Column> columns;
    // Kept apart from the vectors because an empty block still counts as a list, of length 0.
    bool hasList = false;
};

// Reads low byte first, the counterpart of PatchU16.
uint32_t RecordU16(const ByteWriter& r, size_t at) {
    return static_cast<uint32_t>(r.Bytes()[at] | (r.Bytes()[at + 1] << 8));
}

// Types whose list is read as numbers; a list of the table is always an
// array of text pointers, so these take theirs from the dialog's code.
bool HasNumberList(int type) {
    switch (type) {
        case 6:
        case 8:
        case 15:
        case 16:
        case 24:
        case 25:
            return true;
        default:
            return false;
    }
}

// Types whose decimals word is the count of decimals shown, not the capacity
// of a text buffer.
bool HasShownDecimals(int type) {
    switch (type) {
        case 9:
        case 15:
        case 16:
        case 20:
        case 24:
        case 25:
            return true;
        default:
            return false;
    }
}

// For these types the words at 28 and 30 hold step and message; for the others the same four bytes
// can hold the offset of a text buffer.
bool HasStepWord(int type) {
    switch (type) {
        case 2:
        case 20:
        case 21:
        case 22:
        case 23:
        case 31:
        case 32:
            return true;
        default:
            return false;
    }
}

void ListBlock(SourceParser& p, Field& f) {
    p.Open();
    while (!p.TakeClose()) f.list.push_back(p.Text("list entry", 65000));
    f.hasList = true;
}

void ColumnsBlock(SourceParser& p, Field& f) {
    p.Open();
    while (!p.TakeClose()) {
        if (!p.TakeWord("column")) p.Fail("expected 'column'");
        Column c;
        c.width = static_cast<int32_t>(p.Number(0, 0x7FFFFFFF, "column width"));
        if (p.NextIs(Token::String)) c.text = p.Text("column text", 65000);
        f.columns.push_back(c);
    }
    f.hasList = true;
}

Field ParseField(SourceParser& p) {
    Field f;
    f.line = p.Line();
    f.record.Zeros(kRecordSize);
    ByteWriter& r = f.record;
    // A low bound of -32768 with a high bound of 0xFFFF lets a word be written signed or unsigned:
    // -1 and 65535 both store FF FF.
    auto u16 = [&](size_t at, int64_t low, int64_t high, const char* what) {
        r.PatchU16(at, static_cast<uint32_t>(p.Number(low, high, what)));
    };
    auto u32 = [&](size_t at, int64_t low, const char* what) {
        r.PatchU32(at, static_cast<uint32_t>(p.Number(low, 0xFFFFFFFF, what)));
    };
    // The field ends before the next 'field' or the closing token, which CompileFieldTable reads.
    // Some attributes share bytes: longvalue (14 to 17) covers value at 16, and longmin (18 to 21)
    // covers min and max. Of two that overlap, the later one in the source wins.
    while (!p.NextIsWord("field") && !p.NextIs(Token::Close)) {
        const int line = p.Line();
        const std::string key = p.Word("a field attribute");
        if (key == "type") {
            f.type = static_cast<int>(p.Number(1, 34, "field type"));
            r.PatchU16(0, f.type);
        } else if (key == "options")
            u16(2, 0, 0xFFFF, "options");
        else if (key == "flags")
            u16(4, 0, 0xFFFF, "flags");
        else if (key == "id")
            u16(6, 0, 0xFFFF, "id");
        else if (key == "count") {
            u16(8, 0, 0xFFFF, "count");
            f.countGiven = true;
        } else if (key == "longmax")
            u32(10, -0x80000000LL, "longmax");
        else if (key == "longvalue")
            u32(14, -0x80000000LL, "longvalue");
        else if (key == "value")
            u16(16, -32768, 0xFFFF, "value");
        else if (key == "min")
            u16(18, -32768, 0xFFFF, "min");
        else if (key == "max")
            u16(20, -32768, 0xFFFF, "max");
        else if (key == "longmin")
            u32(18, -0x80000000LL, "longmin");
        else if (key == "mask")
            u16(22, 0, 0xFFFF, "mask");
        else if (key == "scale")
            u16(24, 0, 0xFFFF, "scale");
        else if (key == "decimals") {
            u16(26, 0, 0xFFFF, "decimals");
            f.decimalsGiven = true;
        } else if (key == "step") {
            u16(28, 0, 0xFFFF, "step");
            f.numberWord = true;
        } else if (key == "message") {
            u16(30, 0, 0xFFFF, "message");
            f.numberWord = true;
        } else if (key == "object")
            u32(32, 0, "object");
        else if (key == "text")
            f.text = p.Text("field text", 65000);
        else if (key == "buffer")
            f.capacity = static_cast<uint32_t>(p.Number(1, 0xFFFF, "buffer size"));
        else if (key == "list")
            ListBlock(p, f);
        else if (key == "columns")
            ColumnsBlock(p, f);
        else
            p.FailAt(line, "unknown field attribute '" + key + "'");
    }
    // These checks wait for the end of the field because its attributes may come in any order.
    // Valid types start at 1, so 0 means that none was given.
    if (f.type == 0) p.FailAt(f.line, "field without a type");
    const bool wantsBuffer = f.text || f.capacity;
    // The buffer's offset would overwrite step and message at 28 to 31.
    if (HasStepWord(f.type) && wantsBuffer)
        p.FailAt(f.line, "field type " + std::to_string(f.type) + " holds step and message, not a text");
    if (!HasStepWord(f.type) && f.numberWord) p.FailAt(f.line, "only number fields have step and message");
    if (!f.columns.empty() && f.type != kListHeaderType) p.FailAt(f.line, "columns belong to field type 34");
    if (f.type == kListHeaderType && !f.list.empty()) p.FailAt(f.line, "field type 34 takes columns, not a list");
    if (HasNumberList(f.type) && f.hasList) {
        p.FailAt(f.line, "field type " + std::to_string(f.type) + " reads its list as numbers; its dialog supplies it");
    }
    return f;
}

// Appends the pooled data of one field to the block and points the record at it.
void PlacePool(SourceParser& p, Field& f, ByteWriter& block) {
    ByteWriter& r = f.record;
    // Offsets count from the first record because the block already begins with room for all
    // records: with two fields the first pooled byte is at 72. Must be called before the data it
    // points to is appended.
    auto offset = [&]() -> uint32_t {
        if (block.Size() > 0xFFFF) p.FailAt(f.line, "field table data beyond 65535 bytes cannot be referred to");
        return static_cast<uint32_t>(block.Size());
    };
    if (f.text || f.capacity) {
        const std::string text = f.text.value_or("");
        // Without a buffer size the text gets just the room it needs: "Name" takes 5 bytes with
        // its terminating zero. With a buffer of 20 the 4 characters are followed by 16 zeros.
        const uint32_t capacity = f.capacity.value_or(static_cast<uint32_t>(text.size() + 1));
        if (text.size() + 1 > capacity) p.FailAt(f.line, "text longer than its buffer");
        // The engine writes up to decimals bytes into the buffer.
        if (f.decimalsGiven && !HasShownDecimals(f.type) && RecordU16(r, 26) > capacity) {
            p.FailAt(f.line, "decimals (the text capacity) is larger than the buffer");
        }
        if (!f.decimalsGiven) r.PatchU16(26, capacity);
        r.PatchU32(28, offset());
        block.Raw(text);
        block.Zeros(capacity - text.size());
    }
    if (!f.hasList) return;
    const size_t n = f.type == kListHeaderType ? f.columns.size() : f.list.size();
    // A count in the source is optional beside a list, but has to agree with it.
    if (f.countGiven && RecordU16(r, 8) != n) p.FailAt(f.line, "count differs from the list's length");
    r.PatchU16(8, static_cast<uint32_t>(n));
    // The bit is added to the flags the source gave, not put in their place.
    r.PatchU16(4, RecordU16(r, 4) | kListFromTable);
    const uint32_t array = offset();
    // The entries vary in length, so the pointer array is reserved first and each slot patched
    // when its entry's place is known. Entries "A" and "BC" with the array at 72 land at 80 and
    // 82, and the block ends at 85.
    block.Zeros(4 * n);
    for (size_t i = 0; i < n; ++i) {
        block.PatchU32(array + 4 * i, offset());
        if (f.type == kListHeaderType) {
            const Column& c = f.columns[i];
            // A descriptor is 4 + 4 + 26 = 34 bytes, followed directly by the column's text if it
            // has one; the first word tells the two cases apart.
            block.U32(c.text ? 0x3 : 0x1);
            block.U32(static_cast<uint32_t>(c.width));
            block.Zeros(26);
            if (c.text) block.Text(*c.text);
        } else {
            block.Text(f.list[i]);
        }
    }
    // The array's offset replaces what min or longmin stored at 18. For type 34 it also covers max
    // at 20; for other types max stays as given.
    if (f.type == kListHeaderType)
        r.PatchU32(18, array);
    else
        r.PatchU16(18, array);
}

}  // namespace

// Parses all fields before placing any pooled data, because the pool starts behind the last record
// and so depends on their number.
std::vector<uint8_t> CompileFieldTable(SourceParser& p) {
    const int line = p.Line();
    p.Open();
    std::vector<Field> fields;
    while (!p.TakeClose()) {
        if (!p.TakeWord("field")) p.Fail("expected 'field'");
        fields.push_back(ParseField(p));
    }
    ByteWriter block;
    block.Zeros(kRecordSize * fields.size());
    for (Field& f : fields) PlacePool(p, f, block);
    // Copied only now, since PlacePool has just written the offsets, counts and flags into the
    // separate records.
    for (size_t i = 0; i < fields.size(); ++i) {
        for (size_t k = 0; k < kRecordSize; k += 2) block.PatchU16(i * kRecordSize + k, RecordU16(fields[i].record, k));
    }
    // The size word counts the 2 bytes of the field count but not the 4-byte header: one field
    // without pooled data gives a size of 38 and 42 bytes of output.
    if (block.Size() + 2 > 0xFFFF || fields.size() > 0xFFFF) p.FailAt(line, "field table larger than 65535 bytes");
    ByteWriter w;
    w.U16(1);
    w.U16(static_cast<uint32_t>(block.Size() + 2));
    w.U16(static_cast<uint32_t>(fields.size()));
    w.Raw(block.Bytes());
    return w.Bytes();
}
