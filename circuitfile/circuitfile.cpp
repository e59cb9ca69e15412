// The circuit file's reader and writer.
//
// The JSON is parsed here rather than by nlohmann::json because every value
// must keep its line and column for the messages, and a key given twice must
// be caught instead of the last one silently winning.

#include "circuitfile.h"
#include "jsontree.h"

#include "utf8.h"
#include "fluids.h"

#include <algorithm>
#include <cctype>
#include "charconv.h"
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <system_error>
#include <utility>

namespace lirvo::circuitfile {

namespace {

using design::Circuit;
using design::LineInput;
using design::LineKind;

// Added to a temperature in °C it gives kelvin, and subtracted from one in kelvin it gives °C. The
// fluid library's limits (Tmin, Tcrit, Tmax) and saturationAtT work in kelvin, while the circuit
// file works in °C.
constexpr double kZeroCelsius = 273.15;

// ------------------------------------------------------------------ parsed JSON

struct Member;

// One parsed JSON value, with the line and column of its first character, both counted from 1.
// Only the fields its kind uses are filled; the rest keep their defaults. Member is only
// forward-declared at this point, which a std::vector member allows.
struct Value {
    enum class Kind { Null, False, True, Number, String, Array, Object };
    Kind kind = Kind::Null;
    int line = 0, column = 0;
    double number = 0;
    // Keeping a number's own text lets messages quote it as it was typed, so 1e3 is shown as 1e3
    // and not reformatted.
    std::string text;                // a string's value, or a number as it was written
    // A repeated key is kept here in text order like any other member. The Reader's Members finds
    // it and reports it against the first occurrence.
    std::vector<Member> members;     // an object's, in the order of the text
    std::vector<Value> items;        // an array's
};

struct Member {
    std::string key;
    int line = 0, column = 0;        // of the key
    Value value;
};

// Thrown by the Parser at the first syntax error and caught by ReadCircuit and ParseJson. Both
// turn it into a Problem prefixed "malformed JSON: ", so parsing never continues past one.
struct SyntaxError {
    int line, column;
    std::string message;
};

// What a message calls a character found where it does not belong.
std::string DescribeCharacter(std::string_view rest)
{
    // Precondition: rest is not empty. Each caller passes the remainder at a position already
    // checked to lie before the end of the text.
    const auto c = static_cast<unsigned char>(rest[0]);
    if (c >= 0x80) {
        // The leading byte gives the length of a UTF-8 sequence. A continuation byte (0x80 to
        // 0xBF) gets 0 and so is always shown in hex. For example, 0xC3 wants 2 bytes; if it and
        // the byte after it form valid UTF-8, the character itself is quoted.
        const std::size_t want = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        if (want > 0 && want <= rest.size() && IsValidUtf8(rest.substr(0, want)))
            return "'" + std::string(rest.substr(0, want)) + "'";
        char buf[48];
        std::snprintf(buf, sizeof buf, "the byte 0x%02X, which is not UTF-8", c);
        return buf;
    }
    // Control characters and DEL would be invisible in a message, so they are named by code point:
    // a tab becomes U+0009.
    if (c < 0x20 || c == 0x7F) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "U+%04X", c);
        return buf;
    }
    return "'" + std::string(1, static_cast<char>(c)) + "'";
}

// A single-pass recursive-descent JSON parser over the whole text. m_pos is a byte offset, and
// m_line and m_column are 1-based and move only through Advance. The first fault throws a
// SyntaxError, so a Value comes back only for a whole well-formed document.
class Parser {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    // The document, or the first syntax error.
    Value Parse()
    {
        // Editors on some systems start UTF-8 files with a byte-order mark.
        if (m_text.substr(0, 3) == "\xEF\xBB\xBF")
            m_pos = 3;
        SkipSpace();
        // Starts at depth 0. Each object or array adds one on entering, so a top-level object is
        // checked at depth 1.
        Value value = ParseValue(0);
        SkipSpace();
        // Anything but whitespace after the first complete value is an error, so two objects in a
        // row, or a stray closing brace, are rejected rather than ignored.
        if (m_pos < m_text.size())
            Fail("unexpected " + DescribeCharacter(Rest()) + " after the end of the JSON document");
        return value;
    }

private:
    std::string_view Rest() const { return m_text.substr(m_pos); }
    bool AtEnd() const { return m_pos >= m_text.size(); }
    // Precondition: not AtEnd(). Every caller either checks that first or knows from an earlier
    // check that a character is there.
    char Peek() const { return m_text[m_pos]; }

    // Every consumed byte goes through here, which keeps m_line and m_column in step with m_pos.
    // Moving m_pos directly would leave the positions in later messages wrong.
    void Advance()
    {
        const auto c = static_cast<unsigned char>(m_text[m_pos++]);
        if (c == '\n') {
            ++m_line;
            m_column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++m_column; // columns count characters, not bytes
        }
    }

    // Fail reports at the current position. FailAt reports at a position saved earlier, used where
    // the fault is best shown at the start of an escape or a number rather than where reading
    // stopped.
    [[noreturn]] void Fail(std::string message) const { throw SyntaxError{m_line, m_column, std::move(message)}; }
    [[noreturn]] static void FailAt(int line, int column, std::string message)
    {
        throw SyntaxError{line, column, std::move(message)};
    }

    // Only the four whitespace characters JSON allows are skipped. A form feed or a non-breaking
    // space falls through to the value or key checks and is reported there.
    void SkipSpace()
    {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r'))
            Advance();
    }

    // The message for a character that cannot start a value.
    [[noreturn]] void FailNoValue(const char *where)
    {
        // The common mistakes from other formats are tried first, each with its own hint; only
        // then does the generic "expected ..., found ..." message apply.
        if (AtEnd())
            Fail(std::string("unexpected end of input; expected ") + where);
        const char c = Peek();
        if (c == '\'')
            Fail("a single quote; JSON strings and keys take double quotes");
        if (c == '/')
            Fail("'/': JSON has no comments");
        if (c == '+')
            Fail("'+': JSON numbers take no plus sign");
        if (c == '.')
            Fail("'.': a JSON number starts with a digit, as in 0.5");
        // A bare word is read for at most 24 characters, so a long identifier is quoted cut short.
        // NaN and Infinity get a message of their own.
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') {
            std::size_t end = m_pos;
            while (end < m_text.size() && end - m_pos < 24 &&
                   (std::isalnum(static_cast<unsigned char>(m_text[end])) || m_text[end] == '_'))
                ++end;
            const std::string word(m_text.substr(m_pos, end - m_pos));
            if (word == "NaN" || word == "Infinity")
                Fail(word + " is not a JSON number");
            Fail("'" + word + "' is not a JSON value; a value is an object, an array, a string in double quotes, "
                 "a number, true, false or null");
        }
        Fail(std::string("expected ") + where + ", found " + DescribeCharacter(Rest()));
    }

    Value ParseValue(int depth)
    {
        // Only these characters can begin a JSON value. Anything else goes to FailNoValue for a
        // hint before a Value is built.
        if (AtEnd() || (Peek() != '{' && Peek() != '[' && Peek() != '"' && Peek() != '-' &&
                        !(Peek() >= '0' && Peek() <= '9') && Peek() != 't' && Peek() != 'f' && Peek() != 'n'))
            FailNoValue("a value");
        // The position is taken before anything is consumed, so it points at the opening brace,
        // bracket, quote, letter, sign or first digit.
        Value value;
        value.line = m_line;
        value.column = m_column;
        switch (Peek()) {
        case '{': ParseObject(value, depth + 1); break;
        case '[': ParseArray(value, depth + 1); break;
        case '"':
            value.kind = Value::Kind::String;
            value.text = ParseString();
            break;
        case 't': ParseLiteral(value, "true", Value::Kind::True); break;
        case 'f': ParseLiteral(value, "false", Value::Kind::False); break;
        case 'n': ParseLiteral(value, "null", Value::Kind::Null); break;
        // Reached only by '-' or a digit, since the check above lets nothing else through.
        default: ParseNumber(value); break;
        }
        return value;
    }

    void ParseLiteral(Value &value, std::string_view word, Value::Kind kind)
    {
        // The word must match and must not run on into a letter, digit or underscore. So
        // "nullable" or "true_1" fail here, and FailNoValue then quotes the whole word.
        if (Rest().substr(0, word.size()) != word ||
            (m_pos + word.size() < m_text.size() &&
             (std::isalnum(static_cast<unsigned char>(m_text[m_pos + word.size()])) ||
              m_text[m_pos + word.size()] == '_')))
            FailNoValue("a value");
        for (std::size_t i = 0; i < word.size(); ++i)
            Advance();
        value.kind = kind;
    }

    // depth counts the open objects and arrays, including the one being entered. The cap bounds
    // the recursion through ParseValue, ParseObject and ParseArray.
    void CheckDepth(int depth) const
    {
        if (depth > kMaxDepth)
            Fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }

    void ParseObject(Value &value, int depth)
    {
        CheckDepth(depth);
        value.kind = Value::Kind::Object;
        // The brace's position is kept for the unclosed-object message, which names where the
        // object opened rather than the end of the text.
        const int line = m_line, column = m_column;
        Advance(); // {
        SkipSpace();
        // The empty object is handled separately so that the trailing-comma check below, which
        // fires on '}' after at least one member, never sees {}.
        if (!AtEnd() && Peek() == '}') {
            Advance();
            return;
        }
        for (;;) {
            SkipSpace();
            if (AtEnd())
                FailUnclosed("object", line, column);
            if (Peek() != '"') {
                // The loop returns here after each comma, so a '}' at this point means a trailing
                // comma, as in {"a": 1,}.
                if (Peek() == '}' && !value.members.empty())
                    Fail("a comma before '}'; JSON allows none after the last member");
                // A single quote or a slash in key position gets the same hints as in value
                // position.
                if (Peek() == '\'' || Peek() == '/')
                    FailNoValue("a key");
                Fail("expected a key in double quotes, found " + DescribeCharacter(Rest()));
            }
            Member member;
            member.line = m_line;
            member.column = m_column;
            member.key = ParseString();
            SkipSpace();
            if (AtEnd())
                FailUnclosed("object", line, column);
            if (Peek() != ':')
                Fail("expected ':' after the key \"" + Printable(member.key) + "\", found " +
                     DescribeCharacter(Rest()));
            Advance();
            SkipSpace();
            // The member's value is parsed at the object's own depth. ParseValue adds one more
            // only if the value is itself an object or an array.
            member.value = ParseValue(depth);
            value.members.push_back(std::move(member));
            SkipSpace();
            if (AtEnd())
                FailUnclosed("object", line, column);
            if (Peek() == ',') {
                Advance();
                continue;
            }
            if (Peek() == '}') {
                Advance();
                return;
            }
            Fail("expected ',' or '}' after the value of \"" + Printable(value.members.back().key) + "\", found " +
                 DescribeCharacter(Rest()));
        }
    }

    // Same structure as ParseObject: the empty array first, then a loop of value followed by ','
    // or ']'. The loop reports a trailing comma, an unclosed array or any other separator.
    void ParseArray(Value &value, int depth)
    {
        CheckDepth(depth);
        value.kind = Value::Kind::Array;
        const int line = m_line, column = m_column;
        Advance(); // [
        SkipSpace();
        if (!AtEnd() && Peek() == ']') {
            Advance();
            return;
        }
        for (;;) {
            SkipSpace();
            if (AtEnd())
                FailUnclosed("array", line, column);
            // Fires only after a comma, since items is non-empty and the loop continues only on
            // ','. So [1,] is reported here, while [,1] reaches ParseValue and fails there.
            if (Peek() == ']' && !value.items.empty())
                Fail("a comma before ']'; JSON allows none after the last item");
            value.items.push_back(ParseValue(depth));
            SkipSpace();
            if (AtEnd())
                FailUnclosed("array", line, column);
            if (Peek() == ',') {
                Advance();
                continue;
            }
            if (Peek() == ']') {
                Advance();
                return;
            }
            Fail("expected ',' or ']' after an item of the array, found " + DescribeCharacter(Rest()));
        }
    }

    // line and column are where the object, array or string opened, so a closing brace missing at
    // the end of a long file is pointed at its start.
    [[noreturn]] void FailUnclosed(const char *what, int line, int column) const
    {
        Fail(std::string("unexpected end of input; the ") + what + " opened at line " + std::to_string(line) +
             ", column " + std::to_string(column) + " is not closed");
    }

    int HexDigit(char c) const
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // Reads exactly four hex digits, most significant first: "00e9" gives 14*16 + 9 = 233. A
    // missing or non-hex digit fails at that digit.
    unsigned ReadHex4()
    {
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = AtEnd() ? -1 : HexDigit(Peek());
            if (digit < 0)
                Fail("\\u must be followed by four hexadecimal digits");
            code = code * 16 + static_cast<unsigned>(digit);
            Advance();
        }
        return code;
    }

    // Encodes one code point as 1 to 4 UTF-8 bytes. For 233 the second branch writes 0xC0|3 and
    // 0x80|41, since 233>>6 is 3 and 233&0x3F is 41. Codes arrive from ReadHex4 or a surrogate
    // pair, so they never exceed 0x10FFFF.
    static void AppendUtf8(std::string &out, unsigned code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // Returns the string's value with escapes resolved and raw UTF-8 copied through. The opening
    // quote's line and column are kept for the unclosed-string messages.
    std::string ParseString()
    {
        const int line = m_line, column = m_column;
        Advance(); // "
        std::string out;
        for (;;) {
            if (AtEnd())
                Fail("unexpected end of input inside the string that starts at line " + std::to_string(line) +
                     ", column " + std::to_string(column));
            const auto c = static_cast<unsigned char>(Peek());
            if (c == '"') {
                Advance();
                return out;
            }
            // A raw line break inside a string fails here, naming where the string began, instead
            // of reading on to a quote on a later line.
            if (c == '\n' || c == '\r')
                Fail("the string that starts at line " + std::to_string(line) + ", column " + std::to_string(column) +
                     " is not closed before the end of the line");
            // JSON forbids raw control characters in strings. Line breaks were already caught just
            // above with a message of their own.
            if (c < 0x20)
                Fail("the control character " + DescribeCharacter(Rest()) +
                     " inside a string; JSON writes it as an escape such as \\t");
            if (c == '\\') {
                // Escape errors are reported at the backslash rather than after the characters
                // read, so the column points at the start of the bad escape.
                const int escapeLine = m_line, escapeColumn = m_column;
                Advance();
                if (AtEnd())
                    Fail("unexpected end of input inside the string that starts at line " + std::to_string(line) +
                         ", column " + std::to_string(column));
                // Taken before Advance so the default case can describe the byte after the
                // backslash, including a whole multi-byte character.
                const std::string_view at = Rest();
                const char e = Peek();
                Advance();
                switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned code = ReadHex4();
                    if (code >= 0xDC00 && code <= 0xDFFF)
                        FailAt(escapeLine, escapeColumn, "a low surrogate escape without a high one before it");
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        if (Rest().substr(0, 2) != "\\u")
                            FailAt(escapeLine, escapeColumn, "a high surrogate escape without a low one after it");
                        // The two Advance calls step over the backslash and the 'u' checked just
                        // above, keeping the column count right.
                        Advance();
                        Advance();
                        const unsigned low = ReadHex4();
                        if (low < 0xDC00 || low > 0xDFFF)
                            FailAt(escapeLine, escapeColumn, "a high surrogate escape without a low one after it");
                        // Each surrogate contributes ten bits. D800 with DC00 gives 0x10000, and
                        // DBFF with DFFF gives 0x10000 + 0xFFC00 + 0x3FF = 0x10FFFF, the highest
                        // code point.
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(out, code);
                    break;
                }
                default: {
                    // e is a plain char, so a byte of 0x80 or more may be negative and fail the
                    // test. Such bytes and control characters are described from at rather than
                    // printed raw.
                    const std::string shown = e > ' ' && e < 0x7F ? "the escape \\" + std::string(1, e)
                                                                  : "a backslash before " + DescribeCharacter(at);
                    FailAt(escapeLine, escapeColumn,
                           shown + " is not JSON's; the escapes are \\\" \\\\ \\/ \\b \\f \\n \\r \\t \\uXXXX");
                }
                }
                continue;
            }
            // Raw non-ASCII bytes are copied only as whole valid UTF-8 sequences. A stray
            // continuation byte (want 1) or a sequence cut off by the end of the text is rejected.
            if (c >= 0x80) {
                const std::size_t want = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
                const std::string_view sequence = Rest().substr(0, want);
                if (want == 1 || sequence.size() < want || !IsValidUtf8(sequence))
                    Fail("bytes that are not UTF-8 inside a string; a circuit file is UTF-8");
                out += sequence;
                for (std::size_t i = 0; i < want; ++i)
                    Advance();
                continue;
            }
            out += static_cast<char>(c);
            Advance();
        }
    }

    // Scans the JSON number grammar by hand: an optional '-', an integer part without leading
    // zeros, an optional fraction and an optional exponent. Only the scanned text is then
    // converted, so the converter never sees a form that JSON does not allow.
    void ParseNumber(Value &value)
    {
        const std::size_t begin = m_pos;
        const auto digit = [&] { return !AtEnd() && Peek() >= '0' && Peek() <= '9'; };
        if (Peek() == '-') {
            Advance();
            if (!digit()) {
                if (!AtEnd() && Rest().substr(0, 8) == "Infinity")
                    Fail("-Infinity is not a JSON number");
                Fail("'-' must be followed by a digit");
            }
        }
        // A leading 0 must stand alone, so 0 and 0.5 pass but 0123 fails. Any other first digit
        // may be followed by any run of digits.
        if (Peek() == '0') {
            Advance();
            if (digit())
                Fail("a JSON number does not start with 0 followed by another digit");
        } else {
            while (digit())
                Advance();
        }
        if (!AtEnd() && Peek() == '.') {
            Advance();
            if (!digit())
                Fail("a decimal point must be followed by a digit");
            while (digit())
                Advance();
        }
        if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
            Advance();
            // The exponent's sign is optional, so 1e5, 1e+5 and 1E-5 all pass, while 1e fails just
            // below.
            if (!AtEnd() && (Peek() == '+' || Peek() == '-'))
                Advance();
            if (!digit())
                Fail("an exponent must have digits");
            while (digit())
                Advance();
        }
        value.kind = Value::Kind::Number;
        value.text.assign(m_text.substr(begin, m_pos - begin));
        const char *first = value.text.data();
        const char *last = first + value.text.size();
        double number = 0;
        const auto result = charconv::fromChars(first, last, number);
        // The conversion must consume the whole text and give a finite value. An overflow such as
        // 1e400 is reported at the number's first character.
        if (result.ec != std::errc() || result.ptr != last || !std::isfinite(number))
            FailAt(value.line, value.column, "the number " + Printable(value.text) + " is beyond the range of a double");
        value.number = number;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_line = 1, m_column = 1;
};

// ------------------------------------------------------------------ messages

// The shortest text that reads back as the same double, in plain decimals
// where a person would write them so (100000, not 1e+05).
std::string Shortest(double v)
{
    char buf[64];
    const double magnitude = std::fabs(v);
    // Zero, and magnitudes from 1e-5 up to 1e15, are written in fixed form, so 100000 stays
    // 100000. Outside that span, as for 1e20, the general form with an exponent is used.
    const bool plain = v == 0 || (magnitude >= 1e-5 && magnitude < 1e15);
    const auto r = plain ? charconv::toCharsFixed(buf, buf + sizeof buf, v) : charconv::toChars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string Fixed2(double v)
{
    char buf[48];
    // Two decimals for limits computed from the fluid, so -26.074 shows as -26.07.
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// What a value was, for "expected ..., got ...".
std::string Describe(const Value &v)
{
    // Used after "got" in messages. Scalars appear as written and are truncated by Printable, and
    // strings appear in quotes; arrays and objects are named only by kind, so a large value cannot
    // flood the message.
    switch (v.kind) {
    case Value::Kind::Null: return "null";
    case Value::Kind::False: return "false";
    case Value::Kind::True: return "true";
    case Value::Kind::Number: return Printable(v.text);
    case Value::Kind::String: return "\"" + Printable(v.text) + "\"";
    case Value::Kind::Array: return "an array";
    case Value::Kind::Object: return "an object";
    }
    return "?";
}

bool PlainKey(std::string_view key)
{
    // Keys made only of letters, digits, '_' and '-' can be shown in dotted form. An empty key, or
    // one with any other character, cannot.
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Builds the path a message names. An empty path with "lines" gives lines, and "lines" with
// "suction" gives lines.suction. A key such as "a b" becomes lines["a b"], quoted through
// Printable.
std::string Child(const std::string &path, std::string_view key)
{
    if (PlainKey(key))
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    return path + "[\"" + Printable(key) + "\"]";
}

std::string Item(const std::string &path, std::size_t index)
{
    return path + "[" + std::to_string(index) + "]";
}

// Case-insensitive Levenshtein distance kept in one row of b.size()+1 counts. diagonal holds the
// previous row's value at j-1 before that slot is overwritten. "Length_m" to "length_m" is 0;
// "lenght_m" to "length_m" is 2, since a swap costs two substitutions.
std::size_t EditDistance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const char x = static_cast<char>(std::tolower(static_cast<unsigned char>(a[i - 1])));
            const char y = static_cast<char>(std::tolower(static_cast<unsigned char>(b[j - 1])));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x == y ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Joins with commas and puts " and " before the last key: {a, b, c} gives "a, b and c". One key is
// returned alone, and none gives "".
std::string JoinKeys(const std::vector<std::string_view> &keys)
{
    std::string out;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0)
            out += i + 1 == keys.size() ? " and " : ", ";
        out += keys[i];
    }
    return out;
}

// "unknown key; did you mean length_m?" when one known key is close, else
// the list of the keys that belong there.
std::string UnknownKey(std::string_view key, const std::vector<std::string_view> &known, const char *what)
{
    std::string_view best;
    // Starting at 3 means only keys within two edits are suggested. Ties go to the earlier key in
    // known, because the comparison is strict.
    std::size_t bestDistance = 3;
    // Keys longer than 64 bytes skip the search, which keeps the quadratic distance computation
    // bounded however long a key the file holds.
    if (key.size() <= 64)
        for (std::string_view k : known) {
            const std::size_t d = EditDistance(key, k);
            if (d < bestDistance) {
                bestDistance = d;
                best = k;
            }
        }
    if (!best.empty())
        return "unknown key; did you mean " + std::string(best) + "?";
    return std::string("unknown key; the keys of ") + what + " are " + JoinKeys(known);
}

// ------------------------------------------------------------------ the circuit

constexpr std::string_view kLineNames[] = {"suction", "discharge", "liquid", "gas_cooler_outlet", "flash_gas"};
// Indexed in step with kLineNames: position i gives both the file key and the line kind, and the
// Reader's per-line arrays use the same index. The first kSubcriticalLines entries are the lines
// every circuit has.
constexpr LineKind kLineKinds[] = {LineKind::Suction, LineKind::Discharge, LineKind::Liquid, LineKind::GasCoolerOutlet,
                                   LineKind::FlashGas};
// The lines every circuit has; a transcritical one has all five.
constexpr std::size_t kSubcriticalLines = 3;

// Reaches a line by kind through the const line(kind) accessor and casts the const away. c itself
// is non-const, so writing through the result changes c.
LineInput &LineOf(Circuit &c, LineKind kind) { return const_cast<LineInput &>(std::as_const(c).line(kind)); }

// Above the critical pressure in a transcritical circuit.
bool Supercritical(bool transcritical, LineKind kind)
{
    // Only the discharge and gas-cooler-outlet lines, and only in a transcritical circuit. These
    // are the lines budgeted in kPa instead of K.
    return transcritical && (kind == LineKind::Discharge || kind == LineKind::GasCoolerOutlet);
}

// Pairs a file key with a pointer to the Fittings field it sets. Reading (fittings.*f.field = ...)
// and writing (line.fittings.*f.field) share this one table, so the two cannot drift apart.
struct FittingKey {
    std::string_view key;
    int design::Fittings::*field;
};

constexpr FittingKey kFittingKeys[] = {
    {"elbow90_short", &design::Fittings::elbow90Short}, {"elbow90_long", &design::Fittings::elbow90Long},
    {"elbow45", &design::Fittings::elbow45},            {"tee_run", &design::Fittings::teeRun},
    {"tee_branch", &design::Fittings::teeBranch},       {"ball_valve", &design::Fittings::ballValve},
    {"globe_valve", &design::Fittings::globeValve},     {"check_valve", &design::Fittings::checkValve},
    {"sight_glass", &design::Fittings::sightGlass},
};

// Every key a circuit's top level may hold. It decides what Members reports as unknown and, in
// this order, what the unknown-key message lists.
const std::vector<std::string_view> kTopKeys = {
    "format",         "version",        "refrigerant",         "evaporating_c",
    "condensing_c",   "superheat_k",    "subcooling_k",        "capacity_kw",
    "mass_flow_kg_h", "minimum_capacity_kw", "minimum_capacity_percent", "isentropic_efficiency",
    "discharge_c",    "ambient_class_c", "design_pressure_high_bar_g", "design_pressure_low_bar_g",
    "design_pressure_receiver_bar_g", "gas_cooler_bar", "gas_cooler_outlet_c", "receiver_bar", "lines"};
const std::vector<std::string_view> kLineKeys = {"catalogue",      "length_m",       "rise_m",
                                                 "fittings",       "extra_length_m", "components_kpa",
                                                 "budget_k",       "budget_kpa",     "max_velocity_m_s",
                                                 "design_pressure_bar_g"};

// The fitting keys in table order, for Members and its unknown-key message.
std::vector<std::string_view> FittingNames()
{
    std::vector<std::string_view> names;
    for (const FittingKey &f : kFittingKeys)
        names.push_back(f.key);
    return names;
}

// Built from design::catalogues() on each call, so the accepted catalogue keys follow the design
// library.
std::vector<std::string_view> CatalogueKeys()
{
    std::vector<std::string_view> keys;
    for (const design::Catalogue &c : design::catalogues())
        keys.push_back(c.key);
    return keys;
}

// Checks a parsed document against the circuit's keys and ranges and fills a Circuit, collecting
// every problem it finds rather than stopping at the first. Its state lives for one document: the
// problems, m_dropped and the per-line member pointers. ReadCircuit builds a new Reader for each
// call.
class Reader {
public:
    ReadResult Read(const Value &document)
    {
        ReadResult result;
        Circuit circuit;
        if (document.kind != Value::Kind::Object) {
            // A document that is not an object skips the header check and every other check.
            Report(document, "", "expected a JSON object (a circuit), got " + Describe(document));
        } else if (ReadHeader(document)) {
            ReadTop(document, circuit);
        }
        result.problems = std::move(m_problems);
        if (m_dropped > 0)
            result.problems.push_back({0, 0, "", "and " + std::to_string(m_dropped) + " more problems"});
        // A circuit is returned only when no problem at all was reported, so callers never receive
        // a partly read one.
        if (result.problems.empty())
            result.circuit = std::move(circuit);
        return result;
    }

private:
    void Report(int line, int column, std::string path, std::string message)
    {
        // At most kMaxProblems are kept; any beyond that are only counted, for the "and N more
        // problems" entry that Read adds.
        if (m_problems.size() >= kMaxProblems) {
            ++m_dropped;
            return;
        }
        m_problems.push_back({line, column, std::move(path), std::move(message)});
    }
    void Report(const Value &at, std::string path, std::string message)
    {
        Report(at.line, at.column, std::move(path), std::move(message));
    }

    // The members of an object, each key once; a repeated key is reported
    // and not read again.
    template <typename Handle>
    void Members(const Value &object, const std::string &path, const std::vector<std::string_view> &known,
                 const char *what, Handle handle)
    {
        // Maps each key to its first member so that a repeat can name where the first one was. The
        // map holds copies of the keys, and its member pointers point into object.
        std::map<std::string, const Member *> seen;
        for (const Member &m : object.members) {
            const std::string childPath = Child(path, m.key);
            const auto [it, inserted] = seen.emplace(m.key, &m);
            // A repeated key is reported at its second occurrence and not handed on, so the first
            // value is the one read.
            if (!inserted) {
                Report(m.line, m.column, childPath,
                       "given a second time (first at line " + std::to_string(it->second->line) + ", column " +
                           std::to_string(it->second->column) + "); give each key once");
                continue;
            }
            // An unknown key is reported but reading goes on, so one misspelling does not hide
            // other problems. The repeat check runs first, so an unknown key given twice is
            // reported once as unknown and once as repeated.
            if (std::find(known.begin(), known.end(), m.key) == known.end()) {
                Report(m.line, m.column, childPath, UnknownKey(m.key, known, what));
                continue;
            }
            handle(m, childPath);
        }
    }

    // format and version first: a file that is not a circuit, or is a newer
    // one, would otherwise drown in unknown keys. False when it is not one
    // this reader can read.
    bool ReadHeader(const Value &document)
    {
        // Only the first format and the first version are taken here. Repeats of either are
        // reported later, when Members walks the members for ReadTop.
        const Member *format = nullptr, *version = nullptr;
        for (const Member &m : document.members) {
            if (m.key == "format" && !format)
                format = &m;
            if (m.key == "version" && !version)
                version = &m;
        }
        if (!format) {
            Report(document, "format",
                   "missing; a circuit file has \"format\": \"" + std::string(kFormat) + "\"");
            return false;
        }
        if (format->value.kind != Value::Kind::String || format->value.text != kFormat) {
            Report(format->value, "format",
                   "expected \"" + std::string(kFormat) + "\", got " + Describe(format->value));
            return false;
        }
        if (!version) {
            Report(document, "version", "missing; this lirvo-design reads version " + std::to_string(kVersion));
            return false;
        }
        const Value &v = version->value;
        // A whole number above kVersion is taken as a file from a later version. A fraction, or a
        // value of any other kind, falls through to the plain "expected" message below.
        if (v.kind == Value::Kind::Number && v.number > kVersion && std::floor(v.number) == v.number) {
            Report(v, "version",
                   "this file is version " + Printable(v.text) + ", written by a later Lirvo; this lirvo-design reads version " +
                       std::to_string(kVersion));
            return false;
        }
        // The comparison is an exact numeric one, so a version written as a string, or any number
        // other than kVersion, is refused.
        if (v.kind != Value::Kind::Number || v.number != kVersion) {
            Report(v, "version", "expected " + std::to_string(kVersion) + ", got " + Describe(v));
            return false;
        }
        return true;
    }

    // ---------------------------------------------------------------- values

    std::optional<double> Number(const Member &m, const std::string &path, const char *expected)
    {
        // Any JSON number passes here. It is always finite, because the parser rejects numbers
        // beyond the range of a double.
        if (m.value.kind != Value::Kind::Number) {
            Report(m.value, path, std::string("expected ") + expected + ", got " + Describe(m.value));
            return std::nullopt;
        }
        return m.value.number;
    }

    // A number in [low, high] (either end open when its flag says so).
    std::optional<double> Ranged(const Member &m, const std::string &path, const char *what, double low, bool lowOpen,
                                 double high, const char *unit)
    {
        // The expected-range text is built once for both messages. For example, "a capacity" with
        // low 0 open and high 100 in kW reads "a capacity above 0 and up to 100 kW"; closed ends
        // read "from ... to".
        const std::string expected = std::string(what) + (lowOpen ? " above " : " from ") + Shortest(low) +
                                     (lowOpen ? " and up to " : " to ") + Shortest(high) + " " + unit;
        const std::optional<double> v = Number(m, path, expected.c_str());
        if (!v)
            return std::nullopt;
        // The comparisons are written negated, so the failing side is explicit. With lowOpen, a
        // value equal to low fails, so 0 is refused for minimum_capacity_kw.
        const bool below = lowOpen ? !(*v > low) : !(*v >= low);
        if (below || !(*v <= high)) {
            Report(m.value, path, "expected " + expected + ", got " + Describe(m.value));
            return std::nullopt;
        }
        return v;
    }

    // ---------------------------------------------------------------- the top

    void ReadTop(const Value &document, Circuit &circuit)
    {
        // Each key as it was found (null counting as not given) and its value
        // when it was good; the checks that join two keys or the fluid need both.
        struct Got {
            // For keys read through optional, a null leaves member unset. For the others, member
            // is set even when the value is bad, so the "missing" checks below do not add to the
            // value's own error. value holds only a good value.
            const Member *member = nullptr;
            std::optional<double> value;
        };
        Got evaporating, condensing, superheat, subcooling, capacity, massFlow, minimumKW, minimumPercent,
            efficiency, discharge, pressureHigh, pressureLow, pressureReceiver, gasCooler, gasCoolerOutlet, receiver;
        const Member *refrigerant = nullptr;
        bool refrigerantOk = false;

        // For the optional keys, null counts as not given: member stays null and no value is read.
        // This lets the nulls that WriteCircuit writes read back as absent.
        const auto optional = [](const Member &m, Got &got) {
            if (m.value.kind == Value::Kind::Null)
                return false;
            got.member = &m;
            return true;
        };

        Members(document, "", kTopKeys, "a circuit", [&](const Member &m, const std::string &path) {
            const std::string &k = m.key;
            // format and version were checked by ReadHeader before Members ran. Returning here
            // still lets Members report a repeat of either.
            if (k == "format" || k == "version")
                return; // read first
            if (k == "refrigerant") {
                refrigerant = &m;
                if (m.value.kind != Value::Kind::String) {
                    Report(m.value, path, "expected the refrigerant's name, as in \"R134a\", got " + Describe(m.value));
                } else if (!fluids::findFluid(m.value.text)) {
                    Report(m.value, path,
                           "unknown refrigerant " + Describe(m.value) + "; lirvo-props --list names the refrigerants");
                } else {
                    circuit.refrigerant = m.value.text;
                    refrigerantOk = true;
                }
            } else if (k == "evaporating_c") {
                // A null here is not treated as absent: Number reports it as the wrong kind, and
                // the member is still recorded, so "missing" is not reported as well.
                evaporating = {&m, Number(m, path, "a temperature in °C")};
            } else if (k == "condensing_c") {
                condensing = {&m, Number(m, path, "a temperature in °C")};
            } else if (k == "superheat_k") {
                superheat = {&m, Ranged(m, path, "a superheat", 0, false, kMaxSuperheatK, "K")};
            } else if (k == "subcooling_k") {
                subcooling = {&m, Ranged(m, path, "a subcooling", 0, false, kMaxSubcoolingK, "K")};
            } else if (k == "capacity_kw") {
                if (optional(m, capacity))
                    capacity.value = Ranged(m, path, "a capacity", kMinCapacityKW, false, kMaxCapacityKW, "kW");
            } else if (k == "mass_flow_kg_h") {
                if (optional(m, massFlow))
                    massFlow.value = Ranged(m, path, "a mass flow", kMinMassFlowKgH, false, kMaxMassFlowKgH, "kg/h");
            } else if (k == "minimum_capacity_kw") {
                if (optional(m, minimumKW))
                    minimumKW.value = Ranged(m, path, "a capacity", 0, true, kMaxCapacityKW, "kW");
            } else if (k == "minimum_capacity_percent") {
                if (optional(m, minimumPercent))
                    minimumPercent.value = Ranged(m, path, "a share of the capacity", 0, true, 100, "%");
            } else if (k == "isentropic_efficiency") {
                if (optional(m, efficiency))
                    efficiency.value = Ranged(m, path, "an efficiency", kMinEfficiency, false, kMaxEfficiency,
                                              "(a fraction, not per cent)");
            } else if (k == "discharge_c") {
                if (optional(m, discharge))
                    discharge.value = Number(m, path, "a temperature in °C");
            } else if (k == "ambient_class_c") {
                // Null keeps the circuit's ambient class. A value of any other kind, or a number
                // that ambientClassOf does not accept, is reported.
                if (m.value.kind == Value::Kind::Null)
                    return;
                const std::optional<design::AmbientClass> ambient =
                    m.value.kind == Value::Kind::Number ? design::ambientClassOf(m.value.number) : std::nullopt;
                if (!ambient)
                    Report(m.value, path,
                           "expected the ambient class of EN 378-2, 32, 38 or 43 (°C, the highest ambient), got " +
                               Describe(m.value));
                else
                    circuit.ambient = *ambient;
            } else if (k == "design_pressure_high_bar_g") {
                if (optional(m, pressureHigh))
                    pressureHigh.value = DesignPressure(m, path);
            } else if (k == "design_pressure_low_bar_g") {
                if (optional(m, pressureLow))
                    pressureLow.value = DesignPressure(m, path);
            } else if (k == "design_pressure_receiver_bar_g") {
                if (optional(m, pressureReceiver))
                    pressureReceiver.value = DesignPressure(m, path);
            } else if (k == "gas_cooler_bar") {
                if (optional(m, gasCooler))
                    gasCooler.value = Ranged(m, path, "a gas-cooler pressure (absolute)", 0, true, kMaxGasCoolerBar, "bar");
            } else if (k == "gas_cooler_outlet_c") {
                if (optional(m, gasCoolerOutlet))
                    gasCoolerOutlet.value = Number(m, path, "a temperature in °C");
            } else if (k == "receiver_bar") {
                if (optional(m, receiver))
                    receiver.value = Ranged(m, path, "a receiver pressure (absolute)", 0, true, kMaxGasCoolerBar, "bar");
            } else if (k == "lines") {
                // ReadLines writes straight into the circuit's lines and fills the Reader's
                // per-line arrays, which the checks after Members then use.
                ReadLines(m, path, circuit);
            }
        });
        // Any one of the three transcritical keys, even with a bad value, makes the circuit
        // transcritical, so its missing partners are asked for rather than condensing_c.
        const bool transcritical = gasCooler.member || gasCoolerOutlet.member || receiver.member;
        circuit.designPressureHighBar = pressureHigh.value;
        circuit.designPressureLowBar = pressureLow.value;
        circuit.designPressureReceiverBar = pressureReceiver.value;
        // The value was already stored on the circuit above; the reported problem keeps the
        // circuit from being returned.
        if (pressureReceiver.member && !transcritical)
            Report(pressureReceiver.member->value, "design_pressure_receiver_bar_g",
                   "only a transcritical circuit (gas_cooler_bar) has a receiver side; give "
                   "design_pressure_high_bar_g for the liquid line");

        if (!refrigerant)
            Report(document, "refrigerant", "missing; give the refrigerant's name, as in \"R134a\"");
        if (!evaporating.member)
            Report(document, "evaporating_c", "missing; give the evaporating temperature (dew point) in °C");
        // A transcritical circuit does not need condensing_c, and giving it there is reported
        // separately below.
        if (!condensing.member && !transcritical)
            Report(document, "condensing_c",
                   "missing; give the condensing temperature (dew point) in °C, or for a transcritical R744 "
                   "circuit gas_cooler_bar, gas_cooler_outlet_c and receiver_bar");
        if (transcritical) {
            if (condensing.member)
                Report(condensing.member->value, "condensing_c",
                       "a transcritical circuit has no condensing temperature: give condensing_c or gas_cooler_bar, "
                       "gas_cooler_outlet_c and receiver_bar, not both");
            if (!gasCooler.member)
                Report(document, "gas_cooler_bar", "missing; give the gas cooler's pressure (absolute) in bar");
            if (!gasCoolerOutlet.member)
                Report(document, "gas_cooler_outlet_c",
                       "missing; give the gas cooler's outlet temperature on the warmest design day in °C");
            if (!receiver.member)
                Report(document, "receiver_bar", "missing; give the receiver's (flash tank's) pressure (absolute) in bar");
            // Called only with a known refrigerant, since CheckTranscritical dereferences what
            // findFluid returns.
            if (refrigerantOk)
                CheckTranscritical(circuit.refrigerant, evaporating, gasCooler, receiver);
        }
        for (std::size_t i = 0; i < std::size(kLineKinds); ++i) {
            // Index 3 and up are gas_cooler_outlet and flash_gas, the lines past kSubcriticalLines
            // that only a transcritical circuit has.
            if (i >= kSubcriticalLines && m_lineMember[i] && !transcritical)
                Report(m_lineMember[i]->line, m_lineMember[i]->column, "lines." + std::string(kLineNames[i]),
                       "only a transcritical circuit (gas_cooler_bar) has this line");
            // m_budgetKPa is set whenever budget_kpa was given, good or not, so its placement is
            // checked even when its value was already reported.
            if (m_budgetKPa[i] && !Supercritical(transcritical, kLineKinds[i]))
                Report(m_budgetKPa[i]->value, "lines." + std::string(kLineNames[i]) + ".budget_kpa",
                       "only a supercritical line (a transcritical circuit's discharge and gas_cooler_outlet) is "
                       "budgeted in kPa; give budget_k");
        }
        // Built only when all three transcritical values are good. Otherwise a problem is already
        // on the list, so the circuit is not returned anyway.
        if (transcritical && gasCooler.value && gasCoolerOutlet.value && receiver.value)
            circuit.transcritical = design::TranscriticalInput{*gasCooler.value, *gasCoolerOutlet.value, *receiver.value};
        // The path names only capacity_kw, although giving either key meets the requirement.
        if (!capacity.member && !massFlow.member)
            Report(document, "capacity_kw", "missing; give capacity_kw (kW) or mass_flow_kg_h (kg/h)");
        // Of an exclusive pair, the one given second is the one reported.
        const auto exclusive = [&](const Got &a, const Got &b, const char *words) {
            if (!a.member || !b.member)
                return;
            const Member *x = a.member, *y = b.member;
            // Positions are compared by line first, then by column. Keys at 3:5 and 7:2 make the
            // one at 7:2 the second. The path is the bare key, as these are top-level keys.
            const Member *second = x->line != y->line ? (x->line > y->line ? x : y) : (x->column > y->column ? x : y);
            Report(second->line, second->column, second->key, words);
        };
        exclusive(capacity, massFlow, "give capacity_kw or mass_flow_kg_h, not both");
        exclusive(minimumKW, minimumPercent, "give minimum_capacity_kw or minimum_capacity_percent, not both");
        exclusive(efficiency, discharge, "give isentropic_efficiency or discharge_c, not both");

        // The checks against the fluid need the three values they are made on.
        if (refrigerantOk && evaporating.value && condensing.value && !transcritical) {
            CheckAgainstFluid(circuit.refrigerant, evaporating, condensing, superheat, subcooling, discharge);
            CheckDesignPressures(circuit, *evaporating.value, *condensing.value, pressureHigh.member,
                                 pressureLow.member);
        }
        // Runs only when both values are good; a minimum equal to the capacity passes.
        if (minimumKW.value && capacity.value && !(*minimumKW.value <= *capacity.value))
            Report(minimumKW.member->value, "minimum_capacity_kw",
                   "expected a capacity up to capacity_kw (" + Printable(capacity.member->value.text) + " kW), got " +
                       Describe(minimumKW.member->value));

        // A missing or bad value keeps the Circuit's default. A bad one never reaches a caller,
        // because it was reported.
        circuit.evaporatingC = evaporating.value.value_or(circuit.evaporatingC);
        circuit.condensingC = condensing.value.value_or(circuit.condensingC);
        circuit.superheatK = superheat.value.value_or(circuit.superheatK);
        circuit.subcoolingK = subcooling.value.value_or(circuit.subcoolingK);
        circuit.capacityKW = capacity.value;
        circuit.massFlowKgH = massFlow.value;
        circuit.minimumCapacityKW = minimumKW.value;
        circuit.minimumCapacityPercent = minimumPercent.value;
        // Neither given: the library's default efficiency stands.
        if (discharge.member) {
            circuit.isentropicEfficiency.reset();
            circuit.dischargeC = discharge.value;
        } else if (efficiency.member) {
            circuit.isentropicEfficiency = efficiency.value;
        }
    }

    // A template because Got is a type local to ReadTop and cannot be named here. ReadTop calls it
    // only when evaporating and condensing hold good values, which the code dereferences
    // unchecked.
    template <typename Got>
    void CheckAgainstFluid(const std::string &refrigerant, const Got &evaporating, const Got &condensing,
                           const Got &superheat, const Got &subcooling, const Got &discharge)
    {
        // Dereferenced without a check because the caller runs this only after findFluid has found
        // this name.
        const fluids::Fluid &fluid = *fluids::findFluid(refrigerant);
        const double tMin = fluid.Tmin() - kZeroCelsius, tCrit = fluid.Tcrit() - kZeroCelsius,
                     tMax = fluid.Tmax() - kZeroCelsius;
        const std::string name(fluid.name());
        const double t0 = *evaporating.value, tk = *condensing.value;
        const Value &t0Value = evaporating.member->value, &tkValue = condensing.member->value;
        // The four checks form one chain, so only the first failing one is reported. Evaporating
        // at -10 with condensing at -15 passes the first two checks and fails the third, which
        // names condensing_c.
        if (!(t0 >= tMin))
            Report(t0Value, "evaporating_c",
                   "expected a temperature at or above " + Fixed2(tMin) + " °C, the lower limit of " + name +
                       "'s equation of state, got " + Describe(t0Value));
        else if (!(t0 < tCrit))
            Report(t0Value, "evaporating_c",
                   "expected a temperature below " + Fixed2(tCrit) + " °C, the critical temperature of " + name +
                       ", got " + Describe(t0Value));
        else if (!(tk > t0))
            Report(tkValue, "condensing_c",
                   "expected a temperature above evaporating_c (" + Printable(t0Value.text) + " °C), got " +
                       Describe(tkValue));
        else if (!(tk < tCrit))
            Report(tkValue, "condensing_c",
                   "expected a temperature below " + Fixed2(tCrit) + " °C, the critical temperature of " + name +
                       ", got " + Describe(tkValue));
        // The suction gas sits at t0 + superheat, which must stay within the fluid's equation of
        // state. Evaporating at -10 with a superheat of 8 puts it at -2 °C.
        if (superheat.value && !(t0 + *superheat.value <= tMax))
            Report(superheat.member->value, "superheat_k",
                   "expected a superheat that keeps the suction gas at or below " + Fixed2(tMax) +
                       " °C, the upper limit of " + name + "'s equation of state, got " +
                       Describe(superheat.member->value));
        // The subcooled liquid sits at tk minus the subcooling, which must stay at or above tMin.
        if (subcooling.value && !(tk - *subcooling.value >= tMin))
            Report(subcooling.member->value, "subcooling_k",
                   "expected a subcooling that keeps the liquid at or above " + Fixed2(tMin) +
                       " °C, the lower limit of " + name + "'s equation of state, got " +
                       Describe(subcooling.member->value));
        if (discharge.value) {
            const Value &v = discharge.member->value;
            // The discharge must lie above condensing and at most at tMax. The two checks are
            // chained, so only one of them is reported.
            if (!(*discharge.value > tk))
                Report(v, "discharge_c",
                       "expected a temperature above condensing_c (" + Printable(tkValue.text) +
                           " °C), since the compressor delivers superheated gas, got " + Describe(v));
            else if (!(*discharge.value <= tMax))
                Report(v, "discharge_c",
                       "expected a temperature at or below " + Fixed2(tMax) + " °C, the upper limit of " + name +
                           "'s equation of state, got " + Describe(v));
        }
    }

    // The pressures that make the circuit transcritical, against the fluid's
    // critical pressure; the rest is the design library's to check.
    template <typename Got>
    void CheckTranscritical(const std::string &refrigerant, const Got &evaporating, const Got &gasCooler,
                            const Got &receiver)
    {
        const fluids::Fluid &fluid = *fluids::findFluid(refrigerant);
        // pcrit is in Pa; dividing by 1e5 gives bar, the unit of gas_cooler_bar and receiver_bar.
        const double pcrit = fluid.pcrit() / 1e5;
        const std::string name(fluid.name());
        if (gasCooler.value && !(*gasCooler.value >= pcrit))
            Report(gasCooler.member->value, "gas_cooler_bar",
                   "expected a pressure at or above " + Fixed2(pcrit) + " bar, the critical pressure of " + name +
                       " (below it the plant condenses: give condensing_c), got " + Describe(gasCooler.member->value));
        if (receiver.value && !(*receiver.value < pcrit))
            Report(receiver.member->value, "receiver_bar",
                   "expected a pressure below " + Fixed2(pcrit) + " bar, the critical pressure of " + name +
                       ", got " + Describe(receiver.member->value));
        // The receiver is compared with the evaporating pressure only when it is below critical,
        // so a receiver already reported above is not reported twice.
        if (receiver.value && evaporating.value && *receiver.value < pcrit) {
            try {
                // If saturationAtT throws at an evaporating temperature the fluid rejects, this
                // comparison is simply left out.
                const double p0 = fluids::saturationAtT(fluid, *evaporating.value + kZeroCelsius).vapour.p / 1e5;
                if (!(*receiver.value > p0))
                    Report(receiver.member->value, "receiver_bar",
                           "expected a pressure above the evaporating pressure (" + Fixed2(p0) + " bar), got " +
                               Describe(receiver.member->value));
            } catch (const fluids::FluidError &) {
                // evaporating_c is reported on its own
            }
        }
    }

    std::optional<double> DesignPressure(const Member &m, const std::string &path)
    {
        // A design pressure above 0 and up to kMaxDesignPressureBar, in gauge bar.
        return Ranged(m, path, "a design pressure", 0, true, kMaxDesignPressureBar, "bar g (gauge)");
    }

    // A typed design pressure below the pressure its side runs at could
    // never be met: each is held to the side's saturation pressure (the
    // dew pressure at the evaporating or condensing temperature), as the
    // design library does, so the fault is located here.
    void CheckDesignPressures(const Circuit &circuit, double t0, double tk, const Member *high, const Member *low)
    {
        const fluids::Fluid &fluid = *fluids::findFluid(circuit.refrigerant);
        // Repeats the temperature conditions CheckAgainstFluid requires. If any of them fails, a
        // problem is already on the list and the saturation pressures are not computed.
        if (!(t0 >= fluid.Tmin() - kZeroCelsius && t0 < tk && tk < fluid.Tcrit() - kZeroCelsius))
            return; // reported already
        double p0 = 0, pk = 0;
        try {
            p0 = fluids::saturationAtT(fluid, t0 + kZeroCelsius).vapour.p;
            pk = fluids::saturationAtT(fluid, tk + kZeroCelsius).vapour.p;
        } catch (const fluids::FluidError &) {
            return; // the design names the temperature the fluid refuses
        }
        const auto check = [&](const Member *m, const std::string &path, std::optional<double> value, double p,
                               const char *side) {
            if (!m || !value)
                return;
            // saturationAtT gives absolute pascals. Subtracting 101325 Pa, one standard
            // atmosphere, and dividing by 1e5 gives gauge bar: 770000 Pa gives 6.69 bar g.
            const double operating = (p - 101325) / 1e5;
            if (*value < operating)
                Report(m->value, path,
                       "expected a design pressure at or above the " + std::string(side) +
                           " side's operating pressure (" + Fixed2(operating) + " bar g), got " +
                           Describe(m->value));
        };
        check(high, "design_pressure_high_bar_g", circuit.designPressureHighBar, pk, "high");
        check(low, "design_pressure_low_bar_g", circuit.designPressureLowBar, p0, "low");
        // The suction line is held to the low side and every other line to the high side. Only
        // lines whose typed design pressure was good have a pointer in m_linePressure.
        for (std::size_t i = 0; i < std::size(kLineKinds); ++i)
            check(m_linePressure[i], "lines." + std::string(kLineNames[i]) + ".design_pressure_bar_g",
                  circuit.line(kLineKinds[i]).designPressureBar, kLineKinds[i] == LineKind::Suction ? p0 : pk,
                  kLineKinds[i] == LineKind::Suction ? "low" : "high");
    }

    void ReadLines(const Member &lines, const std::string &path, Circuit &circuit)
    {
        // Lines not named in the object keep what the Circuit already holds; a named line is read
        // onto a fresh default.
        if (lines.value.kind != Value::Kind::Object) {
            Report(lines.value, path,
                   "expected an object with the lines suction, discharge and liquid, got " + Describe(lines.value));
            return;
        }
        const std::vector<std::string_view> names(std::begin(kLineNames), std::end(kLineNames));
        Members(lines.value, path, names, "lines", [&](const Member &m, const std::string &linePath) {
            for (std::size_t i = 0; i < std::size(kLineNames); ++i)
                if (m.key == kLineNames[i]) {
                    LineInput &line = LineOf(circuit, kLineKinds[i]);
                    // Resetting first means any key the file leaves out takes
                    // design::defaultLine's value for that kind. Members passes each line once, so
                    // the reset cannot wipe an earlier read of the same line.
                    line = design::defaultLine(kLineKinds[i]);
                    m_lineMember[i] = &m;
                    ReadLine(m.value, linePath, line, m_linePressure[i], m_budgetKPa[i]);
                }
        });
    }

    // pressure is set only when the line's design pressure is good, and budgetKPa whenever
    // budget_kpa is present. Both refer to the caller's slots in the Reader's per-line arrays.
    void ReadLine(const Value &object, const std::string &path, LineInput &line, const Member *&pressure,
                  const Member *&budgetKPa)
    {
        if (object.kind != Value::Kind::Object) {
            Report(object, path, "expected an object (a line), got " + Describe(object));
            return;
        }
        // length is kept so its text can be quoted, and lengthBad skips the rise check when the
        // length itself was rejected. rise is set only when its value is good.
        const Member *length = nullptr, *rise = nullptr;
        bool lengthBad = false;
        Members(object, path, kLineKeys, "a line", [&](const Member &m, const std::string &p) {
            const std::string &k = m.key;
            if (k == "catalogue") {
                const std::vector<std::string_view> keys = CatalogueKeys();
                if (m.value.kind != Value::Kind::String ||
                    std::find(keys.begin(), keys.end(), m.value.text) == keys.end()) {
                    std::string list;
                    for (std::size_t i = 0; i < keys.size(); ++i)
                        list += (i == 0 ? "" : i + 1 == keys.size() ? " or " : ", ") + ("\"" + std::string(keys[i]) + "\"");
                    Report(m.value, p, "expected the catalogue " + list + ", got " + Describe(m.value));
                } else {
                    line.catalogue = m.value.text;
                }
            } else if (k == "length_m") {
                length = &m;
                if (const auto v = Ranged(m, p, "a length", 0, false, kMaxLengthM, "m"))
                    line.lengthM = *v;
                else
                    lengthBad = true;
            } else if (k == "rise_m") {
                if (const auto v = Ranged(m, p, "a rise", -kMaxLengthM, false, kMaxLengthM, "m")) {
                    line.riseM = *v;
                    rise = &m;
                }
            } else if (k == "fittings") {
                ReadFittings(m.value, p, line.fittings);
            } else if (k == "extra_length_m") {
                if (const auto v = Ranged(m, p, "an equivalent length", 0, false, kMaxLengthM, "m"))
                    line.extraLengthM = *v;
            } else if (k == "components_kpa") {
                ReadComponents(m.value, p, line.componentsKPa);
            } else if (k == "budget_k") {
                if (const auto v = Ranged(m, p, "a temperature-loss budget", 0, true, kMaxBudgetK, "K"))
                    line.budgetK = *v;
            } else if (k == "budget_kpa") {
                budgetKPa = &m;
                if (const auto v = Ranged(m, p, "a pressure-drop budget", 0, true, kMaxLineBudgetKPa, "kPa"))
                    line.budgetKPa = *v;
            } else if (k == "max_velocity_m_s") {
                if (const auto v = Ranged(m, p, "a velocity", 0, true, kMaxVelocityMS, "m/s"))
                    line.maxVelocityMS = *v;
            } else if (k == "design_pressure_bar_g") {
                if (m.value.kind == Value::Kind::Null)
                    return;
                line.designPressureBar = DesignPressure(m, p);
                if (line.designPressureBar)
                    pressure = &m;
            }
        });
        // A rise is part of the line, so it cannot exceed its length.
        if (rise && !lengthBad && !(std::fabs(line.riseM) <= line.lengthM)) {
            const std::string lengthText = length ? Printable(length->value.text) : Shortest(line.lengthM);
            Report(rise->value, Child(path, "rise_m"),
                   "expected a rise no larger than the line's length (" + lengthText + " m) either way, got " +
                       Describe(rise->value));
        }
    }

    void ReadFittings(const Value &object, const std::string &path, design::Fittings &fittings)
    {
        if (object.kind != Value::Kind::Object) {
            Report(object, path, "expected an object of fitting counts, got " + Describe(object));
            return;
        }
        Members(object, path, FittingNames(), "fittings", [&](const Member &m, const std::string &p) {
            const Value &v = m.value;
            // 2.5 fails the whole-number test and -1 the sign test. A bad count is reported and
            // the field keeps its value.
            if (v.kind != Value::Kind::Number || !(v.number >= 0) || std::floor(v.number) != v.number) {
                Report(v, p, "expected a non-negative integer, got " + Describe(v));
                return;
            }
            if (v.number > kMaxFittings) {
                Report(v, p, "expected at most " + std::to_string(kMaxFittings) + " fittings of a kind, got " +
                                 Describe(v));
                return;
            }
            // Members has already limited m.key to the table's keys, so exactly one field is set.
            for (const FittingKey &f : kFittingKeys)
                if (m.key == f.key)
                    fittings.*f.field = static_cast<int>(v.number);
        });
    }

    void ReadComponents(const Value &array, const std::string &path, std::vector<double> &components)
    {
        if (array.kind != Value::Kind::Array) {
            Report(array, path, "expected an array of pressure drops in kPa, as in [14, 7], got " + Describe(array));
            return;
        }
        // The count is checked before any item, so an oversized array gives a single problem
        // rather than one per item.
        if (array.items.size() > kMaxComponents) {
            Report(array, path,
                   "expected at most " + std::to_string(kMaxComponents) + " components, got " +
                       std::to_string(array.items.size()));
            return;
        }
        std::vector<double> values;
        const std::string expected =
            "a pressure drop from 0 to " + Shortest(kMaxComponentKPa) + " kPa";
        for (std::size_t i = 0; i < array.items.size(); ++i) {
            const Value &v = array.items[i];
            if (v.kind != Value::Kind::Number || !(v.number >= 0) || !(v.number <= kMaxComponentKPa)) {
                // Each bad item gets its own path, such as lines.liquid.components_kpa[1], and is
                // left out of values.
                Report(v, Item(path, i), "expected " + expected + ", got " + Describe(v));
                continue;
            }
            values.push_back(v.number);
        }
        // The line's list is replaced with only the good values. A bad item has also left a
        // problem, so such a list never reaches a caller.
        components = std::move(values);
    }

    // Problems in the order found, up to kMaxProblems; m_dropped counts those past the cap.
    std::vector<Problem> m_problems;
    std::size_t m_dropped = 0;
    const Member *m_linePressure[std::size(kLineKinds)] = {};   // each line's typed design pressure, where good
    const Member *m_lineMember[std::size(kLineKinds)] = {};     // each line as given
    const Member *m_budgetKPa[std::size(kLineKinds)] = {};      // each line's budget_kpa as given
};

// ------------------------------------------------------------------ writing

void AppendString(std::string &out, std::string_view text)
{
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t want = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            if (want > 1 && i + want <= text.size() && IsValidUtf8(text.substr(i, want))) {
                out += text.substr(i, want);
                i += want;
            } else {
                out += "\\ufffd"; // the file stays UTF-8 whatever the string held
                ++i;
            }
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    out += '"';
}

void AppendNumber(std::string &out, double v)
{
    // JSON has no NaN or infinity, so such a value is written as null.
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    out += Shortest(v);
}

void AppendOptional(std::string &out, const std::optional<double> &v)
{
    // An absent optional is written as null, which ReadTop's optional keys read back as not given.
    if (v)
        AppendNumber(out, *v);
    else
        out += "null";
}

// A supercritical line's budget is in kPa, the others' in K.
void AppendLine(std::string &out, const LineInput &line, bool supercritical)
{
    // The six-space indentation nests each line's keys inside "lines" as WriteCircuit lays them
    // out. Every key is written, defaults included.
    out += "{\n";
    out += "      \"catalogue\": ";
    AppendString(out, line.catalogue);
    out += ",\n      \"length_m\": ";
    AppendNumber(out, line.lengthM);
    out += ",\n      \"rise_m\": ";
    AppendNumber(out, line.riseM);
    out += ",\n      \"fittings\": {";
    bool first = true;
    for (const FittingKey &f : kFittingKeys) {
        out += first ? "\n        \"" : ",\n        \"";
        first = false;
        out += f.key;
        out += "\": ";
        out += std::to_string(line.fittings.*f.field);
    }
    out += "\n      },\n      \"extra_length_m\": ";
    AppendNumber(out, line.extraLengthM);
    out += ",\n      \"components_kpa\": [";
    for (std::size_t i = 0; i < line.componentsKPa.size(); ++i) {
        if (i > 0)
            out += ", ";
        AppendNumber(out, line.componentsKPa[i]);
    }
    // Only one budget key is written, the one Supercritical chooses, matching the reader's rule
    // that budget_kpa belongs only to supercritical lines.
    out += supercritical ? "],\n      \"budget_kpa\": " : "],\n      \"budget_k\": ";
    AppendNumber(out, supercritical ? line.budgetKPa : line.budgetK);
    out += ",\n      \"max_velocity_m_s\": ";
    AppendNumber(out, line.maxVelocityMS);
    out += ",\n      \"design_pressure_bar_g\": ";
    AppendOptional(out, line.designPressureBar);
    out += "\n    }";
}

} // namespace

// ------------------------------------------------------------------ public

std::string Printable(std::string_view text)
{
    // Shows at most 40 characters, a valid UTF-8 sequence counting as one. Quotes and backslashes
    // are escaped and other bad bytes shown as \xNN, so a quoted value stays one short line; a
    // 50-letter key shows its first 40 and then "...".
    constexpr std::size_t kMax = 40;
    std::string out;
    std::size_t i = 0, shown = 0;
    while (i < text.size() && shown < kMax) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t want = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
            if (want > 0 && i + want <= text.size() && IsValidUtf8(text.substr(i, want))) {
                out.append(text.substr(i, want));
                i += want;
                ++shown;
                continue;
            }
        }
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
        ++i;
        ++shown;
    }
    if (i < text.size())
        out += "...";
    return out;
}

ReadResult ReadCircuit(std::string_view text)
{
    ReadResult result;
    if (text.size() > kMaxBytes) {
        // The limit in the message is kMaxBytes divided by 1024, rounded down to whole KiB.
        result.problems.push_back({0, 0, "",
                                   "larger than " + std::to_string(kMaxBytes / 1024) +
                                       " KiB; a circuit file is a few hundred bytes"});
        return result;
    }
    std::string_view body = text;
    if (body.substr(0, 3) == "\xEF\xBB\xBF")
        body.remove_prefix(3);
    // Emptiness is judged after a byte-order mark, so a file holding only the mark and blank lines
    // is called empty, not malformed.
    if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        result.problems.push_back({0, 0, "", "empty; expected a circuit file (lirvo-design --example writes one)"});
        return result;
    }
    // A UTF-16 file would otherwise be reported as a stray byte.
    if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF") {
        result.problems.push_back({0, 0, "", "the file is UTF-16; save it as UTF-8"});
        return result;
    }
    Value document;
    try {
        // The full text goes to the parser, which skips a byte-order mark itself while leaving the
        // line and column at 1.
        document = Parser(text).Parse();
    } catch (const SyntaxError &e) {
        result.problems.push_back({e.line, e.column, "", "malformed JSON: " + e.message});
        return result;
    }
    return Reader().Read(document);
}

std::string FormatProblem(std::string_view name, const Problem &problem)
{
    std::string out(name);
    if (problem.line > 0)
        out += ":" + std::to_string(problem.line) + ":" + std::to_string(problem.column);
    out += ": ";
    if (!problem.path.empty())
        out += problem.path + ": ";
    out += problem.message;
    return out;
}

std::string WriteCircuit(const Circuit &circuit)
{
    // Keys go out in a fixed order with two-space indentation. A transcritical circuit gets the
    // three gas-cooler keys in place of condensing_c, plus design_pressure_receiver_bar_g, and all
    // five lines.
    std::string out = "{\n  \"format\": ";
    AppendString(out, kFormat);
    out += ",\n  \"version\": " + std::to_string(kVersion);
    out += ",\n  \"refrigerant\": ";
    AppendString(out, circuit.refrigerant);
    out += ",\n  \"evaporating_c\": ";
    AppendNumber(out, circuit.evaporatingC);
    if (circuit.transcritical) {
        out += ",\n  \"gas_cooler_bar\": ";
        AppendNumber(out, circuit.transcritical->gasCoolerBar);
        out += ",\n  \"gas_cooler_outlet_c\": ";
        AppendNumber(out, circuit.transcritical->gasCoolerOutletC);
        out += ",\n  \"receiver_bar\": ";
        AppendNumber(out, circuit.transcritical->receiverBar);
    } else {
        out += ",\n  \"condensing_c\": ";
        AppendNumber(out, circuit.condensingC);
    }
    out += ",\n  \"superheat_k\": ";
    AppendNumber(out, circuit.superheatK);
    out += ",\n  \"subcooling_k\": ";
    AppendNumber(out, circuit.subcoolingK);
    out += ",\n  \"capacity_kw\": ";
    // capacity_kw and mass_flow_kg_h are both always written. The absent one is null, which the
    // reader treats as not given, so the "not both" check stays quiet.
    AppendOptional(out, circuit.capacityKW);
    out += ",\n  \"mass_flow_kg_h\": ";
    AppendOptional(out, circuit.massFlowKgH);
    out += ",\n  \"minimum_capacity_kw\": ";
    AppendOptional(out, circuit.minimumCapacityKW);
    out += ",\n  \"minimum_capacity_percent\": ";
    AppendOptional(out, circuit.minimumCapacityPercent);
    out += ",\n  \"isentropic_efficiency\": ";
    AppendOptional(out, circuit.isentropicEfficiency);
    out += ",\n  \"discharge_c\": ";
    AppendOptional(out, circuit.dischargeC);
    out += ",\n  \"ambient_class_c\": " + std::to_string(design::ambientClassC(circuit.ambient));
    out += ",\n  \"design_pressure_high_bar_g\": ";
    AppendOptional(out, circuit.designPressureHighBar);
    out += ",\n  \"design_pressure_low_bar_g\": ";
    AppendOptional(out, circuit.designPressureLowBar);
    if (circuit.transcritical) {
        out += ",\n  \"design_pressure_receiver_bar_g\": ";
        AppendOptional(out, circuit.designPressureReceiverBar);
    }
    out += ",\n  \"lines\": {";
    // Three lines for a subcritical circuit and all five otherwise, matching the reader's rule
    // that gas_cooler_outlet and flash_gas need a transcritical circuit.
    const std::size_t lines = circuit.transcritical ? std::size(kLineNames) : kSubcriticalLines;
    for (std::size_t i = 0; i < lines; ++i) {
        out += i == 0 ? "\n    \"" : ",\n    \"";
        out += kLineNames[i];
        out += "\": ";
        AppendLine(out, circuit.line(kLineKinds[i]), Supercritical(circuit.transcritical.has_value(), kLineKinds[i]));
    }
    out += "\n  }\n}\n";
    return out;
}

Circuit ExampleCircuit()
{
    // Each optional field is set or reset explicitly, so the example does not rely on Circuit's
    // defaults for them.
    Circuit c;
    c.refrigerant = "R134a";
    c.evaporatingC = -10;
    // Below the critical point of every refrigerant the fluids library has,
    // CO2's 30.98 °C the lowest, so the example designs for each of them.
    c.condensingC = 30;
    c.superheatK = 8;
    c.subcoolingK = 3;
    c.capacityKW = 20;
    c.massFlowKgH.reset();
    c.minimumCapacityKW = 10;
    c.minimumCapacityPercent.reset();
    c.isentropicEfficiency = 0.7;
    c.dischargeC.reset();
    // Each line starts from its kind's default before the example's lengths, rises and fittings
    // are set.
    c.suction = design::defaultLine(LineKind::Suction);
    c.suction.lengthM = 20;
    c.suction.riseM = 3;
    c.suction.fittings.elbow90Long = 4;
    c.suction.fittings.ballValve = 1;
    c.discharge = design::defaultLine(LineKind::Discharge);
    c.discharge.lengthM = 8;
    c.discharge.fittings.elbow90Long = 4;
    c.discharge.fittings.checkValve = 1;
    c.liquid = design::defaultLine(LineKind::Liquid);
    c.liquid.lengthM = 15;
    c.liquid.riseM = -2;
    c.liquid.fittings.elbow90Long = 4;
    c.liquid.fittings.ballValve = 2;
    c.liquid.fittings.sightGlass = 1;
    c.liquid.componentsKPa = {5, 3}; // a filter drier and a solenoid valve
    return c;
}

Circuit ExampleTranscriticalCircuit()
{
    Circuit c;
    c.refrigerant = "R744";
    c.evaporatingC = -8;
    c.superheatK = 5;
    c.subcoolingK = 2;
    c.capacityKW = 100;
    c.minimumCapacityPercent = 40;
    // The fields are in the order ReadTop builds them: the gas cooler at 90 bar, its outlet at 35
    // °C and the receiver at 35 bar.
    c.transcritical = design::TranscriticalInput{90, 35, 35};
    // These lines are edited as Circuit default-constructs them, without design::defaultLine;
    // every one then gets the catalogue "k65" below.
    c.suction.lengthM = 30;
    c.suction.riseM = 3;
    c.suction.fittings.elbow90Long = 6;
    c.discharge.lengthM = 20;
    c.discharge.fittings.elbow90Long = 4;
    c.gasCoolerOutlet.lengthM = 20;
    c.gasCoolerOutlet.fittings.elbow90Long = 4;
    c.liquid.lengthM = 30;
    c.liquid.fittings.elbow90Long = 4;
    c.liquid.componentsKPa = {10};   // a filter drier
    c.flashGas.lengthM = 5;
    c.flashGas.fittings.elbow90Long = 2;
    // Covers all five kinds, gas_cooler_outlet and flash_gas included.
    for (LineKind kind : kLineKinds) LineOf(c, kind).catalogue = "k65";
    return c;
}

} // namespace lirvo::circuitfile

// ------------------------------------------------------------------ shared with the plant file

namespace lirvo::circuitfile {

namespace {

// A deep, recursive copy of a parsed Value into the public JsonValue. The kind is cast by its
// underlying value, so JsonValue::Kind must list its kinds in the same order as Value::Kind.
JsonValue Exported(const Value &v)
{
    JsonValue out;
    out.kind = static_cast<JsonValue::Kind>(v.kind);
    out.line = v.line;
    out.column = v.column;
    out.number = v.number;
    out.text = v.text;
    out.members.reserve(v.members.size());
    for (const Member &m : v.members)
        out.members.push_back({m.key, m.line, m.column, Exported(m.value)});
    out.items.reserve(v.items.size());
    for (const Value &item : v.items)
        out.items.push_back(Exported(item));
    return out;
}

} // namespace

// Parses with none of the circuit checks. On a syntax error it fills problem as ReadCircuit would
// and returns nullopt; on success problem is left untouched.
std::optional<JsonValue> ParseJson(std::string_view text, Problem &problem)
{
    try {
        return Exported(Parser(text).Parse());
    } catch (const SyntaxError &e) {
        problem = {e.line, e.column, "", "malformed JSON: " + e.message};
        return std::nullopt;
    }
}

std::string JsonString(std::string_view text)
{
    std::string out;
    // The same escaping as WriteCircuit, so a string written here reads back through ParseJson
    // unchanged.
    AppendString(out, text);
    return out;
}

std::string JsonNumber(double v)
{
    std::string out;
    // Non-finite values come out as null, as in the circuit file.
    AppendNumber(out, v);
    return out;
}

std::string JsonDescribe(const JsonValue &v)
{
    // Mirrors Describe for the public type, so messages about either file describe a value alike.
    switch (v.kind) {
    case JsonValue::Kind::Null: return "null";
    case JsonValue::Kind::False: return "false";
    case JsonValue::Kind::True: return "true";
    case JsonValue::Kind::Number: return Printable(v.text);
    case JsonValue::Kind::String: return "\"" + Printable(v.text) + "\"";
    case JsonValue::Kind::Array: return "an array";
    case JsonValue::Kind::Object: return "an object";
    }
    return "?";
}

std::string JsonUnknownKey(std::string_view key, const std::vector<std::string_view> &known, const char *what)
{
    // Exposes the same suggestion rule, within two edits and keys of at most 64 bytes, to code
    // outside this file.
    return UnknownKey(key, known, what);
}

// Exposes the same path building, dotted for plain keys and bracketed otherwise.
std::string JsonChild(const std::string &path, std::string_view key) { return Child(path, key); }

} // namespace lirvo::circuitfile
