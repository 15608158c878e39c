#pragma once

#include "core/storage/SqliteStatement.h"

#include <QString>

#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace quillo {

// One SQLite connection: WAL journal, synchronous=NORMAL (a crash of the application loses no
// committed transaction; a power cut may lose the last ones but never corrupts the file), and
// prepared statements kept for the life of the connection. For one thread only. The journal
// file stays beside the database after closing.
class SqliteDatabase {
public:
    // Opens the file, creating it when missing. Check isOpen(); lastError() says why not.
    explicit SqliteDatabase(const QString& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    bool isOpen() const { return m_db != nullptr; }
    // The last failure as SQLite described it.
    const QString& lastError() const { return m_lastError; }
    // The last failure says the file is not a database or is damaged.
    bool lastErrorIsUnreadableFile() const;

    // Runs statements without parameters or rows (schema and pragmas).
    bool execute(const char* sql);
    // The connection's statement for this text, ready for one use; invalid when it does not
    // prepare. One use of a given text at a time.
    SqliteStatement prepare(const std::string& sql);

    // The schema version kept in the file header (PRAGMA user_version); -1 when unreadable.
    int userVersion();
    bool setUserVersion(int version);
    // The most parameters one statement may bind.
    int parameterLimit() const;

    // An immediate write transaction: it rolls back unless committed.
    class Transaction {
    public:
        // An inactive transaction: committing it fails.
        Transaction() = default;
        Transaction(Transaction&& other) noexcept;
        Transaction& operator=(Transaction&&) = delete;
        ~Transaction();

        bool isActive() const { return m_db != nullptr; }
        // False when the transaction was not active or the commit failed; the changes are then
        // rolled back.
        bool commit();
        void rollback();

    private:
        friend class SqliteDatabase;
        explicit Transaction(SqliteDatabase* db) : m_db(db) {}
        SqliteDatabase* m_db = nullptr;
    };
    // Inactive when the database is closed or the transaction cannot begin.
    Transaction beginTransaction();

private:
    friend class SqliteStatement;
    void recordError(int code);
    void close();
    bool runCached(const std::string& sql);

    sqlite3* m_db = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> m_statements;
    QString m_lastError;
    int m_lastErrorCode = 0;
};

} // namespace quillo
