#pragma once

#include <QString>
#include <QStringView>

#include <initializer_list>
#include <variant>

namespace quillo {

// One argument of a printf-style format: a text, a whole number or a floating-point number.
class FormatArg {
public:
    FormatArg(const QString& text) : m_value(text) {}
    FormatArg(const char* text) : m_value(QString::fromUtf8(text)) {}
    FormatArg(int number) : m_value(qint64(number)) {}
    FormatArg(long number) : m_value(qint64(number)) {}
    FormatArg(long long number) : m_value(qint64(number)) {}
    FormatArg(unsigned number) : m_value(quint64(number)) {}
    FormatArg(unsigned long number) : m_value(quint64(number)) {}
    FormatArg(unsigned long long number) : m_value(quint64(number)) {}
    FormatArg(double number) : m_value(number) {}

    QString toText() const;
    qint64 toInteger() const;
    quint64 toUnsigned() const;
    double toDouble() const;

private:
    std::variant<QString, qint64, quint64, double> m_value;
};

// Fills the placeholders of the system's texts: %@ (text form of any argument), %d %i %ld %li
// %lld %zd (signed), %u %lu %zu %llu (unsigned), %s, %f and %.Nf, %02X-style hex and %%.
// Placeholders without a matching argument are left out; extra arguments are ignored.
QString format(QStringView pattern, std::initializer_list<FormatArg> args);

} // namespace quillo
