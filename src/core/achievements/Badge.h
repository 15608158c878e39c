#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace quillo {

// One achievement at one level, earned or not yet earned, as the backend reports it. Badges have
// no value equality: two objects decoded from the same answer are two badges, and collections
// hold them by shared pointer.
class Badge {
public:
    Badge() = default;
    // The badge of one backend object. Never fails: a member that is missing or of another kind
    // leaves its field at the default. The title and description come from the server, else from
    // the bundle's achievement texts under "<id>_<level>".
    explicit Badge(const QJsonObject& json);

    const std::optional<QString>& identifier() const { return m_identifier; }
    void setIdentifier(const std::optional<QString>& identifier) { m_identifier = identifier; }
    // Whether the learner has earned this level; a badge not completed shows as locked.
    bool isCompleted() const { return m_isCompleted; }
    void setIsCompleted(bool completed) { m_isCompleted = completed; }
    qint64 level() const { return m_level; }
    void setLevel(qint64 level) { m_level = level; }
    // Sent by the backend as "multiplier".
    qint64 multipler() const { return m_multipler; }
    void setMultipler(qint64 multipler) { m_multipler = multipler; }
    const std::optional<QString>& title() const { return m_title; }
    void setTitle(const std::optional<QString>& title) { m_title = title; }
    const std::optional<QString>& badgeDescription() const { return m_badgeDescription; }
    void setBadgeDescription(const std::optional<QString>& description) {
        m_badgeDescription = description;
    }

    // "iPhone_<id>_<level>" on a phone, "iPad_<id>_<level>" on every other device; nothing for a
    // badge without an identifier, which has no picture. Screens append "_locked" for a badge
    // that is not completed.
    std::optional<QString> imageName() const;
    // The large picture: the image name followed by "_detail".
    std::optional<QString> detailedImageName() const;

private:
    // The entry of the bundle's achievement texts for this badge, read anew for every badge.
    void applyResourceTexts();

    std::optional<QString> m_identifier;
    bool m_isCompleted = false;
    qint64 m_level = 0;
    qint64 m_multipler = 1;
    std::optional<QString> m_title;
    std::optional<QString> m_badgeDescription;
};

} // namespace quillo
