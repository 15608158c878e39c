// From the learner's "log in" to their progress restored from the loopback backend: the
// identity-service login, the tokens, the login reactions and the restore of 1,000 records of
// the application's course into the local store.

#include "BenchSupport.h"
#include "StandInBench.h"

#include "core/app/AuthenticationFlow.h"
#include "core/backend/AccessToken.h"
#include "core/catalogue/ProgressService.h"
#include "core/constants/NotificationsConstants.h"
#include "core/content/ProgressDatabase.h"
#include "core/platform/NotificationCenter.h"

#include <benchmark/benchmark.h>

using namespace quillo;

namespace {

constexpr int kRecords = 1000;
constexpr qint64 kCourse = 127;
const QString kEmail = QStringLiteral("ada@example.com");
const QString kPassword = QStringLiteral("secret-password");

// The login screen, as far as the flow needs it: the typed address and password.
class TypedLogin final : public AuthenticationView {
public:
    std::optional<QString> text(Field field) const override {
        return field == Field::email ? kEmail : kPassword;
    }
    void focus(Field) override {}
    void setLoginSignupButtonEnabled(bool) override {}
    bool isProgressVisible() const override { return false; }
    void showProgress() override {}
    void dismissProgress() override {}
    void endEditing() override {}
    // A failed login is seen as a restore that never comes.
    void showAlert(const Alert&) override {}
};

// A learner whose 1,000 solved lessons of one course the backend holds.
class LearnerOnTheBackend {
public:
    LearnerOnTheBackend() {
        m_sub = m_env.server().createAccount(kEmail, kPassword);
        m_restored = NotificationCenter::defaultCenter().addObserver(
            NotificationsConstants::tutorialProgress(),
            [this](const Notification&) { m_restoredCourse = true; });
    }

    bool ready() const { return m_env.ready() && !m_sub.isEmpty(); }

    // Sends the records with the application's own sync, so the backend holds what it would.
    bool seed() {
        const Instant start{std::chrono::seconds(1700000000)};
        QList<LessonProgress> records;
        for (int i = 0; i < kRecords; ++i) {
            LessonProgress record;
            record.setTutorialId(kCourse);
            record.setTutorialVersion(4);
            record.setLessonId(i + 1);
            record.setTries(1 + i % 4);
            record.setStartedAt(start + std::chrono::seconds(i * 90));
            record.setCompletedAt(start + std::chrono::seconds(i * 90 + 61));
            records.append(record);
        }
        AccessToken::shared().setRefreshTokenString(m_env.server().issueTokens(m_sub).refreshToken);
        AccessToken::shared().setTokenString(m_env.server().issueIdentityToken(
            m_sub, kEmail, QDateTime::currentSecsSinceEpoch() + 3600));
        ProgressService& service = ProgressService::shared();
        service.addProgresses(records);
        service.syncProgress();
        return bench::waitUntil(
            [&] { return m_env.server().progress(m_sub, kCourse).size() == kRecords; });
    }

    // A logged-out device with an empty store.
    void logOut() {
        NotificationCenter::defaultCenter().post(NotificationsConstants::logout());
        AccessToken::shared().removeInfo();
        m_restoredCourse = false;
    }

    // Logs in through the login flow and waits until the course's progress is stored.
    bool logInAndRestore() {
        const auto flow = AuthenticationFlow::create(m_view, AuthenticationType::login);
        flow->logIn();
        return bench::waitUntil([&] { return m_restoredCourse; });
    }

    bool verify() const {
        return ProgressDatabase::defaultDatabase().numberOfSolvedProgresses(kCourse) == kRecords;
    }

private:
    bench::StandInBench m_env;
    QString m_sub;
    std::shared_ptr<TypedLogin> m_view = std::make_shared<TypedLogin>();
    NotificationCenter::Observer m_restored;
    bool m_restoredCourse = false;
};

void BM_LoginToRestored1000(benchmark::State& state) {
    LearnerOnTheBackend learner;
    if (!learner.ready() || !learner.seed()) {
        state.SkipWithError("the backend could not be given the learner's progress");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        learner.logOut();
        state.ResumeTiming();
        if (!learner.logInAndRestore()) {
            state.SkipWithError("the progress was not restored");
            return;
        }
    }
    if (!learner.verify())
        state.SkipWithError("the store does not hold the learner's 1,000 records");
}
BENCHMARK(BM_LoginToRestored1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return quillo::bench::runBenchmarks(
        argc, argv,
        {{"login to 1,000 records restored / 500 ms", "BM_LoginToRestored1000", "", 5e8, 1.0}});
}
