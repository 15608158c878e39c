/*
 * Tests how Application opens other programs' links, store pages and mail, and how
 * DesktopSchemeProbe answers whether a scheme has a handler. ApplicationLinksTest installs a
 * recording scheme probe and link opener as the shared instances in SetUp and removes them in
 * TearDown. Each test sets which schemes the probe reports as installed and whether the opener
 * succeeds, calls one Application entry point, and then checks four things: the URLs handed to the
 * opener, the analytics events written, the alerts presented and the breadcrumb lines logged.
 * DesktopSchemeProbeTest runs the real probe against a shell script in a temporary directory that
 * appends every argument it receives to a file beside itself, so tests can count and inspect each
 * query, including how long an answer is cached under a clock the test controls.
 */
#include "core/app/Application.h"
#include "core/catalogue/ProgressService.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/constants/InfoGuru.h"
#include "core/constants/NetworkConstants.h"
#include "core/content/LessonProgress.h"
#include "core/platform/AlertPresenter.h"
#include "core/platform/AppPaths.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/Clock.h"
#include "core/platform/DesktopSchemeProbe.h"
#include "core/platform/LinkOpener.h"
#include "core/platform/Localization.h"
#include "core/platform/SchemeProbe.h"
#include "core/platform/Settings.h"
#include "support/Fakes.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <functional>

using namespace quillo;
using namespace quillo::test;

namespace {

// What the local app-analytics client wrote: each event with the properties its caller gave.
QStringList trackedEvents() {
    QStringList events;
    for (const QJsonObject& record : test::analyticsRecords()) {
        // Each record's properties are copied and the version, user and login keys are removed
        // before formatting, so an expected line names only what Application itself attached.
        QJsonObject properties = record.value("properties").toObject();
        for (const QString& key :
             {AnalyticsConstants::appVersion(), AnalyticsConstants::iOSVersion(),
              AnalyticsConstants::userIdentifier(), AnalyticsConstants::loggedInUser()})
            properties.remove(key);
        QString line = record.value("event").toString();
        // QJsonObject keeps its keys sorted, so properties come out alphabetically whatever order
        // they were added in: "rate_app lessons_completed_total=0 source=chapter_list" lists the
        // count before the source.
        for (auto it = properties.constBegin(); it != properties.constEnd(); ++it)
            line += u' ' + it.key() + u'=' + it.value().toVariant().toString();
        events << line;
    }
    return events;
}

// Collects the alerts it is asked to present.
class AlertCollector final : public AlertPresenter {
public:
    // Alerts in the order they were presented; tests check both the count and each title, message
    // and action.
    QList<Alert> alerts;

protected:
    // Records the alert instead of showing anything, so tests can inspect exactly what Application
    // asked to present.
    void showAlert(const Alert& alert) override { alerts << alert; }
};

} // namespace

class ApplicationLinksTest : public test::IsolatedTest {
protected:
    // The shared probe and opener are installed after the isolated environment is set up, so every
    // Application call in a test queries this fixture's probe and hands its URLs to this fixture's
    // opener.
    void SetUp() override {
        IsolatedTest::SetUp();
        SchemeProbe::setShared(probe);
        LinkOpener::setShared(opener);
    }
    // The shared instances are reset even when a test has swapped in its own opener, and the
    // appStoreURL overrides are cleared, so nothing leaks into the next test before the base
    // teardown runs.
    void TearDown() override {
        SchemeProbe::setShared(nullptr);
        LinkOpener::setShared(nullptr);
        Settings::clearOverrides();
        IsolatedTest::TearDown();
    }

    // True if any recent breadcrumb line contains the refusal text; a test that needs a per-call
    // answer must clear the recent lines before each call.
    static bool refusalLogged() {
        return !BreadcrumbLog::shared().recentLines().filter("Refused to open").isEmpty();
    }

    // GoogleTest builds a fresh fixture for each test, so both objects start empty: no installed
    // schemes, no recorded questions, no opened URLs, and an opener that reports success until a
    // test sets opens to false.
    std::shared_ptr<FakeSchemeProbe> probe = std::make_shared<FakeSchemeProbe>();
    std::shared_ptr<RecordingLinkOpener> opener = std::make_shared<RecordingLinkOpener>();
};

// Every canOpen function is called twice, once with nothing installed and once with only its own
// scheme installed, so the false-then-true result proves it queries that scheme and no other.
TEST_F(ApplicationLinksTest, EachProbeAsksForItsOwnScheme) {
    const std::pair<const char*, std::function<bool()>> probes[] = {
        {"tavo", Application::canOpenTavo},
        {"quillo", Application::canOpenQuillo},
        {"pindle", Application::canOpenPindle},
        {"fb", Application::canOpenFacebook},
        {"twitter", Application::canOpenTwitter},
        {"tweetbot", Application::canOpenTweetbot},
        {"twitterrific", Application::canOpenTwitterrific},
    };
    for (const auto& [scheme, canOpen] : probes) {
        SCOPED_TRACE(scheme);
        probe->asked.clear();
        probe->installed.clear();
        EXPECT_FALSE(canOpen());
        probe->installed = {QString::fromLatin1(scheme)};
        EXPECT_TRUE(canOpen());
        // Two calls that ask one question each, e.g. {"fb", "fb"} for canOpenFacebook; a probe
        // that queried another scheme, or queried twice per call, would fail here.
        EXPECT_EQ(probe->asked, QStringList(2, QString::fromLatin1(scheme)));
    }
}

TEST_F(ApplicationLinksTest, TheSiblingOpensOnlyWhenInstalledAndReportsItsSource) {
    // With tavo not installed, nothing is opened and no event is tracked: the install check comes
    // before both.
    Application::openTavoFrom(QStringLiteral("settings"));
    EXPECT_TRUE(opener->opened.isEmpty());
    EXPECT_TRUE(trackedEvents().isEmpty());

    probe->installed = {"tavo"};
    Application::openTavoFrom(std::nullopt);
    Application::openTavoFrom(QStringLiteral("settings"));
    EXPECT_EQ(trackedEvents(), (QStringList{"open_tavo", "open_tavo source=settings"}));
    EXPECT_EQ(opener->opened, (QList<QUrl>{QUrl("tavo://"), QUrl("tavo://")}));
}

TEST_F(ApplicationLinksTest, TheSiblingsStorePageOpensOnTheWebWhetherOrNotItIsInstalled) {
    AlertCollector presenter;
    // The store page is opened once before tavo is installed and once after, so installation does
    // not change this path.
    Application::downloadTavoFrom(QStringLiteral("explore"), presenter);
    probe->installed = {"tavo"};
    Application::downloadTavoFrom(std::nullopt, presenter);
    EXPECT_EQ(trackedEvents(), (QStringList{"download_tavo source=explore", "download_tavo"}));
    // No desktop program opens the phone store's "itms-apps" link: the page's web address.
    EXPECT_EQ(opener->opened, QList<QUrl>(2, NetworkConstants::itunesURL()));
    EXPECT_EQ(opener->opened.first().scheme(), u"https");
    // The web store address passes the link check that openDeepLinkWithUrl applies, so no refusal
    // is logged and, with an opener that succeeds, no alert is raised.
    EXPECT_FALSE(refusalLogged());
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

TEST_F(ApplicationLinksTest, WithoutABrowserTheStorePagesAreToldAndStillReported) {
    Settings::setOverride("appStoreURL", "https://store.example.com/app/quillo");
    // The opener now reports failure for every URL while still recording it, which makes this the
    // "no browser" case.
    opener->opens = false;
    AlertCollector presenter;
    Application::downloadTavoFrom(QStringLiteral("settings"), presenter);
    Application::rateOnAppStoreWithSource(QStringLiteral("chapter_list"), presenter);
    // The events are tracked even though the open failed. lessons_completed_total is 0 because
    // this test records no progress.
    EXPECT_EQ(trackedEvents(),
              (QStringList{"download_tavo source=settings",
                           "rate_app lessons_completed_total=0 source=chapter_list"}));
    EXPECT_EQ(opener->opened, (QList<QUrl>{NetworkConstants::itunesURL(),
                                           QUrl("https://store.example.com/app/quillo")}));
    // One alert per failed open, two in all, each carrying the localized Error title and NoBrowser
    // message.
    ASSERT_EQ(presenter.alerts.size(), 2);
    for (const Alert& alert : presenter.alerts) {
        EXPECT_EQ(alert.title, Localization::localizedString("Error"));
        EXPECT_EQ(alert.message, Localization::localizedString("NoBrowser"));
    }
}

TEST_F(ApplicationLinksTest, RatingReportsTheSolvedLessonsAndOpensThisApplicationsStorePage) {
    Settings::setOverride("appStoreURL", "https://store.example.com/app/quillo");
    // Builds one progress record in tutorial 127 for the given lesson and number of tries.
    const auto record = [](qint64 lessonId, qint64 tries) {
        LessonProgress progress;
        progress.setTutorialId(127);
        progress.setLessonId(lessonId);
        progress.setTries(tries);
        return progress;
    };
    // Three lessons solved, one of them twice, and one attempt that failed.
    ProgressService::shared().addProgresses(
        {record(1, 1), record(2, 1), record(2, 3), record(3, 2), record(4, 0)});

    AlertCollector presenter;
    Application::rateOnAppStoreWithSource(QStringLiteral("chapter_list"), presenter);
    // The total of 3 counts lesson ids 1, 2 and 3 once each; the second record for lesson 2 and
    // the zero-try record for lesson 4 add nothing.
    EXPECT_EQ(trackedEvents(),
              QStringList{"rate_app lessons_completed_total=3 source=chapter_list"});
    EXPECT_EQ(opener->opened, QList<QUrl>{QUrl("https://store.example.com/app/quillo")});
}

TEST_F(ApplicationLinksTest, RatingWithoutAnHttpsStorePageOnlyWritesItsBreadcrumb) {
    AlertCollector presenter;
    // None of these settings is an https address with a host: an empty value, plain http, a
    // phone-store scheme, a scheme with no host, and text that is not an address.
    for (const char* setting :
         {"", "http://store.example.com/app", "itms-apps://x/app", "https://", "not a url"}) {
        SCOPED_TRACE(setting);
        Settings::setOverride("appStoreURL", QString::fromLatin1(setting));
        // Recent lines are cleared before each call, so the count of 1 shows that each call logs
        // exactly one breadcrumb.
        BreadcrumbLog::shared().clearRecent();
        Application::rateOnAppStoreWithSource(QStringLiteral("settings"), presenter);
        EXPECT_EQ(BreadcrumbLog::shared()
                      .recentLines()
                      .filter("App Store Deep Link didn't initialise correctly")
                      .size(),
                  1);
    }
    // Unlike the no-browser case, a bad store setting stops the call before any event is tracked
    // or any URL is opened.
    EXPECT_TRUE(trackedEvents().isEmpty());
    EXPECT_TRUE(opener->opened.isEmpty());
}

TEST_F(ApplicationLinksTest, OnlyWebAddressesAndTheFixedLinksOfOtherApplicationsAreOpened) {
    struct Case {
        QUrl url;
        bool opened;
    };
    const Case cases[] = {
        {QUrl("https://www.quillo.app/courses?id=3"), true},
        {QUrl("tavo://"), true},
        {NetworkConstants::itunesURL(), true},
        {NetworkConstants::tavoAppStoreDeepLink(), false},
        {NetworkConstants::tavoTweetbotDeepLink(), true},
        {NetworkConstants::tavoTwitterrificDeepLink(), true},
        {NetworkConstants::tavoTwitterDeepLink(), true},
        {NetworkConstants::tavoFacebookDeepLink(), true},
        {QUrl("twitter://user?screen_name=someone"), false},
        {QUrl("fb://profile/1"), false},
        {QUrl("http://www.quillo.app/"), false},
        {QUrl("tavo://lesson/1"), false},
        {QUrl("itms-apps://itunes.apple.com/app/other"), false},
        {QUrl("file:///etc/passwd"), false},
        {QUrl("javascript:alert(1)"), false},
        {QUrl("https:relative"), false},
        {QUrl(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toString().toStdString());
        opener->opened.clear();
        BreadcrumbLog::shared().clearRecent();
        Application::openDeepLinkWithUrl(c.url);
        // Each case expects either exactly its own URL or nothing at all, and a refusal breadcrumb
        // exactly when nothing was opened.
        EXPECT_EQ(opener->opened, c.opened ? QList<QUrl>{c.url} : QList<QUrl>{});
        EXPECT_EQ(refusalLogged(), !c.opened);
    }
}

TEST_F(ApplicationLinksTest, WithoutAnInstalledOpenerEveryLinkIsRefusedWithoutItsQuery) {
    // Removing the recording opener leaves LinkOpener::shared() returning an object whose openURL
    // fails and logs instead.
    LinkOpener::setShared(nullptr);
    EXPECT_FALSE(LinkOpener::shared().openURL(QUrl("https://www.quillo.app/?token=abc#frag")));
    const QStringList lines = BreadcrumbLog::shared().recentLines();
    ASSERT_EQ(lines.filter("No link opener is installed").size(), 1);
    // The token value and the fragment must not appear in any logged line, so the refusal records
    // the address without its query or fragment.
    EXPECT_TRUE(lines.filter("abc").isEmpty());
    EXPECT_TRUE(lines.filter("frag").isEmpty());
}

// ---- The mails to the maker ----

TEST_F(ApplicationLinksTest, AMailHoldsTheRecipientAndTheSubjectIntact) {
    // A bundle whose name and subjects need encoding in an address.
    const QString bundle = QDir(root()).filePath("bundle");
    // A bundle written on disk, so the display name and the localized subject headers come from
    // files this test controls.
    QDir().mkpath(bundle + "/resources/strings");
    // ASSERT_TRUE inside this void lambda returns only from the lambda, so a file that fails to
    // open is skipped and the checks later in the test fail instead.
    const auto write = [&](const QString& path, const QJsonObject& object) {
        QFile file(bundle + path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(object).toJson());
    };
    // '&' and '?' in the name would split or end a query if they were not encoded.
    write("/resources/Info.json", {{"CFBundleDisplayName", "Q&A? Lab"}});
    // "%@" is replaced by the display name, giving "Help with Q&A? Lab + 100% #1". The literal
    // '+', '%' and '#' must survive encoding, and '&', '=' and '?' in the feedback subject must
    // not create new query items.
    write("/resources/strings/en.json", {{"SupportEmailHeader", "Help with %@ + 100% #1"},
                                         {"FeedbackEmailHeader", "Feedback: a=b & c?d"}});
    useBundleAt(bundle);
    // With mailto reported as installed, sendEmailWithType goes on to build the address and hand
    // it to the opener.
    probe->installed = {"mailto"};
    AlertCollector presenter;

    struct Case {
        MailType type;
        QString recipient;
        QString subject;
        const char* event;
    };
    const Case cases[] = {
        {MailType::support, InfoGuru::getSupportEmail(), "Help with Q&A? Lab + 100% #1",
         "get_help source=settings succcess=false"},
        {MailType::feedback, InfoGuru::getFeedbackEmail(), "Feedback: a=b & c?d",
         "give_feedback source=settings succcess=false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        opener->opened.clear();
        // The analytics file is deleted between cases so that trackedEvents shows only the event
        // from this case.
        QFile::remove(AppPaths::dataFolder() + "/analytics-app.jsonl");
        Application::sendEmailWithType(c.type, "settings", presenter);
        ASSERT_EQ(opener->opened.size(), 1);
        // As a mail program reads it: the text of the address, parsed anew.
        const QByteArray text = opener->opened.first().toEncoded();
        // The address is serialized and then parsed again, so any character left unencoded would
        // change the scheme, recipient or query that comes back.
        const QUrl mail = QUrl::fromEncoded(text);
        EXPECT_EQ(mail.scheme(), "mailto");
        EXPECT_EQ(mail.path(), c.recipient);
        const QUrlQuery query(mail);
        // An unencoded '&' or '#' in the subject would produce more or fewer than one item.
        EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 1) << "the subject and nothing else";
        EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), c.subject);
        EXPECT_FALSE(text.contains('+')) << "some mail programs read a plus as a space";
        EXPECT_EQ(trackedEvents(), QStringList{c.event});
    }
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

TEST_F(ApplicationLinksTest, WithoutAMailProgramTheLearnerIsToldAndNothingIsReported) {
    // An opener that reports failure for every URL without recording it.
    class RefusingOpener final : public LinkOpener {
    public:
        bool openURL(const QUrl&) override { return false; }
    };
    struct Case {
        const char* name;
        bool registered;
        bool opens;
    };
    // In the first case the probe finds no mail handler, so the opener is never reached. In the
    // second case mailto is found, but the refusing opener fails.
    for (const Case& c :
         {Case{"none registered", false, true}, Case{"it does not open", true, false}}) {
        SCOPED_TRACE(c.name);
        probe->installed = c.registered ? QStringList{"mailto"} : QStringList();
        if (!c.opens)
            LinkOpener::setShared(std::make_shared<RefusingOpener>());
        AlertCollector presenter;
        Application::sendEmailWithType(MailType::support, "settings", presenter);
        ASSERT_EQ(presenter.alerts.size(), 1);
        const Alert& alert = presenter.alerts.first();
        EXPECT_EQ(alert.title, Localization::localizedString("Error"));
        EXPECT_EQ(alert.message, Localization::localizedString("NoEmails"));
        ASSERT_EQ(alert.actions.size(), 1);
        EXPECT_EQ(alert.actions.first().title, Localization::localizedString("OK"));
        // A failed mail reports no event, unlike the store pages, which track their event even
        // when the open fails.
        EXPECT_TRUE(trackedEvents().isEmpty());
    }
    // The recording opener saw nothing in either case: in the first the probe answer stopped the
    // call, and in the second the refusing opener was installed instead.
    EXPECT_TRUE(opener->opened.isEmpty());
    // One mailto question per case; the probe is not asked about anything else.
    EXPECT_EQ(probe->asked, (QStringList{"mailto", "mailto"}));
}

TEST_F(ApplicationLinksTest, AnAddressNoDesktopProgramTakesIsToldToTheLearner) {
    const QUrl page("https://twitter.com/intent/tweet?text=Hi");
    const QUrl mail("mailto:?body=Hi");
    struct Case {
        const char* name;
        QUrl url;
        bool mailProgram;
        bool opens;
        QList<QUrl> handedOver;
        // A non-null key means the call fails and the alert shows that message.
        const char* messageKey; // none: opened, nothing told
    };
    // A web page is always handed to the opener and fails only when the opener refuses it. A mail
    // address is handed over only when the probe reports a mailto handler.
    const Case cases[] = {
        {"page opened", page, false, true, {page}, nullptr},
        {"no browser", page, false, false, {page}, "NoBrowser"},
        {"mail opened", mail, true, true, {mail}, nullptr},
        {"no mail program named", mail, false, true, {}, "NoEmails"},
        {"the mail program does not open", mail, true, false, {mail}, "NoEmails"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        probe->installed = c.mailProgram ? QStringList{"mailto"} : QStringList();
        opener->opens = c.opens;
        opener->opened.clear();
        AlertCollector presenter;

        // The result is true exactly when a case expects no message, i.e. when the program opened.
        EXPECT_EQ(Application::openWithDesktopProgram(c.url, presenter), !c.messageKey);

        EXPECT_EQ(opener->opened, c.handedOver);
        // Successful cases end here with no alert; failures go on to check the single Error alert
        // with one OK action.
        if (!c.messageKey) {
            EXPECT_TRUE(presenter.alerts.isEmpty());
            continue;
        }
        ASSERT_EQ(presenter.alerts.size(), 1);
        const Alert& alert = presenter.alerts.first();
        EXPECT_EQ(alert.title, Localization::localizedString("Error"));
        EXPECT_EQ(alert.message, Localization::localizedString(c.messageKey));
        ASSERT_EQ(alert.actions.size(), 1);
        EXPECT_EQ(alert.actions.first().title, Localization::localizedString("OK"));
    }
    // Browsers are never probed: a missing one shows up only as the opener's failure.
    EXPECT_FALSE(probe->asked.contains("https")) << "a browser is found by opening the page";
}

// The desktop probe against a stand-in for xdg-mime that records its arguments.
class DesktopSchemeProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // The probe is given this script's path, so every query runs the script instead of a
        // system program.
        program = m_dir.filePath("xdg-mime");
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script appends each argument on its own line to "<script>.args". It prints
        // tavo.desktop for the tavo scheme, prints broken.desktop but exits with status 3 for
        // "broken", and prints nothing for any other scheme.
        script.write(
            "#!/bin/sh\n"
            "for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done >> \"$0.args\"\n"
            "case \"$3\" in\n"
            "  x-scheme-handler/tavo) echo tavo.desktop ;;\n"
            "  x-scheme-handler/broken) echo broken.desktop; exit 3 ;;\n"
            "esac\n");
        script.close();
        // Owner read, write and execute permission, so the script can be started directly by its
        // path.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Empty when no query has run yet, because the arguments file is only created by the first
    // run; otherwise one entry per argument, in call order.
    QStringList recordedArguments() const {
        QFile file(program + ".args");
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir m_dir;
    QString program;
};

TEST_F(DesktopSchemeProbeTest, AHandlerExistsWhenTheQueryNamesOne) {
    DesktopSchemeProbe desktop(program);
    EXPECT_TRUE(desktop.hasHandler("tavo"));
    // A query with no output means no handler.
    EXPECT_FALSE(desktop.hasHandler("fb"));
    // Printing a handler name is not enough: an exit status of 3 also means no handler, so an
    // answer needs both output and success.
    EXPECT_FALSE(desktop.hasHandler("broken"));
    // Each query passes exactly three arguments: "query", "default" and "x-scheme-handler/"
    // followed by the scheme.
    EXPECT_EQ(recordedArguments(),
              (QStringList{"query", "default", "x-scheme-handler/tavo", "query", "default",
                           "x-scheme-handler/fb", "query", "default", "x-scheme-handler/broken"}));
}

TEST_F(DesktopSchemeProbeTest, TheSchemeTravelsAsOneArgumentAndNeverThroughAShell) {
    DesktopSchemeProbe desktop(program);
    // Quotes, semicolons and command substitution arrive unchanged as the single third argument.
    EXPECT_FALSE(desktop.hasHandler("x; touch pwned $(touch pwned2)"));
    EXPECT_EQ(recordedArguments(),
              (QStringList{"query", "default", "x-scheme-handler/x; touch pwned $(touch pwned2)"}));
    // No file named pwned* appears in the temporary directory or in the working directory, so the
    // text was never run as commands.
    EXPECT_TRUE(QDir(m_dir.path()).entryList({"pwned*"}).isEmpty());
    EXPECT_TRUE(QDir::current().entryList({"pwned*"}).isEmpty());
}

TEST_F(DesktopSchemeProbeTest, AnAnswerIsKeptForAFewSecondsOnly) {
    // A fixed clock, so the test moves time by exact amounts.
    const auto clock = std::make_shared<FixedClock>(Instant{std::chrono::seconds(1700000000)});
    Clock::setCurrent(clock);
    DesktopSchemeProbe desktop(program);
    // Each query writes three argument lines, so dividing by three gives the number of times the
    // script ran.
    const auto queries = [&] { return recordedArguments().size() / 3; };
    EXPECT_TRUE(desktop.hasHandler("tavo"));
    EXPECT_FALSE(desktop.hasHandler("fb"));
    // One second short of answerLifetime, both the positive tavo answer and the negative fb answer
    // are still served from the cache, so the script has run only twice.
    clock->setNow(clock->now() + DesktopSchemeProbe::answerLifetime - std::chrono::seconds(1));
    EXPECT_TRUE(desktop.hasHandler("tavo"));
    EXPECT_FALSE(desktop.hasHandler("fb"));
    EXPECT_EQ(queries(), 2) << "a screen's questions start the program once per scheme";

    // At an age of exactly answerLifetime the cached answer has expired and the script runs again.
    clock->setNow(clock->now() + std::chrono::seconds(1));
    EXPECT_TRUE(desktop.hasHandler("tavo"));
    EXPECT_EQ(queries(), 3) << "an old answer is asked again";
    // Setting the clock back an hour gives the cached answer a negative age, and it is still asked
    // again rather than served.
    clock->setNow(clock->now() - std::chrono::hours(1));
    EXPECT_TRUE(desktop.hasHandler("tavo"));
    EXPECT_EQ(queries(), 4) << "a clock set back never stretches an answer's life";
    // The default clock is restored so later tests do not read this fixed clock.
    Clock::setCurrent(nullptr);
}

TEST_F(DesktopSchemeProbeTest, AMissingProgramMeansNoHandler) {
    // A path where no program exists means no handler, not an error.
    EXPECT_FALSE(DesktopSchemeProbe(m_dir.filePath("missing")).hasHandler("tavo"));
}
