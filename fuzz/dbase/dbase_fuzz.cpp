// dBASE tables with their memo files and selection files: any bytes open as
// a table or fail cleanly; every record a walk reaches gives field texts that
// stay in their buffers and agree with their measured lengths.
#include <cstdint>
#include <cstring>
#include <string>

#include "base/memory/allocator.h"
#include "datasources/data_source.h"
#include "fuzz/support/fuzz_support.h"

namespace {

constexpr int32_t kMostRecords = 300;

void CheckFields(DataSource* source) {
    for (int32_t i = 0; i < source->fieldCount; ++i) {
        char buffer[64];
        memset(buffer, 'x', sizeof buffer);
        int32_t length = GetFieldText(source, i, buffer, 40);
        FUZZ_CHECK(length >= 0 && length < 40, "field %d text length %d", i, length);
        FUZZ_CHECK(static_cast<int32_t>(strlen(buffer)) == length, "terminated at its length");
        FUZZ_CHECK(buffer[41] == 'x', "stays in its buffer");
        NamedValue* value = nullptr;
        int32_t full = GetFieldValue(source, i, &value, 100000);
        int32_t measured = GetFieldTextLength(source, i);
        if (value) {
            // A field a delimited line does not have measures 0.
            FUZZ_CHECK(measured == full + 1 || full == 99999 || (measured == 0 && full == 0), "length %d measured %d",
                       full, measured);
            FUZZ_CHECK(GetNamedValuePart(value, 10) != nullptr);
        }
        MemFree(value);
        FUZZ_CHECK(GetFieldWidth(source, i) > 0);
    }
}

// Names: a dBASE source gives each one; a delimited one leaves them to the caller.
int CountField(int32_t, const char* text, NamedValue* value, void* context) {
    auto* source = static_cast<DataSource*>(context);
    FUZZ_CHECK((text != nullptr) == (source->kind == 5 || source->kind == 66), "kind %d", source->kind);
    FUZZ_CHECK(value == nullptr);
    return 1;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    OpenFuzzProgramResources();
    return 0;
}

// Input: a byte choosing the kind and the selection file, the 16-bit length
// of the table, the table, then the memo file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    uint8_t choice = in.byte();
    uint16_t tableLength = in.u16();
    std::string rest = in.rest();
    std::string table = rest.substr(0, tableLength);
    std::string memo = rest.size() > tableLength ? rest.substr(tableLength) : std::string();
    FuzzScratch& scratch = FuzzScratch::Get();
    scratch.write("in.dbf", table);
    scratch.write("in.dbt", memo);
    if (choice & 2)
        scratch.write("in.SEL", memo.substr(0, 64));
    else
        scratch.remove("in.SEL");
    DataSource* source = OpenDataSource(scratch.device("in.dbf").c_str(), (choice & 1) ? 66 : 5);
    if (!source) return 0;
    FUZZ_CHECK(source->kind == 5 || source->kind == 66 || source->kind == 3 || source->kind == 64, "kind %d",
               source->kind);
    FUZZ_CHECK(source->fieldCount > 0);
    EnumRecordFields(source, CountField, 0, source);
    int16_t mode = (choice & 2) ? 2 : 1;
    if (SetRecordSelection(source, mode)) {
        int32_t walked = 0;
        do {
            CheckFields(source);
            FUZZ_CHECK(source->currentRecord >= 1 && source->currentRecord <= source->recordCount);
        } while (++walked < kMostRecords && NextRecord(source));
    }
    CloseDataSource(source);
    return 0;
}
