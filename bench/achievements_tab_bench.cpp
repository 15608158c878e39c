// Switching to the achievements tab of a learner with 30 badges and a week of activity on the
// loopback backend: from the moment both answers have arrived to the first painted frame of the
// filled screen (the answers applied, the streak rows, the week chart and the badge grid built,
// laid out and painted).

#include "BenchSupport.h"
#include "StandInBench.h"

#include "gui/achievements/AchievementsViewController.h"
#include "gui/achievements/BadgeCollectionViewCell.h"
#include "gui/kit/LMRWindow.h"

#include "core/achievements/AchievementsFlow.h"
#include "core/catalogue/ProgressService.h"
#include "core/style/DeviceProfile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <benchmark/benchmark.h>

using namespace quillo;

namespace {

constexpr int kBadges = 30;
constexpr int kDays = 7;
const QString kEmail = QStringLiteral("ada@example.com");

// The stand-in knows 7 badges; the answer of "user/achievements" repeats them to 30, half earned.
QByteArray thirtyBadges() {
    const QList<std::pair<QString, int>> known{{"first_lesson", 1}, {"streak", 1},  {"streak", 2},
                                               {"streak", 3},       {"chapter", 1}, {"chapter", 2},
                                               {"chapter", 3}};
    QJsonArray badges;
    for (int i = 0; i < kBadges; ++i) {
        const auto& [id, level] = known[i % known.size()];
        badges.append(
            QJsonObject{{"id", id},
                        {"level", level},
                        {"isCompleted", i % 2 == 0},
                        {"multiplier", 1},
                        {"title", QStringLiteral("Badge %1").arg(i + 1)},
                        {"description", QStringLiteral("The badge number %1.").arg(i + 1)}});
    }
    return QJsonDocument(QJsonObject{{"achievements", badges}}).toJson(QJsonDocument::Compact);
}

// The service's two requests, noting when the second answer has arrived.
class TimedFetcher final : public AchievementsFetcher {
public:
    void fetchStreaks(AchievementsService::StreaksSuccess success,
                      AchievementsService::Failure failure) override {
        m_service->fetchStreaks(
            [this, success](const auto& active, const auto& longest, const auto& days) {
                arrived();
                success(active, longest, days);
            },
            [this, failure](const HttpError& error) {
                arrived();
                failure(error);
            });
    }
    void fetchBadges(AchievementsService::BadgesSuccess success,
                     AchievementsService::Failure failure) override {
        m_service->fetchBadges(
            [this, success](const QList<std::shared_ptr<Badge>>& badges) {
                arrived();
                success(badges);
            },
            [this, failure](const HttpError& error) {
                arrived();
                failure(error);
            });
    }

    void reset() {
        m_answers = 0;
        answered.invalidate();
    }
    QElapsedTimer answered;

private:
    void arrived() {
        if (++m_answers == 2)
            answered.start();
    }

    std::shared_ptr<AchievementsFetcher> m_service = AchievementsFetcher::service();
    int m_answers = 0;
};

// Ends when a badge of the grid has painted and the frame that painted it is done.
class FilledFrameWatch final : public QObject {
public:
    explicit FilledFrameWatch(QWidget* window) : m_window(window) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool done = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done && event->type() == QEvent::Paint &&
            qobject_cast<BadgeCollectionViewCell*>(watched) &&
            static_cast<QWidget*>(watched)->window() == m_window) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { done = true; });
        }
        return false;
    }

private:
    QWidget* m_window;
};

// A learner who learnt on each of the last seven days, signed in, and a phone window.
class LearnerWithAWeek {
public:
    LearnerWithAWeek() {
        DeviceProfile::setCurrent(DeviceProfile::phone());
        const QString sub = m_env.server().createAccount(kEmail, QStringLiteral("secret-password"));
        m_env.server().addFault({QStringLiteral("GET"), QStringLiteral("/api/v1/user/achievements"),
                                 200, thirtyBadges()});
        AccessToken::shared().setRefreshTokenString(m_env.server().issueTokens(sub).refreshToken);
        AccessToken::shared().setTokenString(m_env.server().issueIdentityToken(
            sub, kEmail, QDateTime::currentSecsSinceEpoch() + 3600));
        QList<LessonProgress> records;
        const QDateTime now = QDateTime::currentDateTime();
        for (int day = 0; day < kDays; ++day) {
            for (int lesson = 0; lesson <= day % 4; ++lesson) {
                LessonProgress record;
                record.setTutorialId(127);
                record.setTutorialVersion(4);
                record.setLessonId(day * 10 + lesson + 1);
                record.setTries(1);
                const Instant completed{std::chrono::seconds(now.addDays(-day).toSecsSinceEpoch())};
                record.setStartedAt(completed - std::chrono::seconds(90));
                record.setCompletedAt(completed);
                records.append(record);
            }
        }
        ProgressService::shared().addProgresses(records);
        ProgressService::shared().syncProgress();
        m_ready = m_env.ready() && !sub.isEmpty() && bench::waitUntil([&] {
                      return m_env.server().progress(sub, 127).size() == records.size();
                  });
        m_window.show();
    }

    bool ready() const { return m_ready; }

    // Shows a new achievements screen, as the tab shows when first chosen; the time from both
    // answers to the filled frame, in seconds, or none.
    std::optional<double> switchToTab() {
        m_fetcher->reset();
        FilledFrameWatch watch(&m_window);
        auto* screen = new AchievementsViewController;
        screen->setFetcher(m_fetcher);
        m_window.setRootViewController(screen);
        if (!bench::waitUntil([&] { return watch.done; }) || !m_fetcher->answered.isValid() ||
            screen->badgeCells().size() != kBadges)
            return std::nullopt;
        return double(m_fetcher->answered.nsecsElapsed()) / 1e9;
    }

private:
    bench::StandInBench m_env;
    LMRWindow m_window;
    std::shared_ptr<TimedFetcher> m_fetcher = std::make_shared<TimedFetcher>();
    bool m_ready = false;
};

void BM_AchievementsTabFilled(benchmark::State& state) {
    LearnerWithAWeek learner;
    if (!learner.ready()) {
        state.SkipWithError("the backend could not be given the learner's week");
        return;
    }
    for (auto _ : state) {
        const std::optional<double> seconds = learner.switchToTab();
        if (!seconds) {
            state.SkipWithError("the tab did not fill with the 30 badges");
            return;
        }
        state.SetIterationTime(*seconds);
    }
}
BENCHMARK(BM_AchievementsTabFilled)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char** argv) {
    // The screen is made of widgets: the application must be a QApplication, made first.
    quillo::bench::useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    return quillo::bench::runBenchmarks(argc, argv,
                                        {{"achievements tab, answers to filled frame / 50 ms",
                                          "BM_AchievementsTabFilled", "", 5e7, 1.0}});
}
