// Device API: clipboard.
#pragma once
#include "wince/api/types.h"
