// Device API: user.
#pragma once
#include "wince/api/types.h"
