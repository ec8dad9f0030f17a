// Device API: module.
#pragma once
#include "wince/api/types.h"
