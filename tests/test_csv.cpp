#include "csv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using lirvo::cli::CsvReader;
using lirvo::cli::IsValidUtf8;

namespace {

// What a reader makes of a whole input: "line N: a|b|c" per record, or
// "line N: error <why>".
std::vector<std::string> ReadAll(const std::string &input, char separator = ',', std::size_t limit = 64)
{
    std::FILE *f = fmemopen(const_cast<char *>(input.data()), input.size(), "rb");
    if (input.empty())
        f = std::tmpfile();
    CsvReader reader(f, separator, limit);
    std::vector<std::string> out;
    for (;;) {
        const auto r = reader.Next();
        if (r == CsvReader::Result::End)
            break;
        std::string row = "line " + std::to_string(reader.Line()) + ": ";
        if (r == CsvReader::Result::Malformed) {
            row += "error " + reader.Error();
        } else {
            for (std::size_t i = 0; i < reader.Fields().size(); ++i) {
                if (i > 0)
                    row += '|';
                row += reader.Fields()[i];
            }
        }
        out.push_back(row);
    }
    std::fclose(f);
    return out;
}

using Rows = std::vector<std::string>;

TEST(Csv, Rfc4180Records)
{
    EXPECT_EQ(ReadAll(""), Rows{});
    EXPECT_EQ(ReadAll("R22,-40,40,826,1180\n"), Rows{"line 1: R22|-40|40|826|1180"});
    EXPECT_EQ(ReadAll("a,b\r\nc,d"), (Rows{"line 1: a|b", "line 2: c|d"}));
    EXPECT_EQ(ReadAll("\"a,b\",\"say \"\"hi\"\"\",\" 12 \"\n"), Rows{"line 1: a,b|say \"hi\"| 12 "});
    EXPECT_EQ(ReadAll("\"two\nlines\",x\nnext,y\n"), (Rows{"line 1: two\nlines|x", "line 3: next|y"}));
    EXPECT_EQ(ReadAll("\"crlf\"\r\n,\n"), (Rows{"line 1: crlf", "line 2: |"}));
    EXPECT_EQ(ReadAll("a;b,c\n", ';'), Rows{"line 1: a|b,c"});
    EXPECT_EQ(ReadAll("\t1 ,\"\"\n"), Rows{"line 1: \t1 |"});
}

TEST(Csv, BlankLinesAreSkippedButCounted)
{
    EXPECT_EQ(ReadAll("\n\na\n\r\n\nb"), (Rows{"line 3: a", "line 6: b"}));
}

TEST(Csv, MalformedRecordsNameTheirLineAndReadingGoesOn)
{
    EXPECT_EQ(ReadAll("a\n\"open,b\nc\n"), (Rows{"line 1: a", "line 2: error unterminated quoted field"}));
    EXPECT_EQ(ReadAll("\"x\"y,z\nok\n"), (Rows{"line 1: error text after a closing quote", "line 2: ok"}));
    EXPECT_EQ(ReadAll(std::string("a\0b,c\nok\n", 9)), (Rows{"line 1: error NUL byte in the record", "line 2: ok"}));
    EXPECT_EQ(ReadAll("\xff\xfe,1\nok\n"), (Rows{"line 1: error invalid UTF-8", "line 2: ok"}));
    EXPECT_EQ(ReadAll(std::string(65, 'x') + "\nok\n"), (Rows{"line 1: error line longer than 0 KiB", "line 2: ok"}));
    EXPECT_EQ(ReadAll(std::string(64, 'x') + "\n"), Rows{"line 1: " + std::string(64, 'x')});
}

TEST(Csv, LongQuotedRecordIsBoundedToo)
{
    std::string input = "\"";
    for (int i = 0; i < 10; ++i)
        input += std::string(20, 'y') + "\n";
    input += "\"\nok\n";
    EXPECT_EQ(ReadAll(input), (Rows{"line 1: error line longer than 0 KiB", "line 12: ok"}));
}

TEST(Csv, Utf8Validation)
{
    EXPECT_TRUE(IsValidUtf8("R134a Фреон °С 😀"));
    EXPECT_FALSE(IsValidUtf8("\xc0\xaf"));         // overlong
    EXPECT_FALSE(IsValidUtf8("\xed\xa0\x80"));     // surrogate
    EXPECT_FALSE(IsValidUtf8("\xf4\x90\x80\x80")); // above U+10FFFF
    EXPECT_FALSE(IsValidUtf8("\xd0"));             // cut short
    EXPECT_FALSE(IsValidUtf8("\x80"));
}

} // namespace
