/*
 * Serialises libxml2 nodes through one buffer and save context made in the constructor; each
 * markup call empties the buffer, writes and flushes the node, then reads the UTF-8 back as
 * trimmed text.
 */
#include "core/content/XmlMarkupWriter.h"

#include <libxml/xmlsave.h>

namespace quillo {

void XmlMarkupWriter::FreeBuffer::operator()(_xmlBuffer* buffer) const {
    xmlBufferFree(buffer);
}

void XmlMarkupWriter::CloseContext::operator()(_xmlSaveCtxt* context) const {
    xmlSaveClose(context);
}

XmlMarkupWriter::XmlMarkupWriter() : m_buffer(xmlBufferCreate()) {
    // Without a buffer no context is made, and markup then always returns empty text.
    if (m_buffer)
        m_context.reset(xmlSaveToBuffer(m_buffer.get(), "UTF-8", XML_SAVE_AS_XML));
}

XmlMarkupWriter::~XmlMarkupWriter() = default;

QString XmlMarkupWriter::markup(const XmlNode& node) {
    if (!m_context || node.isNull())
        return QString();
    // Clears the previous node's output, so each call returns only its own node.
    xmlBufferEmpty(m_buffer.get());
    // libxml2 reads the node through a non-const pointer without changing it.
    auto* writable = const_cast<xmlNode*>(node.m_node);
    // The flush moves the context's pending output into the buffer before it is read.
    if (xmlSaveTree(m_context.get(), writable) < 0 || xmlSaveFlush(m_context.get()) < 0)
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(m_buffer.get())),
                             xmlBufferLength(m_buffer.get()))
        .trimmed();
}

} // namespace quillo
