// The engine guard for SQL text from the interface: an authorizer, installed while such a
// text is prepared and run, that denies what the statement policy refuses by its words
// (settings, attaching files, transaction control, exporting, loading extensions), so a
// text that walks around the words is still stopped by the engine itself; and temporary
// tables, views, indexes and triggers, which would outlive the statement. It also keeps
// the daily totals of the ledger in the hands of their triggers: the text may read them,
// never write, shadow or unhook them.
#pragma once

struct sqlite3;

namespace zelto {

class GuardiaInterfaz {
 public:
  explicit GuardiaInterfaz(sqlite3* db);
  ~GuardiaInterfaz();
  GuardiaInterfaz(const GuardiaInterfaz&) = delete;
  GuardiaInterfaz& operator=(const GuardiaInterfaz&) = delete;

 private:
  sqlite3* db_;
};

}  // namespace zelto
