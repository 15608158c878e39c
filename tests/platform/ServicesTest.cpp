#include "core/platform/Services.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace quillo;

namespace {

QStringList endOrder;

// A service that notes its end.
template <int Id> struct Recorded {
    ~Recorded() { endOrder << QString::number(Id); }
};

struct First : Recorded<1> {};
struct Second : Recorded<2> {
    // Builds on the first, which is therefore built before it and ends after it.
    Second() { Services::current().get<First>(); }
};
struct Third : Recorded<3> {};
// Asks for the third as it ends, after the third has ended.
struct Late : Recorded<4> {
    ~Late() { Services::current().get<Third>(); }
};

struct Base {
    virtual ~Base() = default;
    virtual QString name() const { return QStringLiteral("default"); }
};
struct StandIn final : Base {
    QString name() const override { return QStringLiteral("stand-in"); }
};

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override { endOrder.clear(); }
};

} // namespace

TEST_F(ServicesTest, ServicesEndNewestFirstAndWhatIsAskedForWhileEndingEndsToo) {
    {
        Services services;
        services.get<Third>();
        services.get<Second>(); // builds First, then Second
        EXPECT_NE(services.find<First>(), nullptr);
        EXPECT_EQ(&Services::current(), &services);
    }
    EXPECT_EQ(endOrder, (QStringList{"2", "1", "3"}));

    endOrder.clear();
    {
        Services services;
        services.get<Third>();
        services.get<Late>();
    }
    // Late ends first, asks for a Third anew, which ends in turn.
    EXPECT_EQ(endOrder, (QStringList{"4", "3"}));
}

TEST_F(ServicesTest, AStandInReplacesTheDefaultAndDroppingItBringsTheDefaultBack) {
    Services services;
    const auto build = [] { return std::make_shared<Base>(); };
    EXPECT_EQ(services.get<Base>(build).name(), "default");
    services.install<Base>(std::make_shared<StandIn>());
    EXPECT_EQ(services.get<Base>(build).name(), "stand-in");
    services.install<Base>(nullptr);
    EXPECT_EQ(services.find<Base>(), nullptr);
    EXPECT_EQ(services.get<Base>(build).name(), "default");
}

TEST_F(ServicesTest, AnInnerOwnerIsInUseUntilItEnds) {
    Services outer;
    outer.get<First>();
    {
        Services inner;
        EXPECT_EQ(&Services::current(), &inner);
        EXPECT_EQ(inner.find<First>(), nullptr);
    }
    EXPECT_EQ(&Services::current(), &outer);
    EXPECT_TRUE(Services::exists());
}
