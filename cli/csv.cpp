#include "csv.h"

#include <cstdint>
#include <algorithm>
#include <cstring>

namespace lirvo::cli {

namespace {
constexpr std::size_t kBufferSize = 1 << 18;
}

CsvReader::CsvReader(std::FILE *input, char fieldSeparator, std::size_t limit)
    : m_input(input), m_separator(fieldSeparator), m_limit(limit), m_buffer(new char[kBufferSize])
{
    m_data.reserve(limit + 1);
}

bool CsvReader::Refill()
{
    if (m_eof)
        return false;
    m_end = std::fread(m_buffer.get(), 1, kBufferSize, m_input);
    m_pos = 0;
    if (m_end == 0) {
        m_eof = true;
        m_readFailed = std::ferror(m_input) != 0;
        return false;
    }
    return true;
}

inline int CsvReader::Get()
{
    if (m_pos == m_end && !Refill())
        return EOF;
    return static_cast<unsigned char>(m_buffer[m_pos++]);
}

CsvReader::Result CsvReader::Next()
{
    for (;;) {
        m_data.clear();
        m_bounds.clear();
        m_fields.clear();
        m_error.clear();
        m_recordLine = m_line;

        enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted } state = State::FieldStart;
        std::size_t lineLength = 0;
        bool tooLong = false;
        bool hasNul = false;
        bool junkAfterQuote = false;
        bool quotedAny = false;
        bool ended = false;   // record complete
        bool atEnd = false;   // input exhausted with nothing read

        for (;;) {
            // Ordinary characters in bulk: up to the next one that can change
            // the state (the separator, a quote, a line end, a NUL).
            if ((state == State::Unquoted || state == State::Quoted) && m_pos < m_end) {
                const char *begin = m_buffer.get() + m_pos;
                const char *end = m_buffer.get() + m_end;
                const char *p = begin;
                if (state == State::Unquoted)
                    while (p != end && *p != m_separator && *p != '\n' && *p != '\0')
                        ++p;
                else
                    while (p != end && *p != '"' && *p != '\n' && *p != '\0')
                        ++p;
                const auto span = static_cast<std::size_t>(p - begin);
                if (span > 0) {
                    lineLength += span;
                    tooLong = tooLong || lineLength > m_limit;
                    const std::size_t room = m_limit - std::min(m_limit, m_data.size());
                    m_data.append(begin, std::min(span, room));
                    tooLong = tooLong || span > room;
                    m_pos += span;
                    continue;
                }
            }
            const int c = Get();
            if (c == EOF) {
                if (state == State::Quoted) {
                    m_error = "unterminated quoted field";
                    return Result::Malformed;
                }
                if (state == State::FieldStart && m_bounds.empty() && m_data.empty() && !quotedAny)
                    atEnd = true;
                ended = true;
                break;
            }
            if (c == '\n') {
                ++m_line;
                lineLength = 0;
                if (state != State::Quoted) {
                    if (!m_data.empty() && m_data.back() == '\r' && state == State::Unquoted)
                        m_data.pop_back();
                    ended = true;
                    break;
                }
            } else if (++lineLength > m_limit) {
                tooLong = true;
            }
            if (c == 0)
                hasNul = true;

            switch (state) {
            case State::FieldStart:
                if (c == '"') {
                    state = State::Quoted;
                    quotedAny = true;
                    continue;
                }
                state = State::Unquoted;
                [[fallthrough]];
            case State::Unquoted:
                if (c == m_separator) {
                    m_bounds.push_back(m_data.size());
                    state = State::FieldStart;
                    continue;
                }
                break;
            case State::Quoted:
                if (c == '"') {
                    state = State::QuoteInQuoted;
                    continue;
                }
                break;
            case State::QuoteInQuoted:
                if (c == '"') {
                    state = State::Quoted;
                    break;
                }
                if (c == m_separator) {
                    m_bounds.push_back(m_data.size());
                    state = State::FieldStart;
                    continue;
                }
                if (c == '\r') // a CRLF after the closing quote
                    continue;
                junkAfterQuote = true;
                state = State::Unquoted;
                break;
            }
            if (m_data.size() < m_limit)
                m_data.push_back(static_cast<char>(c));
            else
                tooLong = true;
        }
        (void)ended;
        if (atEnd)
            return Result::End;
        if (m_data.empty() && m_bounds.empty() && !quotedAny && !tooLong)
            continue; // a blank line

        if (tooLong) {
            m_error = "line longer than " + std::to_string(m_limit / 1024) + " KiB";
            return Result::Malformed;
        }
        if (hasNul) {
            m_error = "NUL byte in the record";
            return Result::Malformed;
        }
        if (junkAfterQuote) {
            m_error = "text after a closing quote";
            return Result::Malformed;
        }
        if (!IsValidUtf8(m_data)) {
            m_error = "invalid UTF-8";
            return Result::Malformed;
        }
        std::size_t begin = 0;
        for (std::size_t bound : m_bounds) {
            m_fields.emplace_back(m_data.data() + begin, bound - begin);
            begin = bound;
        }
        m_fields.emplace_back(m_data.data() + begin, m_data.size() - begin);
        return Result::Record;
    }
}

} // namespace lirvo::cli
