// What the subsystems still ranked above the shell call in it. The layers
// below the shell reach it only through the hooks it registers.
#pragma once

// Field results show the user's name and address from the personal data.
#include "shell/user_data.h"
