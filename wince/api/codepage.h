// Device API: codepage.
#pragma once
#include "wince/api/types.h"
