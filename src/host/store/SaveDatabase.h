#pragma once
// The SQLite file behind preferences and level progress. Opening recovers from a file that cannot
// be read (moved aside, never deleted) and falls back to a database in memory when the data folder
// cannot be used. Every write runs in one transaction, so a crash never leaves half a save.
//
// Several games may open one data folder at once. Openers take turns deciding (a lock on the
// file), a new file's tables are made in one transaction the others wait for, and a damaged file
// is moved aside only by a game that finds no other game holding it open.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace ly {

class StoreError : public std::runtime_error {
 public:
  StoreError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

class SaveDatabase;

// One prepared statement; values are always bound, never spliced into the SQL text.
class SaveStatement {
 public:
  SaveStatement(SaveDatabase& db, const char* sql);
  ~SaveStatement();
  SaveStatement(const SaveStatement&) = delete;
  SaveStatement& operator=(const SaveStatement&) = delete;

  SaveStatement& bind(int index, std::string_view text);
  SaveStatement& bind(int index, int64_t value);
  // Advances to the next row; false when there is none. Throws StoreError on failure.
  bool step();
  // Runs a statement that returns no rows, then makes it ready to run again.
  void run();
  void reset();

  // Column values of the current row.
  std::string text(int column) const;
  int64_t integer(int column) const;
  // The column's value when it holds a whole number or text; nullopt for anything else.
  std::optional<std::variant<int64_t, std::string>> value(int column) const;

 private:
  SaveDatabase& db_;
  sqlite3_stmt* statement_ = nullptr;
};

class SaveDatabase {
 public:
  static constexpr const char* kFileName = "liftyard.db";

  SaveDatabase();  // in memory
  ~SaveDatabase();
  SaveDatabase(const SaveDatabase&) = delete;
  SaveDatabase& operator=(const SaveDatabase&) = delete;

  // Opens (creating when new) the save file in `folder`. A damaged file is moved aside and a fresh
  // one started; a folder that cannot be used leaves the database in memory. Either way one log
  // line says what happened.
  void openFolder(const std::filesystem::path& folder);
  void openInMemory();

  bool onDisk() const { return !file_.empty(); }
  // The save file; empty while in memory.
  const std::filesystem::path& file() const { return file_; }

  // Runs `body` inside one transaction. On failure everything it wrote is rolled back, the error
  // is logged naming `what` and the file, and false is returned.
  bool write(std::string_view what, const std::function<void()>& body);

  sqlite3* handle() const { return db_; }
  [[noreturn]] void fail(int code) const;

 private:
  enum class OpenResult { Ready, Damaged, Unusable, Replaced };
  OpenResult tryOpen(const std::filesystem::path& file, std::string& problem);
  // Called with the file found damaged and the openers' turn held: renames it aside when no
  // other game holds it open. Returns the new name, or empty with `problem` saying why not.
  std::filesystem::path moveAside(const std::filesystem::path& file, std::string& problem);
  bool stillNamesOpenFile(const std::filesystem::path& file) const;
  // What makes the file unusable as a save ("" when nothing), making the tables of a new one.
  std::string inspect();
  void createSchema();
  void checkSchema();
  void exec(const char* sql);
  // Runs body in one transaction, rolled back when it throws.
  void transaction(const std::function<void()>& body);
  void close();

  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  // Our own descriptor of the save file, holding the openers' and holders' locks on it.
  int lockFd_ = -1;
};

}  // namespace ly
