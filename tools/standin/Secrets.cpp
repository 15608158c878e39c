/*
 * randomBytes draws each byte separately from the system generator. constantTimeEquals ORs
 * together the XOR of every byte pair, so when the lengths match the loop visits every byte
 * however early a difference appears.
 */
#include "Secrets.h"

#include <QRandomGenerator>

namespace quillo::standin {

QByteArray randomBytes(int count) {
    QByteArray bytes(count, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return bytes;
}

bool constantTimeEquals(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace quillo::standin
