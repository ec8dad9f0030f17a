// What lower subsystems use of the data sources.
#pragma once

#include "datasources/data_source.h"
