#pragma once
// UTF-8 well-formedness, for every reader of text from outside: the CSV
// batches, the circuit files and the messages that quote them.
//   IsValidUtf8("R134a Фреон °С") -> true
//   IsValidUtf8("\xc0\xaf") -> false (overlong), "\xed\xa0\x80" -> false
//   (surrogate), "\xf4\x90\x80\x80" -> false (above U+10FFFF), "\xd0" ->
//   false (cut short)
// Header only, so the circuit-file library takes it without the rest of
// platform/ (whose number rules need the x87 format).

#include <cstdint>
#include <cstring>
#include <string_view>

namespace lirvo {

// True when `text` is well-formed UTF-8 (no overlongs, no surrogates).
inline bool IsValidUtf8(std::string_view text) noexcept
{
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const auto *end = p + text.size();
    // Nearly every record is ASCII: check eight bytes at a time first.
    while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        if (word & 0x8080808080808080ull)
            break;
        p += 8;
    }
    while (p != end) {
        const unsigned c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        std::uint32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += extra + 1;
    }
    return true;
}

} // namespace lirvo
