#include "separator.h"

#include <atomic>
#include <clocale>
#include <langinfo.h>
#include <locale.h>

namespace lirvo {

namespace {
std::atomic<char> g_separator{'\0'};
}

char SeparatorFromDecimalSymbol(std::string_view symbol) noexcept
{
    return symbol.size() == 1 ? symbol.front() : '.';
}

char ReadLocaleDecimalSeparator() noexcept
{
    locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (numeric == static_cast<locale_t>(nullptr))
        return '.';
    const char *symbol = nl_langinfo_l(RADIXCHAR, numeric);
    const char separator = SeparatorFromDecimalSymbol(symbol ? std::string_view(symbol) : std::string_view());
    freelocale(numeric);
    return separator;
}

char DecimalSeparator() noexcept
{
    char s = g_separator.load(std::memory_order_relaxed);
    return s != '\0' ? s : RefreshDecimalSeparator();
}

char RefreshDecimalSeparator() noexcept
{
    const char s = ReadLocaleDecimalSeparator();
    g_separator.store(s, std::memory_order_relaxed);
    return s;
}

} // namespace lirvo
