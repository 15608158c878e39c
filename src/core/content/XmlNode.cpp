/*
 * Reads libxml2 nodes through a const pointer: type, name, child lists, text content and
 * attributes. Text from libxml2 is copied into QString as UTF-8, and strings libxml2 allocates for
 * it are released by a unique_ptr calling xmlFree.
 */
#include "core/content/XmlNode.h"

#include <libxml/tree.h>

#include <memory>

namespace quillo {

namespace {
struct FreeXmlChars {
    void operator()(xmlChar* text) const { xmlFree(text); }
};

QString fromXml(const xmlChar* text) {
    // A null libxml2 string becomes a null QString, not an empty one.
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

} // namespace

bool XmlNode::isElement() const {
    return m_node && m_node->type == XML_ELEMENT_NODE;
}

QUtf8StringView XmlNode::name() const {
    return m_node && m_node->name ? QUtf8StringView(reinterpret_cast<const char*>(m_node->name))
                                  : QUtf8StringView();
}

QList<XmlNode> XmlNode::children() const {
    QList<XmlNode> result;
    // Follows the sibling chain from the first child; a null node gives an empty list.
    for (const xmlNode* child = m_node ? m_node->children : nullptr; child; child = child->next)
        result.append(XmlNode(child));
    return result;
}

QList<XmlNode> XmlNode::elementChildren() const {
    QList<XmlNode> result;
    for (const xmlNode* child = m_node ? m_node->children : nullptr; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE)
            result.append(XmlNode(child));
    }
    return result;
}

QString XmlNode::textContent() const {
    if (!m_node)
        return QString();
    // A text node's content is read in place, with nothing to free.
    if (m_node->type == XML_TEXT_NODE)
        return fromXml(m_node->content);
    const std::unique_ptr<xmlChar, FreeXmlChars> text(xmlNodeGetContent(m_node));
    return fromXml(text.get());
}

std::optional<QString> XmlNode::attribute(const char* name) const {
    if (!isElement())
        return std::nullopt;
    std::optional<QString> value;
    const auto* wanted = reinterpret_cast<const xmlChar*>(name);
    // The loop does not stop at a match, so a later attribute of the same name replaces the value
    // found earlier.
    for (const xmlAttr* property = m_node->properties; property; property = property->next) {
        if (xmlStrEqual(property->name, wanted)) {
            const std::unique_ptr<xmlChar, FreeXmlChars> text(
                xmlNodeListGetString(m_node->doc, property->children, 1));
            value = fromXml(text.get());
        }
    }
    return value;
}

} // namespace quillo
