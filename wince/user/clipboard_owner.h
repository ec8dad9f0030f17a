// The clipboard's part in window destruction. Internal to wince/user.
#pragma once
#include "wince/api/types.h"

namespace wince::user {

// The owner is going away: it renders what it promised, then the promises lapse.
void ClipboardOwnerDestroyed(HWND hwnd);

}  // namespace wince::user
