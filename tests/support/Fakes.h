#pragma once

#include "backend/IdentityLoginKit.h"
#include "platform/LinkOpener.h"
#include "platform/SchemeProbe.h"

#include <QList>
#include <QStringList>
#include <QUrl>

namespace quillo::test {

// Whether another application is installed is the test's to say; every question is recorded.
class FakeSchemeProbe final : public SchemeProbe {
public:
    bool hasHandler(const QString& scheme) override {
        asked << scheme;
        return installed.contains(scheme);
    }
    QStringList installed;
    QStringList asked;
};

// Records the addresses handed to other applications instead of opening them.
class RecordingLinkOpener final : public LinkOpener {
public:
    bool openURL(const QUrl& url) override {
        opened << url;
        return true;
    }
    QList<QUrl> opened;
};

// A Facebook sign-in that records what it is asked and ends when the test says so.
class FakeLoginKit final : public IdentityLoginKit {
public:
    void registerFacebookAuthenticator(const QStringList& readPermissions) override {
        calls << QStringLiteral("register ") + readPermissions.join(u',');
    }
    void authenticate(const QString& connection, const QStringList& scopes, Success success,
                      Failure failure) override {
        calls << QStringLiteral("authenticate ") + connection + u' ' + scopes.join(u',');
        succeed = std::move(success);
        fail = std::move(failure);
    }
    void clearSessions() override { calls << QStringLiteral("clear"); }

    QStringList calls;
    Success succeed;
    Failure fail;
};

} // namespace quillo::test
