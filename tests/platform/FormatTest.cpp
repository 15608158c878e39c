/*
 * Checks format() against printf-style patterns: the %@, %zd and %li placeholders, zero-padded
 * hex, %% escapes and float precision, one table row per pattern.
 */
#include "core/platform/Format.h"

#include <gtest/gtest.h>

using namespace quillo;

TEST(Format, FillsTheSystemsPlaceholders) {
    struct Case {
        const char16_t* pattern;
        std::initializer_list<FormatArg> args;
        QString expected;
    };
    // The rows also pin the edges. A missing argument fills with nothing, giving "one and ". The
    // largest unsigned 64-bit value prints whole. A lone trailing % stays as text.
    const Case cases[] = {
        {u"%zd-%zd-%zd", {127, 0, 3}, QStringLiteral("127-0-3")},
        {u"%@ · %zd · %zd", {QStringLiteral("Swift"), 1, 4}, QStringLiteral("Swift · 1 · 4")},
        {u"%s [Line %d] Finished parsing file: [%@.html] %.5f sec.",
         {"+[LMRLessonParser modulesForLesson:]", 46, QStringLiteral("127-0-0"), 0.0012345},
         QStringLiteral(
             "+[LMRLessonParser modulesForLesson:] [Line 46] Finished parsing file: [127-0-0.html] "
             "0.00123 sec.")},
        {u"%li/%li", {2, 3}, QStringLiteral("2/3")},
        {u"100%% done", {}, QStringLiteral("100% done")},
        {u"#%02X%02X%02X", {123u, 89u, 192u}, QStringLiteral("#7B59C0")},
        {u"%@ and %@", {QStringLiteral("one")}, QStringLiteral("one and ")},
        {u"%lu", {18446744073709551615ULL}, QStringLiteral("18446744073709551615")},
        {u"a trailing %", {}, QStringLiteral("a trailing %")},
    };
    // The pattern is printed on failure, so a broken row names itself.
    for (const Case& c : cases)
        EXPECT_EQ(format(c.pattern, c.args), c.expected)
            << QString::fromUtf16(c.pattern).toStdString();
}
