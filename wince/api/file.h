// Device API: file.
#pragma once
#include "wince/api/types.h"
