#pragma once

#include <QJsonObject>

namespace quillo {

// Base of the catalogue's model objects: keeps the dictionary each was built from.
class LMRBaseModel {
public:
    explicit LMRBaseModel(QJsonObject dictionary) : m_dictionary(std::move(dictionary)) {}
    virtual ~LMRBaseModel() = default;

    const QJsonObject& JSONDictionary() const { return m_dictionary; }

private:
    QJsonObject m_dictionary;
};

} // namespace quillo
