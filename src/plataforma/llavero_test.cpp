// The Secret Service keyring against a real gnome-keyring in a private session: round
// trip, absent entries, deletion, and a keyring that cannot answer is an error, never
// "absent".
#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include <cstdlib>

#include "src/plataforma/escritorio.h"

namespace zelto::plataforma {
namespace {

const std::string kServicio = "com.trelix.velmarZelto";

// A finished operation, or the keyring's reason in the failure message.
::testing::AssertionResult bien(const Hecho& h) {
  if (h.ok()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << h.error();
}

TEST(Llavero, GuardaLeeReemplazaYBorra) {
  LlaveroSecretService llavero;
  const std::string usuario = "clave-base-v1";
  const std::string clave(64, 'a');
  ASSERT_TRUE(bien(llavero.borrar(kServicio, usuario)));

  auto ausente = llavero.leer(kServicio, usuario);
  ASSERT_TRUE(ausente.ok()) << ausente.error();
  EXPECT_EQ(*ausente, std::nullopt);

  ASSERT_TRUE(bien(llavero.escribir(kServicio, usuario, clave)));
  auto leida = llavero.leer(kServicio, usuario);
  ASSERT_TRUE(leida.ok()) << leida.error();
  EXPECT_EQ(*leida, clave);

  // Writing again replaces the one entry.
  ASSERT_TRUE(bien(llavero.escribir(kServicio, usuario, "contraseña ñ 😀")));
  EXPECT_EQ(*llavero.leer(kServicio, usuario), "contraseña ñ 😀");

  ASSERT_TRUE(bien(llavero.borrar(kServicio, usuario)));
  EXPECT_EQ(*llavero.leer(kServicio, usuario), std::nullopt);
  // Deleting what is not there is no failure.
  EXPECT_TRUE(bien(llavero.borrar(kServicio, usuario)));
}

TEST(Llavero, CadaServicioYUsuarioTieneSuEntradaYSuEtiqueta) {
  LlaveroSecretService llavero;
  ASSERT_TRUE(bien(llavero.escribir(kServicio, "uno", "1")));
  ASSERT_TRUE(bien(llavero.escribir(kServicio, "dos", "2")));
  ASSERT_TRUE(bien(llavero.escribir("otro.servicio", "uno", "3")));
  EXPECT_EQ(*llavero.leer(kServicio, "uno"), "1");
  EXPECT_EQ(*llavero.leer(kServicio, "dos"), "2");
  EXPECT_EQ(*llavero.leer("otro.servicio", "uno"), "3");
  EXPECT_EQ(*llavero.leer(kServicio, "tres"), std::nullopt);
  ASSERT_TRUE(bien(llavero.borrar(kServicio, "uno")));
  EXPECT_EQ(*llavero.leer(kServicio, "dos"), "2");
  EXPECT_EQ(*llavero.leer("otro.servicio", "uno"), "3");

  // What other keyring tools show: the label and the two attributes, the secret as text.
  GError* error = nullptr;
  GHashTable* atributos = g_hash_table_new(g_str_hash, g_str_equal);
  g_hash_table_insert(atributos, const_cast<char*>("service"),
                      const_cast<char*>(kServicio.c_str()));
  g_hash_table_insert(atributos, const_cast<char*>("user"), const_cast<char*>("dos"));
  GList* items = secret_service_search_sync(
      nullptr, nullptr, atributos,
      static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_LOAD_SECRETS), nullptr,
      &error);
  g_hash_table_unref(atributos);
  ASSERT_EQ(error, nullptr);
  ASSERT_EQ(g_list_length(items), 1u);
  auto* item = SECRET_ITEM(items->data);
  gchar* etiqueta = secret_item_get_label(item);
  EXPECT_STREQ(etiqueta, "Velmar Zelto");
  g_free(etiqueta);
  SecretValue* valor = secret_item_get_secret(item);
  ASSERT_NE(valor, nullptr);
  EXPECT_STREQ(secret_value_get_content_type(valor), "text/plain");
  secret_value_unref(valor);
  g_list_free_full(items, g_object_unref);
  EXPECT_TRUE(bien(llavero.borrar(kServicio, "dos")));
  EXPECT_TRUE(bien(llavero.borrar("otro.servicio", "uno")));
}

TEST(Llavero, SinServicioDeSecretosEsUnErrorNoUnaEntradaAusente) {
  // A fresh process: a forked one would inherit this one's bus connection.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        // A session bus that is not there: nothing can answer.
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zelto-bus", 1);
        LlaveroSecretService llavero;
        auto leida = llavero.leer(kServicio, "clave-base-v1");
        const bool escribe = llavero.escribir(kServicio, "clave-base-v1", "x").ok();
        std::exit(!leida.ok() && !leida.error().empty() && !escribe ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Last: without a person to type the password, the keyring stays locked afterwards.
TEST(Llavero, UnLlaveroBloqueadoEsUnErrorNoUnaEntradaAusente) {
  LlaveroSecretService llavero;
  ASSERT_TRUE(bien(llavero.escribir(kServicio, "bloqueada", "secreto")));

  GError* error = nullptr;
  SecretService* conexion =
      secret_service_get_sync(SECRET_SERVICE_LOAD_COLLECTIONS, nullptr, &error);
  ASSERT_NE(conexion, nullptr);
  SecretCollection* coleccion = secret_collection_for_alias_sync(
      conexion, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
  ASSERT_NE(coleccion, nullptr);
  GList* lista = g_list_append(nullptr, coleccion);
  ASSERT_GE(secret_service_lock_sync(conexion, lista, nullptr, nullptr, &error), 1);
  g_list_free(lista);

  // The keyring asks for its password, nobody answers, and it stays locked.
  auto leida = llavero.leer(kServicio, "bloqueada");
  EXPECT_FALSE(leida.ok()) << "a locked keyring read as: "
                           << (leida.ok() && *leida ? **leida : std::string("absent"));
  auto otra = llavero.leer(kServicio, "nunca-guardada");
  EXPECT_FALSE(otra.ok()) << "an entry of a locked keyring cannot be known to be absent";
  g_object_unref(coleccion);
  g_object_unref(conexion);
}

}  // namespace
}  // namespace zelto::plataforma
