#pragma once

#include <QChar>
#include <QStringView>

#include <optional>

namespace quillo {

// The character references the markup converter decodes: the named entities of HTML 4 and
// "&apos;", and decimal references ("&#233;") of the code points 32 to 255 and of the
// characters that have an HTML 4 name. Every one of them is a single UTF-16 unit.
class HtmlEntities {
public:
    struct Reference {
        QChar character;
        qsizetype length; // of the reference in the text, "&" to ";" inclusive
    };

    // The reference at the start of the text, when it is one of those.
    static std::optional<Reference> referenceAt(QStringView text);
};

} // namespace quillo
