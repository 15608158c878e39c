/*
 * Checks that ShareLinks builds Twitter, Facebook and mailto URLs whose query values are fully
 * percent-encoded. Characters such as +, =, &, # and non-ASCII text therefore stay inside their
 * value, and parts that are empty are left out.
 */
#include "core/platform/ShareLinks.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace quillo;

TEST(ShareLinks, ValuesAreEncodedInFullSoDelimitersStayInTheirText) {
    const QString text = QStringLiteral("1+1 = 2 & more #fun 🎉");
    const QUrl link(QStringLiteral("https://example.org/badge?id=7&lang=en"));

    const QUrl twitter = ShareLinks::twitterShareUrl(text, link);
    // RemoveQuery compares only the address the parameters are appended to.
    EXPECT_EQ(twitter.toString(QUrl::RemoveQuery),
              QStringLiteral("https://twitter.com/intent/tweet"));
    const QUrlQuery query(twitter);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), text);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded), link.toString());
    const QByteArray encoded = twitter.toEncoded();
    // Besides &, = and #, the + is encoded as %2B rather than left to be read as a space. The
    // non-ASCII character appears as its four UTF-8 bytes.
    EXPECT_TRUE(encoded.contains("text=1%2B1%20%3D%202%20%26%20more%20%23fun%20%F0%9F%8E%89"))
        << encoded.constData();
    // The link's own ?, &, = and / are encoded, so its query stays inside the url value instead of
    // adding parameters.
    EXPECT_TRUE(encoded.contains("url=https%3A%2F%2Fexample.org%2Fbadge%3Fid%3D7%26lang%3Den"))
        << encoded.constData();
}

TEST(ShareLinks, FacebookCarriesTheLinkAndTheHashtag) {
    const QUrl url = ShareLinks::facebookShareUrl(QUrl(QStringLiteral("https://quillo.app/b/1")),
                                                  QStringLiteral("#lumora"));
    // The exact encoding fixes the order u then hashtag and turns the hashtag's # into %23.
    EXPECT_EQ(url.toEncoded(), QByteArray("https://www.facebook.com/sharer/sharer.php"
                                          "?u=https%3A%2F%2Fquillo.app%2Fb%2F1&hashtag=%23lumora"));
}

TEST(ShareLinks, MissingPartsAreLeftOut) {
    // An empty QUrl drops the url parameter, and a null body gives a bare mailto: with no query at
    // all.
    EXPECT_EQ(ShareLinks::twitterShareUrl(QStringLiteral("hi"), QUrl()).toEncoded(),
              QByteArray("https://twitter.com/intent/tweet?text=hi"));
    EXPECT_EQ(ShareLinks::mailUrl(QString()).toEncoded(), QByteArray("mailto:"));
    EXPECT_EQ(ShareLinks::mailUrl(QStringLiteral("a&b")).toEncoded(),
              QByteArray("mailto:?body=a%26b"));
}
