/*
 * Passes requests to save the options to a registered function, returning 0 without one.
 */
#include "views/option_saving.h"

namespace {
OptionSavingHooks optionSavingHooks;
}  // namespace

void SetOptionSavingHooks(const OptionSavingHooks& hooks) { optionSavingHooks = hooks; }

int SaveOptions() { return optionSavingHooks.saveOptionSettings ? optionSavingHooks.saveOptionSettings() : 0; }
