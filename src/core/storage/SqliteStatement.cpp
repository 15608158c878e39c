/*
 * Wraps one use of a statement that SqliteDatabase keeps prepared and cached. Parameters are
 * bound, then rows are stepped and read. Every SQLite error goes through check(), which records it
 * on the owning connection and marks this use failed. The destructor returns the shared statement
 * to a clean state for the next prepare() of the same text.
 */
#include "core/storage/SqliteStatement.h"

#include "core/storage/SqliteDatabase.h"

#include <sqlite3.h>

namespace quillo {

// The moved-from object keeps its connection but loses the statement, so its destructor neither
// resets nor clears what the new owner is using.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt), m_failed(other.m_failed) {
    other.m_stmt = nullptr;
}

SqliteStatement::~SqliteStatement() {
    if (!m_stmt)
        return;
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

void SqliteStatement::check(int code) {
    if (code == SQLITE_OK)
        return;
    // The flag is never cleared, so after one failed bind every later step() answers Error without
    // running a statement that has a parameter left unset.
    m_failed = true;
    m_db->recordError(code);
}

void SqliteStatement::bind(int index, qint64 value) {
    check(sqlite3_bind_int64(m_stmt, index, value));
}

void SqliteStatement::bind(int index, std::optional<qint64> value) {
    if (value)
        bind(index, *value);
    else
        check(sqlite3_bind_null(m_stmt, index));
}

void SqliteStatement::bind(int index, const std::optional<QString>& value) {
    if (!value) {
        check(sqlite3_bind_null(m_stmt, index));
        return;
    }
    const QByteArray text = value->toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because text is freed when this method
    // returns.
    check(sqlite3_bind_text(m_stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT));
}

SqliteStatement::Step SqliteStatement::step() {
    if (m_failed)
        return Step::Error;
    const int code = sqlite3_step(m_stmt);
    if (code == SQLITE_ROW)
        return Step::Row;
    if (code == SQLITE_DONE)
        return Step::Done;
    check(code);
    return Step::Error;
}

bool SqliteStatement::run() {
    Step result = step();
    while (result == Step::Row)
        result = step();
    return result == Step::Done;
}

qint64 SqliteStatement::int64(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

std::optional<qint64> SqliteStatement::optionalInt64(int column) const {
    if (sqlite3_column_type(m_stmt, column) == SQLITE_NULL)
        return std::nullopt;
    return int64(column);
}

std::optional<QString> SqliteStatement::optionalText(int column) const {
    if (sqlite3_column_type(m_stmt, column) == SQLITE_NULL)
        return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // sqlite3_column_bytes is read after sqlite3_column_text so that it counts the UTF-8 form, and
    // passing the length keeps any embedded NUL.
    return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column));
}

} // namespace quillo
