// The regional settings' decimal and thousands characters for a test, put back afterwards.
#pragma once
#include "base/numbers/regional_settings.h"

class CalcLocale {
public:
    CalcLocale(char decimal, char thousands) : saved_(*TheRegionalSettings()) {
        TheRegionalSettings()->decimalSeparator[0] = decimal;
        TheRegionalSettings()->thousandsSeparator[0] = thousands;
    }
    ~CalcLocale() { *TheRegionalSettings() = saved_; }
    CalcLocale(const CalcLocale&) = delete;
    CalcLocale& operator=(const CalcLocale&) = delete;

private:
    RegionalSettings saved_;
};
