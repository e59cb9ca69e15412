#pragma once
// The user's decimal separator. Only this unit asks the system; everything
// else takes the separator as an argument.

#include <string_view>

namespace lirvo {

// The separator a locale's decimal symbol gives: its first character, or '.'
// when the symbol is longer than one byte (a multi-byte UTF-8 symbol counts
// as longer) or empty.
char SeparatorFromDecimalSymbol(std::string_view symbol) noexcept;

// Reads LC_NUMERIC's decimal symbol from the environment (LC_ALL, LC_NUMERIC,
// LANG) now, whatever the process's own setlocale state is.
char ReadLocaleDecimalSeparator() noexcept;

// The separator read at the first call or at the last RefreshDecimalSeparator.
char DecimalSeparator() noexcept;

// Reads the separator again; call it when the system announces a change of
// its settings. Returns the new separator.
char RefreshDecimalSeparator() noexcept;

} // namespace lirvo
