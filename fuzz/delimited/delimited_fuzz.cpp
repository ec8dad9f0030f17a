// Delimited text files: any bytes open as a table or are refused; a walk
// reaches exactly the records counted at the open, and field texts stay in
// their buffers.
#include <cstdint>
#include <cstring>
#include <string>

#include "base/numbers/regional_settings.h"
#include "datasources/data_source.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int16_t kinds[] = {3, 4, 64, 65};
    FuzzInput in(data, size);
    int16_t kind = kinds[in.below(4)];
    TheRegionalSettings()->listSeparator[0] = static_cast<char>(in.byte() | 1);
    std::string bytes = in.rest();
    FuzzScratch& scratch = FuzzScratch::Get();
    scratch.write("in.txt", bytes);
    DataSource* source = OpenDataSource(scratch.device("in.txt").c_str(), kind);
    if (!source) return 0;
    // Bytes that form a dBASE table open as one whatever kind is asked.
    bool dbase = source->kind == 5 || source->kind == 66;
    FUZZ_CHECK(source->kind == kind || dbase, "kind %d for %d", source->kind, kind);
    FUZZ_CHECK(source->fieldCount > 0 && (dbase || source->recordCount > 0));
    FUZZ_CHECK(dbase || source->recordCount <= static_cast<int32_t>(bytes.size()), "%d records in %zu bytes",
               source->recordCount, bytes.size());
    int32_t walked = 0;
    if (SetRecordSelection(source, 1)) {
        do {
            // A dBASE header may claim any number of records.
            if (++walked >= 1000 && dbase) break;
            for (int32_t i = 0; i < source->fieldCount; ++i) {
                char buffer[24];
                memset(buffer, 'x', sizeof buffer);
                int32_t length = GetFieldText(source, i, buffer, 16);
                FUZZ_CHECK(length >= 0 && length < 16 && static_cast<int32_t>(strlen(buffer)) == length);
                FUZZ_CHECK(buffer[17] == 'x', "stays in its buffer");
                int32_t measured = GetFieldTextLength(source, i);
                // An empty dBASE memo measures -1.
                FUZZ_CHECK(measured >= 0 || dbase, "field %d in range", i);
            }
        } while (NextRecord(source));
    }
    FUZZ_CHECK(dbase || walked == source->recordCount, "walked %d of %d records", walked, source->recordCount);
    CloseDataSource(source);
    return 0;
}
