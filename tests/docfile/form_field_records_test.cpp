// A drop-down field read from a damaged file: its entry count and selected
// entry are held to the entries its block really holds.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "base/memory/allocator.h"
#include "docfile/document_load.h"
#include "docfile/document_save.h"
#include "document/model/document.h"
#include "document/model/text_flow.h"
#include "objects/interface/form_fields.h"
#include "objects/model/form_field_object.h"
#include "tests/support/host_folder.h"
#include "tests/support/program_resources.h"
#include "tests/support/sample_documents.h"

namespace {

class FormFieldRecords : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(OpenProgramResources(), 1);
        ReserveEmergencyMemory(0);
    }
    std::string Bytes(const std::string& name) {
        std::ifstream in(folder.host(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder.host(name), std::ios::binary) << bytes;
    }
    static FormFieldObject* DropDown(Document* d) {
        for (int i = 0; i < d->objectCount; ++i)
            if (d->objectList[i]->kind == kObjectDropDown) return static_cast<FormFieldObject*>(d->objectList[i]);
        return nullptr;
    }
    HostFolder folder;
};

TEST_F(FormFieldRecords, ACountBeyondTheEntriesIsCutToThemAndTheSelectionStaysAmongThem) {
    DocumentPtr sample = MakeSampleDocument();
    ASSERT_EQ(SaveDocument(sample.get(), folder.text("doc.qwd").c_str()), 1);
    const std::string saved = Bytes("doc.qwd");
    // The record's selected entry (1), count (3) and block length (15), then the block.
    const std::string record("\x01\x00\x03\x00\x0F\x00", 6);
    const size_t block = saved.find(std::string("red\0green\0blue\0", 15));
    ASSERT_NE(block, std::string::npos);
    const size_t at = saved.rfind(record, block);
    ASSERT_NE(at, std::string::npos);
    struct Case {
        uint8_t selected, count;
        char lastByte;  // the block's last byte: its NUL, or a damaged one
        int32_t entries, selectedAfter;
        const char* third;
    } const cases[] = {
        {1, 200, 0, 3, 1, "blue"},  // more entries counted than there are
        {9, 3, 0, 3, 0, "blue"},    // a selection beyond them
        {2, 3, 'x', 2, 0, "red"},   // the last entry lacks its end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::string damaged = saved;
        damaged[at] = static_cast<char>(c.selected);
        damaged[at + 2] = static_cast<char>(c.count);
        damaged[block + 14] = c.lastByte;
        Write("damaged.qwd", damaged);
        DocumentPtr loaded = MakeEmptyDocument();
        loaded->fileSettings.sourceFormat = 0;
        ASSERT_EQ(LoadDocument(loaded.get(), folder.text("damaged.qwd").c_str(), kLoadNative, 0), 1);
        const FormFieldObject* list = DropDown(loaded.get());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->entryCount, c.entries);
        EXPECT_EQ(list->value, c.selectedAfter);
        EXPECT_STREQ(GetDropDownEntry(list, 2), c.third);
        EXPECT_STREQ(GetDropDownEntry(list, c.count), "red");
        EXPECT_STREQ(GetDropDownEntry(list, -1), list->value == 1 ? "green" : "red");
    }
}

}  // namespace
