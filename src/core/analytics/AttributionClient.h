#pragma once

#include <QMap>
#include <QString>

#include <optional>

namespace quillo {

// The attribution service: receives the events that have an event token, with text partner
// parameters, once started with the application's configuration.
class AttributionClient {
public:
    enum class LogLevel { verbose = 1, debug = 2, info = 3, warn = 4, error = 5, assert = 6 };

    struct Config {
        QString appToken;
        QString environment;
        LogLevel logLevel = LogLevel::info;
    };

    struct Event {
        QString token;
        QMap<QString, QString> partnerParameters;
    };

    virtual ~AttributionClient() = default;

    virtual void start(const Config& config) = 0;
    // An event of the kind the token names; nothing when the client refuses the token.
    virtual std::optional<Event> eventWithToken(const QString& token) const = 0;
    virtual void trackEvent(const Event& event) = 0;
};

} // namespace quillo
