#pragma once

#include "core/achievements/AchievementsFlow.h"
#include "core/app/ApplicationShell.h"
#include "core/backend/IdentityLoginKit.h"
#include "core/network/HttpError.h"
#include "core/platform/LinkOpener.h"
#include "core/platform/NotificationPermission.h"
#include "core/platform/ReminderScheduler.h"
#include "core/platform/SchemeProbe.h"
#include "core/platform/SystemSettings.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <memory>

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

// Records the addresses handed to other applications instead of opening them; whether the
// desktop would have opened them is the test's to say.
class RecordingLinkOpener final : public LinkOpener {
public:
    bool openURL(const QUrl& url) override {
        opened << url;
        return opens;
    }
    QList<QUrl> opened;
    bool opens = true;
};

// Whether the desktop names a way to its notification settings is the test's to say; every
// opening is counted.
class FakeSystemSettings final : public SystemSettings {
public:
    bool canOpenNotificationSettings() override { return available; }
    void openNotificationSettings() override { ++opened; }
    bool available = true;
    int opened = 0;
};

// Counts the reminders scheduled and the cancellations.
class CountingReminderScheduler final : public ReminderScheduler {
public:
    void cancelAll() override { ++cancelled; }
    void scheduleDaily(QTime, const QString&, const QString&) override { ++scheduled; }
    int cancelled = 0;
    int scheduled = 0;
};

// A window that does nothing, for an application delegate made without widgets.
class NoWindow final : public ApplicationShell {
public:
    void showTabBarController() override {}
    void applyAppearance(const ApplicationAppearance&) override {}
    bool isOnboardingPresented() const override { return false; }
    void presentOnboarding() override {}
    void disableIdleTimer() override {}
};

// The desktop as the test says, for the object's life: which applications are installed, the
// addresses handed to them, the way to the notification settings, the reminders, and whether
// notifications may show (answered at once).
class FakeDesktop {
public:
    FakeDesktop() {
        SchemeProbe::setShared(probe);
        LinkOpener::setShared(opener);
        SystemSettings::setShared(systemSettings);
        ReminderScheduler::setShared(scheduler);
        NotificationPermission::setProbe([this](const auto& answer) { answer(allowed); });
    }
    ~FakeDesktop() {
        NotificationPermission::setProbe(nullptr);
        ReminderScheduler::setShared(nullptr);
        SystemSettings::setShared(nullptr);
        LinkOpener::setShared(nullptr);
        SchemeProbe::setShared(nullptr);
    }
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    const std::shared_ptr<FakeSchemeProbe> probe = std::make_shared<FakeSchemeProbe>();
    const std::shared_ptr<RecordingLinkOpener> opener = std::make_shared<RecordingLinkOpener>();
    const std::shared_ptr<FakeSystemSettings> systemSettings =
        std::make_shared<FakeSystemSettings>();
    const std::shared_ptr<CountingReminderScheduler> scheduler =
        std::make_shared<CountingReminderScheduler>();
    bool allowed = true;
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
    void didFinishLaunchingWithOptions(const LaunchOptions& options) override {
        calls << QStringLiteral("launch fromReminder=") +
                     (options.fromReminder ? QStringLiteral("true") : QStringLiteral("false"));
    }
    bool resumeAuthentication(const QUrl& url) override {
        calls << QStringLiteral("resume ") + url.toString();
        return url.scheme() == takenScheme;
    }

    QString takenScheme = QStringLiteral("quillo");
    QStringList calls;
    Success succeed;
    Failure fail;
};

// The two requests of the achievements tab, held until the test answers them, in the order
// they were sent: load 0 is the first.
class FakeAchievementsFetcher final : public AchievementsFetcher {
public:
    struct Streaks {
        AchievementsService::StreaksSuccess success;
        AchievementsService::Failure failure;
    };
    struct Badges {
        AchievementsService::BadgesSuccess success;
        AchievementsService::Failure failure;
    };

    void fetchStreaks(AchievementsService::StreaksSuccess success,
                      AchievementsService::Failure failure) override {
        streaks.append({std::move(success), std::move(failure)});
    }
    void fetchBadges(AchievementsService::BadgesSuccess success,
                     AchievementsService::Failure failure) override {
        badges.append({std::move(success), std::move(failure)});
    }

    // An active streak of `activeLength`, a longest one of 12 and `days` days without a date.
    void streaksArrive(qsizetype load, qint64 activeLength = 3, qsizetype days = 7) {
        Streak active;
        active.setType(StreakType::active);
        active.setLength(activeLength);
        Streak longest;
        longest.setType(StreakType::longest);
        longest.setLength(12);
        streaks.at(load).success(active, longest, QList<DayActivity>(days));
    }
    // `count` badges without identifiers.
    void badgesArrive(qsizetype load, qsizetype count = 2) {
        QList<std::shared_ptr<Badge>> list;
        for (qsizetype i = 0; i < count; ++i)
            list.append(std::make_shared<Badge>());
        badges.at(load).success(list);
    }
    void streaksFail(qsizetype load) { streaks.at(load).failure(offline()); }
    void badgesFail(qsizetype load) { badges.at(load).failure(offline()); }

    QList<Streaks> streaks;
    QList<Badges> badges;

private:
    static HttpError offline() {
        return HttpError(HttpError::Kind::Transport, QStringLiteral("Connection refused"));
    }
};

} // namespace quillo::test
