// Which version is newer, and which version texts are refused.
#include "src/plataforma/actualizador/version.h"

#include <gtest/gtest.h>

namespace zelto::plataforma::actualizacion {
namespace {

struct Par {
  const char* a;
  const char* b;
  int esperado;  // sign of comparar(a, b)
};

// Reduces any result to -1, 0 or 1, since comparar promises only a sign.
int signo(int x) { return (x > 0) - (x < 0); }

TEST(Version, OrdenPorPrecedencia) {
  const Par casos[] = {
      {"0.1.10", "0.1.6", 1},  // numbers, not text
      {"0.1.6", "0.1.6", 0},
      {"0.1.5", "0.1.6", -1},
      {"v0.1.7", "0.1.6", 1},
      {"1.0.0", "0.99.99", 1},
      {"0.2.0", "0.1.99", 1},
      {"1.0.0-alpha", "1.0.0", -1},
      {"1.0.0-alpha", "1.0.0-alpha.1", -1},
      {"1.0.0-alpha.1", "1.0.0-alpha.beta", -1},  // numeric below alphanumeric
      {"1.0.0-alpha.beta", "1.0.0-beta", -1},
      {"1.0.0-beta", "1.0.0-beta.2", -1},
      {"1.0.0-beta.2", "1.0.0-beta.11", -1},  // numeric identifiers as numbers
      {"1.0.0-beta.11", "1.0.0-rc.1", -1},
      {"1.0.0-rc.1", "1.0.0", -1},
      {"1.0.0-RC", "1.0.0-rc", -1},           // ASCII order
      {"1.0.0+build.1", "1.0.0+build.2", 0},  // build metadata does not count
      {"1.0.0-rc.1+x", "1.0.0-rc.1", 0},
      {"18446744073709551615.0.0", "18446744073709551614.9.9", 1},
  };
  for (const Par& c : casos) {
    const auto a = leer_version(c.a);
    const auto b = leer_version(c.b);
    ASSERT_TRUE(a.ok()) << c.a << ": " << a.error();
    ASSERT_TRUE(b.ok()) << c.b << ": " << b.error();
    EXPECT_EQ(signo(comparar(*a, *b)), c.esperado) << c.a << " vs " << c.b;
    // Each pair is also checked in reverse, so the order must be antisymmetric.
    EXPECT_EQ(signo(comparar(*b, *a)), -c.esperado) << c.b << " vs " << c.a;
  }
}

TEST(Version, TextosRechazados) {
  for (const char* texto : {"",           "1",        "1.2",
                            "1.2.3.4",    "01.2.3",   "1.02.3",
                            "1.2.03",     " 1.2.3",   "1.2.3 ",
                            "V1.2.3",     "vv1.2.3",  "1.2.3-",
                            "1.2.3-a..b", "1.2.3-01", "1.2.3+",
                            "1.2.3+a_b",  "1.2.3-ñ",  "a.b.c",
                            "-1.2.3",     "1.-2.3",   "18446744073709551616.0.0",
                            "1.2.x"}) {
    // The refusal message must quote the text exactly as given, blanks included.
    const auto v = leer_version(texto);
    EXPECT_FALSE(v.ok()) << '"' << texto << '"';
    // error() is read only on a failed result.
    if (!v.ok()) {
      EXPECT_EQ(v.error(), std::string("versión no válida: \"") + texto + "\"");
    }
  }
}

}  // namespace
}  // namespace zelto::plataforma::actualizacion
