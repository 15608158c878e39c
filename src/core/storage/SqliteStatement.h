#pragma once

#include <QString>

#include <optional>

struct sqlite3_stmt;

namespace quillo {

class SqliteDatabase;

// One use of a statement that the connection keeps prepared: bind the parameters, step through
// the rows. Going out of scope resets the statement and clears its bindings, so no read stays
// open and the next use starts clean.
class SqliteStatement {
public:
    enum class Step { Row, Done, Error };

    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    ~SqliteStatement();

    bool isValid() const { return m_stmt != nullptr; }

    // Parameters count from 1. A failed bind makes the next step fail.
    void bind(int index, qint64 value);
    // None binds NULL.
    void bind(int index, std::optional<qint64> value);
    // As UTF-8 text; none binds NULL.
    void bind(int index, const std::optional<QString>& value);

    Step step();
    // Steps to the end; true when the statement completed.
    bool run();

    // Columns count from 0.
    qint64 int64(int column) const;
    std::optional<qint64> optionalInt64(int column) const;
    std::optional<QString> optionalText(int column) const;

private:
    friend class SqliteDatabase;
    SqliteStatement(SqliteDatabase* db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt) {}
    void check(int code);

    SqliteDatabase* m_db;
    sqlite3_stmt* m_stmt;
    bool m_failed = false;
};

} // namespace quillo
