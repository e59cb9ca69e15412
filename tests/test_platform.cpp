/*
 * Checks the platform layer's small pieces, each on its own. It covers when a failure report gains
 * a full stop, the floating-point exception family and its messages, and the decimal separator
 * taken from the locale, which is cached until refreshed. It also covers checked sections, which
 * turn floating-point flags raised inside them into exceptions, and narrowing to single precision.
 * The separator test changes LC_ALL for the whole process and unsets it on every exit path, so
 * later tests see the environment they started with.
 */
#include "exceptions.h"
#include "fpcheck.h"
#include "separator.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <locale.h>

using namespace lirvo;

namespace {

// The cases put the cut-off just above '.' (0x2E): a final byte of '-' or '.' or below gets
// nothing, while '/' (0x2F), a digit, or the last UTF-8 byte of a Cyrillic word gets a full stop.
// Empty text stays empty.
TEST(FailureReport, FullStopOnlyAfterCharactersAboveIt)
{
    EXPECT_EQ(FailureReportText("Floating point overflow"), "Floating point overflow.");
    EXPECT_EQ(FailureReportText("Done!"), "Done!");
    EXPECT_EQ(FailureReportText("Done."), "Done.");
    EXPECT_EQ(FailureReportText("(a)"), "(a)");
    EXPECT_EQ(FailureReportText("trailing "), "trailing ");
    EXPECT_EQ(FailureReportText("ends in -"), "ends in -"); // 0x2D
    EXPECT_EQ(FailureReportText("ends in /"), "ends in /."); // 0x2F
    EXPECT_EQ(FailureReportText("ends in 0"), "ends in 0.");
    EXPECT_EQ(FailureReportText("Ошибка"), "Ошибка.");
    EXPECT_EQ(FailureReportText(""), "");
}

TEST(Exceptions, FamilyAndTexts)
{
    EXPECT_EQ(EInvalidOp().Message(), "Invalid floating point operation");
    EXPECT_EQ(EZeroDivide().Message(), "Floating point division by zero");
    EXPECT_EQ(EOverflow().Message(), "Floating point overflow");
    const Exception &e = EOverflow();
    EXPECT_NE(dynamic_cast<const EMathError *>(&e), nullptr);
    EXPECT_EQ(dynamic_cast<const EConvertError *>(&e), nullptr);
}

// Only a one-byte symbol is taken as it stands. An empty symbol, a longer one, or a multi-byte
// character falls back to '.'.
TEST(Separator, FromTheDecimalSymbol)
{
    EXPECT_EQ(SeparatorFromDecimalSymbol("."), '.');
    EXPECT_EQ(SeparatorFromDecimalSymbol(","), ',');
    EXPECT_EQ(SeparatorFromDecimalSymbol("?"), '?');
    EXPECT_EQ(SeparatorFromDecimalSymbol(""), '.');
    EXPECT_EQ(SeparatorFromDecimalSymbol(".."), '.');
    EXPECT_EQ(SeparatorFromDecimalSymbol("\xd9\xab"), '.'); // U+066B, two bytes
}

// The order matters. DecimalSeparator keeps returning the cached value after LC_ALL changes, and
// only RefreshDecimalSeparator reads the locale again. A locale that does not exist reads as '.'.
TEST(Separator, ReadFromTheEnvironmentAndReadAgain)
{
    ::setenv("LC_ALL", "C", 1);
    EXPECT_EQ(RefreshDecimalSeparator(), '.');
    EXPECT_EQ(DecimalSeparator(), '.');
    ::setenv("LC_ALL", "ru_RU.UTF-8", 1);
    // The skip is decided by trying to create the locale, not by the environment. On a machine
    // without it, LC_ALL is unset first because GTEST_SKIP returns from the test.
    locale_t ru = newlocale(LC_NUMERIC_MASK, "ru_RU.UTF-8", static_cast<locale_t>(nullptr));
    if (ru == static_cast<locale_t>(nullptr)) {
        ::unsetenv("LC_ALL");
        GTEST_SKIP() << "ru_RU.UTF-8 is not generated on this machine";
    }
    freelocale(ru);
    EXPECT_EQ(DecimalSeparator(), '.'); // cached until told to read again
    EXPECT_EQ(RefreshDecimalSeparator(), ',');
    EXPECT_EQ(DecimalSeparator(), ',');
    ::setenv("LC_ALL", "no_SUCH.locale", 1);
    EXPECT_EQ(RefreshDecimalSeparator(), '.');
    ::unsetenv("LC_ALL");
}

long double Divide(long double a, long double b)
{
    // Through memory, so the compiler cannot fold the division away.
    volatile long double x = a, y = b;
    return x / y;
}

// Divide by zero must raise the zero-divide flag and zero by zero the invalid flag, each mapped to
// its own exception type.
TEST(CheckedSection, TurnsFlagsIntoFailures)
{
    EXPECT_THROW(CheckedSection([] { return Divide(1, 0); }), EZeroDivide);
    EXPECT_THROW(CheckedSection([] { return Divide(0, 0); }), EInvalidOp);
    EXPECT_THROW(CheckedSection([] {
                     volatile double big = DBL_MAX;
                     return static_cast<double>(big * 2);
                 }),
                 EOverflow);
    // Underflow and inexact pass silently.
    EXPECT_NO_THROW(CheckedSection([] { return Divide(1e-4940L, 1e10L); }));
    EXPECT_NO_THROW(CheckedSection([] { return Divide(1, 3); }));
    // A flag left over from before the section does not leak into it.
    (void)Divide(1, 0);
    EXPECT_NO_THROW(CheckedSection([] { return Divide(1, 3); }));
}

// 0x1.ffffffp127 is exactly halfway between FLT_MAX and 2^128, so it overflows. The value just
// below it rounds down to FLT_MAX. A tiny value flushes to zero without throwing.
TEST(ToSingle, OverflowsAtTheRoundingMidpoint)
{
    EXPECT_EQ(ToSingle(0x1.fffffefffp127L), FLT_MAX);
    EXPECT_THROW(ToSingle(0x1.ffffffp127L), EOverflow);
    EXPECT_THROW(ToSingle(-1e39L), EOverflow);
    EXPECT_EQ(ToSingle(1e-50L), 0.0f);
}

} // namespace
