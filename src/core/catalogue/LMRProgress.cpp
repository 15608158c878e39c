/*
 * Reads the older progress archive and imports its records once into the default progress store.
 * It also derives the older per-user database file's name from a hash of the learner's identifier,
 * and builds per-chapter "solved/count" texts. progressInArchive only decodes.
 * migratePlistIfNeeded opens the file, decodes it, stores the records and then removes the file,
 * stopping at the first failure. Both chapter texts share one helper, which takes member pointers
 * that choose lessons or challenges and the matching progress-service count.
 */
#include "core/catalogue/LMRProgress.h"

#include "core/backend/User.h"
#include "core/catalogue/ProgressService.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRLessonProgress.h"
#include "core/content/LMRTutorial.h"
#include "core/content/LessonProgress.h"
#include "core/content/ProgressDatabase.h"
#include "core/platform/AppPaths.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/Format.h"
#include "core/platform/StringHash.h"
#include "core/storage/DamagedFile.h"
#include "core/storage/KeyedArchive.h"

#include <QFile>
#include <QFileInfo>

namespace quillo {

std::optional<LMRProgress::ArchivedProgress>
LMRProgress::progressInArchive(const QByteArray& data) {
    const auto root = KeyedArchive::unarchive(data);
    // An archive whose root is not a dictionary is treated like unreadable bytes.
    if (!root || root->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    ArchivedProgress progress;
    for (const QVariant& value : root->toMap()) {
        // A value that is not a list counts once as skipped, however much it holds.
        if (value.typeId() != QMetaType::QVariantList) {
            ++progress.skipped;
            continue;
        }
        for (const QVariant& item : value.toList()) {
            // Each item must be an archived object that the legacy record can decode. Example: a
            // root holding one list of two decodable objects plus one string value yields 2
            // records and 1 skipped.
            const auto legacy = item.metaType() == QMetaType::fromType<ArchivedObject>()
                                    ? LMRLessonProgress::initWithCoder(item.value<ArchivedObject>())
                                    : std::nullopt;
            if (!legacy) {
                ++progress.skipped;
                continue;
            }
            // Through the legacy record's dictionary form, as the backend's entries are read.
            progress.records.append(LessonProgress(legacy->dictionaryRepresentation()));
        }
    }
    return progress;
}

namespace {

// `items` picks the chapter's lessons or challenges, `solved` the matching count of the service.
QMap<qint64, QString>
chapterProgressStrings(const LMRTutorial& tutorial,
                       const QList<std::shared_ptr<LMRLesson>>& (LMRChapter::*items)() const,
                       qsizetype (ProgressService::*solved)(const LMRTutorial&, qsizetype) const) {
    QMap<qint64, QString> strings;
    const auto& chapters = tutorial.chapters();
    for (qsizetype index = 0; index < chapters.size(); ++index) {
        // Only the size of the chosen list is read here.
        const qsizetype count = ((*chapters[index]).*items)().size();
        if (count == 0) {
            // The service is not asked about an empty chapter, so its text is "0/?" rather than a
            // count over 0.
            strings.insert(index, QStringLiteral("0/?"));
            continue;
        }
        const qsizetype solvedCount = (ProgressService::shared().*solved)(tutorial, index);
        // Example: 3 solved of 5 lessons in the chapter at index 1 gives the entry 1 → "3/5".
        strings.insert(index, format(u"%li/%li", {solvedCount, count}));
    }
    return strings;
}

} // namespace

QString LMRProgress::legacyProgressFilePath() {
    return AppPaths::documentsFolder() + QStringLiteral("/lessonProgress.plist");
}

bool LMRProgress::migratePlistIfNeeded() {
    const QString path = legacyProgressFilePath();
    QFile file(path);
    // With no older file there is nothing to import, and the call reports success.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        CrashLog(u"Older progress file could not be opened and is kept: %@", {file.errorString()});
        return false;
    }
    const auto archived = progressInArchive(file.readAll());
    // The file is closed here, before it is later set aside or removed.
    file.close();
    if (!archived) {
        // Read again at every start it would fail every time: out of the way, but kept.
        if (const auto aside = DamagedFile::setAside(path))
            CrashLog(u"Older progress file is not a readable archive; it was moved to %@",
                     {*aside});
        else
            CrashLog(u"Older progress file is not a readable archive nor could be moved: %@",
                     {path});
        return false;
    }
    // The store, with its schema, exists before anything is imported into it.
    ProgressDatabase& store = ProgressDatabase::defaultDatabase();
    // With no records the store is not written, yet the file is still removed below.
    if (!store.isOpen() ||
        (!archived->records.isEmpty() && !store.addProgresses(archived->records))) {
        CrashLog(u"Older progress could not be stored and its file is kept: %@",
                 {store.lastError()});
        return false;
    }
    if (archived->skipped > 0)
        CrashLog(u"Older progress file: %d entries were not progress records", {archived->skipped});
    // Removal comes only after the records are stored. A failed removal is logged, and the import
    // still counts as done.
    if (!file.remove())
        CrashLog(u"Older progress file was imported but could not be removed: %@",
                 {file.errorString()});
    return true;
}

std::optional<QString> LMRProgress::oldRealmFileName() {
    const auto& identifier = User::shared()->identifier();
    // A missing or empty identifier gives no name, rather than the hash of an empty string.
    if (!identifier || identifier->isEmpty())
        return std::nullopt;
    return QString::number(stableStringHash(*identifier));
}

std::optional<QString> LMRProgress::oldRealmFilePath() {
    const auto name = oldRealmFileName();
    if (!name)
        return std::nullopt;
    // The folder comes from the default store's file path, so both files sit side by side.
    return QFileInfo(ProgressDatabase::defaultFilePath()).path() + u'/' + *name +
           QStringLiteral(".realm");
}

QMap<qint64, QString>
LMRProgress::lessonProgressStringsForAllChaptersInTutorial(const LMRTutorial& tutorial) {
    return chapterProgressStrings(tutorial, &LMRChapter::lessons,
                                  &ProgressService::numberOfLessonProgressForTutorial);
}

QMap<qint64, QString>
LMRProgress::challengeProgressStringsForAllChaptersInTutorial(const LMRTutorial& tutorial) {
    return chapterProgressStrings(tutorial, &LMRChapter::challenges,
                                  &ProgressService::challengeScoreForTutorial);
}

} // namespace quillo
