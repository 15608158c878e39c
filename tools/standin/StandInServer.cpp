#include "StandInServer.h"

#include "HttpConnection.h"
#include "TokenAuthority.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <variant>

namespace quillo::standin {

// Off by default so that test output stays quiet; the executable turns it on.
Q_LOGGING_CATEGORY(lcStandIn, "quillo.standin", QtWarningMsg)

namespace {
// Compared against the lower-cased media type that mediaType extracts.
const QString kJson = QStringLiteral("application/json");
const QString kForm = QStringLiteral("application/x-www-form-urlencoded");

// What a route demands before its handler runs.
enum class Guard {
    IdentityForm, // identity service, form body
    IdentityJson, // identity service, JSON body
    Bearer,       // backend: an identity token of this server, JSON body
};

// Paths are anchored patterns whose capture groups become the Call's captures; routes are tried in
// the order they were added, and the first with a matching path and method wins.
struct Route {
    QString method;
    QRegularExpression path;
    Guard guard;
    std::function<HttpResponse(const Call&)> handler;
};

// Drops parameters and case, so "Application/JSON; charset=utf-8" gives "application/json"; a
// missing header gives empty text, which admit refuses whenever a body is present.
QString mediaType(const HttpRequest& request) {
    return request.header(QStringLiteral("content-type")).section(u';', 0, 0).trimmed().toLower();
}
} // namespace

// Holds all state behind the public class; every route handler and public accessor works on these
// members.
struct StandInServer::Private {
    explicit Private(StandInServer* q);

    void handle(HttpConnection* connection, const HttpRequest& request);
    std::optional<Fault> takeFault(const HttpRequest& request);
    HttpResponse answer(const HttpRequest& request);
    // Checks what the route's guard demands and decodes the body; an error answer otherwise.
    std::variant<Call, HttpResponse> admit(const Route& route, const HttpRequest& request,
                                           QStringList captures) const;
    QUrl baseUrl(const QString& path) const;

    QTcpServer server;
    // Declared before identity, which keeps a reference to it; members are built in declaration
    // order, so this order must hold.
    TokenAuthority tokens;
    IdentityService identity{tokens};
    BackendService backend;
    // Tried in the order the constructor appends them.
    QList<Route> routes;
    // Scanned front to back by takeFault; each request uses at most one fault.
    QList<Fault> faults;
    // Every request except the sentinel path, faulted ones included, in arrival order.
    QList<RecordedRequest> recorded;
};

// The backend reports a badge award through this callback, which re-emits it as achievementsEarned
// for the realtime server.
StandInServer::Private::Private(StandInServer* q)
    : backend([q](const QString& channel) { Q_EMIT q->achievementsEarned(channel); }) {
    // Anchoring keeps "/api/v1/user/settings" from also matching "/api/v1/user/settingsX".
    const auto route = [this](const QString& method, const QString& pattern, Guard guard,
                              auto handler) {
        routes.append({method, QRegularExpression(QRegularExpression::anchoredPattern(pattern)),
                       guard, std::move(handler)});
    };
    // Identity handlers see only the decoded fields, never the captures or a sub.
    const auto identityCall = [this](HttpResponse (IdentityService::*handler)(const QJsonObject&)) {
        return [this, handler](const Call& call) { return (identity.*handler)(call.fields); };
    };
    // Backend handlers get the whole Call, including the bearer's sub and the path captures.
    const auto backendCall = [this](auto handler) {
        return [this, handler](const Call& call) { return std::invoke(handler, backend, call); };
    };
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");

    // Login and sign-up take form bodies and delegation takes JSON; admit refuses any of these
    // with an Authorization header.
    route(post, "/identity/oauth/ro", Guard::IdentityForm, identityCall(&IdentityService::login));
    route(post, "/identity/dbconnections/signup", Guard::IdentityForm,
          identityCall(&IdentityService::signUp));
    route(post, "/identity/delegation", Guard::IdentityJson,
          identityCall(&IdentityService::delegation));

    // For "/api/v1/tutorials/12/lessons/3/report" the captures are "12" and "3", in that order.
    const QString tutorial = QStringLiteral("/api/v1/tutorials/(\\d+)");
    route(get, tutorial + "/progress", Guard::Bearer, backendCall(&BackendService::fetchProgress));
    route(post, tutorial + "/progress", Guard::Bearer, backendCall(&BackendService::storeProgress));
    route(post, tutorial + "/lessons/(\\d+)/report", Guard::Bearer,
          backendCall(&BackendService::storeReport));
    route(post, tutorial + "/chapters/(\\d+)/feedback", Guard::Bearer,
          backendCall(&BackendService::storeFeedback));

    const QString user = QStringLiteral("/api/v1/user/");
    route(get, user + "settings", Guard::Bearer, backendCall(&BackendService::fetchSettings));
    route(QStringLiteral("PATCH"), user + "settings", Guard::Bearer,
          backendCall(&BackendService::updateSettings));
    route(get, user + "activity", Guard::Bearer, backendCall(&BackendService::fetchActivity));
    route(get, user + "achievements", Guard::Bearer,
          backendCall(&BackendService::fetchAchievements));
    route(get, user + "achievements/next", Guard::Bearer,
          backendCall(&BackendService::fetchNextAchievements));
    route(post, user + "achievements/confirm", Guard::Bearer,
          backendCall(&BackendService::confirmAchievement));
    route(post, user + "visits", Guard::Bearer, backendCall(&BackendService::storeVisit));
    route(post, user + "deviceTokens", Guard::Bearer,
          backendCall(&BackendService::storeDeviceToken));
    route(get, user + "events/subscribe", Guard::Bearer, backendCall(&BackendService::subscribe));
    route(post, user + "events/pusher/auth", Guard::Bearer,
          backendCall(&BackendService::authorizeChannel));
}

// The sentinel path is answered before recording and faults, so it never shows in requests() and
// no fault can touch it.
void StandInServer::Private::handle(HttpConnection* connection, const HttpRequest& request) {
    if (request.path == kSentinelPath) {
        connection->respond(HttpResponse{204, {}, {}});
        return;
    }
    recorded.append(request);
    const std::optional<Fault> fault = takeFault(request);
    // A fault with status 0 only delays, and the regular answer is computed now. Example: status
    // 503 with delayMs 0 answers 503 at once, while status 0 with delayMs 500 answers normally
    // half a second late.
    const HttpResponse response = fault && fault->status != 0
                                      ? HttpResponse{fault->status, fault->contentType, fault->body}
                                      : answer(request);
    // The path only: bodies, headers and queries may carry passwords and tokens.
    qCInfo(lcStandIn).noquote() << request.method << request.path << "->" << response.status;
    if (fault && fault->delayMs > 0) {
        // The connection is the timer's context, so the reply is dropped if the connection is
        // destroyed before the timer fires.
        QTimer::singleShot(fault->delayMs, connection,
                           [connection, response] { connection->respond(response); });
    } else {
        connection->respond(response);
    }
}

std::optional<Fault> StandInServer::Private::takeFault(const HttpRequest& request) {
    for (auto it = faults.begin(); it != faults.end(); ++it) {
        // An empty method matches every method, and an empty pathPrefix matches every path.
        if ((!it->method.isEmpty() && it->method != request.method) ||
            !request.path.startsWith(it->pathPrefix))
            continue;
        const Fault fault = *it;
        // remaining counts uses: 2 lets the fault fire twice and then removes it, while 0 or less
        // never decrements, so the fault stays until clearFaults.
        if (it->remaining > 0 && --it->remaining == 0)
            faults.erase(it);
        return fault;
    }
    return std::nullopt;
}

HttpResponse StandInServer::Private::answer(const HttpRequest& request) {
    // Checked before routing, so a request without a User-Agent gets 400 even on an unknown path
    // or with the wrong method.
    if (request.header(QStringLiteral("user-agent")).isEmpty())
        return HttpResponse::error(400, QStringLiteral("missing_user_agent"),
                                   QStringLiteral("Every request needs a User-Agent header."));
    bool pathKnown = false;
    for (const Route& route : routes) {
        const QRegularExpressionMatch match = route.path.match(request.path);
        if (!match.hasMatch())
            continue;
        // Tells 405 from 404: DELETE on "/api/v1/user/settings" gets 405, GET on "/api/v1/nothing"
        // gets 404.
        pathKnown = true;
        if (route.method != request.method)
            continue;
        // mid(1) drops the whole-match text, leaving only the capture groups.
        auto admitted = admit(route, request, match.capturedTexts().mid(1));
        if (const auto* refusal = std::get_if<HttpResponse>(&admitted))
            return *refusal;
        return route.handler(std::get<Call>(admitted));
    }
    if (pathKnown)
        return HttpResponse::error(405, QStringLiteral("method_not_allowed"),
                                   QStringLiteral("%1 is not allowed here.").arg(request.method));
    return HttpResponse::error(404, QStringLiteral("not_found"),
                               QStringLiteral("No such path: %1").arg(request.path));
}

std::variant<Call, HttpResponse> StandInServer::Private::admit(const Route& route,
                                                               const HttpRequest& request,
                                                               QStringList captures) const {
    Call call{request, std::move(captures), {}, {}};
    const QString authorization = request.header(QStringLiteral("authorization"));
    if (route.guard == Guard::Bearer) {
        // The scheme word is case-insensitive and the token must be one run of non-space
        // characters, so "bearer abc" passes and "Bearer a b" fails.
        static const QRegularExpression bearer(QStringLiteral("^Bearer (\\S+)$"),
                                               QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = bearer.match(authorization);
        if (!match.hasMatch())
            return HttpResponse::error(401, QStringLiteral("unauthorized"),
                                       QStringLiteral("A bearer identity token is needed."));
        const TokenAuthority::Verification verification = tokens.verify(match.captured(1));
        // An absent sub means the token was refused; the authority's problem text becomes the 401
        // message.
        if (!verification.sub)
            return HttpResponse::error(401, QStringLiteral("unauthorized"), verification.problem);
        call.sub = *verification.sub;
    } else if (!authorization.isEmpty()) {
        return HttpResponse::error(400, QStringLiteral("invalid_request"),
                                   QStringLiteral("Identity requests carry no Authorization."));
    }

    // An empty body skips the content-type check, so a GET without a Content-Type passes with
    // empty fields.
    if (request.body.isEmpty())
        return call;
    // Both bearer and JSON identity routes expect JSON; only the form identity routes expect a
    // form.
    const QString expectedType = route.guard == Guard::IdentityForm ? kForm : kJson;
    if (mediaType(request) != expectedType)
        return HttpResponse::error(415, QStringLiteral("unsupported_media_type"),
                                   QStringLiteral("The body must be %1.").arg(expectedType));
    if (route.guard == Guard::IdentityForm) {
        // Each form value is stored as a JSON string under its key.
        const QMap<QString, QString> form = HttpRequest::decodeForm(request.body);
        for (auto it = form.cbegin(); it != form.cend(); ++it)
            call.fields.insert(it.key(), it.value());
        return call;
    }
    const QJsonDocument document = QJsonDocument::fromJson(request.body);
    // Arrays, scalars and unparseable text all fail here, since none of them yields an object
    // document.
    if (!document.isObject())
        return HttpResponse::error(400, QStringLiteral("invalid_json"),
                                   QStringLiteral("The body must be a JSON object."));
    call.fields = document.object();
    return call;
}

QUrl StandInServer::Private::baseUrl(const QString& path) const {
    QHostAddress address = server.serverAddress();
    if (address == QHostAddress::Any || address == QHostAddress::AnyIPv4 ||
        address == QHostAddress::AnyIPv6)
        address = QHostAddress(QHostAddress::LocalHost);
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(address.toString());
    url.setPort(server.serverPort());
    url.setPath(path);
    return url;
}

StandInServer::StandInServer(QObject* parent)
    : QObject(parent), d(std::make_unique<Private>(this)) {
    connect(&d->server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = d->server.nextPendingConnection()) {
            // Each HttpConnection is a child of this object and hands every parsed request to
            // handle.
            new HttpConnection(
                socket,
                [this](HttpConnection* connection, const HttpRequest& request) {
                    d->handle(connection, request);
                },
                this);
        }
    });
}

// Defined here, where Private is complete, so the unique_ptr can destroy it.
StandInServer::~StandInServer() = default;

bool StandInServer::listen(const QHostAddress& address, quint16 port) {
    return d->server.listen(address, port);
}

quint16 StandInServer::port() const {
    return d->server.serverPort();
}

QUrl StandInServer::backendBaseUrl() const {
    return d->baseUrl(QStringLiteral("/api"));
}

QUrl StandInServer::identityBaseUrl() const {
    return d->baseUrl(QStringLiteral("/identity"));
}

void StandInServer::setClientId(const QString& clientId) {
    d->identity.setClientId(clientId);
}

void StandInServer::setTokenLifetime(qint64 seconds) {
    d->tokens.setLifetime(seconds);
}

void StandInServer::setClock(std::function<qint64()> secondsSinceEpoch) {
    d->tokens.setClock(std::move(secondsSinceEpoch));
}

void StandInServer::setRefreshFails(bool fails) {
    d->identity.setRefreshFails(fails);
}

void StandInServer::revokeIdentityTokens() {
    d->tokens.revokeIssued();
}

void StandInServer::addFault(const Fault& fault) {
    d->faults.append(fault);
}

void StandInServer::clearFaults() {
    d->faults.clear();
}

void StandInServer::setRealtimeCredentials(const QString& key, const QByteArray& secret) {
    d->backend.setRealtimeCredentials(key, secret);
}

QString StandInServer::createAccount(const QString& email, const QString& password) {
    return d->identity.createAccount(email, password);
}

IssuedTokens StandInServer::issueTokens(const QString& sub) {
    return d->identity.issueTokens(sub);
}

// Lets the caller pick the expiry, for example one already past.
QString StandInServer::issueIdentityToken(const QString& sub, const QString& email,
                                          qint64 expiresAtSeconds) const {
    return d->tokens.issue(sub, email, expiresAtSeconds);
}

QString StandInServer::channelName(const QString& sub) {
    return BackendService::channelName(sub);
}

QList<RecordedRequest> StandInServer::requests() const {
    return d->recorded;
}

void StandInServer::clearRequests() {
    d->recorded.clear();
}

QJsonArray StandInServer::progress(const QString& sub, qint64 tutorialId) const {
    return d->backend.user(sub).progress.value(tutorialId);
}

std::optional<int> StandInServer::dailyLessonsGoal(const QString& sub) const {
    return d->backend.user(sub).dailyLessonsGoal;
}

void StandInServer::setDailyLessonsGoal(const QString& sub, int goal) {
    d->backend.setDailyLessonsGoal(sub, goal);
}

QList<QJsonObject> StandInServer::visits(const QString& sub) const {
    return d->backend.user(sub).visits;
}

QList<QJsonObject> StandInServer::deviceTokens(const QString& sub) const {
    return d->backend.user(sub).deviceTokens;
}

QList<Submission> StandInServer::reports(const QString& sub) const {
    return d->backend.user(sub).reports;
}

QList<Submission> StandInServer::feedback(const QString& sub) const {
    return d->backend.user(sub).feedback;
}

QList<BadgeKey> StandInServer::pendingAchievements(const QString& sub) const {
    return d->backend.user(sub).pending;
}

} // namespace quillo::standin
