/*
 * Pins how the Json helpers turn QJsonValues into integers and truth values. toInt64 takes only
 * whole numbers that fit in qint64. The Lenient forms also read numeric text. integerValue cuts
 * fractions toward zero.
 */
#include "core/platform/Json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <gtest/gtest.h>

using namespace quillo;

TEST(Json, WholeNumbersOnlyWhenTheyFit) {
    EXPECT_EQ(Json::toInt64(QJsonValue(127)), 127);
    EXPECT_EQ(Json::toInt64(QJsonValue(-4.0)), -4);
    // This is 2^53, the top of the range where every integer is exact as a double.
    EXPECT_EQ(Json::toInt64(QJsonValue(9007199254740992.0)), 9007199254740992LL);
    // Whole numbers past 2^53 keep every digit when the JSON text held an integer.
    const QJsonValue large =
        QJsonDocument::fromJson("[9223372036854775807, 9007199254740993]").array();
    EXPECT_EQ(Json::toInt64(large[0]), std::numeric_limits<qint64>::max());
    EXPECT_EQ(Json::toInt64(large[1]), 9007199254740993LL);
    // -2^63 is exactly qint64's minimum and converts. Its positive twin 2^63, below, is one past
    // the maximum and fails.
    EXPECT_EQ(Json::toInt64(QJsonValue(-9223372036854775808.0)),
              std::numeric_limits<qint64>::min());
    // Too large, fractional, not finite or not a number: the wrong kind.
    EXPECT_FALSE(Json::toInt64(QJsonValue(9223372036854775808.0)));
    EXPECT_FALSE(Json::toInt64(QJsonValue(1e300)));
    EXPECT_FALSE(Json::toInt64(QJsonValue(2.5)));
    EXPECT_FALSE(Json::toInt64(QJsonValue(QStringLiteral("12"))));
    EXPECT_FALSE(Json::toInt64(QJsonValue(true)));
    EXPECT_FALSE(Json::toInt64(QJsonValue()));
}

TEST(Json, LenientIntegersReadNumericText) {
    // Leading spaces and a sign are read, and reading stops at the first non-digit, so "  -42abc"
    // gives -42.
    EXPECT_EQ(Json::toInt64Lenient(QJsonValue(QStringLiteral("  -42abc"))), -42);
    EXPECT_EQ(Json::toInt64Lenient(QJsonValue(QStringLiteral("+7"))), 7);
    EXPECT_EQ(Json::toInt64Lenient(QJsonValue(QStringLiteral("9223372036854775807"))),
              std::numeric_limits<qint64>::max());
    // One past the maximum fails rather than wrapping or clamping.
    EXPECT_FALSE(Json::toInt64Lenient(QJsonValue(QStringLiteral("9223372036854775808"))));
    EXPECT_EQ(Json::toInt64Lenient(QJsonValue(QStringLiteral("-9223372036854775808"))),
              std::numeric_limits<qint64>::min());
    EXPECT_FALSE(Json::toInt64Lenient(QJsonValue(QStringLiteral("abc"))));
    EXPECT_FALSE(Json::toInt64Lenient(QJsonValue(QStringLiteral(""))));
}

TEST(Json, IntegerValuesCutNumbersAndReadText) {
    // Fractions are cut toward zero, so -2.5 gives -2, not -3.
    EXPECT_EQ(Json::integerValue(QJsonValue(2.5)), 2);
    EXPECT_EQ(Json::integerValue(QJsonValue(-2.5)), -2);
    EXPECT_EQ(Json::integerValue(QJsonValue(QStringLiteral("3"))), 3);
    EXPECT_EQ(Json::integerValue(QJsonValue(QStringLiteral("3.9"))), 3);
    EXPECT_EQ(Json::integerValue(QJsonValue(true)), 1);
    // 1e19 lies beyond qint64.
    EXPECT_FALSE(Json::integerValue(QJsonValue(1e19)));
    EXPECT_FALSE(Json::integerValue(QJsonValue(QStringLiteral("x"))));
    EXPECT_FALSE(Json::integerValue(QJsonValue(QJsonArray{1})));
}

TEST(Json, TruthValues) {
    EXPECT_EQ(Json::truthValue(QJsonValue(true)), true);
    EXPECT_EQ(Json::truthValue(QJsonValue(0)), false);
    EXPECT_EQ(Json::truthValue(QJsonValue(2)), true);
    // The strict form takes booleans and numbers, any nonzero number being true. Text needs the
    // lenient form.
    EXPECT_FALSE(Json::truthValue(QJsonValue(QStringLiteral("true"))));
    EXPECT_EQ(Json::truthValueLenient(QJsonValue(QStringLiteral("true"))), true);
    EXPECT_EQ(Json::truthValueLenient(QJsonValue(QStringLiteral("YES"))), true);
    EXPECT_EQ(Json::truthValueLenient(QJsonValue(QStringLiteral("0"))), false);
    EXPECT_EQ(Json::truthValueLenient(QJsonValue(QStringLiteral("no"))), false);
    // Null is neither true nor false, even leniently.
    EXPECT_FALSE(Json::truthValueLenient(QJsonValue(QJsonValue::Null)));
}
