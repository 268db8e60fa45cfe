// What the installer accepts from Claude's download service: the version text of
// "latest" and the digest in a version's manifest.
#include "src/ia/instalador.h"

#include <gtest/gtest.h>

namespace zelto::ia {
namespace {

// The good cases show that extra dots are allowed and that the third piece may carry any suffix
// after its leading digit; the bad ones cover missing or empty pieces, non-digits in the first two
// pieces, and each refused character.
TEST(VersionDeClaude, DigitosYPuntosYNadaQueCambieUnaDireccion) {
  for (const char* buena : {"1.2.3", "10.0.7-beta", "1.2.3.4", "2.1.100", "0.0.0+build.5"})
    EXPECT_TRUE(version_valida(buena)) << buena;
  for (const char* mala :
       {"1.2",           "1..3",     ".1.2",    "1.2.",      "1.2.x",         "v1.2.3",
        "1.2.3/../../x", "1.2.3\\x", "",        "1.2.3 4",   "1.2.3\t",       "1.2.3#x",
        "1.2.3?x=1",     "1.2.3%2f", "1.2.3\n", "1.2.3\x7F", "1.2.3\xC2\x85", "1.2.3\xE2\x80\xA8",
        "a.2.3",         "1.b.3"})
    EXPECT_FALSE(version_valida(mala)) << mala;
  // The string is built with its length so that the embedded NUL, a control character below 0x20,
  // is kept rather than ending the text.
  EXPECT_FALSE(version_valida(std::string("1.2.3\0x", 7)));
}

TEST(ManifiestoDeClaude, LaHuellaDeEstaPlataforma) {
  const std::string h64(64, 'a');
  // Splices the checksum value in raw, so a case can put a number where the string belongs.
  auto con = [](const std::string& checksum) {
    return R"({"version":"1.2.3","platforms":{"linux-x64":{"checksum":)" + checksum +
           R"(,"size":1}}})";
  };
  // Mixed case comes back lowered; 63 or 65 characters, a non-hex "g", a number, another platform,
  // or a missing or non-object level all give the same failure text.
  struct Caso {
    std::string manifiesto;
    std::string resultado;  // the digest, or the failure text
  } casos[] = {
      {con("\"" + h64 + "\""), h64},
      {con("\"" + std::string(32, 'A') + std::string(32, 'f') + "\""),
       std::string(32, 'a') + std::string(32, 'f')},
      {con("\"" + std::string(63, 'a') + "\""),
       "el manifiesto no trae la huella de esta computadora"},
      {con("\"" + std::string(65, 'a') + "\""),
       "el manifiesto no trae la huella de esta computadora"},
      {con("\"" + std::string(63, 'a') + "g\""),
       "el manifiesto no trae la huella de esta computadora"},
      {con("12345"), "el manifiesto no trae la huella de esta computadora"},
      {R"({"platforms":{"win32-x64":{"checksum":")" + h64 + R"("}}})",
       "el manifiesto no trae la huella de esta computadora"},
      {R"({"version":"1.2.3"})", "el manifiesto no trae la huella de esta computadora"},
      {R"({"platforms":["linux-x64"]})", "el manifiesto no trae la huella de esta computadora"},
      {"[]", "el manifiesto no trae la huella de esta computadora"},
  };
  for (const auto& c : casos) {
    auto r = huella_de_manifiesto(c.manifiesto);
    EXPECT_EQ(r ? *r : r.error(), c.resultado) << c.manifiesto;
  }
  // Plain text, a cut-off document and 200000 open brackets all fail inside leer_documento, whose
  // message carries the prefix checked below.
  for (const std::string& roto :
       {std::string("no es json"), std::string("{\"platforms\":"), std::string(200000, '[')}) {
    auto r = huella_de_manifiesto(roto);
    ASSERT_FALSE(r);
    // rfind starting at position 0 is a prefix test.
    EXPECT_EQ(r.error().rfind("el manifiesto no se pudo leer: ", 0), 0u) << r.error();
  }
}

}  // namespace
}  // namespace zelto::ia
