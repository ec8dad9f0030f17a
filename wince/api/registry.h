// Device API: registry.
#pragma once
#include "wince/api/types.h"
