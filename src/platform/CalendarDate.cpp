/*
 * Converts dates between text, year-month-day fields and a count of days since 1970-01-01. Parse
 * checks both the form and the day's existence, while DayNumber and FromDayNumber undo each other
 * with integer arithmetic alone. Both count years from March, which puts the leap day at a year's
 * end.
 */
#include "platform/CalendarDate.h"

#include <chrono>
#include <cstdio>

namespace inlay {
namespace {

// 2000 is a leap year, 1900 is not.
bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Digits only, exactly `text.size()` of them.
bool ReadDigits(std::string_view text, int& out) {
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return !text.empty();
}

}  // namespace

std::optional<CalendarDate> CalendarDate::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    CalendarDate d;
    if (!ReadDigits(text.substr(0, 4), d.year) || !ReadDigits(text.substr(5, 2), d.month) ||
        !ReadDigits(text.substr(8, 2), d.day))
        return std::nullopt;
    // The month is checked first because DaysInMonth uses it as an index.
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month)) return std::nullopt;
    return d;
}

// Days from and to the civil calendar, counted in 400-year eras of 146097 days
// (H. Hinnant's algorithms), exact for every int year the game meets.
int CalendarDate::DayNumber() const {
    // January and February belong to the year before: 1970-01-01 has y 1969, era 4, yearOfEra 369,
    // dayOfYear 306 and dayOfEra 135080, and 584388 + 135080 - 719468 is 0.
    const int y = month <= 2 ? year - 1 : year;
    // Division truncates toward zero; taking off 399 first rounds negative years down, so -1 falls
    // in era -1 as year 399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CalendarDate CalendarDate::FromDayNumber(int days) {
    const int z = days + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing by 365: day 1460, a leap day, gives 1459 / 365 = 3,
    // still the fourth year.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months from March as 0: dayOfYear 306 gives 10, which is January, day 1.
    const int mp = (5 * dayOfYear + 2) / 153;
    CalendarDate d;
    d.day = dayOfYear - (153 * mp + 2) / 5 + 1;
    d.month = mp < 10 ? mp + 3 : mp - 9;
    d.year = yearOfEra + era * 400 + (d.month <= 2 ? 1 : 0);
    return d;
}

CalendarDate CalendarDate::TodayUtc() {
    using namespace std::chrono;
    // The system clock counts from 1970-01-01 00:00 UTC.
    const auto days = floor<std::chrono::days>(system_clock::now().time_since_epoch()).count();
    return FromDayNumber(static_cast<int>(days));
}

std::string CalendarDate::ToString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

}  // namespace inlay
