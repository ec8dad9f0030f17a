// The window classes the platform provides to every program. Internal to wince/user.
#pragma once

namespace wince::user {

void RegisterSystemClasses();

}  // namespace wince::user
