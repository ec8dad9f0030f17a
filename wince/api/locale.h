// Device API: locale.
#pragma once
#include "wince/api/types.h"
