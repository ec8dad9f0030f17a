// Device API: sync.
#pragma once
#include "wince/api/types.h"
