// The fields of the insert table dialog that the tests fill in.
#pragma once

inline constexpr int kRowsField = 10, kColumnsField = 12;
