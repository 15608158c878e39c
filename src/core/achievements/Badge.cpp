/*
 * Decodes one badge from a backend object and derives its picture names. The constructor reads
 * identifier, completion, level and multiplier first, then takes title and description from the
 * bundled texts keyed by identifier and level, and finally lets texts sent by the server replace
 * them.
 */
#include "core/achievements/Badge.h"

#include "core/achievements/AchievementJson.h"
#include "core/platform/Bundle.h"
#include "core/platform/Format.h"
#include "core/platform/Json.h"
#include "core/style/Device.h"

#include <QJsonDocument>

namespace quillo {

namespace {
const QString kTitle = QStringLiteral("title");
const QString kDescription = QStringLiteral("description");
} // namespace

Badge::Badge(const QJsonObject& json) {
    m_identifier = Json::toText(json.value(QStringLiteral("id")));
    // Each value_or keeps the field's default when the member is missing or of another kind.
    m_isCompleted =
        AchievementJson::boolean(json.value(QStringLiteral("isCompleted"))).value_or(m_isCompleted);
    m_level = AchievementJson::integer(json.value(QStringLiteral("level"))).value_or(m_level);
    m_multipler =
        AchievementJson::integer(json.value(QStringLiteral("multiplier"))).value_or(m_multipler);
    // Must follow the identifier and level, since the lookup key is built from both.
    applyResourceTexts();
    if (const auto title = Json::toText(json.value(kTitle)))
        m_title = title;
    if (const auto description = Json::toText(json.value(kDescription)))
        m_badgeDescription = description;
}

void Badge::applyResourceTexts() {
    if (!m_identifier)
        return;
    const auto data = Bundle::dataForResource(QStringLiteral("achievements"),
                                              QStringLiteral("json"), QStringLiteral("resources"));
    if (!data)
        return;
    const QJsonDocument texts = QJsonDocument::fromJson(*data);
    if (!texts.isObject())
        return;
    // Example: identifier "streak" at level 2 looks up the key "streak_2".
    const QJsonValue entry = texts.object().value(format(u"%@_%d", {*m_identifier, m_level}));
    if (!entry.isObject())
        return;
    m_title = Json::toText(entry.toObject().value(kTitle));
    m_badgeDescription = Json::toText(entry.toObject().value(kDescription));
}

std::optional<QString> Badge::imageName() const {
    if (!m_identifier)
        return std::nullopt;
    const QString prefix = Device::iPhone() ? QStringLiteral("iPhone_") : QStringLiteral("iPad_");
    // Example: identifier "x" at level 3 on a tablet gives "iPad_x_3".
    return prefix + *m_identifier + u'_' + QString::number(m_level);
}

std::optional<QString> Badge::detailedImageName() const {
    const auto name = imageName();
    if (!name)
        return std::nullopt;
    return *name + QStringLiteral("_detail");
}

} // namespace quillo
