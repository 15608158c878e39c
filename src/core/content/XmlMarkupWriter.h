#pragma once

#include "core/content/XmlNode.h"

#include <QString>

#include <memory>

struct _xmlBuffer;
struct _xmlSaveCtxt;

namespace quillo {

// Writes nodes as xmlNodeDump does (their XML form, unformatted, in UTF-8) through one save
// context kept for many nodes, which costs far less than a fresh dump per node.
class XmlMarkupWriter {
public:
    XmlMarkupWriter();
    ~XmlMarkupWriter();
    XmlMarkupWriter(const XmlMarkupWriter&) = delete;
    XmlMarkupWriter& operator=(const XmlMarkupWriter&) = delete;

    // The node's markup (empty elements as "<br/>", "<", ">" and "&" in text escaped), trimmed
    // of whitespace at both ends; empty when it cannot be written.
    QString markup(const XmlNode& node);

private:
    struct FreeBuffer {
        void operator()(_xmlBuffer* buffer) const;
    };
    struct CloseContext {
        void operator()(_xmlSaveCtxt* context) const;
    };
    // The context writes into the buffer, so it goes first.
    std::unique_ptr<_xmlBuffer, FreeBuffer> m_buffer;
    std::unique_ptr<_xmlSaveCtxt, CloseContext> m_context;
};

} // namespace quillo
