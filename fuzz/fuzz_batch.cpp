// lirvo-size's batch on any bytes as its CSV input: every record gets one
// output row or one error naming its line, the line numbers rise, and no
// record is longer than the reader's limit (memory stays bounded; run with
// -rss_limit_mb).

#include "fuzz_check.h"

#include "csv.h"
#include "sizingtool.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char sep = (data[0] & 1) ? ',' : '.';
    const bool json = (data[0] & 2) != 0;
    std::FILE *input = fmemopen(const_cast<std::uint8_t *>(data + 1), size - 1, "rb");
    if (size == 1)
        input = std::tmpfile();
    char *outData = nullptr, *errData = nullptr;
    std::size_t outSize = 0, errSize = 0;
    std::FILE *output = open_memstream(&outData, &outSize);
    std::FILE *errors = open_memstream(&errData, &errSize);
    const int status = lirvo::cli::RunBatch(input, "fuzz", output, errors, sep, json);
    std::fclose(input);
    std::fclose(output);
    std::fclose(errors);
    const std::string out(outData, outSize);
    const std::string err(errData, errSize);
    std::free(outData);
    std::free(errData);
    FUZZ_CHECK(status == 0 || status == 1);

    // Line numbers from the output rows (after the CSV header) and the errors.
    long lines = 1;
    for (std::size_t i = 1; i < size; ++i)
        lines += data[i] == '\n';

    std::size_t outRows = 0;
    for (std::size_t pos = 0; (pos = out.find('\n', pos)) != std::string::npos; ++pos)
        ++outRows;
    std::size_t errRows = 0;
    long lastError = 0;
    // An error is a line of its own; nothing a field holds may forge one.
    for (std::size_t pos = 0; pos < err.size(); pos = err.find('\n', pos) + 1, ++errRows) {
        FUZZ_CHECK(err.compare(pos, std::strlen("lirvo-size: line "), "lirvo-size: line ") == 0);
        pos += std::strlen("lirvo-size: line ");
        const long line = std::strtol(err.c_str() + pos, nullptr, 10);
        FUZZ_CHECK(line > lastError && line <= lines);
        lastError = line;
        FUZZ_CHECK(err.find('\n', pos) != std::string::npos);
    }
    // Every row is one record: never more rows and errors than lines (plus
    // the CSV output's own header).
    FUZZ_CHECK(outRows + errRows <= static_cast<std::size_t>(lines) + (json ? 0 : 1));
    if (status == 0)
        FUZZ_CHECK(errRows == 0);

    // Without quotes a record is a line: each line that is not blank gets
    // exactly one row or one error, but a leading header row.
    const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    if (text.find('"') == std::string::npos) {
        std::size_t records = 0;
        bool first = true, header = false;
        for (std::size_t begin = 0; begin <= text.size();) {
            std::size_t end = text.find('\n', begin);
            if (end == std::string::npos)
                end = text.size();
            std::string line = text.substr(begin, end - begin);
            if (!line.empty() && line.back() == '\r' && end < text.size())
                line.pop_back();
            if (!line.empty()) {
                // A malformed first line is reported, not taken as a header.
                const bool wellFormed = line.find('\0') == std::string::npos && lirvo::cli::IsValidUtf8(line) &&
                                        line.size() <= lirvo::cli::CsvReader::kDefaultLimit;
                if (first && wellFormed) {
                    std::string head = line.substr(0, line.find(sep == ',' ? ';' : ','));
                    for (char &c : head)
                        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
                    header = head == "refrigerant";
                }
                first = false;
                ++records;
            }
            begin = end + 1;
        }
        const std::size_t rows = outRows - (json ? 0 : 1);
        FUZZ_CHECK(rows + errRows + (header ? 1 : 0) == records);
    }
    return 0;
}
