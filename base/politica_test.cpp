// The statement policy: which texts pass and the exact refusal of those that do not.
#include "base/politica.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelto {
namespace {

// One row of the table: a text and the exact refusal that revisar_sentencia must answer for it,
// compared as a whole string.
struct Caso {
  std::string sql;
  std::string refusal;  // "" when accepted
};

// Texts that are blank, only comments, or an unclosed comment all get "sentencia vacía", so the
// policy judges the normalized copy. The last empty row and the two ATTACH rows show that
// no-break, ideographic and line-separator spaces count as blanks too.
const std::vector<Caso> kCasos = {
    // Nothing to run.
    {"", "sentencia vacía"},
    {"   \t\n ", "sentencia vacía"},
    {"-- sólo un comentario", "sentencia vacía"},
    {"/* sólo un comentario */", "sentencia vacía"},
    {"/* abierto y sin cerrar", "sentencia vacía"},
    {"\u00a0\u3000\u2028", "sentencia vacía"},
    // Refused first words, in any case and after comments.
    {"pragma foreign_keys = OFF", "esa sentencia no se acepta: PRAGMA"},
    {"/* x */Pragma foreign_keys = OFF", "esa sentencia no se acepta: PRAGMA"},
    {"-- x\nPRAGMA key = 'y'", "esa sentencia no se acepta: PRAGMA"},
    {"end", "esa sentencia no se acepta: END"},
    {"  begin immediate", "esa sentencia no se acepta: BEGIN"},
    {"COMMIT", "esa sentencia no se acepta: COMMIT"},
    {"rollback to x", "esa sentencia no se acepta: ROLLBACK"},
    {"SAVEPOINT a", "esa sentencia no se acepta: SAVEPOINT"},
    {"release a", "esa sentencia no se acepta: RELEASE"},
    {"vacuum", "esa sentencia no se acepta: VACUUM"},
    {"DETACH copia", "esa sentencia no se acepta: DETACH"},
    {"ATTACH\u00a0'x.db' AS x", "esa sentencia no se acepta: ATTACH"},
    {"ATTACH\u3000'x.db' AS x", "esa sentencia no se acepta: ATTACH"},
    // Forbidden anywhere, string literals included.
    {"SELECT * FROM t WHERE nota = 'attach it'", "esa sentencia no se acepta"},
    {"SELECT load_extension('x')", "esa sentencia no se acepta"},
    {"select sqlcipher_export('y')", "esa sentencia no se acepta"},
    {"SELECT 'x -- attach y'", "esa sentencia no se acepta"},
    {"SELECT 'it''s -- attach y'", "esa sentencia no se acepta"},
    {"INSERT INTO t VALUES (1); ATTACH 'x' AS y", "esa sentencia no se acepta"},
    // Accepted: the word glued to something, or hidden in a comment.
    {"BEGIN;", ""},
    {"COMMIT;", ""},
    {"SELECT 'attach'", ""},
    {"SELECT attached, attach_id FROM t", ""},
    {"SELECT 1 -- ATTACH x\n", ""},
    {"SELECT 1 /*/ ATTACH x", ""},
    {"SELECT 1 /**/", ""},
    {"SELECT \"a--\" FROM t", ""},
    {"SELECT 1 - -1", ""},
    {"SELECT 4 / 2", ""},
    {"SELECT * FROM zelto_asientos WHERE id = ?1", ""},
    {"INSERT INTO zelto_ajustes (clave, valor) VALUES (?1, ?2)", ""},
};

TEST(Politica, TablaDeTextos) {
  for (const auto& caso : kCasos) {
    auto r = revisar_sentencia(caso.sql);
    if (caso.refusal.empty()) {
      // error() is read only when r failed, because the message is built for every row, including
      // those that pass.
      EXPECT_TRUE(r.ok()) << caso.sql << " -> " << (r ? "" : r.error());
    } else {
      // ASSERT ends the whole test at the first wrongly accepted text, so the rows after it go
      // unchecked. EXPECT_EQ below keeps going after a wrong message.
      ASSERT_FALSE(r.ok()) << caso.sql;
      EXPECT_EQ(r.error(), caso.refusal) << caso.sql;
    }
  }
}

TEST(Politica, NormalizarQuitaComentariosFueraDeLosLiterales) {
  const std::vector<std::pair<std::string, std::string>> casos = {
      {"a -- b\nc", "a  c"}, {"a /* b */ c", "a   c"},   {"a /*/ b", "a  "},
      {"a /**/b", "a  b"},   {"'--' -- x", "'--'  "},    {"'it''s' /* x */", "'it''s'  "},
      {"\"--\" x", "\" "},   {"a - b / c", "a - b / c"}, {"a --", "a  "},
  };
  for (const auto& [entrada, salida] : casos) {
    EXPECT_EQ(normalizar_sentencia(entrada), salida) << entrada;
  }
}

}  // namespace
}  // namespace zelto
