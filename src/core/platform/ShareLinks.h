#pragma once

#include <QString>
#include <QUrl>

namespace quillo {

// The addresses that share on the desktop: the social networks' web share pages and a mail to
// be written. Every value is percent-encoded in full, so "&", "=", "+" and "#" in a text stay
// part of it.
class ShareLinks {
public:
    // The hashtag every Facebook share carries.
    static inline const QString facebookHashtag = QStringLiteral("#lumora");

    // https://www.facebook.com/sharer/sharer.php with the shared link ("u") and the hashtag.
    static QUrl facebookShareUrl(const QUrl& link, const QString& hashtag);
    // https://twitter.com/intent/tweet with the text and the link, each only when given.
    static QUrl twitterShareUrl(const QString& text, const QUrl& link);
    // mailto: without recipients, with the body only when given.
    static QUrl mailUrl(const QString& body);
};

} // namespace quillo
