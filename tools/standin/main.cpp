#include "EnvironmentLines.h"
#include "RealtimeServer.h"
#include "StandInServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTextStream>

#include <optional>

using quillo::standin::environmentLines;
using quillo::standin::RealtimeServer;
using quillo::standin::StandInServer;

// Runs the stand-in by hand, so that a person can sign up, sign in and sync against it.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillo-standin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Loopback stand-in for the backend, the identity service and the realtime "
                       "service."));
    parser.addHelpOption();
    const QCommandLineOption portOption(
        QStringLiteral("port"), QStringLiteral("Port to listen on (default: any free one)."),
        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption seedOption(
        QStringLiteral("seed-account"),
        QStringLiteral("Create an account at start; may be given several times."),
        QStringLiteral("email:password"));
    const QCommandLineOption clientIdOption(
        QStringLiteral("client-id"),
        QStringLiteral("The client identifier the application sends to the identity service."),
        QStringLiteral("id"));
    const QCommandLineOption realtimePortOption(
        QStringLiteral("realtime-port"),
        QStringLiteral("Port of the realtime service (default: any free one)."),
        QStringLiteral("N"), QStringLiteral("0"));
    parser.addOptions({portOption, seedOption, clientIdOption, realtimePortOption});
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    // toUInt fails on text and on negative numbers. A value such as 70000 parses but is refused by
    // the range check. 0 leaves the choice of a free port to the system.
    const auto portNumber = [&](const QCommandLineOption& option) -> std::optional<quint16> {
        bool ok = false;
        const uint number = parser.value(option).toUInt(&ok);
        if (!ok || number > 65535) {
            err << "--" << option.names().constFirst() << " needs a number from 0 to 65535\n";
            return std::nullopt;
        }
        return static_cast<quint16>(number);
    };
    const std::optional<quint16> port = portNumber(portOption);
    const std::optional<quint16> realtimePort = portNumber(realtimePortOption);
    // Both options are parsed before this check, so a bad value in each one is reported in the
    // same run.
    if (!port || !realtimePort)
        return 2;

    StandInServer server;
    RealtimeServer realtime(server);
    if (parser.isSet(clientIdOption))
        server.setClientId(parser.value(clientIdOption));
    for (const QString& seed : parser.values(seedOption)) {
        const qsizetype colon = seed.indexOf(u':');
        // indexOf gives -1 when there is no colon and 0 when the email is empty, and both are
        // refused. The split is at the first colon, so "a@b:x:y" gives the password "x:y", and an
        // empty password is accepted.
        if (colon <= 0) {
            err << "--seed-account needs email:password\n";
            return 2;
        }
        const QString email = seed.left(colon);
        // createAccount returns an empty sub when it refuses an account. Here that is reported as
        // a repeated email.
        if (server.createAccount(email, seed.mid(colon + 1)).isEmpty()) {
            err << "the account " << email << " is given twice\n";
            return 2;
        }
        out << "Account ready: " << email << '\n';
    }
    if (!server.listen(QHostAddress::LocalHost, *port)) {
        err << "cannot listen on 127.0.0.1:" << *port << '\n';
        return 1;
    }
    if (!realtime.listen(QHostAddress::LocalHost, *realtimePort)) {
        err << "cannot listen on 127.0.0.1:" << *realtimePort << " for the realtime service\n";
        return 1;
    }
    // These filter rules switch on the info output of both servers' categories, which is what
    // lists the requests on the console.
    QLoggingCategory::setFilterRules(
        QStringLiteral("quillo.standin.info=true\nquillo.standin.realtime.info=true"));

    // The raw --client-id value is passed through, which is an empty string when the option was
    // not given.
    out << "The stand-in is listening. Paste these lines into another shell, then start the\n"
        << "application there with bash scripts/run.sh (or ./build/quillo):\n\n"
        << environmentLines(server, realtime, parser.value(clientIdOption)).join(u'\n')
        << "\n\nRequests are listed below; Ctrl+C stops the server and forgets everything.\n";
    out.flush();
    return QCoreApplication::exec();
}
