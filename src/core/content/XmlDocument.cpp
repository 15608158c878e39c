/*
 * Parses an HTML byte buffer with libxml2 into a document held by a unique_ptr whose deleter calls
 * xmlFreeDoc, and hands out non-owning node views into it.
 */
#include "core/content/XmlDocument.h"

#include <libxml/HTMLparser.h>

#include <climits>

namespace quillo {

void XmlDocument::Free::operator()(_xmlDoc* document) const {
    xmlFreeDoc(document);
}

XmlDocument XmlDocument::readHtml(const QByteArray& data) {
    XmlDocument document;
    // htmlReadMemory takes an int length, so larger input gives a null document.
    if (data.size() > INT_MAX)
        return document;
    document.m_document.reset(htmlReadMemory(data.constData(), int(data.size()), nullptr, "UTF-8",
                                             HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING));
    return document;
}

XmlNode XmlDocument::rootElement() const {
    return XmlNode(m_document ? xmlDocGetRootElement(m_document.get()) : nullptr);
}

} // namespace quillo
