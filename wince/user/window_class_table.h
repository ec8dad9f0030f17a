// Looking up registered window classes. Internal to wince/user.
#pragma once
#include "wince/user/window_tree.h"

namespace wince::user {

WindowClass* FindClass(LPCWSTR name_or_atom);  // NULL when not registered

}  // namespace wince::user
