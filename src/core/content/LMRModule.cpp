#include "core/content/LMRModule.h"

#include <QUuid>

namespace quillo {

LMRModule::LMRModule(LMRModuleElements elements, LMRModuleVisibility visibility)
    : m_visibility(visibility), m_elements(std::move(elements)),
      // Upper-casing the Latin-1 bytes is much cheaper than a Unicode case mapping.
      m_identifier(
          QString::fromLatin1(QUuid::createUuid().toByteArray(QUuid::WithoutBraces).toUpper())) {}

LMRModule::~LMRModule() = default;

} // namespace quillo
