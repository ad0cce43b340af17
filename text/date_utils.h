#pragma once
// Calendar dates, day numbers and times of day, and their texts (CP1251).
// Day numbers count days of the proleptic Gregorian calendar with day 0 =
// 30 December 1899. No routine throws.

#include <cstdint>
#include <string>
#include <string_view>

struct TDateRec {
    int32_t Day = 0;
    int32_t Month = 0;
    int32_t Year = 0;
};

struct TTimeRec {
    int32_t Hour = 0;
    int32_t Minute = 0;
    int32_t Second = 0;
};

int64_t DateRecToDays(const TDateRec& D);
void DaysToDateRec(TDateRec& D, int64_t Days);
void NextDay(const TDateRec& D, TDateRec& R);
std::string DateToText(const TDateRec& D);
std::string DateToWords(const TDateRec& D);
void StrToTimeRec(std::string_view S, TTimeRec& T);
std::string TimeToText(const TTimeRec& T, bool Verbose, bool WithSeconds);

// Genitive month names, index 1..12 (index 0 unused).
extern const char* const GenitiveMonthNames[13];
