// Device API: process.
#pragma once
#include "wince/api/types.h"
