// A day of the calendar (proleptic Gregorian, UTC), and the clock's today.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace inlay {

struct CalendarDate {
    int year = 1970;
    int month = 1;  // 1 .. 12
    int day = 1;    // 1 .. the month's length

    // "YYYY-MM-DD" with four, two and two digits, naming a day that exists
    // (no 2027-02-29); nothing for anything else.
    static std::optional<CalendarDate> Parse(std::string_view text);
    // The day with that many days since 1970-01-01 (negative before it).
    static CalendarDate FromDayNumber(int days);
    // Today in UTC, from the system's clock.
    static CalendarDate TodayUtc();

    // Days since 1970-01-01.
    int DayNumber() const;
    // "YYYY-MM-DD".
    std::string ToString() const;
    // The date written as one number, 20270101 for 2027-01-01.
    int Digits() const { return year * 10000 + month * 100 + day; }

    auto operator<=>(const CalendarDate&) const = default;
};

}  // namespace inlay
