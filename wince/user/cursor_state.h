// The cursor the display should show. Internal to wince/.
#pragma once
#include "wince/api/user.h"

namespace wince::user {

int CurrentCursorId();  // 0 when hidden

}  // namespace wince::user
