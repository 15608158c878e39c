#pragma once

#include "core/content/XmlNode.h"

#include <QByteArray>

#include <memory>

struct _xmlDoc;

namespace quillo {

// An HTML document read by libxml2, freed with this object.
class XmlDocument {
public:
    // Parses UTF-8 HTML leniently: parse errors and warnings are neither reported nor fatal, and
    // text made of blanks stays in the tree. A null document when nothing could be read.
    static XmlDocument readHtml(const QByteArray& data);

    bool isNull() const { return !m_document; }
    // The root element, or a null node.
    XmlNode rootElement() const;

private:
    struct Free {
        void operator()(_xmlDoc* document) const;
    };
    std::unique_ptr<_xmlDoc, Free> m_document;
};

} // namespace quillo
