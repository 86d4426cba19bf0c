#pragma once
// One prepared SQLite statement, kept for the life of its store so that a read or a write does
// not compile SQL again. Values are always bound, never pasted into the SQL text.
#include <cstdint>
#include <span>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace rt {

class SqliteStatement {
public:
    SqliteStatement() = default;
    ~SqliteStatement() { Finalize(); }
    SqliteStatement(SqliteStatement&& other) noexcept : stmt_(other.stmt_) { other.stmt_ = nullptr; }
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Returns the SQLite result code (SQLITE_OK on success).
    int Prepare(sqlite3* db, std::string_view sql);
    void Finalize();
    bool IsPrepared() const { return stmt_ != nullptr; }

    // Starts a fresh use: resets the statement and clears its bindings. Parameters count from 1.
    SqliteStatement& Reset();
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, int64_t value);
    SqliteStatement& BindDouble(int index, double value);
    SqliteStatement& BindBlob(int index, std::span<const uint8_t> bytes);

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    // Ends the current use. A query left standing on a row keeps its read open, and an open
    // read holds back every checkpoint of the file.
    void Finish();

    // Finishes the statement when the scope ends, whichever way it ends.
    class Scope {
    public:
        explicit Scope(SqliteStatement& statement) : statement_(statement) {}
        ~Scope() { statement_.Finish(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        SqliteStatement& statement_;
    };

    // Column access for the current row.
    int ColumnCount() const;
    int ColumnType(int column) const;  // SQLITE_INTEGER, SQLITE_TEXT, ...
    int64_t ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    std::string_view ColumnText(int column) const;
    std::span<const uint8_t> ColumnBlob(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace rt
