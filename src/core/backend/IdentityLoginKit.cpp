/*
 * Keeps one process-wide factory for login kits and builds every kit through it. With no factory
 * installed, the kit it builds fails each sign-in, always reporting from the event loop.
 */
#include "core/backend/IdentityLoginKit.h"

#include <QCoreApplication>
#include <QTimer>

namespace quillo {

namespace {
IdentityLoginKit::Factory& installedFactory() {
    // A function-local static, made on first use, so setFactory and create always share this one
    // factory.
    static IdentityLoginKit::Factory factory;
    return factory;
}
} // namespace

std::shared_ptr<IdentityLoginKit> IdentityLoginKit::create(const QString& clientId,
                                                           const QUrl& domain) {
    // An empty factory, whether the default or one reset with nullptr, tests false here and the
    // fallback kit is made.
    if (const Factory& factory = installedFactory())
        return factory(clientId, domain);
    return std::make_shared<UnavailableIdentityLoginKit>();
}

void IdentityLoginKit::setFactory(Factory factory) {
    installedFactory() = std::move(factory);
}

void UnavailableIdentityLoginKit::authenticate(const QString& connection, const QStringList&,
                                               Success, Failure failure) {
    // The zero-delay timer queues the failure on the application's event loop, so it never runs
    // before authenticate returns; success is never called.
    QTimer::singleShot(0, QCoreApplication::instance(), [connection, failure] {
        if (failure)
            failure({Error::Kind::Unavailable,
                     QStringLiteral("Signing in with %1 is not available on this device")
                         .arg(connection)});
    });
}

} // namespace quillo
