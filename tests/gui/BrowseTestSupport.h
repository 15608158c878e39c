#pragma once

#include "ViewTestSupport.h"
#include "support/Fakes.h"

#include "gui/browse/ActionsManager.h"
#include "gui/browse/LMRExploreCollectionViewCell.h"
#include "gui/browse/LMRExploreViewController.h"
#include "gui/browse/TabBarController.h"

#include "core/app/AppController.h"
#include "core/catalogue/TutorialService.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/AlertPresenter.h"
#include "core/platform/LinkOpener.h"
#include "core/platform/SchemeProbe.h"
#include "core/platform/Settings.h"

#include <QUrl>

#include <memory>

namespace quillo::test {

// The course screens' tests: whether the sibling application is installed is the test's to say,
// the addresses handed to other applications are recorded, alerts are collected instead of shown,
// and the backend is a closed loopback port, so a request fails at once.
class BrowseTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        SchemeProbe::setShared(probe);
        LinkOpener::setShared(opener);
        Settings::setOverride(QStringLiteral("backendURL"), QStringLiteral("http://127.0.0.1:9/"));
        AlertPresenter::setHook([this](const Alert& alert) { alerts.append(alert); });
    }
    void TearDown() override {
        ViewTest::TearDown();
        AppController::resetSharedController();
        ActionsManager::setTabBarController(nullptr);
        Settings::clearOverrides();
        SchemeProbe::setShared(nullptr);
        LinkOpener::setShared(nullptr);
    }

    void installSibling() { probe->installed = {QStringLiteral("tavo")}; }

    TabBarController* showTabBar() {
        auto* tabs = new TabBarController;
        showWithRoot(tabs);
        ActionsManager::setTabBarController(tabs);
        return tabs;
    }

    static std::shared_ptr<LMRTutorial> course(qint64 id) {
        for (const auto& each : TutorialService::shared().allTutorials())
            if (each->tutorialId() == id)
                return each;
        return nullptr;
    }

    // Whether an event of that name went out with these properties (others may come with it),
    // compared in their text form, as the analytics file keeps numbers as JSON numbers.
    static bool tracked(const QString& name, const QVariantMap& properties) {
        for (const QJsonObject& sent : events(name)) {
            bool matches = true;
            for (auto it = properties.constBegin(); it != properties.constEnd(); ++it)
                matches =
                    matches && sent.value(it.key()).toVariant().toString() == it.value().toString();
            if (matches)
                return true;
        }
        return false;
    }

    std::shared_ptr<FakeSchemeProbe> probe = std::make_shared<FakeSchemeProbe>();
    std::shared_ptr<RecordingLinkOpener> opener = std::make_shared<RecordingLinkOpener>();
    QList<Alert> alerts;
};

// The explore tab's tests.
class ExploreTest : public BrowseTest {
protected:
    // The tab bar on screen with the explore tab selected; the carousel's timer only ticks when
    // asked (its first move comes with each refill).
    void showExplore() {
        tabs = showTabBar();
        explore = qobject_cast<LMRExploreViewController*>(tabs->exploreViewController());
        ASSERT_NE(explore, nullptr);
        explore->setFeaturedSlideInterval(3600);
        tabs->setSelectedIndex(qsizetype(TabBarItem::explore));
        processEvents();
        ASSERT_EQ(explore->cells().size(), TutorialService::shared().allTutorials().size());
    }

    LMRExploreCollectionViewCell* tile(qint64 id) const {
        const auto& courses = explore->tutorials().first();
        for (qsizetype index = 0; index < courses.size(); ++index)
            if (courses[index]->tutorialId() == id)
                return explore->cells()[index];
        return nullptr;
    }

    TabBarController* tabs = nullptr;
    LMRExploreViewController* explore = nullptr;
};

} // namespace quillo::test
