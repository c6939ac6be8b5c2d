#include "host/store/SaveDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "host/core/Log.h"
#include "host/store/DataFolder.h"

namespace ly {

namespace fs = std::filesystem;

namespace {
// Marks the file as ours ("LYFD") and names the layout of its tables.
constexpr int64_t kApplicationId = 0x4C594644;
constexpr int64_t kFormatVersion = 1;
constexpr const char* kSchema =
    "CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE level_progress(level TEXT PRIMARY KEY NOT NULL, completed INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE level_flags(level TEXT NOT NULL, flag TEXT NOT NULL, value INTEGER NOT NULL,"
    " PRIMARY KEY(level, flag)) WITHOUT ROWID;"
    "PRAGMA application_id = 1280919108;"
    "PRAGMA user_version = 1;";
static_assert(kApplicationId == 1280919108 && kFormatVersion == 1, "keep kSchema's pragmas in step");
// How long a statement waits for another game's transaction before giving up.
constexpr int kBusyTimeoutMs = 10000;
// A game that finds the file being replaced by another game looks again this many times.
constexpr int kOpenAttempts = 4;

// Locks on our own descriptor of the save file, on single bytes far past anything SQLite locks
// (its locks start at 1 GiB): the openers' turn, held exclusively while one game inspects the
// file, and the holders' byte, held shared by every game that has the file open.
constexpr off_t kTurnByte = off_t(1) << 40;
constexpr off_t kHolderByte = kTurnByte + 1;

// Open-file-description locks belong to one descriptor, never to the process, so they leave
// SQLite's own locks alone. The browser's file system has none (its headers name them, its calls
// refuse them), and there each page keeps its own copy of the data folder anyway.
bool lockByte(int fd, off_t byte, short type, bool wait) {
#if defined(F_OFD_SETLK) && !defined(__EMSCRIPTEN__)
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = byte;
  lock.l_len = 1;
  while (fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) != 0)
    if (errno != EINTR) return false;
#else
  (void)fd, (void)byte, (void)type, (void)wait;
#endif
  return true;
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

fs::path asideName(const fs::path& file) {
  std::string stem = file.string() + ".damaged-" + timestamp();
  fs::path aside = stem;
  for (int n = 2; fs::exists(aside); ++n) aside = stem + "-" + std::to_string(n);
  return aside;
}

bool isDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR || primary == SQLITE_FORMAT;
}

const std::string kMemoryOnly = "settings and progress are kept only until the game quits";
}  // namespace

SaveStatement::SaveStatement(SaveDatabase& db, const char* sql) : db_(db) {
  int rc = sqlite3_prepare_v2(db.handle(), sql, -1, &statement_, nullptr);
  if (rc != SQLITE_OK) db.fail(rc);
}

SaveStatement::~SaveStatement() { sqlite3_finalize(statement_); }

SaveStatement& SaveStatement::bind(int index, std::string_view text) {
  int rc = sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  if (rc != SQLITE_OK) db_.fail(rc);
  return *this;
}

SaveStatement& SaveStatement::bind(int index, int64_t value) {
  int rc = sqlite3_bind_int64(statement_, index, value);
  if (rc != SQLITE_OK) db_.fail(rc);
  return *this;
}

bool SaveStatement::step() {
  int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  db_.fail(rc);
}

void SaveStatement::run() {
  while (step()) {
  }
  reset();
}

void SaveStatement::reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

std::string SaveStatement::text(int column) const {
  const unsigned char* t = sqlite3_column_text(statement_, column);
  return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
           : std::string();
}

int64_t SaveStatement::integer(int column) const { return sqlite3_column_int64(statement_, column); }

std::optional<std::variant<int64_t, std::string>> SaveStatement::value(int column) const {
  switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER: return integer(column);
    case SQLITE_TEXT: return text(column);
    default: return std::nullopt;
  }
}

SaveDatabase::SaveDatabase() { openInMemory(); }

SaveDatabase::~SaveDatabase() { close(); }

void SaveDatabase::close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  file_.clear();
  // After SQLite's own descriptor: closing ours drops the process's locks on the file.
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
}

void SaveDatabase::fail(int code) const {
  throw StoreError(code, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
}

void SaveDatabase::exec(const char* sql) {
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) fail(rc);
}

void SaveDatabase::transaction(const std::function<void()>& body) {
  exec("BEGIN IMMEDIATE");
  try {
    body();
    exec("COMMIT");
    persistDataFolder();
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

bool SaveDatabase::write(std::string_view what, const std::function<void()>& body) {
  try {
    transaction(body);
    return true;
  } catch (const StoreError& e) {
    std::string where = onDisk() ? file_.string() : std::string("the in-memory store");
    Log::error("store", "could not save " + std::string(what) + " to " + where + ": " + e.what());
    return false;
  }
}

void SaveDatabase::createSchema() {
  transaction([&] { exec(kSchema); });
}

// Preparing a statement naming every table and column fails when any of them is missing.
void SaveDatabase::checkSchema() {
  SaveStatement(*this, "SELECT key, value FROM preferences");
  SaveStatement(*this, "SELECT level, completed FROM level_progress");
  SaveStatement(*this, "SELECT level, flag, value FROM level_flags");
}

void SaveDatabase::openInMemory() {
  close();
  if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
    try {
      createSchema();
    } catch (const StoreError& e) {
      Log::error("store", std::string("cannot set up the in-memory store: ") + e.what());
    }
  }
}

// One snapshot of the file's mark and tables under the write lock, so a second game that found
// the file empty waits for the first one's tables and then takes them as they are.
std::string SaveDatabase::inspect() {
  std::string problem;
  transaction([&] {
    auto scalar = [&](const char* sql) {
      SaveStatement s(*this, sql);
      return s.step() ? s.integer(0) : 0;
    };
    int64_t applicationId = scalar("PRAGMA application_id");
    int64_t version = scalar("PRAGMA user_version");
    int64_t tables = scalar("SELECT count(*) FROM sqlite_schema");
    if (applicationId == 0 && tables == 0)
      exec(kSchema);
    else if (applicationId != kApplicationId)
      problem = "it is not a Liftyard save file";
    else if (version != kFormatVersion)
      problem = "it has save format " + std::to_string(version) + ", this game reads format " + std::to_string(kFormatVersion);
    else
      checkSchema();
  });
  return problem;
}

bool SaveDatabase::stillNamesOpenFile(const fs::path& file) const {
  struct stat named {}, held {};
  return ::stat(file.c_str(), &named) == 0 && fstat(lockFd_, &held) == 0 && named.st_dev == held.st_dev &&
         named.st_ino == held.st_ino;
}

SaveDatabase::OpenResult SaveDatabase::tryOpen(const fs::path& file, std::string& problem) {
  close();
  lockFd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd_ < 0) {
    problem = errno == EACCES || errno == EROFS ? "the file or its folder is read-only" : std::strerror(errno);
    return OpenResult::Unusable;
  }
  if (!lockByte(lockFd_, kTurnByte, F_WRLCK, true)) {
    problem = std::string("cannot lock it: ") + std::strerror(errno);
    return OpenResult::Unusable;
  }
  // While this game waited for its turn, another may have moved the file aside.
  if (!stillNamesOpenFile(file)) return OpenResult::Replaced;
  int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) {
    problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return OpenResult::Unusable;
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  try {
    {
      SaveStatement check(*this, "PRAGMA quick_check");
      if (check.step() && check.text(0) != "ok") {
        problem = "damaged: " + check.text(0);
        return OpenResult::Damaged;
      }
    }
    problem = inspect();
    if (!problem.empty()) return OpenResult::Damaged;
  } catch (const StoreError& e) {
    problem = e.what();
    return isDamage(e.code()) ? OpenResult::Damaged : OpenResult::Unusable;
  }
  // A folder we may not write would fail at the first save instead (SQLite writes a journal there).
  if (sqlite3_db_readonly(db_, "main") == 1 || access(file.parent_path().c_str(), W_OK) != 0) {
    problem = "the file or its folder is read-only";
    return OpenResult::Unusable;
  }
  // Shared holders never wait long: the exclusive holder's byte is only ever tried, never waited for.
  lockByte(lockFd_, kHolderByte, F_RDLCK, true);
  lockByte(lockFd_, kTurnByte, F_UNLCK, false);
  file_ = file;
  return OpenResult::Ready;
}

fs::path SaveDatabase::moveAside(const fs::path& file, std::string& problem) {
  if (!lockByte(lockFd_, kHolderByte, F_WRLCK, false)) {
    problem += "; another game has it open";
    return {};
  }
  fs::path aside = asideName(file);
  std::error_code error;
  fs::rename(file, aside, error);
  if (error) {
    problem += "; " + error.message();
    return {};
  }
  return aside;
}

void SaveDatabase::openFolder(const fs::path& folder) {
  if (folder.empty()) {
    Log::error("store", "no data folder could be worked out (HOME is not set): " + kMemoryOnly);
    openInMemory();
    return;
  }
  std::error_code error;
  fs::create_directories(folder, error);
  if (error || !fs::is_directory(folder)) {
    std::string reason = error ? error.message() : "it is not a folder";
    Log::error("store", "cannot create the data folder " + folder.string() + " (" + reason + "): " + kMemoryOnly);
    openInMemory();
    return;
  }
  fs::path file = folder / kFileName;
  std::string problem;
  auto openFile = [&] {
    OpenResult result = OpenResult::Replaced;
    for (int attempt = 0; attempt < kOpenAttempts && result == OpenResult::Replaced; ++attempt) result = tryOpen(file, problem);
    if (result == OpenResult::Replaced) problem = "other games kept replacing it";
    return result;
  };
  OpenResult result = openFile();
  if (result == OpenResult::Damaged) {
    fs::path aside = moveAside(file, problem);
    close();
    if (aside.empty()) {
      Log::error("store", file.string() + " cannot be read nor moved aside (" + problem + "): " + kMemoryOnly);
      openInMemory();
      return;
    }
    Log::warning("store", file.string() + " cannot be read (" + problem + "); moved it to " + aside.filename().string() +
                              " and starting with default settings and progress");
    result = openFile();
  }
  if (result != OpenResult::Ready) {
    Log::error("store", "cannot write the save file " + file.string() + " (" + problem + "): " + kMemoryOnly);
    openInMemory();
  }
}

}  // namespace ly
