/*
 * Checks that an error code set on one thread leaves the code of another unchanged.
 */
#include <gtest/gtest.h>

#include <thread>

#include "wince/api/error.h"

TEST(LastError, KeptPerThread) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    std::thread other([] { SetLastError(ERROR_ACCESS_DENIED); });
    other.join();
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}
