/*
 * Wraps one sqlite3_stmt through its cycle: Prepare once, then for each use Reset, bind, Step,
 * read columns, Finish. Binding calls return the statement so they chain, and their result codes
 * are dropped; errors surface only from Prepare and Step. Bound values and column views are
 * borrowed, not copied.
 */
#include "platform/storage/SqliteStatement.h"

#include <sqlite3.h>

namespace rt {

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        Finalize();
        stmt_ = other.stmt_;
        other.stmt_ = nullptr;
    }
    return *this;
}

// Compiles only the first statement in `sql`. On failure SQLite leaves stmt_ null, so IsPrepared()
// is false.
int SqliteStatement::Prepare(sqlite3* db, std::string_view sql) {
    Finalize();
    return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_,
                              nullptr);
}

void SqliteStatement::Finalize() {
    if (stmt_ != nullptr) sqlite3_finalize(stmt_);
    stmt_ = nullptr;
}

SqliteStatement& SqliteStatement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_STATIC makes SQLite keep the pointer: the caller's text must live unchanged until the
    // last Step of this use.
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::BindDouble(int index, double value) {
    sqlite3_bind_double(stmt_, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int index, std::span<const uint8_t> bytes) {
    sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
    return *this;
}

int SqliteStatement::Step() {
    return sqlite3_step(stmt_);
}

// Unlike Reset, keeps the bindings, whose memory may be gone by then; call Reset and bind again
// before the next Step.
void SqliteStatement::Finish() {
    if (stmt_ != nullptr) sqlite3_reset(stmt_);
}

int SqliteStatement::ColumnCount() const {
    return sqlite3_column_count(stmt_);
}

int SqliteStatement::ColumnType(int column) const {
    return sqlite3_column_type(stmt_, column);
}

int64_t SqliteStatement::ColumnInt64(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double SqliteStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::string_view SqliteStatement::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // Asked after the text, since fetching it may convert the value and change its byte count.
    const int size = sqlite3_column_bytes(stmt_, column);
    return text == nullptr ? std::string_view() : std::string_view(text, static_cast<size_t>(size));
}

// The view lasts until the next Step, Reset or Finish. NULL and a zero-length blob both come back
// empty; ColumnType tells them apart.
std::span<const uint8_t> SqliteStatement::ColumnBlob(int column) const {
    const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    return bytes == nullptr ? std::span<const uint8_t>()
                            : std::span<const uint8_t>(bytes, static_cast<size_t>(size));
}

}  // namespace rt
