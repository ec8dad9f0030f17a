// Device API: time.
#pragma once
#include "wince/api/types.h"
