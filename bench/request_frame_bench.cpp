#include "BenchSupport.h"
#include "StandInBench.h"

#include "core/backend/AccessToken.h"
#include "core/backend/MultiAppService.h"
#include "core/platform/BreadcrumbLog.h"

#include "standin/StandInServer.h"

#include <QDateTime>
#include <QEventLoop>
#include <benchmark/benchmark.h>

using namespace quillo;

namespace {

constexpr int batchSize = 50;

// A signed-in learner on the stand-in whose identity token has just run out.
class ExpiredSession {
public:
    ExpiredSession() {
        // The account and its refresh token are made once. Each batch replaces only the identity
        // token.
        m_sub = m_env.server().createAccount(m_email, QStringLiteral("secret-password"));
        AccessToken::shared().setRefreshTokenString(m_env.server().issueTokens(m_sub).refreshToken);
    }

    bool ready() const { return m_env.ready(); }
    standin::StandInServer& server() { return m_env.server(); }

    // Stores an expired identity token, sends one batch of course-progress requests (each with
    // its own path, so their order shows) and waits for every answer.
    int runBatch() {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        // The token is issued as already expired ten seconds ago, so every timed batch starts from
        // the same state as the verified one.
        AccessToken::shared().setTokenString(
            m_env.server().issueIdentityToken(m_sub, m_email, now - 10));
        int answered = 0;
        int failed = 0;
        // The callbacks capture the counters and this loop by reference. They run while the loop
        // executes.
        QEventLoop loop;
        for (int i = 1; i <= batchSize; ++i) {
            MultiAppService::shared().performRequest(
                HttpClient::Method::GET, QStringLiteral("tutorials/%1/progress").arg(i),
                std::nullopt, {},
                [&](const HttpResponse&, const std::optional<QJsonValue>&) {
                    if (++answered == batchSize)
                        loop.quit();
                },
                [&](const HttpError&) {
                    // A failure still counts as an answer, so the loop ends even when requests
                    // fail.
                    ++failed;
                    if (++answered == batchSize)
                        loop.quit();
                });
        }
        // If every callback already ran inside performRequest, quit() was called before exec() and
        // would not take effect. Entering the loop then would block, so the count is checked
        // first.
        if (answered < batchSize)
            loop.exec();
        return failed;
    }

private:
    bench::StandInBench m_env;
    const QString m_email = QStringLiteral("ada@example.com");
    QString m_sub;
};

// One refresh for the whole batch, every request sent with the new token, in the order made.
QString verifyBatch(ExpiredSession& session) {
    // Both logs are cleared so that only this batch's entries are counted.
    session.server().clearRequests();
    BreadcrumbLog::shared().clearRecent();
    if (const int failed = session.runBatch())
        return QStringLiteral("%1 requests failed").arg(failed);
    // After the batch, the shared token holds the refreshed identity token that every request
    // should carry.
    const QString bearer = QStringLiteral("Bearer ") + *AccessToken::shared().tokenString();
    int refreshes = 0;
    int sentWithNewToken = 0;
    for (const auto& request : session.server().requests()) {
        // A path ending in /delegation is the refresh. Every other request must carry exactly the
        // new bearer.
        if (request.path.endsWith(u"/delegation"))
            ++refreshes;
        else if (request.header(QStringLiteral("authorization")) == bearer)
            ++sentWithNewToken;
    }
    if (refreshes != 1 || sentWithNewToken != batchSize)
        return QStringLiteral("%1 refreshes, %2 requests with the new token")
            .arg(refreshes)
            .arg(sentWithNewToken);
    QStringList order;
    // section(u'/', -2, -2) takes the second-to-last slash field. For example, a line ending in
    // tutorials/17/progress yields 17.
    for (const QString& line : BreadcrumbLog::shared().recentLines().filter(u"/progress"))
        order << line.section(u'/', -2, -2);
    for (int i = 0; i < batchSize; ++i) {
        // order.value(i) gives an empty string past the end, so missing lines are also reported as
        // out of order.
        if (order.value(i) != QString::number(i + 1))
            return QStringLiteral("sent out of order: ") + order.join(u',');
    }
    // An empty result means the batch passed every check.
    return {};
}

} // namespace

static void BM_ParkedBatchBehindOneRefresh(benchmark::State& state) {
    ExpiredSession session;
    if (!session.ready()) {
        state.SkipWithError("the stand-in server could not listen");
        return;
    }
    if (const QString problem = verifyBatch(session); !problem.isEmpty()) {
        state.SkipWithError(problem.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        if (session.runBatch() != 0) {
            state.SkipWithError("a request failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * batchSize);
}
// Wall time is used because each batch spends most of its time waiting in the event loop for
// answers.
BENCHMARK(BM_ParkedBatchBehindOneRefresh)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return quillo::bench::runBenchmarks(argc, argv,
                                        {{"50 parked requests behind one refresh / 100 ms budget",
                                          "BM_ParkedBatchBehindOneRefresh", "", 1e8, 1.0}});
}
