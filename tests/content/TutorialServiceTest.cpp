/*
 * Tests how TutorialService builds its lists from the catalogue. useCatalogue writes a
 * tutorials.json into a fresh bundle folder, points Bundle at it and resets the shared university
 * and API manager; it must run before TutorialService::shared() is read for a case. The first test
 * runs a table of catalogues through the available list, the favourite list and lookup by
 * identifier. The second shows that the service holds the university's own tutorial objects and
 * that its computed lists follow a later change of availability.
 */
#include "core/catalogue/TutorialService.h"
#include "core/backend/APIManager.h"
#include "core/catalogue/LMRUniversity.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/Bundle.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

using namespace quillo;

namespace {

// Returns the identifiers in list order. A tutorial without an identifier shows as -1, so the
// cases can expect it in a list.
QList<qint64> ids(const QList<std::shared_ptr<LMRTutorial>>& tutorials) {
    QList<qint64> result;
    for (const auto& tutorial : tutorials)
        result.append(tutorial->tutorialId().value_or(-1));
    return result;
}

} // namespace

class TutorialServiceListsTest : public test::IsolatedTest {
protected:
    // A catalogue of the given course entries, in this order; the service is made anew from it.
    void useCatalogue(const QJsonArray& courses) {
        const QString bundle = root() + QStringLiteral("/bundle");
        ASSERT_TRUE(QDir().mkpath(bundle + QStringLiteral("/tutorials")));
        QFile file(bundle + QStringLiteral("/tutorials/tutorials.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{"tutorials", courses}}).toJson());
        file.close();
        // Points the bundle at the new catalogue, then drops the shared university and API
        // manager, so no object built from an earlier case's catalogue is carried into the next
        // one.
        Bundle::setRoot(bundle);
        LMRUniversity::resetSharedUniversity();
        APIManager::resetForTesting();
    }

    // The id is a QJsonValue so that a case can pass a null identifier. Each course is featured
    // unless the caller says otherwise.
    static QJsonObject course(const QJsonValue& id, bool available, bool featured = true) {
        return {{"id", id}, {"title", "t"}, {"isAvailable", available}, {"isFeatured", featured}};
    }
};

TEST_F(TutorialServiceListsTest, AvailableFavouriteAndLookupFollowAvailabilityAndTheOwnCourse) {
    struct Case {
        const char* name;
        QJsonArray catalogue;
        QList<qint64> available;
        QList<qint64> favorite;
        QList<std::pair<qint64, bool>> found; // identifier, whether tutorialWith finds it
    };
    // Course 127 comes first in the available list even when the file lists it after another
    // course. It is the only favourite, and only while it is available. In the third case the
    // course with no identifier sorts after 127, shows as -1, and a lookup of 0 finds nothing.
    const Case cases[] = {
        {"own course available",
         {course(127, true), course(5, false), course(9, true)},
         {127, 9},
         {127},
         {{9, true}, {5, false}, {127, true}, {4, false}}},
        {"own course unavailable",
         {course(127, false), course(9, true)},
         {9},
         {},
         {{127, false}, {9, true}}},
        {"a course without identifier matches nothing",
         {course(QJsonValue(), true), course(127, true)},
         {127, -1},
         {127},
         {{0, false}, {127, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useCatalogue(c.catalogue);
        const TutorialService& service = TutorialService::shared();
        EXPECT_EQ(ids(service.availableTutorials()), c.available);
        EXPECT_EQ(ids(service.favoriteTutorials()), c.favorite);
        for (const auto& [id, found] : c.found) {
            SCOPED_TRACE(id);
            const auto tutorial = service.tutorialWith(id);
            EXPECT_EQ(bool(tutorial), found);
            if (tutorial) {
                EXPECT_EQ(tutorial->tutorialId(), id);
            }
        }
    }
}

TEST_F(TutorialServiceListsTest, TheListsAreTheCataloguesOwnCoursesCopiedAtCreation) {
    useCatalogue({course(9, true), course(5, true, false), course(127, true)});
    const TutorialService& service = TutorialService::shared();
    const LMRUniversity& university = LMRUniversity::sharedUniversity();
    // 127 is last in the file but first in the list; 9 and 5 keep their file order.
    EXPECT_EQ(ids(service.allTutorials()), (QList<qint64>{127, 9, 5}));
    EXPECT_EQ(service.allTutorials(), university.allTutorials());
    EXPECT_EQ(service.featuredTutorials(), university.featuredTutorials());
    // Course 5 is not featured, so it drops out of the featured list, and 127 still comes first.
    EXPECT_EQ(ids(service.featuredTutorials()), (QList<qint64>{127, 9}));
    // Index 2 is course 5 after the reordering. The comparison holds because lookup returns the
    // same object the university holds.
    EXPECT_EQ(service.tutorialWith(5), university.allTutorials()[2]);

    // The computed lists follow a course that changes its availability later.
    university.allTutorials()[1]->setIsAvailable(false);
    // Index 1 is course 9. Once it is unavailable, the available list becomes 127, 5 and a lookup
    // of 9 finds nothing.
    EXPECT_EQ(ids(service.availableTutorials()), (QList<qint64>{127, 5}));
    EXPECT_FALSE(service.tutorialWith(9));
}
