/*
 * Builds share addresses by adding query items to a fixed base address. Each item whose value is
 * empty is left out, and no query is set at all when none is left.
 */
#include "core/platform/ShareLinks.h"

#include <QUrlQuery>

#include <initializer_list>
#include <utility>

namespace quillo {

namespace {
QUrl withQuery(QUrl url, std::initializer_list<std::pair<QString, QString>> items) {
    QUrlQuery query;
    for (const auto& [key, value] : items) {
        if (!value.isEmpty())
            query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    }
    if (!query.isEmpty())
        url.setQuery(query);
    return url;
}
} // namespace

QUrl ShareLinks::facebookShareUrl(const QUrl& link, const QString& hashtag) {
    return withQuery(QUrl(QStringLiteral("https://www.facebook.com/sharer/sharer.php")),
                     {{QStringLiteral("u"), link.toString(QUrl::FullyEncoded)},
                      {QStringLiteral("hashtag"), hashtag}});
}

QUrl ShareLinks::twitterShareUrl(const QString& text, const QUrl& link) {
    return withQuery(QUrl(QStringLiteral("https://twitter.com/intent/tweet")),
                     {{QStringLiteral("text"), text},
                      {QStringLiteral("url"), link.toString(QUrl::FullyEncoded)}});
}

QUrl ShareLinks::mailUrl(const QString& body) {
    return withQuery(QUrl(QStringLiteral("mailto:")), {{QStringLiteral("body"), body}});
}

} // namespace quillo
