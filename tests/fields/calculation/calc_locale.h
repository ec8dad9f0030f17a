// The regional settings' decimal and thousands characters for a test, put back afterwards.
#pragma once
#include "base/numbers/regional_settings.h"

class CalcLocale {
public:
    CalcLocale(char decimal, char thousands) : saved_(*regionalSettings) {
        regionalSettings->decimalSeparator[0] = decimal;
        regionalSettings->thousandsSeparator[0] = thousands;
    }
    ~CalcLocale() { *regionalSettings = saved_; }
    CalcLocale(const CalcLocale&) = delete;
    CalcLocale& operator=(const CalcLocale&) = delete;

private:
    RegionalSettings saved_;
};
