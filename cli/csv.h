#pragma once
// A streaming reader of CSV records (RFC 4180, LF or CRLF line ends) with
// constant memory: a record is kept only while it is being read, and no line
// or record may exceed the length limit. Malformed records are reported with
// the line they start on, and reading goes on with the next record.

#include "utf8.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lirvo::cli {

class CsvReader {
public:
    enum class Result { Record, Malformed, End };

    static constexpr std::size_t kDefaultLimit = 64 * 1024;

    CsvReader(std::FILE *input, char fieldSeparator, std::size_t limit = kDefaultLimit);

    // Reads the next record. Blank lines are skipped. On Malformed, Error()
    // says why; the bad record has been consumed.
    Result Next();

    // The fields of the last record, unquoted; valid until the next call.
    const std::vector<std::string_view> &Fields() const { return m_fields; }
    // The line the last record (or malformed record) started on, from 1.
    long Line() const { return m_recordLine; }
    const std::string &Error() const { return m_error; }
    // True when reading stopped on an input error rather than at the end.
    bool ReadFailed() const { return m_readFailed; }

private:
    int Get();
    bool Refill();

    std::FILE *m_input;
    char m_separator;
    std::size_t m_limit;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    bool m_eof = false;
    bool m_readFailed = false;

    long m_line = 1;
    long m_recordLine = 0;
    std::string m_data;
    std::vector<std::size_t> m_bounds;
    std::vector<std::string_view> m_fields;
    std::string m_error;
};

using lirvo::IsValidUtf8;

} // namespace lirvo::cli
