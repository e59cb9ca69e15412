#pragma once
// The shape of every text the writer produces, checked by hand: fixed
// "-?digits<sep>d{decimals}" or scientific "-?d(<sep>d+)?E<digits>".

#include <cstddef>
#include <string_view>

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline bool MatchesWrittenGrammar(std::string_view t, int decimals, char sep)
{
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-')
        ++i;
    const std::size_t e = t.find('E');
    if (e == std::string_view::npos) {
        const std::size_t s = t.find(sep, i);
        if (s == std::string_view::npos || s == i || t.size() - s - 1 != static_cast<std::size_t>(decimals))
            return false;
        for (std::size_t k = i; k < t.size(); ++k)
            if (k != s && !IsDigit(t[k]))
                return false;
        // no leading zero except "0<sep>..."
        if (t[i] == '0' && s != i + 1)
            return false;
        // never a minus on a text that reads as zero
        if (i == 1) {
            bool allZero = true;
            for (std::size_t k = 1; k < t.size(); ++k)
                allZero = allZero && (k == s || t[k] == '0');
            if (allZero)
                return false;
        }
        return true;
    }
    if (e + 1 >= t.size() || !IsDigit(t[i]) || t[i] == '0')
        return false;
    std::size_t k = i + 1;
    if (t[k] == sep) {
        ++k;
        if (!IsDigit(t[k]))
            return false;
        while (IsDigit(t[k]))
            ++k;
        if (t[k - 1] == '0') // trailing zeros are dropped
            return false;
    }
    if (k != e || k - i > 7)
        return false;
    if (t[e + 1] == '0' && e + 2 != t.size())
        return false;
    for (std::size_t m = e + 1; m < t.size(); ++m)
        if (!IsDigit(t[m]))
            return false;
    return true;
}
