#include "core/storage/SqliteDatabase.h"

#include <sqlite3.h>

namespace quillo {

SqliteDatabase::SqliteDatabase(const QString& path) {
    const int code =
        sqlite3_open_v2(path.toUtf8().constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        recordError(code);
        close();
        return;
    }
    sqlite3_busy_timeout(m_db, 5000);
    // Closing never checkpoints: a file found unreadable must stay as it was, its journal
    // neither replayed into it nor deleted. The journal is still checkpointed as it grows.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // The pragma answers the mode in force; a file that is not a database fails here already.
    bool wal = false;
    {
        SqliteStatement mode = prepare("PRAGMA journal_mode = WAL");
        if (mode.isValid() && mode.step() == SqliteStatement::Step::Row) {
            const auto* text = sqlite3_column_text(mode.m_stmt, 0);
            wal = text && sqlite3_stricmp(reinterpret_cast<const char*>(text), "wal") == 0;
            if (!wal) {
                m_lastError = QStringLiteral("the WAL journal is not available");
                m_lastErrorCode = SQLITE_CANTOPEN;
            }
        }
    }
    if (!wal || !execute("PRAGMA synchronous = NORMAL"))
        close();
}

SqliteDatabase::~SqliteDatabase() {
    close();
}

void SqliteDatabase::close() {
    for (auto& [sql, stmt] : m_statements)
        sqlite3_finalize(stmt);
    m_statements.clear();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void SqliteDatabase::recordError(int code) {
    m_lastErrorCode = code & 0xff;
    const char* message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(code);
    m_lastError = QStringLiteral("%1 (code %2)").arg(QString::fromUtf8(message)).arg(code);
}

bool SqliteDatabase::lastErrorIsUnreadableFile() const {
    return m_lastErrorCode == SQLITE_NOTADB || m_lastErrorCode == SQLITE_CORRUPT;
}

bool SqliteDatabase::execute(const char* sql) {
    if (!m_db) {
        recordError(SQLITE_MISUSE);
        return false;
    }
    const int code = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        recordError(code);
    return code == SQLITE_OK;
}

SqliteStatement SqliteDatabase::prepare(const std::string& sql) {
    if (!m_db) {
        recordError(SQLITE_MISUSE);
        return SqliteStatement(this, nullptr);
    }
    if (const auto it = m_statements.find(sql); it != m_statements.end())
        return SqliteStatement(this, it->second);
    sqlite3_stmt* stmt = nullptr;
    const int code = sqlite3_prepare_v3(m_db, sql.c_str(), int(sql.size()),
                                        SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (code != SQLITE_OK) {
        recordError(code);
        sqlite3_finalize(stmt);
        return SqliteStatement(this, nullptr);
    }
    m_statements.emplace(sql, stmt);
    return SqliteStatement(this, stmt);
}

bool SqliteDatabase::runCached(const std::string& sql) {
    SqliteStatement statement = prepare(sql);
    return statement.isValid() && statement.run();
}

int SqliteDatabase::userVersion() {
    SqliteStatement statement = prepare("PRAGMA user_version");
    if (!statement.isValid() || statement.step() != SqliteStatement::Step::Row)
        return -1;
    return int(statement.int64(0));
}

bool SqliteDatabase::setUserVersion(int version) {
    // A pragma takes no parameters; the text is made from an integer only.
    return execute(("PRAGMA user_version = " + std::to_string(version)).c_str());
}

int SqliteDatabase::parameterLimit() const {
    return m_db ? sqlite3_limit(m_db, SQLITE_LIMIT_VARIABLE_NUMBER, -1) : 0;
}

SqliteDatabase::Transaction SqliteDatabase::beginTransaction() {
    return Transaction(isOpen() && runCached("BEGIN IMMEDIATE") ? this : nullptr);
}

SqliteDatabase::Transaction::Transaction(Transaction&& other) noexcept : m_db(other.m_db) {
    other.m_db = nullptr;
}

SqliteDatabase::Transaction::~Transaction() {
    rollback();
}

bool SqliteDatabase::Transaction::commit() {
    if (!m_db)
        return false;
    const bool committed = m_db->runCached("COMMIT");
    if (!committed)
        rollback();
    m_db = nullptr;
    return committed;
}

void SqliteDatabase::Transaction::rollback() {
    if (!m_db)
        return;
    // A failed statement may already have ended the transaction; the first error is the one
    // worth keeping, so the rollback's own outcome is not recorded.
    if (!sqlite3_get_autocommit(m_db->m_db))
        sqlite3_exec(m_db->m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_db = nullptr;
}

} // namespace quillo
