// The engine guard for SQL text from the interface: an authorizer, installed once on the
// connection and on duty only while such a text is prepared and run, that denies what the statement
// policy refuses by its words (settings, attaching files, transaction control, exporting, loading
// extensions), so a text that walks around the words is still stopped by the engine itself; and
// every change of the schema (creating, dropping or altering a table, index, trigger or view,
// main or temporary), since the books' guards are triggers the page must never take away. It
// also keeps the daily totals of the ledger in the hands of their triggers, and the record of
// applied migrations and the engine's own tables (sqlite_stat1 and the like) in the hands of
// the program: the text may read them, never write them (nor run ANALYZE).
//
// Installing or removing an authorizer expires every prepared statement of the
// connection, so it stays in place for the connection's life and a turn only switches it
// on and off: the interface's statements can then be kept prepared between calls. The
// engine asks the authorizer while it prepares a statement (again whenever it must
// prepare it anew after a schema change, which happens inside a step), so a statement
// prepared, re-prepared or stepped during a turn is judged, and the native side's own
// statements outside a turn are not.
#pragma once

struct sqlite3;

namespace zelto {

class GuardiaInterfaz {
 public:
  explicit GuardiaInterfaz(sqlite3* db);
  ~GuardiaInterfaz();
  GuardiaInterfaz(const GuardiaInterfaz&) = delete;
  GuardiaInterfaz& operator=(const GuardiaInterfaz&) = delete;

  // On duty for as long as this value lives.
  class Turno {
   public:
    explicit Turno(GuardiaInterfaz& g) : guardia_(g) { guardia_.activa_ = true; }
    ~Turno() { guardia_.activa_ = false; }
    Turno(const Turno&) = delete;
    Turno& operator=(const Turno&) = delete;

   private:
    GuardiaInterfaz& guardia_;
  };

  bool activa() const { return activa_; }
  // Installs it again after native code put an authorizer of its own on the connection.
  void reponer();

 private:
  sqlite3* db_;
  bool activa_ = false;
};

}  // namespace zelto
