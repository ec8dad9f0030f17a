// The program's own resource file (English), opened once for tests that read
// texts and lists by number. Inline: QWK_PROGRAM_DIR is defined for test
// sources only.
#pragma once
#include <gtest/gtest.h>

#include "base/resources/resource_file.h"
#include "resources/resource_ids.h"
#include "tests/support/file_images.h"

// 1 when the resource file is open.
inline int OpenProgramResources() {
    static int opened = OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", 2, "335", kTextVersion);
    return opened;
}

// Opens the resource file before the first case of a binary whose fixtures
// make documents (which read texts by number) before their SetUp runs.
class ProgramResourcesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_EQ(OpenProgramResources(), 1); }
};
