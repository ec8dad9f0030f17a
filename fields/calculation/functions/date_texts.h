// Dates as formulas write them: dd.mm.yyyy, read back from texts of 8 or 10
// characters (dd.mm.yy or dd.mm.yyyy, any separators).
#pragma once

// The part of the date text; 0 after error 11 (more than one argument) or
// error 9 (a length other than 8 or 10).
int DayOfDateText(const char* text);
int MonthOfDateText(const char* text);
// A two-digit year below 30 is in this century, from 30 on in the last.
int YearOfDateText(const char* text);
// "dd.mm.yyyy" into target (at least 11 bytes); 1.
int FormatDayMonthYear(char* target, int day, int month, int year);
