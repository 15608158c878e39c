#pragma once

#include <QList>
#include <QString>
#include <QUtf8StringView>

#include <optional>

struct _xmlNode;

namespace quillo {

// A non-owning view of one node of an XmlDocument; valid while the document lives.
class XmlNode {
public:
    XmlNode() = default;
    explicit XmlNode(const _xmlNode* node) : m_node(node) {}

    bool isNull() const { return !m_node; }
    bool isElement() const;
    // An element's tag name; text nodes are named "text", comments "comment".
    QUtf8StringView name() const;
    // Every child node in order: elements, text and comments.
    QList<XmlNode> children() const;
    QList<XmlNode> elementChildren() const;
    // The concatenated text of the node and its descendants, references resolved.
    QString textContent() const;
    // The value of the attribute; when the element holds it more than once, the last counts.
    // (libxml2's HTML parser already keeps only the first of a repeated attribute.)
    std::optional<QString> attribute(const char* name) const;

private:
    friend class XmlMarkupWriter;
    const _xmlNode* m_node = nullptr;
};

} // namespace quillo
